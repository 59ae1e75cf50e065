// Fixture of the tests that look at the eight windows as the program creates
// them: start-up in a temporary folder, the configuration "Line" open,
// scripted message boxes.
#pragma once

#include "gui/app/Session.h"
#include "gui/app/UWindows.h"
#include "gui/platform/Qt_Platform.h"
#include "support/Fake_Prompt.h"
#include "support/Session_Test.h"

#include <QApplication>
#include <QWidget>

class All_Windows_Test : public Shared_State_Test {
protected:
    void SetUp() override {
        Shared_State_Test::SetUp();
        Name_Application();
        Create_All_Windows(dir.Path());
        ASSERT_EQ(Create_Session_Configuration("Line"), 0);
    }
    void TearDown() override {
        Destroy_All_Windows();
        QCoreApplication::setApplicationName(saved_name);
        Shared_State_Test::TearDown();
    }
    // The window of that object name; null when there is none.
    static QWidget* Window(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name)
                return w;
        return nullptr;
    }

    const QString saved_name = QCoreApplication::applicationName();
    Temp_Dir dir;
    Fake_Prompt prompt;
};
