// The keyboard alike in every window: Enter on a focused button presses it,
// as Space does, and the focused control carries a ring that shows.
#include "gui/app/Focus_Ring.h"
#include "support/All_Windows_Test.h"
#include "support/Find_Control.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QTest>

namespace {

class Window_Keys : public All_Windows_Test {
protected:
    static QDialog* Dialog(const char* name) { return qobject_cast<QDialog*>(Window(name)); }
    // Shows the window as the active one, the focus on `control`.
    static void Focus(QWidget* window, QWidget* control) {
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
    }
};

TEST_F(Window_Keys, Enter_On_A_Focused_Button_Presses_It_In_Every_Dialog) {
    struct Case {
        const char* window;
        const char* button;
        int result;
    };
    // Among them the buttons that take no Enter of their own: the CobID
    // window's (Enter belongs to its grids) and the update window's.
    const Case cases[] = {
        {"FNew_Project", "Btn_Cancel", QDialog::Rejected},
        {"FOpenConf", "Btn_Cancel", QDialog::Rejected},
        {"FAbout", "LbButton1", QDialog::Accepted},
        {"FSoftOptions", "Btn_Cancel", QDialog::Rejected},
        {"FParGen", "Btn_Cancel", QDialog::Rejected},
        {"FCobIDAccess", "Btn_OK", QDialog::Accepted},
        {"FCobIDAccess", "Btn_Cancel", QDialog::Rejected},
        {"FBoot", "Btn_Cancel", QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + "." + c.button);
        QDialog* window = Dialog(c.window);
        ASSERT_NE(window, nullptr);
        auto* button = Control<QAbstractButton>(*window, c.button);
        Focus(window, button);
        window->setResult(-1);
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), c.result);
    }
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
}

TEST_F(Window_Keys, Enter_On_A_Check_Box_Is_The_Window_s_Default_Button) {
    QDialog* options = Dialog("FSoftOptions");
    ASSERT_NE(options, nullptr);
    Control<QWidget>(*options, "PC_Options")->setProperty("currentIndex", 2);
    auto* box = Control<QCheckBox>(*options, "CB_Soft_Set_Jump_Table");
    Focus(options, box);
    const bool ticked = box->isChecked();
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(box->isChecked(), ticked) << "Space ticks a box; Enter is OK";
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(options->result(), QDialog::Accepted);
}

TEST_F(Window_Keys, The_Focus_Ring_Follows_The_Focus) {
    QDialog* boot = Dialog("FBoot");
    ASSERT_NE(boot, nullptr);
    auto* update = Control<QWidget>(*boot, "Btn_Update");
    auto* cancel = Control<QWidget>(*boot, "Btn_Cancel");
    // The pixel just left of the control, half-way down: on the ring when it
    // has the focus.
    const auto ring_pixel = [&](QWidget* control) {
        const QImage shot = boot->grab().toImage();
        const QPoint at = control->mapTo(boot, QPoint(-1, control->height() / 2));
        return QColor(shot.pixelColor(at * shot.devicePixelRatio()));
    };
    Focus(boot, update);
    EXPECT_EQ(ring_pixel(update), Focus_Ring_Colour());
    EXPECT_NE(ring_pixel(cancel), Focus_Ring_Colour());

    QTest::keyClick(update, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), cancel);
    EXPECT_EQ(ring_pixel(cancel), Focus_Ring_Colour());
    EXPECT_NE(ring_pixel(update), Focus_Ring_Colour());
    // The ring takes no click: the control under it does.
    const QPoint on_ring = cancel->mapTo(boot, QPoint(-1, cancel->height() / 2));
    ASSERT_NE(boot->findChild<QWidget*>("Focus_Ring"), nullptr);
    EXPECT_NE(boot->childAt(on_ring), boot->findChild<QWidget*>("Focus_Ring"));
}

} // namespace
