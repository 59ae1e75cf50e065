// Every window on the screens people have (the program runs once per screen,
// see tests/CMakeLists.txt): each is whole on the screen, each of its buttons
// lies inside the screen or is brought there by scrolling, and a window
// scrolls only where the screen is smaller than it.
#include "gui/app/Screen_Fit.h"
#include "support/All_Windows_Test.h"
#include "support/Find_Control.h"
#include "support/Test_Screen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace {

const char* const Window_Names[] = {"FTessavoFirmWare", "FNew_Project", "FOpenConf",    "FAbout",
                                    "FSoftOptions",     "FParGen",      "FCobIDAccess", "FBoot"};

class Screens : public All_Windows_Test {
protected:
    // Shows the window and waits until it is on the screen.
    static QWidget* Show(const char* name) {
        QWidget* window = Window(name);
        if (!window) {
            ADD_FAILURE() << "no window " << name;
            return nullptr;
        }
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }
    static QRect Free_Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// The control in its window's coordinates.
QRect Whole(const QWidget* control) {
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// The part of `control` its ancestors let show, in the window's coordinates.
QRect Shown_Part(const QWidget* control) {
    QRect shown = Whole(control);
    for (const QWidget* up = control->parentWidget(); up && !up->isWindow();
         up = up->parentWidget())
        shown &= QRect(up->mapTo(up->window(), QPoint(0, 0)), up->size());
    return shown;
}

// Scrolls the window's scroll areas to `control`, then checks that it shows
// whole and inside the screen.
void Expect_Reachable(QWidget* control) {
    SCOPED_TRACE(control->objectName().toStdString());
    for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up))
            area->ensureWidgetVisible(control, 0, 0);
    EXPECT_EQ(Shown_Part(control), Whole(control)) << "cut by the window or a panel";
    const QRect on_screen(control->mapToGlobal(QPoint(0, 0)), control->size());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(on_screen))
        << "off the screen at " << on_screen.x() << "," << on_screen.y();
}

// Every button the window shows, on each page of its page controls.
void Expect_Every_Button_Reachable(QWidget* window) {
    std::vector<QTabWidget*> pages = {nullptr};
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        pages.push_back(tabs);
    for (QTabWidget* tabs : pages) {
        for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
            if (tabs)
                tabs->setCurrentIndex(page);
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (button->isVisibleTo(window))
                    Expect_Reachable(button);
        }
        if (tabs)
            tabs->setCurrentIndex(0);
    }
}

TEST_F(Screens, The_Screen_Is_The_One_Asked_For) {
    const std::optional<Test_Screen> asked =
        Parse_Test_Screen(qEnvironmentVariable(Test_Screen_Variable));
    ASSERT_TRUE(asked) << "run with --screen=WIDTHxHEIGHT@PERCENT";
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(screen->geometry().size(), QSize(asked->Logical_Width(), asked->Logical_Height()));
    EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), asked->Percent / 100.0);
}

TEST_F(Screens, Every_Window_Is_Whole_And_Every_Button_Reachable) {
    for (const char* name : Window_Names) {
        SCOPED_TRACE(name);
        QWidget* window = Show(name);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(Free_Area().contains(window->frameGeometry()))
            << "the window is larger than the screen or off it";
        const QSize room = Screen_Fit::Room(window);
        EXPECT_LE(window->minimumWidth(), room.width());
        EXPECT_LE(window->minimumHeight(), room.height());
        Expect_Every_Button_Reachable(window);
        window->hide();
    }
}

TEST_F(Screens, A_Window_Scrolls_Only_Where_The_Screen_Is_Smaller) {
    for (const char* name : Window_Names) {
        SCOPED_TRACE(name);
        QWidget* window = Show(name);
        ASSERT_NE(window, nullptr);
        auto* area = window->findChild<QScrollArea*>("Screen_Scroll");
        if (!area) {
            // Laid out by itself: its smallest size fits, as the test above shows.
            window->hide();
            continue;
        }
        const QSize client = Control<QWidget>(*window, "Client")->minimumSize();
        const QSize room = Screen_Fit::Room(window);
        const bool fits = client.width() <= room.width() && client.height() <= room.height();
        EXPECT_EQ(area->verticalScrollBar()->isVisible() ||
                      area->horizontalScrollBar()->isVisible(),
                  !fits);
        if (fits && window->minimumSize() == window->maximumSize()) {
            EXPECT_EQ(window->size(), client) << "a fixed window as large as its layout";
        }
        window->hide();
    }
}

// The window of the first report: 768 high, it cannot fit any of these screens
// with its title bar; OK and Cancel are reached by scrolling, with the mouse
// or with Tab from the last field.
TEST_F(Screens, The_Communication_Window_Reaches_OK_And_Cancel) {
    QWidget* window = Show("FParGen");
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QSize room = Screen_Fit::Room(window);
    ASSERT_LT(room.height(), 768) << "this screen has room for the whole window";
    EXPECT_TRUE(Control<QScrollArea>(*window, "Screen_Scroll")->verticalScrollBar()->isVisible());
    auto* ok = Control<QPushButton>(*window, "Btn_OK");
    EXPECT_NE(Shown_Part(ok), Whole(ok)) << "OK was in sight before any scrolling";
    auto* last = Control<QLineEdit>(*window, "E_ETH_GAT4_D1");
    Control<QWidget>(*window, "CB_ETH_EN_GAT_D1")->setProperty("checked", true);
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ok);
    EXPECT_EQ(Shown_Part(ok), Whole(ok)) << "Tab to OK did not scroll it into sight";
    Expect_Reachable(Control<QPushButton>(*window, "Btn_Cancel"));
    window->hide();
}

} // namespace
