#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/platform/Echo_Client.h"
#include "core/platform/Program_Starter.h"
#include "core/update/Send_Ping.h"
#include "gui/update/UBoot.h"
#include "support/Fake_Prompt.h"
#include "support/Test_Support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class Fake_Echo final : public Echo_Client {
public:
    Echo_Reply Ping(const std::string& host, uint16_t sequence) override {
        hosts.push_back(host);
        EXPECT_EQ(sequence, 0);
        if (on_ping)
            on_ping(static_cast<int>(hosts.size()));
        if (cannot_send)
            throw Echo_Error("bad host");
        return {bytes};
    }
    std::vector<std::string> hosts;
    int bytes = 1024;
    bool cannot_send = false;
    std::function<void(int)> on_ping; // called with the number of the attempt
};

class Fake_Starter final : public Program_Starter {
public:
    struct Run {
        std::string program;
        std::vector<std::string> arguments;
        int limit_ms;
    };
    bool Run_And_Wait(const std::string& program, const std::vector<std::string>& arguments,
                      int limit_ms, const std::function<void(int)>& waiting) override {
        runs.push_back({program, arguments, limit_ms});
        if (while_running)
            while_running(waiting);
        return true;
    }
    std::vector<Run> runs;
    std::function<void(const std::function<void(int)>&)> while_running;
};

// Time passes only when the check sleeps, so a silent device costs no real 5 s.
class Fake_Clock final : public Ping_Clock {
public:
    int64_t Now_Ms() override { return now; }
    void Sleep_Ms(int ms) override { now += ms; }
    int64_t now = 1000;
};

class Boot_Window : public Shared_State_Test {
protected:
    void SetUp() override {
        Shared_State_Test::SetUp();
        Load_Default_Texts();
        SW_Code_Text = "SW40518QLR";
        App_Dir = "/opt/cfg";
        Master_Dir = "/opt/cfg/MASTER";
        Project_Dir = "/opt/cfg/PROJECTS/Line 1";
        Set_Echo(&echo);
        Set_Starter(&starter);
        boot = std::make_unique<TFBoot>();
        boot->Set_Ping_Clock(&clock);
    }
    void TearDown() override {
        boot.reset();
        Set_Echo(nullptr);
        Set_Starter(nullptr);
        Shared_State_Test::TearDown();
    }

    void Show_With_Address(const std::string& a, const std::string& b, const std::string& c,
                           const std::string& d) {
        boot->show();
        boot->E_IP1->setText(QString::fromStdString(a));
        boot->E_IP2->setText(QString::fromStdString(b));
        boot->E_IP3->setText(QString::fromStdString(c));
        boot->E_IP4->setText(QString::fromStdString(d));
    }

    std::vector<std::string> Fields() const {
        return {boot->E_IP1->text().toStdString(), boot->E_IP2->text().toStdString(),
                boot->E_IP3->text().toStdString(), boot->E_IP4->text().toStdString()};
    }

