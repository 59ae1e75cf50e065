// Fixture of the window tests: start-up in a temporary folder with the
// configuration "Line" open, scripted message boxes, then the window under test.
#pragma once

#include "core/app/Startup.h"
#include "core/project/Projects.h"
#include "support/Fake_Prompt.h"
#include "support/Session_Test.h"

#include <QTest>

#include <memory>

template <class Window> class Window_Test : public Shared_State_Test {
protected:
    void SetUp() override {
        Shared_State_Test::SetUp();
        Start_Session(dir.Path());
        ASSERT_EQ(Create_Session_Configuration("Line"), 0);
        window = std::make_unique<Window>();
    }
    void TearDown() override {
        window.reset();
        Shared_State_Test::TearDown();
    }

    // Shows the window (its loading runs) and lets it become the active one.
    void Show() const {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    Temp_Dir dir;
    Fake_Prompt prompt;
    std::unique_ptr<Window> window;
};
