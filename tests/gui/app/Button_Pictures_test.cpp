// The main window's picture buttons, the program's picture and the shipped
// languages' flags are the stored files, pixel for pixel as the drawing code
// makes them: a drawing changed without scripts/make_pictures run again fails
// here.
#include "gui/app/UButton_Pictures.h"
#include "gui/app/UStyle.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/options/USoftOptions.h"
#include "gui/pictures/Picture_Drawings.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Session_Test.h"
#include "support/Shipped_Languages_Fixture.h"
#include "support/Test_Support.h"

#include <QLabel>
#include <QToolButton>

#include <memory>

namespace {

// Compares at the level of pixels, so a picture that was scaled, recoloured or swapped with
// another button's fails here.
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
        // The corner above has to be fully transparent and this point, halfway across and a
        // quarter down, fully opaque; a blank image or a filled square fails one of the two.
        EXPECT_EQ(qAlpha(drawn.pixel(Button_Picture_Pixels / 2, Button_Picture_Pixels / 4)), 255);
        // Asking for the shown size at a device pixel ratio of 2.0 gives up to twice that many
        // pixels a side. The conversion matters because QImage equality also compares the pixel
        // format.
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

TEST_F(Button_Pictures, The_Shipped_Flags_Are_Their_Drawings_On_The_Windows_Colour) {
    const std::pair<std::string, Language_Flag> flags[] = {{"Italiano", Language_Flag::Italiano},
                                                           {"Deutsch", Language_Flag::Deutsch}};
    ASSERT_EQ(std::size(flags), Shipped_Languages().size());
    const int mid = Language_Flag_Size / 2;
    for (const auto& [name, which] : flags) {
        SCOPED_TRACE(name);
        const QString file = QString::fromStdString(std::string(TESSAVO_LANGUAGES) + "/" + name);
        QImage stored(file + ".bmp", "BMP");
        ASSERT_FALSE(stored.isNull());
        stored = stored.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(stored, Draw_Language_Flag(which, Language_Flag_Size));
        // The page takes the bottom-left colour for transparent: the window's,
        // which no band of the flag has.
        EXPECT_EQ(stored.pixelColor(0, Language_Flag_Size - 1), Window_Colour());
    }
    const QImage it = Draw_Language_Flag(Language_Flag::Italiano, Language_Flag_Size);
    EXPECT_EQ(it.pixelColor(mid / 2, mid), QColor(0, 140, 69));                       // green
    EXPECT_EQ(it.pixelColor(mid, mid), QColor(255, 255, 255));                        // white
    EXPECT_EQ(it.pixelColor(Language_Flag_Size - mid / 2, mid), QColor(205, 33, 42)); // red
    const QImage de = Draw_Language_Flag(Language_Flag::Deutsch, Language_Flag_Size);
    EXPECT_EQ(de.pixelColor(mid, mid - 9), QColor(0, 0, 0));     // black
    EXPECT_EQ(de.pixelColor(mid, mid), QColor(221, 0, 0));       // red
    EXPECT_EQ(de.pixelColor(mid, mid + 9), QColor(255, 206, 0)); // gold
}

} // namespace