    static void Post_Click(QWidget* target) {
        const QPointF at = QRectF(target->rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(target, new QMouseEvent(type, at, target->mapToGlobal(at),
                                                                Qt::LeftButton, Qt::LeftButton,
                                                                Qt::NoModifier));
    }

    Fake_Prompt prompt;
    Fake_Echo echo;
    Fake_Starter starter;
    Fake_Clock clock;
    std::unique_ptr<TFBoot> boot;
};

TEST_F(Boot_Window, Layout_Is_A_Stack_Of_Four_Panels) {
    boot->show();
    EXPECT_EQ(boot->width(), 449);
    EXPECT_EQ(boot->height(), 230);
    const std::pair<QWidget*, std::pair<int, int>> panels[] = {
        {boot->P_Title, {0, 69}},
        {boot->P_IP, {69, 49}},
        {boot->P_Options, {118, 72}},
        {boot->P_Buttons, {190, 40}},
    };
    for (const auto& [panel, place] : panels) {
        EXPECT_EQ(panel->geometry(), QRect(0, place.first, 449, place.second))
            << panel->objectName().toStdString();
        for (QWidget* child : panel->findChildren<QWidget*>())
            EXPECT_TRUE(panel->rect().contains(child->geometry()))
                << child->objectName().toStdString() << " leaves its panel";
    }
    EXPECT_EQ(boot->findChild<QLineEdit*>("E_IP3"), boot->E_IP3);
    EXPECT_EQ(boot->findChild<QPushButton*>("Btn_Update"), boot->Btn_Update);
}

TEST_F(Boot_Window, Showing_Applies_Texts_And_The_Remembered_Choices) {
    Last_IP_Address = " 10 . 1 . 2 . 3 ";
    Update_Option = 2;
    Read_Back = true;
    // The focus left elsewhere at the last showing goes back to the first field.
    boot->show();
    boot->E_IP3->setFocus();
    boot->hide();
    boot->show();

    EXPECT_EQ(boot->windowTitle(), "Update Device by Ethernet (UDP)");
    EXPECT_EQ(boot->L_SW_Desc->text(), "Update Device Using the Ethernet Port");
    EXPECT_EQ(boot->L_SW_Code->text(), "SW40518QLR");
    EXPECT_EQ(boot->Btn_Update->text(), "Execute Update Firmware");
    EXPECT_EQ(boot->E_IP4->toolTip(), "Insert fourth byte of IP Address");
    ASSERT_EQ(boot->CB_Update_Options->count(), 3);
    EXPECT_EQ(boot->CB_Update_Options->itemText(1), "Firmware");
    EXPECT_EQ(Fields(), (std::vector<std::string>{"10", "1", "2", "3"}));
    EXPECT_EQ(boot->CB_Update_Options->currentIndex(), 2);
    EXPECT_TRUE(boot->CB_Update_Option_Read_Back->isChecked());
    EXPECT_EQ(boot->focusWidget(), boot->E_IP1);

    // Set_Lang alone puts the list back on its first item.
    boot->Set_Lang();
    EXPECT_EQ(boot->CB_Update_Options->currentIndex(), 0);
}

TEST_F(Boot_Window, An_Address_That_Does_Not_Split_Leaves_The_Fields) {
    for (const char* remembered : {"", "192.168.2", "192.168.2.300", "1.2.3.4.5", "a.b.c.d"}) {
        Last_IP_Address = remembered;
        boot->E_IP1->setText("7");
        boot->E_IP2->setText("8");
        boot->E_IP3->setText("9");
        boot->E_IP4->setText("6");
        boot->show();
        EXPECT_EQ(Fields(), (std::vector<std::string>{"7", "8", "9", "6"}))
            << "remembered: '" << remembered << "'";
        boot->hide();
    }
}

TEST_F(Boot_Window, Dot_Key_Moves_To_The_Next_Field_And_Is_Swallowed) {
    Show_With_Address("", "", "", "");
    QApplication::setActiveWindow(boot.get());
    boot->E_IP1->setFocus();
    for (const char c : std::string("192.168.1.5.")) {
        QWidget* target = boot->focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, c);
    }
    EXPECT_EQ(Fields(), (std::vector<std::string>{"192", "168", "1", "5"}));
    EXPECT_EQ(boot->focusWidget(), boot->E_IP4);
}

