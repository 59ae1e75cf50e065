// The main window's version timer against slow servers and a running updater:
// the window stays live, and the timer never fires while an updater runs.
#include "core/base/UComon.h"
#include "core/options/Version_Check.h"
#include "core/platform/Echo_Client.h"
#include "core/platform/Program_Starter.h"
#include "core/project/Projects.h"
#include "core/update/Updater_Command.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "gui/platform/Services.h"
#include "gui/update/UBoot.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Gui_Wait.h"
#include "support/Local_Http_Server.h"
#include "support/Session_Test.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

// Answers every ping at once with the same reply, whatever the address, so no test depends on a
// real device.
class Answering_Echo final : public Echo_Client {
public:
    Echo_Reply Ping(const std::string&, uint16_t) override { return {1024}; }
};

// An updater that runs until the test ends it.
class Held_Starter final : public Program_Starter {
    // Shares its flag with the starter: the caller owns the program, yet the test can still end it
    // by setting the flag through the starter.
    struct Program final : Started_Program {
        explicit Program(std::shared_ptr<bool> e) : ended(std::move(e)) {}
        bool Has_Ended() override { return *ended; }
        // A normal exit with code 0, so the run ends without a failure to report.
        Program_End End() const override { return {Program_End::Kind::Exited, 0}; }
        std::string Read_Output() override { return ""; }
        std::shared_ptr<bool> ended;
    };

public:
    // Launches nothing and ignores both arguments. Every program started shares one flag, so one
    // started after the flag is set has ended from the beginning.
    std::unique_ptr<Started_Program> Start(const std::string&, const std::string&) override {
        ++starts;
        return std::make_unique<Program>(ended);
    }
    std::shared_ptr<bool> ended = std::make_shared<bool>(false);
    int starts = 0;
};

// Main window with a fake echo and a fake starter, both checks enabled and the timer rule applied,
// so that each test begins with the timer running.
class Version_Timer : public Shared_State_Test {
protected:
    void SetUp() override {
        Shared_State_Test::SetUp();
        // Both fakes are in place before any window exists, so no window can reach the real
        // services.
        Set_Echo(&echo);
        Set_Starter(&starter);
        Create_All_Windows(dir.Path());
        main = FTessavoFirmWare;
        ASSERT_NE(main, nullptr);
        // Shows the dialog but does not block as a modal call would: the click that opened it
        // returns, and the test can go on to press the dialog's own buttons.
        main->Show_Modal = [this](QDialog* window) {
            shown.push_back(window);
            window->show();
            return int(QDialog::Rejected);
        };
        // Both flags are set before the rule is applied, since the rule is what turns them into a
        // running timer.
        Internet_Enabled = Update_Check_Enabled = true;
        main->Apply_Timer_Rule();
        main->show();
    }
    // The held program is ended first, then the windows go while the fakes are still installed.
    // The fakes are members of this fixture, so the pointers to them are cleared before it is
    // destroyed.
    void TearDown() override {
        *starter.ended = true;
        Destroy_All_Windows();
        Set_Echo(nullptr);
        Set_Starter(nullptr);
        Shared_State_Test::TearDown();
    }

    QTimer* Timer() const { return Control<QTimer>(*main, "Timer_Update"); }

