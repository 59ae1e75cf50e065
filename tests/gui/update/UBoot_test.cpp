/*
 * Drives the device update window from the press on its update button to the report at the end,
 * with fakes for the echo requests, the updater program, the check's clock and the message boxes.
 * A press runs through fixed stages: the files are looked at, a question is asked, a worker thread
 * checks the address, the choices are stored, the updater is started and watched, and its end is
 * reported and logged. The fixture builds a configuration with its images in a temporary folder
 * and installs the fakes before it makes the window. Worker and test meet at a gate and at atomic
 * counters, while the updater's flags are shared pointers that outlive the program object. A few
 * tests put the real starter back to see the system's own behaviour.
 */
#include "core/base/UComon.h"
#include "core/image/USaveBincc.h"
#include "core/lang/ULanguage.h"
#include "core/pargen/ParGen.h"
#include "core/platform/Command_Line.h"
#include "core/platform/Echo_Client.h"
#include "core/platform/Program_Starter.h"
#include "core/update/Send_Ping.h"
#include "core/update/Update_Log.h"
#include "core/update/Updater_Command.h"
#include "gui/platform/Services.h"
#include "gui/update/UBoot.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Gui_Wait.h"
#include "support/Paint_Counter.h"
#include "support/Session_Test.h"
#include "support/Test_Support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>
#include <utility>