TEST_F(Boot_Window, Successful_Check_Remembers_And_Starts_The_Updater_For_The_Device) {
    struct Case {
        int device;
        const char* image;
    };
    for (const Case c : {Case{0, "bank_D0.bin"}, Case{1, "bank_D1.bin"}, Case{5, "bank_D1.bin"}}) {
        starter.runs.clear();
        echo.hosts.clear();
        boot->Device = c.device;
        Show_With_Address("192", "168", "2", "205");
        boot->CB_Update_Options->setCurrentIndex(0);
        boot->CB_Update_Option_Read_Back->setChecked(true);
        QTest::mouseClick(boot->Btn_Update, Qt::LeftButton);

        EXPECT_TRUE(prompt.shown.empty());
        EXPECT_EQ(echo.hosts, (std::vector<std::string>{"192.168.2.205", "192.168.2.205"}));
        ASSERT_EQ(starter.runs.size(), 1u) << "device " << c.device;
        EXPECT_EQ(starter.runs[0].program, "/opt/cfg/TCP_40518QLR_Update");
        EXPECT_EQ(starter.runs[0].limit_ms, 150000);
        const std::vector<std::string> expected = {"192.168.2.205",
                                                   "2007",
                                                   "FW",
                                                   "FR",
                                                   "PW",
                                                   "PR",
                                                   "/opt/cfg/MASTER/sim40518QLR.sim",
                                                   std::string("/opt/cfg/PROJECTS/Line 1/bin/") +
                                                       c.image};
        EXPECT_EQ(starter.runs[0].arguments, expected) << "device " << c.device;
        EXPECT_EQ(Last_IP_Address, "192.168.2.205");
        EXPECT_EQ(Update_Option, 0);
        EXPECT_TRUE(Read_Back);
        // The window stays open with its fields for another try.
        EXPECT_TRUE(boot->isVisible());
        EXPECT_EQ(Fields(), (std::vector<std::string>{"192", "168", "2", "205"}));
        boot->hide();
    }
}

TEST_F(Boot_Window, Remembers_The_Address_As_Typed_And_The_Options_Chosen) {
    Show_With_Address(" 10", "0", "0", "7 ");
    boot->CB_Update_Options->setCurrentIndex(2);
    boot->CB_Update_Option_Read_Back->setChecked(false);
    QTest::mouseClick(boot->Btn_Update, Qt::LeftButton);
    ASSERT_EQ(starter.runs.size(), 1u);
    EXPECT_EQ(Last_IP_Address, " 10.0.0.7 ");
    EXPECT_EQ(Update_Option, 2);
    EXPECT_FALSE(Read_Back);
    const auto& args = starter.runs[0].arguments;
    ASSERT_GE(args.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(args.begin() + 2, args.begin() + 6),
              (std::vector<std::string>{"NO", "NO", "PW", "NO"}));
}

TEST_F(Boot_Window, Failed_Check_Shows_Its_Message_And_Remembers_Nothing) {
    struct Case {
        const char* name;
        int bytes;
        bool cannot_send;
        Fake_Prompt::Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {"silent device", 0, false, Fake_Prompt::Kind::Warning, "Device Not Found!"},
        {"cannot send", 1024, true, Fake_Prompt::Kind::Error, "Error!!! Check the Ip Address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        echo.bytes = c.bytes;
        echo.cannot_send = c.cannot_send;
        Last_IP_Address = "192.168.2.205";
        Update_Option = 1;
        Read_Back = false;
        Show_With_Address("10", "9", "8", "7");
        boot->CB_Update_Options->setCurrentIndex(2);
        boot->CB_Update_Option_Read_Back->setChecked(true);
        const int64_t started = clock.now;
        QTest::mouseClick(boot->Btn_Update, Qt::LeftButton);

        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, c.kind);
        EXPECT_EQ(prompt.shown[0].text, c.text);
        EXPECT_TRUE(starter.runs.empty());
        EXPECT_EQ(Last_IP_Address, "192.168.2.205");
        EXPECT_EQ(Update_Option, 1);
        EXPECT_FALSE(Read_Back);
        EXPECT_TRUE(boot->isVisible());
        if (c.bytes == 0) {
            EXPECT_GT(clock.now - started, 5000) << "a silent device is tried for 5 s";
        }
        boot->hide();
    }
}

TEST_F(Boot_Window, An_Empty_Field_Gives_The_Address_Error) {
    echo.on_ping = [this](int) {
        if (echo.hosts.back().find("..") != std::string::npos)
            echo.cannot_send = true;
    };
    Show_With_Address("192", "", "2", "205");
    QTest::mouseClick(boot->Btn_Update, Qt::LeftButton);
    EXPECT_EQ(echo.hosts, (std::vector<std::string>{"192..2.205"}));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Error!!! Check the Ip Address");
    EXPECT_EQ(boot->ping_res, 0);
}

