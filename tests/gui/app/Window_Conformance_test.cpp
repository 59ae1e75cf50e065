// All eight windows as the program creates them: their titles, and the code
// label the CobID window shares with the communication window.
#include "support/All_Windows_Test.h"
#include "support/Find_Control.h"

#include <QApplication>
#include <QLabel>
#include <QWindow>

namespace {

using All_Windows = All_Windows_Test;

// The name by which Window finds a window, and the exact title it must carry.
struct Title {
    const char* window;
    const char* caption;
};

// The main window's caption ends in a space, which is part of the comparison.
const Title Titles[] = {
    {"FTessavoFirmWare", "Quorix - Configurator SW40518QLR - CAN / Optic Fiber "},
    {"FNew_Project", "Create New Configuration"},
    {"FOpenConf", "Open Configuration"},
    {"FAbout", "About..."},
    {"FSoftOptions", "Software Options"},
    {"FParGen", "Set Communication"},
    {"FCobIDAccess", "Define CobID Access"},
    {"FBoot", "Update Device by Ethernet (UDP)"},
};

TEST_F(All_Windows, Titles_Are_The_Captions_Alone) {
    for (const Title& t : Titles) {
        QWidget* w = Window(t.window);
        ASSERT_NE(w, nullptr) << t.window;
        w->show();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(t.caption)) << t.window;
        // A widget has a native window handle only once it has been created, which show() above
        // sees to. The title is checked on both, the widget and the window behind it.
        ASSERT_NE(w->windowHandle(), nullptr) << t.window;
        EXPECT_EQ(w->windowHandle()->title(), QString::fromUtf8(t.caption)) << t.window;
        w->hide();
    }
}

TEST_F(All_Windows, CobID_Code_Label_Matches_The_Communication_Window) {
    QWidget* cobid = Window("FCobIDAccess");
    QWidget* pargen = Window("FParGen");
    ASSERT_NE(cobid, nullptr);
    ASSERT_NE(pargen, nullptr);
    auto* code = Control<QLabel>(*cobid, "L_SW_Code");
    auto* reference = Control<QLabel>(*pargen, "L_SW_Code");
    cobid->show();
    // pixelSize() is -1 for a font set in points, so this also holds the size to pixels.
    EXPECT_EQ(code->font().pixelSize(), 32);
    EXPECT_EQ(code->font(), reference->font());
    EXPECT_EQ(code->text(), reference->text());
    // The larger type still fits its label and stays above the subtitle.
    EXPECT_LE(code->fontMetrics().horizontalAdvance(code->text()), code->width());
    // Measures the ink of these very letters, not the font's full line height, which may be more
    // than the label has.
    EXPECT_LE(code->fontMetrics().tightBoundingRect(code->text()).height(), code->height());
    auto* desc = Control<QLabel>(*cobid, "L_SW_Desc");
    EXPECT_LE(code->geometry().bottom(), desc->geometry().top());
}

} // namespace