namespace {

// A one-way gate between the test and a worker thread; a worker never waits
// longer than `limit`, so a failing test cannot hang.
class Gate {
public:
    // Holds back later calls of Pass only. Nobody needs waking, so there is no notification; a
    // worker that has already passed goes on.
    void Close() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
    }
    // The flag changes under the lock, so a worker cannot miss it between looking at the flag and
    // going to sleep. The notification comes after the lock is released, so the woken worker does
    // not run straight into it.
    void Open() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }
    // Returns at once when the gate is open, else when it opens or the limit is over, without
    // telling which. The condition is looked at again on each wake-up, so a spurious one does not
    // let the worker through.
    void Pass(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait_for(lock, limit, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    // Open from the start: tests that have no interest in timing need not touch the gate.
    bool open_ = true;
};

// Runs on the check's worker thread: the test reads its records only after
// the check is over, or through the atomic counters.
class Fake_Echo final : public Echo_Client {
public:
    // Notes the host, waits at the gate, then picks the outcome. A socket error goes before a send
    // error, and both go before the reply, so `bytes` counts only when neither is set.
    Echo_Reply Ping(const std::string& host, uint16_t sequence) override {
        hosts.push_back(host);
        EXPECT_EQ(sequence, 0);
        // Counted before the gate, while `returned` is counted behind it. Entered 1 with returned
        // 0 therefore means a request that is still out.
        ++entered;
        gate.Pass(gate_limit);
        ++returned;
        // Called before the outcome is picked, so the callback can still change the result of this
        // very attempt. The host is already in the list, so the first attempt has number 1.
        if (on_ping)
            on_ping(static_cast<int>(hosts.size()));
        if (!socket_error.empty())
            throw Echo_Socket_Error(socket_error);
        if (cannot_send)
            throw Echo_Error("bad host");
        return {bytes};
    }
    std::vector<std::string> hosts;
    // An answer by default. The silent device is made by setting this to 0.
    int bytes = 1024;
    bool cannot_send = false;
    std::string socket_error;
    std::function<void(int)> on_ping; // called with the number of the attempt
    Gate gate;
    // Longer than the 5000 ms the tests allow for most of their waits, so a closed gate does not
    // give way before the test has made its checks.
    std::chrono::milliseconds gate_limit{10000};
    std::atomic<int> entered{0};
    std::atomic<int> returned{0};
};

// An updater that ends when the test says so (at once unless told otherwise).
class Fake_Program final : public Started_Program {
public:
    // The flags and the output are shared with the starter, not copied. The window owns this
    // object and drops it when it likes, yet the test must be able to end the program and see what
    // became of it.
    Fake_Program(std::shared_ptr<bool> ended, std::shared_ptr<bool> handle_gone, Program_End end,
                 std::shared_ptr<std::string> output)
        : ended_(std::move(ended)), handle_gone_(std::move(handle_gone)), end_(end),
          output_(std::move(output)) {}
    // The one sign by which a test can tell that the window has let go of the program. The flag
    // lives on in the starter, so it can be read after this object is gone.
    ~Fake_Program() override { *handle_gone_ = true; }
    bool Has_Ended() override { return *ended_; }
    // A copy taken at the start. Changing the starter's `end` later affects the next run only.
    Program_End End() const override { return end_; }
    // What the test put there since the last read.
    std::string Read_Output() override { return std::exchange(*output_, {}); }

private:
    std::shared_ptr<bool> ended_;
    std::shared_ptr<bool> handle_gone_;
    Program_End end_;
    // Reading swaps the text for an empty one, so each piece is handed out once. A test adds more
    // by assigning again after the first piece has been shown.
    std::shared_ptr<std::string> output_;
};

class Fake_Starter final : public Program_Starter {
public:
    // One start as the window asked for it. The raw string shows the quoting, the split list what
    // arrives after it.
    struct Run {
        std::string program;
        std::string parameters;
        std::vector<std::string> arguments; // the parameters as the updater gets them
    };
    std::unique_ptr<Started_Program> Start(const std::string& program,
                                           const std::string& parameters) override {
        runs.push_back({program, parameters, Split_Command_Line(parameters)});
        *handle_gone = false;
        // Each run gets the same three shared pointers, so the flags describe the latest run. That
        // suits tests in which one updater runs at a time.
        return std::make_unique<Fake_Program>(ended, handle_gone, end, output);
    }
    std::vector<Run> runs;
    // How the next program ends: normally with code 0, unless a test sets something else before
    // pressing the button.
    Program_End end{Program_End::Kind::Exited, 0};
    // Already true at the start, so the window finds the updater finished when it first asks.
    // Tests of the wait set it to false before the click.
    std::shared_ptr<bool> ended = std::make_shared<bool>(true);
    // True while no program object exists. Start sets it to false and the program's destructor
    // sets it back.
    std::shared_ptr<bool> handle_gone = std::make_shared<bool>(true);
    std::shared_ptr<std::string> output = std::make_shared<std::string>();
};

// Time passes only when the check sleeps, so a silent device costs no real 5 s.
class Fake_Clock final : public Ping_Clock {
public:
    int64_t Now_Ms() override { return now; }
    void Sleep_Ms(int ms) override { now += ms; }
    // A plain number, moved on by the worker's sleeps. The test reads it before the click and once
    // the check is over, not in between.
    int64_t now = 1000;
};

class Boot_Window : public Shared_State_Test {
protected:
    void SetUp() override {
        Shared_State_Test::SetUp();
        // The tests compare whole messages, so the built-in texts are loaded first. The language
        // test then overwrites two entries of this table.
        Lang_Table = Default_Texts();
        SW_Code_Text = "SW40518QLR";
        // A configuration never saved, its images built, and the firmware.
        App_Dir = root.Path();
        Master_Dir = root / "MASTER";
        Write_Test_File(Path_Join(Master_Dir, "sim40518QLR.sim"), "firmware");
        // The fake starter never runs it; the window only looks that it is there.
        Write_Test_File(Updater_Program(App_Dir), "stand-in");
        Configuration line;
        line.Project_Name = "Line 1";
        line.Project_Dir = root / "PROJECTS/Line 1";
        Set_Files(line);
        // From here on the globals describe this configuration. The lines below use the global
        // Project_Dir, not the local `line`.
        Take_Configuration(line);
        // Makes each missing level of the path. The images go into bin, so it has to exist before
        // the build.
        std::filesystem::create_directories(Path_Join(Project_Dir, "bin"));
        // No parameter file has been written, so the images carry the start values, among them the
        // address 192.168.2.205. Several expected texts depend on it.
        Build_Device_Images(Project_Dir);
        // Both fakes go in before the window is made, so at no time does it work with the real
        // network or a real program.
        Set_Echo(&echo);
        Set_Starter(&starter);
        boot = std::make_unique<TFBoot>();
        boot->Set_Ping_Clock(&clock);
    }
    // The order matters. The gate is opened so that a check held there can end, then the window
    // goes while the fakes it was given still exist, and only then are they taken out.
    void TearDown() override {
        echo.gate.Open();
        boot.reset();
        Set_Echo(nullptr);
        Set_Starter(nullptr);
        Shared_State_Test::TearDown();
    }

    // Showing comes first because it fills the fields with a remembered address, which would
    // overwrite what the test puts in. setText goes past the key handling, so values like " 10" or
    // "0010" arrive as they stand.
    void Show_With_Address(const std::string& a, const std::string& b, const std::string& c,
                           const std::string& d) {
        boot->show();
        Control<QLineEdit>(*boot, "E_IP1")->setText(QString::fromStdString(a));
        Control<QLineEdit>(*boot, "E_IP2")->setText(QString::fromStdString(b));
        Control<QLineEdit>(*boot, "E_IP3")->setText(QString::fromStdString(c));
        Control<QLineEdit>(*boot, "E_IP4")->setText(QString::fromStdString(d));
    }

    std::vector<std::string> Fields() const {
        return {Control<QLineEdit>(*boot, "E_IP1")->text().toStdString(),
                Control<QLineEdit>(*boot, "E_IP2")->text().toStdString(),
                Control<QLineEdit>(*boot, "E_IP3")->text().toStdString(),
                Control<QLineEdit>(*boot, "E_IP4")->text().toStdString()};
    }

    QPushButton* Update_Button() const { return Control<QPushButton>(*boot, "Btn_Update"); }
    QPushButton* Cancel_Button() const { return Control<QPushButton>(*boot, "Btn_Cancel"); }
    QLabel* Running_Label() const { return Control<QLabel>(*boot, "L_Updater_Running"); }

    // Neither a check nor an updater is running.
    bool Idle() const { return Update_Button()->isEnabled() && Running_Label()->isHidden(); }

    // Presses the update button and waits until the check and any updater are over.
    void Update_And_Wait() {
        // The click must leave the window busy by the time it returns. If the check began later,
        // Idle() would already hold and the wait would be over before anything had happened.
        QTest::mouseClick(Control<QPushButton>(*boot, "Btn_Update"), Qt::LeftButton);
        // Also holds at once when the window refuses the update with an error box. A failure here
        // ends this helper only, and the test that called it goes on to its own checks.
        ASSERT_EVENTUALLY(Idle(), 5000);
    }

    // Puts a press and a release into the event queue, where a user's input arrives too, instead
    // of delivering them directly. They take effect only when the event loop next runs, so the
    // caller has to wait a little. Qt owns the events once they are posted.
    static void Post_Click(QWidget* target) {
        const QPointF at = QRectF(target->rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(target, new QMouseEvent(type, at, target->mapToGlobal(at),
                                                                Qt::LeftButton, Qt::LeftButton,
                                                                Qt::NoModifier));
    }
    // The counterpart of Post_Click for a key: press and release are queued and wait for the event
    // loop.
    static void Post_Key(QWidget* target, int key) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(target, new QKeyEvent(type, key, Qt::NoModifier));
    }

    // The boxes shown after the confirmation, which must come first.
    std::vector<Fake_Prompt::Shown> After_Confirmation() const {
        // Not fatal, as an ASSERT cannot be used in a function that returns a value. The `if`
        // below therefore keeps the code from reading an empty list.
        EXPECT_FALSE(prompt.shown.empty());
        if (prompt.shown.empty())
            return {};
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
        // A copy without the first box: a question followed by a warning gives just the warning.
        // The prompt has to be cleared between runs, or the boxes of an earlier run are returned
        // as well.
        return {prompt.shown.begin() + 1, prompt.shown.end()};
    }
    // Device is 0 or 1 here: the build makes one image for each of the two.
    std::string Image_Path(int device) const {
        return Project_Dir + "/bin/bank_D" + std::to_string(device) + ".bin";
    }

    // Members are destroyed in reverse order, so the window would go first, then the fakes it
    // points to, and the folder last.
    Temp_Dir root;
    Fake_Prompt prompt;
    Fake_Echo echo;
    Fake_Starter starter;
    Fake_Clock clock;
    // Held by pointer so that SetUp can make the window after its surroundings, and a test can
    // destroy it in the middle of a check.
    std::unique_ptr<TFBoot> boot;
};

TEST_F(Boot_Window, Layout_Is_A_Stack_Of_Four_Panels) {
    boot->show();
    EXPECT_EQ(boot->width(), 449);
    EXPECT_EQ(boot->height(), 230);
    // Top and height of each panel. Each starts where the one above ends: 0 + 69 = 69, 69 + 49 =
    // 118, 118 + 72 = 190, and 190 + 40 = 230 is the height of the window.
    const std::pair<QWidget*, std::pair<int, int>> panels[] = {
        {Control<QWidget>(*boot, "P_Title"), {0, 69}},
        {Control<QWidget>(*boot, "P_IP"), {69, 49}},
        {Control<QWidget>(*boot, "P_Options"), {118, 72}},
        {Control<QWidget>(*boot, "P_Buttons"), {190, 40}},
    };
    for (const auto& [panel, place] : panels) {
        EXPECT_EQ(panel->geometry(), QRect(0, place.first, 449, place.second))
            << panel->objectName().toStdString();
        for (QWidget* child : panel->findChildren<QWidget*>())
            EXPECT_TRUE(panel->rect().contains(child->geometry()))
                << child->objectName().toStdString() << " leaves its panel";
    }
    EXPECT_NO_THROW(Control<QLineEdit>(*boot, "E_IP3"));
    EXPECT_NO_THROW(Control<QPushButton>(*boot, "Btn_Update"));
}

TEST_F(Boot_Window, Showing_Applies_Texts_And_The_Remembered_Choices) {
    Last_IP_Address = "10.9.9.9";
    // The three addresses differ, so the fields tell which was used: the first one of the pair,
    // for device 0, with its blanks removed. Neither the common address nor that of the other
    // device may show.
    Last_Device_IP_Address = {" 10 . 1 . 2 . 3 ", "10.8.8.8"};
    Update_Option = 2;
    Read_Back = true;
    // The focus left elsewhere at the last showing goes back to the first field.
    boot->show();
    // Leaves the focus on the third field before hiding. A window that only kept its old focus
    // would fail the check after the second showing.
    Control<QLineEdit>(*boot, "E_IP3")->setFocus();
    boot->hide();
    boot->show();

    EXPECT_EQ(boot->windowTitle(), "Update Device by Ethernet (UDP)");
    EXPECT_EQ(Control<QLabel>(*boot, "L_SW_Desc")->text(), "Update Device Using the Ethernet Port");
    EXPECT_EQ(Control<QLabel>(*boot, "L_SW_Code")->text(), "SW40518QLR");
    EXPECT_EQ(Control<QPushButton>(*boot, "Btn_Update")->text(), "Execute Update Firmware");
    EXPECT_EQ(Control<QLineEdit>(*boot, "E_IP4")->toolTip(), "Insert fourth byte of IP Address");
    ASSERT_EQ(Control<QComboBox>(*boot, "CB_Update_Options")->count(), 3);
    EXPECT_EQ(Control<QComboBox>(*boot, "CB_Update_Options")->itemText(1), "Firmware");
    EXPECT_EQ(Fields(), (std::vector<std::string>{"10", "1", "2", "3"}));
    EXPECT_EQ(Control<QComboBox>(*boot, "CB_Update_Options")->currentIndex(), 2);
    EXPECT_TRUE(Control<QCheckBox>(*boot, "CB_Update_Option_Read_Back")->isChecked());
    EXPECT_EQ(boot->focusWidget(), Control<QLineEdit>(*boot, "E_IP1"));

    // Set_Lang alone puts the list back on its first item.
    boot->Set_Lang();
    // A showing that applies the texts therefore has to select the remembered option after them.
    // The other way round, the 2 expected above would turn into 0.
    EXPECT_EQ(Control<QComboBox>(*boot, "CB_Update_Options")->currentIndex(), 0);
}

TEST_F(Boot_Window, An_Address_That_Does_Not_Split_Leaves_The_Fields) {
    // Too few parts, a byte above 255, too many parts, and no numbers at all. In each case the
    // address is dropped as a whole and not filled in as far as it goes.
    for (const char* remembered : {"192.168.2", "192.168.2.300", "1.2.3.4.5", "a.b.c.d"}) {
        Last_Device_IP_Address[0] = remembered;
        // Set while the window is hidden, so the showing that follows has every chance to
        // overwrite these values.
        Control<QLineEdit>(*boot, "E_IP1")->setText("7");
        Control<QLineEdit>(*boot, "E_IP2")->setText("8");
        Control<QLineEdit>(*boot, "E_IP3")->setText("9");
        Control<QLineEdit>(*boot, "E_IP4")->setText("6");
        boot->show();
        EXPECT_EQ(Fields(), (std::vector<std::string>{"7", "8", "9", "6"}))
            << "remembered: '" << remembered << "'";
        boot->hide();
    }
}

TEST_F(Boot_Window, A_Device_Never_Updated_Is_Offered_The_Address_Its_Configuration_Gives_It) {
    Last_Device_IP_Address = {"", ""};
    // Selects the device before showing, since the fields are filled at that moment. They keep
    // their contents from call to call, so what one call leaves is the starting point of the next.
    const auto shown_for = [this](int device) {
        boot->Device = device;
        boot->show();
        const std::vector<std::string> fields = Fields();
        boot->hide();
        return fields;
    };
    // Never saved: the address the image carries, the build's start one.
    EXPECT_EQ(shown_for(1), (std::vector<std::string>{"192", "168", "2", "205"}));

    General_Parameters gp;
    gp.Eth[0].IP = {"10", "0", "0", "7"};
    // "008" has to appear as 8: a leading zero is dropped and the byte is read as decimal.
    gp.Eth[1].IP = {"10", "0", "0", "008"};
    // The images are not built again and still carry 192.168.2.205. The addresses expected next
    // can thus come only from this file.
    Write_ParGen_File(ParGen_File, gp);
    EXPECT_EQ(shown_for(0), (std::vector<std::string>{"10", "0", "0", "7"}));
    EXPECT_EQ(shown_for(1), (std::vector<std::string>{"10", "0", "0", "8"}));
    // Once an update has reached a device, its own address comes first.
    Last_Device_IP_Address[0] = "10.1.1.1";
    EXPECT_EQ(shown_for(0), (std::vector<std::string>{"10", "1", "1", "1"}));
    // Device 1 still gets the address from the file: the one remembered for device 0 has no effect
    // on it.
    EXPECT_EQ(shown_for(1), (std::vector<std::string>{"10", "0", "0", "8"}));
    // A file that cannot be read offers nothing: the fields stay.
    Write_Test_File(ParGen_File, "<ParGen");
    EXPECT_EQ(shown_for(1), (std::vector<std::string>{"10", "0", "0", "8"}));
}

TEST_F(Boot_Window, Dot_Key_Moves_To_The_Next_Field_And_Is_Swallowed) {
    Show_With_Address("", "", "", "");
    QApplication::setActiveWindow(boot.get());
    Control<QLineEdit>(*boot, "E_IP1")->setFocus();
    for (const char c : std::string("192.168.1.5.")) {
        // Asked again for each key, as a dot may have moved the focus. "192" goes into the first
        // field, the dot moves on, and "168" lands in the second.
        QWidget* target = boot->focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, c);
    }
    EXPECT_EQ(Fields(), (std::vector<std::string>{"192", "168", "1", "5"}));
    // The text typed ends with a dot as well. There is no field after the fourth, so the focus
    // stays and the dot is not entered.
    EXPECT_EQ(boot->focusWidget(), Control<QLineEdit>(*boot, "E_IP4"));
}