    // Queues a press and a release instead of delivering them, so nothing happens until the event
    // loop runs. Qt owns a posted event and deletes it, hence the plain new.
    static void Post_Click(QWidget* target) {
        const QPointF at = QRectF(target->rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(target, new QMouseEvent(type, at, target->mapToGlobal(at),
                                                                Qt::LeftButton, Qt::LeftButton,
                                                                Qt::NoModifier));
    }

    Temp_Dir dir;
    Fake_Prompt prompt;
    Answering_Echo echo;
    Held_Starter starter;
    TFTessavoFirmWare* main = nullptr;
    std::vector<QDialog*> shown;
};

TEST_F(Version_Timer, A_Slow_Periodic_Check_Leaves_The_Main_Window_Live) {
    Local_Http_Server server(Local_Http_Server::Ok("VER. 1.002"));
    // The answer is kept back until Release, so everything checked in between happens with the
    // query under way.
    server.Hold();
    main->Endpoint = server.Url();
    auto* link = Control<QLabel>(*main, "LL_Update");
    // One millisecond in place of the normal interval makes the check fire as soon as events are
    // processed.
    Timer()->start(1);
    ASSERT_EVENTUALLY(server.Requests().size() == size_t(1), 5000);
    EXPECT_FALSE(Timer()->isActive()) << "a second query could start meanwhile";
    EXPECT_EQ(main->cursor().shape(), Qt::BusyCursor);
    // The window takes input while the query waits: the options open.
    QTest::mouseClick(Control<QToolButton>(*main, "Btn_Opz"), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    shown[0]->hide();
    // Still hidden before the answer, so its appearance below can only come from the answer.
    EXPECT_TRUE(link->isHidden());

    server.Release();
    ASSERT_EVENTUALLY(!link->isHidden(), 10000);
    EXPECT_NE(main->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(Timer()->isActive());
    // 7,200,000 ms is two hours, the pause after a check that got its answer.
    EXPECT_EQ(Timer()->interval(), 7200000);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Version_Timer, Held_While_The_Updater_Runs_And_Started_Again_After) {
    ASSERT_EQ(Create_Session_Configuration("Line"), 0);
    Write_Test_File(Path_Join(Master_Dir, "sim40518QLR.sim"), "firmware");
    // Held_Starter never runs this file, so its content does not matter.
    Write_Test_File(Updater_Program(App_Dir), "stand-in");
    // The timer must be running now, or finding it stopped later would say nothing about the
    // updater.
    ASSERT_TRUE(Timer()->isActive());
    // Attached before the click so that no signal is missed. It counts both changes: one entry
    // when the updater starts, a second when it ends.
    QSignalSpy running(&Updater_Events(), &Updater_Notifier::Running);
    // Step 4 opens the update window; its button starts the updater.
    QTest::mouseClick(Control<QPushButton>(*main, "Btn_CreateBin0"), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    QWidget* boot = shown[0];
    QTest::mouseClick(Control<QPushButton>(*boot, "Btn_Update"), Qt::LeftButton);
    ASSERT_EVENTUALLY(running.size() == 1, 5000);
    EXPECT_EQ(starter.starts, 1);
    EXPECT_FALSE(Timer()->isActive()) << "the version timer could fire during the update";

    // Neither the options' OK rule nor a click on the main window gets through.
    main->Apply_Timer_Rule();
    EXPECT_FALSE(Timer()->isActive());
    Post_Click(Control<QToolButton>(*main, "Btn_Opz"));
    Post_Click(Control<QPushButton>(*main, "Btn_CreateBin1"));
    // Runs the event loop so that the posted clicks are delivered. That nothing opens cannot be
    // waited for as an event, hence a fixed time.
    QTest::qWait(150);
    EXPECT_EQ(shown.size(), 1u) << "the main window took a click while the updater ran";

    *starter.ended = true;
    ASSERT_EVENTUALLY(running.size() == 2, 5000);
    EXPECT_TRUE(Timer()->isActive());
    // No version check has been answered in this test, so the interval is one minute and not the
    // two hours that follow an answer.
    EXPECT_EQ(Timer()->interval(), 60000);
}

TEST_F(Version_Timer, An_Answer_Arriving_During_The_Update_Does_Not_Restart_The_Timer) {
    Local_Http_Server server(Local_Http_Server::Ok("VER. 1.001"));
    server.Hold();
    main->Endpoint = server.Url();
    Timer()->start(1);
    ASSERT_EVENTUALLY(server.Requests().size() == size_t(1), 5000);
    // The signal is sent by hand, as no updater is needed: the timer rule follows the signal
    // alone.
    emit Updater_Events().Running(true);
    server.Release();
    // The new interval is the sign that the answer was handled. It is set even while the timer is
    // held, so the timer must be stopped here yet later start with two hours.
    ASSERT_EVENTUALLY(Timer()->interval() == 7200000, 10000);
    EXPECT_FALSE(Timer()->isActive());
    emit Updater_Events().Running(false);
    EXPECT_TRUE(Timer()->isActive());
    EXPECT_EQ(Timer()->interval(), 7200000);
}

TEST_F(Version_Timer, The_Main_Window_Does_Not_Wait_For_The_Time_Out_When_It_Goes) {
    // The server outlives the measured part, so the open query is not ended by the server going
    // away.
    Local_Http_Server server("", false); // reads the request, never answers
    main->Endpoint = server.Url();
    Timer()->start(1);
    ASSERT_EVENTUALLY(server.Requests().size() == size_t(1), 5000);
    const auto start = std::chrono::steady_clock::now();
    // TearDown calls this a second time, so it must also work with the windows already gone.
    Destroy_All_Windows();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));
}

} // namespace

// In a fresh process (a "threadsafe" death test starts the test program
// again): with the check off, a session that shows the main window and the
// options never maps libcurl; switching the check on and letting it run does.
// Windows has WinHTTP from the start: no library to open late.
#ifndef _WIN32
TEST(Version_Check_Library, Opened_Only_When_A_Check_Runs) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process shares no variables with this one, so the result travels as its exit code:
    // 0 only if the library was absent before the check and mapped after it. The wait for the
    // request is at most 500 rounds of 10 ms, about five seconds.
    EXPECT_EXIT(
        {
            bool opened_when_checked = false;
            {
                // Gone before _exit, which runs no destructor.
                Temp_Dir dir;
                Fake_Prompt prompt;
                Local_Http_Server server(Local_Http_Server::Ok("VER. 1.002"));
                Create_All_Windows(dir.Path());
                TFTessavoFirmWare* main = FTessavoFirmWare;
                main->Endpoint = server.Url();
                main->show();
                QTest::qWait(100);
                const bool before = Library_Mapped("libcurl");
                Internet_Enabled = Update_Check_Enabled = true;
                main->Apply_Timer_Rule();
                main->findChild<QTimer*>("Timer_Update")->start(1);
                for (int i = 0; i < 500 && server.Requests().empty(); ++i)
                    QTest::qWait(10);
                QTest::qWait(50);
                const bool after = Library_Mapped("libcurl");
                std::fprintf(stderr, "before %d after %d requests %zu\n", before, after,
                             server.Requests().size());
                Destroy_All_Windows();
                opened_when_checked = !before && after;
            }
            _exit(opened_when_checked ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
#endif
