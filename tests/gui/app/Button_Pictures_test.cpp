// The main window's picture buttons and the program's picture are the stored
// files, pixel for pixel as the drawing code makes them: a drawing changed
// without scripts/make_pictures run again fails here.
#include "gui/app/UButton_Pictures.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/pictures/Picture_Drawings.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Session_Test.h"
#include "support/Test_Support.h"

#include <QToolButton>

#include <memory>

namespace {

class Button_Pictures : public Shared_State_Test {
protected:
    Temp_Dir dir;
    Fake_Prompt prompt;
};

TEST_F(Button_Pictures, The_Buttons_Show_The_Stored_Drawings_As_Drawn) {
    auto w = std::make_unique<TFTessavoFirmWare>(dir.Path());
    const std::pair<const char*, Button_Picture> buttons[] = {{"Btn_Info", Button_Picture::Info},
                                                              {"Btn_Opz", Button_Picture::Options},
                                                              {"Btn_Close", Button_Picture::Close}};
    for (const auto& [name, which] : buttons) {
        SCOPED_TRACE(name);
        const QImage drawn = Draw_Button_Picture(which, Button_Picture_Pixels);
        // Something is drawn: neither empty nor filled.
        EXPECT_EQ(drawn.pixel(0, 0), 0u);
        EXPECT_EQ(qAlpha(drawn.pixel(Button_Picture_Pixels / 2, Button_Picture_Pixels / 4)), 255);
        const QImage shown = Control<QToolButton>(*w, name)
                                 ->icon()
                                 .pixmap(QSize(Button_Picture_Shown, Button_Picture_Shown), 2.0)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(shown.size(), drawn.size());
        EXPECT_EQ(shown, drawn);
    }
}

TEST_F(Button_Pictures, The_Programs_Picture_Is_Its_Drawing) {
    const QImage stored =
        Tessavo_Picture().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = Draw_Tessavo_Picture(Tessavo_Picture_Size);
    ASSERT_EQ(stored.size(), QSize(Tessavo_Picture_Size, Tessavo_Picture_Size));
    // Above its line of text, whose glyphs depend on the fonts installed.
    const QRect shapes(0, 0, Tessavo_Picture_Size, 70);
    EXPECT_EQ(stored.copy(shapes), drawn.copy(shapes));
    EXPECT_EQ(qAlpha(stored.pixel(Tessavo_Picture_Size / 2, 10)), 255); // drawn, not empty
}

} // namespace