TEST_F(Boot_Window, Successful_Check_Remembers_And_Starts_The_Updater_For_The_Device) {
    struct Case {
        int device;
        const char* image;
    };
    // Device 5 stands for a number other than 0 and 1: it is treated as device 1, in the image
    // sent as in the address remembered.
    for (const Case c : {Case{0, "bank_D0.bin"}, Case{1, "bank_D1.bin"}, Case{5, "bank_D1.bin"}}) {
        // Fixture and window are used again in each pass, so the records of the last one must go
        // before the counts below mean anything.
        starter.runs.clear();
        echo.hosts.clear();
        boot->Device = c.device;
        Show_With_Address("192", "168", "2", "205");
        Control<QComboBox>(*boot, "CB_Update_Options")->setCurrentIndex(0);
        Control<QCheckBox>(*boot, "CB_Update_Option_Read_Back")->setChecked(true);
        prompt.shown.clear();
        Update_And_Wait();

        const auto after = After_Confirmation();
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].kind, Fake_Prompt::Kind::Information);
        EXPECT_EQ(after[0].text, "The updater finished (exit code 0).");
        // A check that succeeds sends two requests to the same address. Other tests count on this
        // number to tell one check from two.
        EXPECT_EQ(echo.hosts, (std::vector<std::string>{"192.168.2.205", "192.168.2.205"}));
        ASSERT_EQ(starter.runs.size(), 1u) << "device " << c.device;
        EXPECT_EQ(starter.runs[0].program, Updater_Program(App_Dir));
        // The order is fixed. With option 0 and the read back box ticked all four words between
        // the number and the paths are present; other choices put NO in the place of a word, so
        // the paths keep their positions.
        const std::vector<std::string> expected = {"192.168.2.205",
                                                   "2007",
                                                   "FW",
                                                   "FR",
                                                   "PW",
                                                   "PR",
                                                   Master_Dir + "/sim40518QLR.sim",
                                                   Project_Dir + "/bin/" + c.image};
        EXPECT_EQ(starter.runs[0].arguments, expected) << "device " << c.device;
        EXPECT_EQ(starter.runs[0].parameters,
                  "192.168.2.205 2007 FW FR PW PR \"" + expected[6] + "\" \"" + expected[7] + "\"");
        EXPECT_EQ(Last_IP_Address, "192.168.2.205");
        // Only two addresses are kept, one for device 0 and one for the rest, so device 5 writes
        // to the second.
        EXPECT_EQ(Last_Device_IP_Address[c.device == 0 ? 0 : 1], "192.168.2.205");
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
    Control<QComboBox>(*boot, "CB_Update_Options")->setCurrentIndex(2);
    Control<QCheckBox>(*boot, "CB_Update_Option_Read_Back")->setChecked(false);
    Update_And_Wait();
    ASSERT_EQ(starter.runs.size(), 1u);
    // The blanks around the typed bytes are kept in what is remembered. They are removed again
    // when the address is put back into the fields.
    EXPECT_EQ(Last_IP_Address, " 10.0.0.7 ");
    EXPECT_EQ(Update_Option, 2);
    EXPECT_FALSE(Read_Back);
    const auto& args = starter.runs[0].arguments;
    // Needed before the slice below, which would otherwise reach past the end of a shorter list.
    ASSERT_GE(args.size(), 6u);
    // Option 2 without read back leaves PW alone; the three other places hold NO.
    EXPECT_EQ(std::vector<std::string>(args.begin() + 2, args.begin() + 6),
              (std::vector<std::string>{"NO", "NO", "PW", "NO"}));
}