TEST_F(Boot_Window, Cancel_Closes_Without_Checking_Starting_Or_Remembering) {
    Last_IP_Address = "192.168.2.205";
    Show_With_Address("10", "0", "0", "1");
    QTest::mouseClick(boot->Btn_Cancel, Qt::LeftButton);
    EXPECT_FALSE(boot->isVisible());
    EXPECT_EQ(boot->result(), QDialog::Rejected);
    EXPECT_TRUE(echo.hosts.empty());
    EXPECT_TRUE(starter.runs.empty());
    EXPECT_EQ(Last_IP_Address, "192.168.2.205");
}

TEST_F(Boot_Window, Check_Keeps_The_Window_Live_And_Ignores_A_Second_Press) {
    bool timer_fired_during_check = false;
    echo.on_ping = [&](int attempt) {
        if (attempt == 1) {
            QTimer::singleShot(0, boot.get(), [&] {
                timer_fired_during_check = true;
                QTest::mouseClick(boot->Btn_Update, Qt::LeftButton);
            });
        }
    };
    Show_With_Address("192", "168", "2", "205");
    QTest::mouseClick(boot->Btn_Update, Qt::LeftButton);
    EXPECT_TRUE(timer_fired_during_check);
    EXPECT_EQ(echo.hosts.size(), 2u) << "the second press ran a check of its own";
    EXPECT_EQ(starter.runs.size(), 1u);
}

TEST_F(Boot_Window, Closing_During_The_Check_Starts_Nothing) {
    echo.on_ping = [&](int attempt) {
        if (attempt == 1)
            QTimer::singleShot(0, boot.get(),
                               [&] { QTest::mouseClick(boot->Btn_Cancel, Qt::LeftButton); });
    };
    Last_IP_Address = "1.1.1.1";
    Show_With_Address("192", "168", "2", "205");
    QTest::mouseClick(boot->Btn_Update, Qt::LeftButton);
    EXPECT_FALSE(boot->isVisible());
    EXPECT_TRUE(starter.runs.empty());
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(Last_IP_Address, "1.1.1.1");
}

TEST_F(Boot_Window, While_The_Updater_Runs_Input_Is_Refused_And_The_Time_Shown) {
    std::vector<std::pair<bool, QString>> seen;
    int ticks = 0;
    QTimer repaint_timer;
    QObject::connect(&repaint_timer, &QTimer::timeout, [&] { ++ticks; });
    starter.while_running = [&](const std::function<void(int)>& waiting) {
        repaint_timer.start(0);
        Post_Click(boot->Btn_Cancel);
        Post_Click(boot->Btn_Update);
        for (int elapsed_ms : {0, 10, 1500, 2600}) {
            waiting(elapsed_ms);
            seen.push_back({!boot->L_Updater_Running->isHidden(), boot->L_Updater_Running->text()});
        }
        repaint_timer.stop();
    };
    Show_With_Address("192", "168", "2", "205");
    EXPECT_TRUE(boot->L_Updater_Running->isHidden());
    QTest::mouseClick(boot->Btn_Update, Qt::LeftButton);

    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [shown, text] : seen)
        EXPECT_TRUE(shown);
    EXPECT_EQ(seen[0].second, "Updater running: 0 s");
    EXPECT_EQ(seen[3].second, "Updater running: 2 s");
    EXPECT_GT(ticks, 0) << "events other than input were not processed during the wait";
    // The clicks made while the updater ran neither closed the window nor
    // started a second update.
    QCoreApplication::processEvents();
    EXPECT_TRUE(boot->isVisible());
    EXPECT_EQ(starter.runs.size(), 1u);
    EXPECT_TRUE(boot->L_Updater_Running->isHidden());
}

} // namespace