// A leading zero is no octal: the address pinged, the one the confirmation
// names and the updater's first argument are the same plain decimal bytes.
TEST_F(Boot_Window, Pings_Names_And_Passes_The_Address_Bytes_In_Plain_Decimal) {
    // One address in three forms: what is typed, what is used everywhere outside the window, and
    // what is remembered.
    struct Case {
        std::array<const char*, 4> fields;
        const char* address;
        const char* remembered;
    };
    // Read as octal, "010" would be 8 and another device would be contacted. In the last row "003"
    // becomes 3 for the ping and the updater, while the remembered text stays 1.02.003.4.
    const Case cases[] = {
        {{"010", "0", "0", "1"}, "10.0.0.1", "010.0.0.1"},
        {{"0010", "000", "0", "1"}, "10.0.0.1", "0010.000.0.1"},
        {{"1", "02", "003", "4"}, "1.2.3.4", "1.02.003.4"},
    };
    for (const Case& c : cases) {
        starter.runs.clear();
        echo.hosts.clear();
        prompt.shown.clear();
        Show_With_Address(c.fields[0], c.fields[1], c.fields[2], c.fields[3]);
        Update_And_Wait();
        ASSERT_FALSE(prompt.shown.empty()) << c.address;
        // The image's address differs, so a line follows.
        EXPECT_NE(
            prompt.shown[0].text.find(std::string("\n\nAddress to contact: ") + c.address + "\n"),
            std::string::npos)
            << prompt.shown[0].text;
        // Both requests use the plain form, the same one the question names and the updater gets.
        EXPECT_EQ(echo.hosts, (std::vector<std::string>{c.address, c.address}));
        ASSERT_EQ(starter.runs.size(), 1u) << c.address;
        ASSERT_FALSE(starter.runs[0].arguments.empty());
        EXPECT_EQ(starter.runs[0].arguments[0], c.address);
        // Remembered as typed: it splits into the same fields again.
        EXPECT_EQ(Last_IP_Address, c.remembered);
        boot->hide();
    }
}

TEST_F(Boot_Window, Failed_Check_Shows_Its_Message_And_Remembers_Nothing) {
    // Put together from the system's own messages, so the text fits the machine the test runs on.
    // The fake throws it and the window has to show it unchanged.
    const std::string refused =
        "No permission to send echo requests (ping): " + std::generic_category().message(EACCES) +
        " (ICMP datagram socket), " + std::generic_category().message(EPERM) + " (raw socket).";
    // The middle three fields set up the fake echo, the last two say which box must follow.
    struct Case {
        const char* name;
        int bytes;
        bool cannot_send;
        std::string socket_error;
        Fake_Prompt::Kind kind;
        std::string text;
    };
    const Case cases[] = {
        {"silent device", 0, false, "", Fake_Prompt::Kind::Warning,
         "Device Not Found!\nNo answer from 10.9.8.7. Check the cable, the address, and that this "
         "PC has an address of its own in that subnet."},
        {"cannot send", 1024, true, "", Fake_Prompt::Kind::Error, "Error!!! Check the Ip Address"},
        // Not the address message: no address would do.
        {"no right to ping", 1024, false, refused, Fake_Prompt::Kind::Error, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        echo.bytes = c.bytes;
        echo.cannot_send = c.cannot_send;
        echo.socket_error = c.socket_error;
        // Address, option and read back are all set to something other than what is chosen in the
        // window below, so storing any of them after a failed check would be noticed.
        Last_IP_Address = "192.168.2.205";
        Update_Option = 1;
        Read_Back = false;
        Show_With_Address("10", "9", "8", "7");
        Control<QComboBox>(*boot, "CB_Update_Options")->setCurrentIndex(2);
        Control<QCheckBox>(*boot, "CB_Update_Option_Read_Back")->setChecked(true);
        const int64_t started = clock.now;
        Update_And_Wait();

        const auto after = After_Confirmation();
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].kind, c.kind);
        EXPECT_EQ(after[0].text, c.text);
        // The list is not cleared between the cases, so it has to stay empty through all of them.
        EXPECT_TRUE(starter.runs.empty());
        EXPECT_EQ(Last_IP_Address, "192.168.2.205");
        EXPECT_EQ(Update_Option, 1);
        EXPECT_FALSE(Read_Back);
        EXPECT_TRUE(boot->isVisible());
        if (c.bytes == 0) {
            // Measured on the fake clock, which moves only when the check sleeps. The 5 s are
            // therefore the check's own pauses and cost the test next to nothing.
            EXPECT_GT(clock.now - started, 5000) << "a silent device is tried for 5 s";
        }
        boot->hide();
    }
}

TEST_F(Boot_Window, An_Empty_Field_Gives_The_Address_Error) {
    // Makes the fake refuse an address with an empty byte: "192..2.205" contains two dots in a
    // row. The callback runs before the outcome is picked, so the first request already fails.
    echo.on_ping = [this](int) {
        if (echo.hosts.back().find("..") != std::string::npos)
            echo.cannot_send = true;
    };
    Show_With_Address("192", "", "2", "205");
    Update_And_Wait();
    // Just one entry: an address error ends the check at once, unlike silence, which is tried for
    // 5 s.
    EXPECT_EQ(echo.hosts, (std::vector<std::string>{"192..2.205"}));
    const auto after = After_Confirmation();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].text, "Error!!! Check the Ip Address");
    EXPECT_EQ(boot->ping_res, Ping_Res::No_Reply);
}

TEST_F(Boot_Window, Cancel_Closes_Without_Checking_Starting_Or_Remembering) {
    // Differs from the address typed next, so a cancel that stored the fields would show up in the
    // last check.
    Last_IP_Address = "192.168.2.205";
    Show_With_Address("10", "0", "0", "1");
    QTest::mouseClick(Control<QPushButton>(*boot, "Btn_Cancel"), Qt::LeftButton);
    EXPECT_FALSE(boot->isVisible());
    EXPECT_EQ(boot->result(), QDialog::Rejected);
    EXPECT_TRUE(echo.hosts.empty());
    EXPECT_TRUE(starter.runs.empty());
    EXPECT_EQ(Last_IP_Address, "192.168.2.205");
}

TEST_F(Boot_Window, Tab_Follows_The_Stack_With_Execute_Before_Cancel) {
    Show_With_Address("192", "168", "2", "205");
    QApplication::setActiveWindow(boot.get());
    // Moving the focus with Tab needs an active window, so the test waits for that before it sends
    // any key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(boot.get()));
    ASSERT_EQ(boot->focusWidget(), Control<QLineEdit>(*boot, "E_IP1"));
    // Starts with the control reached by the first Tab and ends where the round began, so it
    // covers the full circle of eight stops.
    const char* const order[] = {
        "E_IP2",      "E_IP3",      "E_IP4", "CB_Update_Options", "CB_Update_Option_Read_Back",
        "Btn_Update", "Btn_Cancel", "E_IP1"};
    for (const char* next : order) {
        QTest::keyClick(boot->focusWidget(), Qt::Key_Tab);
        ASSERT_NE(boot->focusWidget(), nullptr);
        EXPECT_EQ(boot->focusWidget()->objectName().toStdString(), next);
    }
}

TEST_F(Boot_Window, Enter_In_An_Address_Field_Starts_Nothing_On_The_Button_It_Does) {
    Show_With_Address("192", "168", "2", "205");
    QApplication::setActiveWindow(boot.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(boot.get()));
    for (const char* name : {"E_IP1", "E_IP2", "E_IP3", "E_IP4"}) {
        QLineEdit* field = Control<QLineEdit>(*boot, name);
        field->setFocus();
        // Two different keys in Qt: Return on the main block and Enter on the keypad. Both must be
        // harmless in the fields.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(field, key);
    }
    // There is nothing to wait for when nothing should happen, so this just gives a wrongly
    // started check the time to reach the fake.
    QTest::qWait(100);
    EXPECT_EQ(echo.entered.load(), 0) << "Enter started the check";
    EXPECT_TRUE(starter.runs.empty());
    EXPECT_TRUE(boot->isVisible()) << "Enter closed the window";
    EXPECT_TRUE(Update_Button()->isEnabled());
    // A dialog passes Enter on to its default button. With neither button as the default, Enter in
    // a field has nothing to press.
    EXPECT_FALSE(Update_Button()->isDefault());
    EXPECT_FALSE(Cancel_Button()->isDefault());

    // Enter on the focused button presses it, as Space does.
    Update_Button()->setFocus();
    QTest::keyClick(Update_Button(), Qt::Key_Return);
    // The run is awaited first and the idle state after it, because the next key press counts only
    // once the button is enabled again.
    ASSERT_EVENTUALLY(starter.runs.size() == size_t(1), 5000);
    ASSERT_EVENTUALLY(Idle(), 5000);
    QTest::keyClick(Update_Button(), Qt::Key_Space);
    ASSERT_EVENTUALLY(starter.runs.size() == size_t(2), 5000);
    ASSERT_EVENTUALLY(Idle(), 5000);
}

TEST_F(Boot_Window, A_Slow_Check_Leaves_The_Window_Live_And_Busy) {
    Show_With_Address("192", "168", "2", "205");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(boot.get()));
    Paint_Counter painted(boot.get());
    // Closed before the click. Afterwards the worker could already be through and the window no
    // longer busy.
    echo.gate.Close();
    QTest::mouseClick(Update_Button(), Qt::LeftButton);
    // The click came back while the echo request is still out.
    ASSERT_EVENTUALLY(echo.entered.load() == 1, 5000);
    EXPECT_EQ(echo.returned.load(), 0);

    EXPECT_FALSE(Update_Button()->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(*boot, "E_IP1")->isEnabled())
        << "the address changed under the check";
    EXPECT_FALSE(Control<QComboBox>(*boot, "CB_Update_Options")->isEnabled());
    // The one control that has to stay usable, since it is the way out of a slow check.
    EXPECT_TRUE(Cancel_Button()->isEnabled());
    EXPECT_EQ(boot->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(Running_Label()->isVisible());
    EXPECT_EQ(Running_Label()->text(), "Checking 192.168.2.205…");
    // It repaints meanwhile, and a second press starts no second check.
    const int before = painted.paints;
    // Only asks for a repaint; the painting itself needs the event loop. A rising count therefore
    // proves that the check does not hold up the window's thread.
    boot->update();
    ASSERT_EVENTUALLY(painted.paints > before, 5000);
    // Sent straight to the button, by mouse and by key. Being disabled is what has to stop both.
    QTest::mouseClick(Update_Button(), Qt::LeftButton);
    QTest::keyClick(Update_Button(), Qt::Key_Space);

    echo.gate.Open();
    ASSERT_EVENTUALLY(Idle(), 5000);
    // Two requests make one check, so a second check would bring the count to four.
    EXPECT_EQ(echo.hosts.size(), 2u) << "a second press ran a check of its own";
    EXPECT_EQ(starter.runs.size(), 1u);
    EXPECT_TRUE(Control<QLineEdit>(*boot, "E_IP1")->isEnabled());
    EXPECT_NE(boot->cursor().shape(), Qt::BusyCursor);
}

TEST_F(Boot_Window, Cancel_During_A_Slow_Check_Closes_At_Once_And_The_Late_Answer_Is_Ignored) {
    // Differs from the address being checked, so a late answer that still stored it would be
    // caught.
    Last_IP_Address = "1.1.1.1";
    Show_With_Address("192", "168", "2", "205");
    echo.gate.Close();
    QTest::mouseClick(Update_Button(), Qt::LeftButton);
    ASSERT_EVENTUALLY(echo.entered.load() == 1, 5000);
    QTest::mouseClick(Cancel_Button(), Qt::LeftButton);
    EXPECT_FALSE(boot->isVisible());
    EXPECT_EQ(boot->result(), QDialog::Rejected);

    // The device answers after all; the answer reaches a closed window.
    echo.gate.Open();
    ASSERT_EVENTUALLY(echo.returned.load() >= 1, 5000);
    // The request has returned on the worker, but its result still has to reach the window's
    // thread. This lets the event loop run long enough for that.
    QTest::qWait(200);
    EXPECT_TRUE(starter.runs.empty());
    // Only the question was shown. A closed window reports neither success nor failure.
    EXPECT_TRUE(After_Confirmation().empty());
    EXPECT_EQ(Last_IP_Address, "1.1.1.1");

    // The next showing is not left busy, and its own check goes through.
    Show_With_Address("10", "0", "0", "9");
    // Cancel left the window while its controls were disabled. They have to be free again at the
    // next showing, or the window could no longer be used.
    EXPECT_TRUE(Update_Button()->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(*boot, "E_IP1")->isEnabled());
    EXPECT_NE(boot->cursor().shape(), Qt::BusyCursor);
    Update_And_Wait();
    ASSERT_EQ(starter.runs.size(), 1u);
    EXPECT_EQ(starter.runs[0].arguments.at(0), "10.0.0.9");
    EXPECT_EQ(Last_IP_Address, "10.0.0.9");
}

TEST_F(Boot_Window, A_Window_Destroyed_During_A_Check_Stops_It_Soon) {
    // Each echo request takes 300 ms, as a silent device's would: left to run,
    // the check would take seconds more.
    echo.bytes = 0;
    echo.gate.Close();
    // The gate stays closed for the whole test, so each request ends through this limit and not
    // through the test. That gives the destructor a request in progress to deal with.
    echo.gate_limit = std::chrono::milliseconds(300);
    Show_With_Address("192", "168", "2", "205");
    QTest::mouseClick(Update_Button(), Qt::LeftButton);
    ASSERT_EVENTUALLY(echo.entered.load() == 1, 5000);
    const auto start = std::chrono::steady_clock::now();
    boot.reset();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    // Room for the request in progress and one more, 600 ms together, with some to spare for a
    // slow machine.
    EXPECT_LT(ms, 1500);
    // One request was out when the window went. At most one more may begin before the check
    // notices.
    EXPECT_LE(echo.entered.load(), 2);
    // Lets anything still queued for the destroyed window arrive, so that a box raised late would
    // be seen below.
    QTest::qWait(50);
    EXPECT_TRUE(After_Confirmation().empty());
    EXPECT_TRUE(starter.runs.empty());
}

TEST_F(Boot_Window, While_The_Updater_Runs_No_Input_Is_Taken_And_The_Time_Is_Shown) {
    // Created before the click, so the first signal is not missed. The notifier is shared by the
    // program, not owned by the window.
    QSignalSpy running(&Updater_Events(), &Updater_Notifier::Running);
    *starter.ended = false;
    // Far longer than the test takes, so the wait ends because the updater does and not because of
    // the limit.
    boot->Set_Updater_Limit_Ms(60000);
    Show_With_Address("192", "168", "2", "205");
    QTest::mouseClick(Update_Button(), Qt::LeftButton);
    ASSERT_EVENTUALLY(starter.runs.size() == size_t(1), 5000);
    ASSERT_EVENTUALLY(!Running_Label()->isHidden(), 5000);
    EXPECT_EQ(Running_Label()->text(), "Updater running: 0 s");
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(running[0][0].toBool(), true);
    // Set for the whole application, unlike the busy cursor of the check, which belongs to this
    // window alone. It is null when none is set, hence the fatal check before it is used.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // Clicks and keys while it runs: none reaches the window.
    Post_Click(Cancel_Button());
    Post_Click(Update_Button());
    Post_Key(Update_Button(), Qt::Key_Space);
    Post_Key(boot.get(), Qt::Key_Escape);
    // The posted clicks and keys are delivered during this wait. Had any got through, the window
    // would be closed or a second run started.
    QTest::qWait(150);
    EXPECT_TRUE(boot->isVisible());
    EXPECT_EQ(starter.runs.size(), 1u);
    // The program object must be kept as long as the wait goes on, as it is what the window asks
    // about the end.
    EXPECT_FALSE(*starter.handle_gone) << "stopped waiting before the end";

    *starter.ended = true;
    ASSERT_EVENTUALLY(Running_Label()->isHidden(), 5000);
    EXPECT_TRUE(*starter.handle_gone);
    ASSERT_EQ(running.size(), 2);
    EXPECT_EQ(running[1][0].toBool(), false);
    // Override cursors form a stack, so null here means that each one set was also taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(After_Confirmation().size(), 1u);
    EXPECT_EQ(After_Confirmation()[0].text, "The updater finished (exit code 0).");
    // Input is taken again: Cancel closes.
    QTest::mouseClick(Cancel_Button(), Qt::LeftButton);
    EXPECT_FALSE(boot->isVisible());
}

TEST_F(Boot_Window, The_Running_Time_And_The_End_Speak_The_Language_Loaded) {
    // Replaced after the window was made, so the texts must be looked up when they are needed. %1
    // is where the seconds go.
    Lang_Table[639] = "Aggiornamento in corso da %1 s";
    // Has no place for the exit code, so the message is expected exactly as it stands.
    Lang_Table[658] = "Aggiornamento finito.";
    *starter.ended = false;
    boot->Set_Updater_Limit_Ms(60000);
    Show_With_Address("192", "168", "2", "205");
    QTest::mouseClick(Update_Button(), Qt::LeftButton);
    ASSERT_EVENTUALLY(starter.runs.size() == size_t(1), 5000);
    EXPECT_EQ(Running_Label()->text(), "Aggiornamento in corso da 0 s");
    *starter.ended = true;
    ASSERT_EVENTUALLY(Running_Label()->isHidden(), 5000);
    const auto after = After_Confirmation();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].text, "Aggiornamento finito.");
}

TEST_F(Boot_Window, The_Wait_Ends_At_The_Limit_With_The_Updater_Left_Running) {
    QSignalSpy running(&Updater_Events(), &Updater_Notifier::Running);
    *starter.ended = false;
    // Long enough for the label to reach 1 s and short enough for a test. The report gives whole
    // seconds, so 1300 ms reads as "after 1 s".
    boot->Set_Updater_Limit_Ms(1300);
    Show_With_Address("192", "168", "2", "205");
    // Taken before the click, so the time of the check is included and the total cannot fall below
    // the limit.
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(Update_Button(), Qt::LeftButton);
    ASSERT_EVENTUALLY(Running_Label()->text() == QString("Updater running: 1 s"), 5000);
    ASSERT_EVENTUALLY(Running_Label()->isHidden(), 5000);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1300));
    EXPECT_TRUE(*starter.handle_gone) << "the handle reaps the updater when it ends";
    // One signal for the start and one for the end of the wait, just as when the updater ends by
    // itself. Whoever listens is released although the program still runs.
    EXPECT_EQ(running.size(), 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(starter.runs.size(), 1u);
    // Said plainly, once; the updater goes on.
    const auto after = After_Confirmation();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].kind, Fake_Prompt::Kind::Warning);
    EXPECT_EQ(after[0].text, "The updater is still running after 1 s. It was not stopped: it "
                             "goes on by itself, and its own window tells how it ends.");
    // Time for a second report, should one come. The total of 2 in the next line is the question
    // and the one warning.
    QTest::qWait(100);
    EXPECT_EQ(prompt.shown.size(), 2u);
}

TEST_F(Boot_Window, What_The_Updater_Wrote_Is_Shown_On_Failure_And_Logged_With_Each_Run) {
    auto* details = Control<QWidget>(*boot, "P_Details");
    auto* output = Control<QPlainTextEdit>(*boot, "M_Updater_Output");
    // Reads the newest entry of device 1's log. The search starts two characters before the end to
    // skip the final line break: in "a\nb\n" it finds the break after "a" and returns "b". With a
    // single line nothing is found and the whole text is used. This needs each run to take up one
    // line, whatever the updater wrote.
    const auto last_entry = [this] {
        const std::string log = Read_Test_File(Update_Log_Path(Project_Dir, 1));
        const size_t from = log.rfind('\n', log.size() - 2);
        return Parse_Update_Log_Line(
            std::string_view(log).substr(from == std::string::npos ? 0 : from + 1));
    };
    boot->Device = 1;
    // Set before the click, since the program copies its end when it starts.
    starter.end = {Program_End::Kind::Exited, 3};
    *starter.ended = false;
    *starter.output = "sending firmware\n";
    Show_With_Address("192", "168", "2", "205");
    EXPECT_TRUE(details->isHidden());
    QTest::mouseClick(Update_Button(), Qt::LeftButton);
    // Seen while the updater still runs, so the output is passed on as it comes and not collected
    // until the end.
    ASSERT_EVENTUALLY(output->toPlainText() == "sending firmware\n", 5000);
    *starter.output = "error: no answer\n";
    *starter.ended = true;
    ASSERT_EVENTUALLY(Idle(), 5000);

    // The second piece is added to the first, although the fake hands out each piece only once.
    EXPECT_EQ(output->toPlainText(), "sending firmware\nerror: no answer\n");
    EXPECT_TRUE(details->isVisible()) << "a failed update keeps its details closed";
    // The window grows by exactly the height of the opened panel, so the panels above it keep
    // their places.
    EXPECT_EQ(boot->height(), 230 + details->height());
    std::optional<Update_Entry> entry = last_entry();
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->Time.empty());
    EXPECT_EQ(entry->Address, "192.168.2.205");
    // The logged command starts with the quoted program, which is not part of the parameters.
    // Without read back the second and fourth words are NO.
    EXPECT_EQ(entry->Command_Line, "\"" + Updater_Program(App_Dir) +
                                       "\" 192.168.2.205 2007 FW NO PW NO \"" + Master_Dir +
                                       "/sim40518QLR.sim\" \"" + Image_Path(1) + "\"");
    EXPECT_EQ(entry->End.How, Program_End::Kind::Exited);
    EXPECT_EQ(entry->End.Value, 3);
    EXPECT_EQ(entry->Result, "The updater ended with code 3.");
    EXPECT_EQ(entry->Output, "sending firmware\nerror: no answer\n");

    // A run that succeeds starts with empty details and leaves them closed.
    *starter.output = "done\n";
    starter.end = {Program_End::Kind::Exited, 0};
    Update_And_Wait();
    // Only the text of this run: the output of the failed one is cleared first.
    EXPECT_EQ(output->toPlainText(), "done\n");
    EXPECT_TRUE(details->isHidden());
    EXPECT_EQ(boot->height(), 230);
    entry = last_entry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Result, "The updater finished (exit code 0).");
    EXPECT_EQ(entry->Output, "done\n");
    // Each device has a log of its own, and device 0 was not updated here.
    EXPECT_FALSE(std::filesystem::exists(Update_Log_Path(Project_Dir, 0)));
}

TEST_F(Boot_Window, A_Log_That_Cannot_Be_Written_Is_Said_With_The_Result) {
    // A folder in the place of the log file makes opening it for writing fail, whatever rights the
    // user running the tests has.
    std::filesystem::create_directory(Update_Log_Path(Project_Dir, 0));
    Show_With_Address("192", "168", "2", "205");
    Update_And_Wait();
    const auto after = After_Confirmation();
    ASSERT_EQ(after.size(), 1u);
    // The result still comes first and the trouble with the log follows in the same box, so an
    // update that went well is not reported as failed.
    EXPECT_TRUE(after[0].text.starts_with("The updater finished (exit code 0).\n\n"))
        << after[0].text;
    EXPECT_NE(after[0].text.find("update_D0.log"), std::string::npos) << after[0].text;
}

TEST_F(Boot_Window, How_The_Updater_Ended_Is_Reported) {
    using K = Program_End::Kind;
    // How the program ends, and the kind and text of the box that has to report it.
    struct Case {
        Program_End end;
        Fake_Prompt::Kind kind;
        std::string text;
    };
    const Case cases[] = {
        {{K::Exited, 0}, Fake_Prompt::Kind::Information, "The updater finished (exit code 0)."},
        {{K::Exited, 2}, Fake_Prompt::Kind::Error, "The updater ended with code 2."},
        // Named where the system names signals (Windows has none).
        {{K::Signalled, 9},
         Fake_Prompt::Kind::Error,
         Signal_Name(9).empty() ? "The updater was killed by signal 9."
                                : "The updater was killed by signal 9 (" + Signal_Name(9) + ")."},
        {{K::Unknown, 0},
         Fake_Prompt::Kind::Error,
         "The updater ended; how it ended is not known."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Only a normal end with code 0 is good news. The last case has the value 0 too, but an
        // unknown end, and must still be an error.
        starter.end = c.end;
        prompt.shown.clear();
        Show_With_Address("192", "168", "2", "205");
        Update_And_Wait();
        const auto after = After_Confirmation();
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].kind, c.kind);
        EXPECT_EQ(after[0].text, c.text);
        boot->hide();
    }
}

TEST_F(Boot_Window, A_Real_Updater_Is_Waited_For_Without_Blocking_And_Its_Code_Reported) {
    // Names the folder with the built helper program. Without it there is nothing to start, so the
    // test stops here.
    const char* bin = std::getenv("TESSAVO_TEST_BIN");
    ASSERT_NE(bin, nullptr);
    Temp_Dir app;
    App_Dir = app.Path();
    // Copied to the place where the window looks for its updater, now that App_Dir points to this
    // test's own folder.
    std::filesystem::copy_file(std::string(bin) + "/fake_updater" + Program_Suffix,
                               Updater_Program(App_Dir));
    // The helper takes its orders from the environment, which a started program inherits. They
    // must be set before the click.
    Set_Env("TESSAVO_HELPER_OUT", app / "record");
    // Keeps the helper running for a while, so the label has time to be seen before it is hidden
    // again.
    Set_Env("TESSAVO_HELPER_SLEEP_MS", "400");
    // Takes the fake out, so that from here on a real process is started.
    Set_Starter(nullptr);
    const std::pair<const char*, Fake_Prompt::Shown> cases[] = {
        {"0", {Fake_Prompt::Kind::Information, "The updater finished (exit code 0)."}},
        {"7", {Fake_Prompt::Kind::Error, "The updater ended with code 7."}},
    };
    for (const auto& [code, report] : cases) {
        SCOPED_TRACE(code);
        Set_Env("TESSAVO_HELPER_EXIT", code);
        // A record left by the pass before would satisfy the check below even if this helper had
        // not run.
        std::filesystem::remove(app / "record");
        prompt.shown.clear();
        Show_With_Address("192", "168", "2", "205");
        QTest::mouseClick(Control<QPushButton>(*boot, "Btn_Update"), Qt::LeftButton);
        // Two waits, one for the start and one for the end. Asking only for a hidden label would
        // succeed before the updater had begun.
        ASSERT_EVENTUALLY(!Running_Label()->isHidden(), 5000);
        ASSERT_EVENTUALLY(Running_Label()->isHidden(), 10000);
        const auto after = After_Confirmation();
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].kind, report.kind);
        EXPECT_EQ(after[0].text, report.text);
        const std::string record = Read_Test_File(app / "record");
        // The arguments are separated by zero characters. They are joined piece by piece because a
        // zero inside a literal would cut the string short, and "\02007" would be read as an octal
        // escape.
        const std::string args = std::string(1, '\0') + "192.168.2.205" + '\0' + "2007" + '\0';
        EXPECT_NE(record.find(args), std::string::npos) << "the updater did not run to its end";
        boot->hide();
    }
    // The environment belongs to the whole test program, so the settings are taken back before
    // other tests start programs of their own.
    Unset_Env("TESSAVO_HELPER_OUT");
    Unset_Env("TESSAVO_HELPER_SLEEP_MS");
    Unset_Env("TESSAVO_HELPER_EXIT");
}

TEST_F(Boot_Window, An_Updater_That_Cannot_Start_Is_Named_With_The_Reason) {
    Temp_Dir app;
    const std::string updater = Updater_Program(app.Path());
    // `make` puts a file that will not start in the updater's place, and `error` is the system's
    // code for the refusal.
    struct Case {
        const char* name;
        std::function<void()> make;
        int error;
    };
#ifdef _WIN32
    // The system's own reason (ERROR_BAD_EXE_FORMAT); a file's rights are not modes there.
    const Case cases[] = {{"not a program",
                           [&] { Write_Test_File(updater, "neither a program nor a script"); },
                           193}};
    const auto reason = [](int error) { return std::system_category().message(error); };
#else
    // The reason is worded by the system, so the expected text is taken from the same source and
    // not written out.
    const auto reason = [](int error) { return std::generic_category().message(error); };
    const Case cases[] = {
        {"not executable",
         [&] {
             // A valid script whose mode then lacks the right to execute. The file is there, so
             // the refusal comes from the start itself and not from the search for the updater.
             Write_Test_File(updater, "#!/bin/sh\n");
             chmod(updater.c_str(), 0644);
         },
         EACCES},
    };
#endif
    QSignalSpy running(&Updater_Events(), &Updater_Notifier::Running);
    App_Dir = app.Path();
    // The real starter is needed, since the error has to come from the system.
    Set_Starter(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(updater);
        c.make();
        prompt.shown.clear();
        // Emptied so that the check after the failed start proves this run stored the address.
        Last_IP_Address.clear();
        Show_With_Address("192", "168", "2", "205");
        Update_And_Wait();
        const auto after = After_Confirmation();
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].kind, Fake_Prompt::Kind::Error);
        EXPECT_EQ(after[0].text, "Cannot start \"" + updater + "\": " + reason(c.error));
        // The choices were stored before the start, as for a started updater.
        EXPECT_EQ(Last_IP_Address, "192.168.2.205");
        EXPECT_TRUE(boot->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        boot->hide();
    }
    EXPECT_EQ(running.size(), 0) << "nothing ran, so nothing was held";
}

TEST_F(Boot_Window, A_Missing_Updater_Is_Named_Before_The_Question_And_Nothing_Starts) {
    std::filesystem::remove(Updater_Program(App_Dir));
    Show_With_Address("192", "168", "2", "205");
    // Returns at once, because the refusal leaves the window idle and no check begins.
    Update_And_Wait();
    // One box only, and it is the error: the updater is looked for before the question is asked.
    // After_Confirmation() would not fit here.
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_EQ(prompt.shown[0].text, "The updater \"" + Updater_Program(App_Dir) +
                                        "\" does not exist. Nothing was started.");
    EXPECT_TRUE(echo.hosts.empty());
    EXPECT_TRUE(starter.runs.empty());

    // The one in the workspace counts as well.
    Workspace_Dir = root / "workspace";
    Write_Test_File(Updater_Program(Workspace_Dir), "stand-in");
    prompt.shown.clear();
    Update_And_Wait();
    // The updater is still missing from App_Dir, so the one in the workspace was found in its
    // place. The window stayed open, and the address typed earlier is still in the fields.
    ASSERT_EQ(starter.runs.size(), 1u);
    EXPECT_EQ(starter.runs[0].program, Updater_Program(Workspace_Dir));
}

TEST_F(Boot_Window, The_Confirmation_Describes_The_Built_Image_Before_Anything_Is_Sent) {
    // `save` writes the configuration's files before the images are built, and `text` is the whole
    // question expected for that device.
    struct Case {
        const char* why;
        std::function<void()> save; // the configuration's files, before the build
        int device;
        std::string text;
    };
    const Case cases[] = {
        {"never saved", [] {}, 0,
         "The communication parameters were never saved (no ParGen.xml): the image carries the "
         "start values 250K, 192.168.2.205, negative filter.\n"
         "The CobID tables were never saved (no CobID_Access.xml): the image carries empty "
         "tables.\n\n"
         "Update device 0 with the configuration \"Line 1\"?\n"
         "It sends the firmware and this image.\n\n"
         "The image bank_D0.bin sets:\n"
         "IP address: 192.168.2.205\n"
         "Bit rate: 250K\n"
         "Filter: negative\n"
         "Identifiers: 0\n"
         "Checksum: 3566 (0x00000DEE)\n\n"
         "Address to contact: 10.0.0.9\n"
         "The image sets the address 192.168.2.205: after this update the device answers there, "
         "no longer at 10.0.0.9."},
        {"saved",
         [] {
             Write_Test_File(ParGen_File, "<GeneralParameter><Positive>1</Positive><Boud1>7</Boud1>"
                                          "<Baud_Dip_C0>1</Baud_Dip_C0><Eth_IP_Address4_D1>206"
                                          "</Eth_IP_Address4_D1></GeneralParameter>");
             // Used twice in the table below, which makes two identifiers: equal rows are counted
             // one by one.
             const std::string row = "<row CobID_Original=\"0x123\" Type_CobID_Original=\"2.0A "
                                     "11bits\" CobID_Modify=\"1\" Type_CobID_Modify=\"2.0A "
                                     "11bits\" Mnemonic=\"\"/>";
             Write_Test_File(CobID_File, "<CobID_Access><Device0_to_Device1/><Device1_to_Device0>" +
                                             row + row + "</Device1_to_Device0></CobID_Access>");
         },
         1,
         // Device 1: its own rate (index 7), not device 0's DIP switches.
         "Update device 1 with the configuration \"Line 1\"?\n"
         "It sends the firmware and this image.\n\n"
         "The image bank_D1.bin sets:\n"
         "IP address: 192.168.2.206\n"
         "Bit rate: 500K\n"
         "Filter: positive\n"
         "Identifiers: 2\n"
         "Checksum: 3416 (0x00000D58)\n\n"
         "Address to contact: 10.0.0.9\n"
         "The image sets the address 192.168.2.206: after this update the device answers there, "
         "no longer at 10.0.0.9."},
    };
    // The cases depend on their order. The first needs a configuration without files, and what the
    // second writes stays in the same folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.save();
        // The question describes the image and not the files, so the images have to be built again
        // after each change.
        Build_Device_Images(Project_Dir);
        prompt.shown.clear();
        // Answered with No, so nothing is sent and the question remains the only box.
        prompt.Next_Answer(false);
        boot->Device = c.device;
        Show_With_Address("10", "0", "0", "9");
        // A plain click is enough, as the question is asked before the click returns.
        QTest::mouseClick(Control<QPushButton>(*boot, "Btn_Update"), Qt::LeftButton);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
        EXPECT_EQ(prompt.shown[0].text, c.text);
        boot->hide();
    }
}

TEST_F(Boot_Window, No_Stays_In_The_Window_With_Nothing_Done) {
    Last_IP_Address = "1.1.1.1";
    // All remembered values differ from what is entered below, so storing any of them in spite of
    // the No would be seen.
    Last_Device_IP_Address = {"1.1.1.1", "2.2.2.2"};
    Update_Option = 1;
    // Holds for one question only: the second press at the end of the test is answered with Yes
    // again.
    prompt.Next_Answer(false);
    Show_With_Address("10", "0", "0", "9");
    Control<QComboBox>(*boot, "CB_Update_Options")->setCurrentIndex(2);
    QTest::mouseClick(Control<QPushButton>(*boot, "Btn_Update"), Qt::LeftButton);
    // Gives a check that was started in spite of the answer time to reach the fake.
    QTest::qWait(100);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
    EXPECT_EQ(echo.entered.load(), 0) << "pinged after No";
    EXPECT_TRUE(starter.runs.empty());
    EXPECT_EQ(Last_IP_Address, "1.1.1.1");
    EXPECT_EQ(Last_Device_IP_Address, (std::array<std::string, 2>{"1.1.1.1", "2.2.2.2"}));
    EXPECT_EQ(Update_Option, 1);
    EXPECT_TRUE(boot->isVisible());
    EXPECT_TRUE(Control<QPushButton>(*boot, "Btn_Update")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(*boot, "E_IP1")->isEnabled());
    EXPECT_EQ(Fields(), (std::vector<std::string>{"10", "0", "0", "9"}));

    // Yes next time goes ahead.
    Update_And_Wait();
    EXPECT_EQ(starter.runs.size(), 1u);
}

TEST_F(Boot_Window, Missing_Firmware_Is_Named_And_Nothing_Starts_When_It_Would_Be_Sent) {
    const std::string firmware = Master_Dir + "/sim40518QLR.sim";
    std::filesystem::remove(firmware);
    // Whether an update with this option must be refused while the firmware file is missing.
    struct Case {
        int option;
        bool refused;
    };
    // Options 0 and 1 send the firmware and so need its file. Option 2 sends the configuration
    // alone.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.option);
        prompt.shown.clear();
        starter.runs.clear();
        Show_With_Address("192", "168", "2", "205");
        Control<QComboBox>(*boot, "CB_Update_Options")->setCurrentIndex(c.option);
        Update_And_Wait();
        ASSERT_FALSE(prompt.shown.empty());
        if (c.refused) {
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
            EXPECT_EQ(prompt.shown[0].text, "The firmware file \"" + firmware +
                                                "\" does not exist. Nothing was started.");
            // The counter is not reset between the passes. Zero is right because the one case that
            // goes on to ping comes last.
            EXPECT_EQ(echo.entered.load(), 0);
            EXPECT_TRUE(starter.runs.empty());
        } else {
            // The configuration alone does not need it.
            EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
            EXPECT_EQ(starter.runs.size(), 1u);
        }
        boot->hide();
    }
}

TEST_F(Boot_Window, An_Image_That_Cannot_Be_Read_Is_Named_And_Nothing_Starts) {
    // Replaces the built image with five characters, which is the "5 bytes" of the expected
    // message.
    Write_Test_File(Image_Path(1), "short");
    boot->Device = 1;
    Show_With_Address("192", "168", "2", "205");
    Update_And_Wait();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    // Only a part of the message is compared: the path of the image and the reason it was refused.
    EXPECT_NE(prompt.shown[0].text.find(Image_Path(1) + ": 5 bytes, not a device image"),
              std::string::npos)
        << prompt.shown[0].text;
    EXPECT_EQ(echo.entered.load(), 0);
    EXPECT_TRUE(starter.runs.empty());
}

TEST_F(Boot_Window, Each_Device_Opens_With_The_Address_Last_Used_For_It) {
    // Both devices start with the same address, so the test shows that updating one leaves the
    // entry of the other alone.
    Last_Device_IP_Address = {"192.168.2.205", "192.168.2.205"};
    boot->Device = 0;
    Show_With_Address("10", "0", "0", "1");
    Update_And_Wait();
    boot->hide();
    EXPECT_EQ(Last_IP_Address, "10.0.0.1");

    // Changed while the window is hidden, because the fields are filled for the device at the next
    // showing.
    boot->Device = 1;
    boot->show();
    EXPECT_EQ(Fields(), (std::vector<std::string>{"192", "168", "2", "205"}));
    // The window is open already, so the show() inside does not fill the fields again and just the
    // new bytes are entered.
    Show_With_Address("10", "0", "0", "2");
    Update_And_Wait();
    boot->hide();

    boot->Device = 0;
    boot->show();
    EXPECT_EQ(Fields(), (std::vector<std::string>{"10", "0", "0", "1"}));
    boot->hide();
    boot->Device = 1;
    boot->show();
    EXPECT_EQ(Fields(), (std::vector<std::string>{"10", "0", "0", "2"}));
    // The one address of the settings file is still the last one used.
    EXPECT_EQ(Last_IP_Address, "10.0.0.2");
}

} // namespace
