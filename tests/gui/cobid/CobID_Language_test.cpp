// The CobID window's workbench, its dialogs and the route tester in another
// language: a language file read from the language folder changes what they
// show, values going where its texts put them.
#include "core/lang/Lang_File.h"
#include "gui/cobid/UCobIDAccess.h"
#include "gui/cobid/URoute_Tester.h"
#include "support/Fake_File_Chooser.h"
#include "support/Find_Control.h"
#include "support/Gui_Wait.h"
#include "support/Window_Test.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// UTF-8 with its byte-order mark; the values of 564 and 711 in another order.
constexpr char Italiano[] = "\xEF\xBB\xBF//VERSION 1.0\n"
                            "STR 505 = Annulla\n"
                            "STR 558 = Annulla modifica\n"
                            "STR 561 = Trova successivo\n"
                            "STR 564 = Su %2 righe, %1 usate\n"
                            "STR 569 = Trova\n"
                            "STR 571 = Non trovato\n"
                            "STR 572 = Percorso\n"
                            "STR 577 = Chiudi\n"
                            "STR 585 = scrivi un identificatore\n"
                            "STR 588 = Da\n"
                            "STR 594 = Aggiungi\n"
                            "STR 598 = Aggiungi intervallo a %1\n"
                            "STR 705 = Incolla\n"
                            "STR 711 = Dalla riga %2 entrano %3 righe, il testo ne ha %1.\n"
                            "STR 712 = Importa\xE2\x80\xA6\n";

// Load_Italiano changes the language of a window that is already built, so a test can compare
// texts before and after. Texts come from the shared Lang_Table by slot number, and slots the file
// leaves out keep their English text.
class CobID_Language : public Window_Test<TFCobIDAccess> {
protected:
    void Load_Italiano() {
        Write_Test_File(Language_Dir + "/Italiano.lng", Italiano);
        Language_Name = "Italiano";
        // Reads the file just written into the table and sets Language_Version from its //VERSION
        // line. The window's controls change only with Set_Lang, which therefore has to come
        // after.
        Load_Language(Language_Dir, Language_Name, Lang_Table, Language_Version);
        // The version shows that the file was found and read. Otherwise the window would stay
        // English and the tests would fail far from the cause.
        ASSERT_EQ(Language_Version, "1.0");
        window->Set_Lang();
    }
    // What an action shows, without its mnemonic mark.
    QString Text_Of(const char* action) const {
        // Removes an "&" that no other "&" follows. Of a doubled one, which stands for a literal
        // ampersand, the first stays: "A && B" gives "A & B".
        return Control<QAction>(*window, action)->text().remove(QRegularExpression("&(?!&)"));
    }
};

TEST_F(CobID_Language, The_Workbench_And_Its_Dialogs_Show_The_Language_Loaded) {
    Show();
    // The English texts are checked first, so that the Italian ones below are known to come from
    // the file loaded.
    EXPECT_EQ(Text_Of("A_Undo"), "Undo");
    EXPECT_EQ(Control<QLabel>(*window, "L_Used_Rows")->text(), "0 of 2048 rows used");
    Load_Italiano();

    EXPECT_EQ(Text_Of("A_Undo"), "Annulla modifica");
    EXPECT_EQ(Text_Of("A_Paste"), "Incolla");
    EXPECT_EQ(Text_Of("A_Import"), QString::fromUtf8("Importa\xE2\x80\xA6"));
    EXPECT_EQ(Text_Of("A_Redo"), "Redo"); // a slot the file leaves alone
    // The mnemonic letters are chosen again for the texts of the language.
    EXPECT_EQ(Control<QAction>(*window, "A_Undo")->text(), "&Annulla modifica");
    EXPECT_EQ(Control<QAction>(*window, "A_Paste")->text(), "&Incolla");
    // The values keep their numbers while the text moves them: %1 is the 0 used rows and %2 the
    // 2048 of the table, so the second value is shown first.
    EXPECT_EQ(Control<QLabel>(*window, "L_Used_Rows")->text(), "Su 2048 righe, 0 usate");

    Control<QAction>(*window, "A_Find")->trigger();
    auto* find = Control<QDialog>(*window, "FFind");
    EXPECT_EQ(find->windowTitle(), "Trova");
    EXPECT_EQ(Control<QPushButton>(*find, "Btn_FindNext")->text(), "Trova successivo");
    // No row holds this word, so the search has to end in the text of slot 571.
    Control<QLineEdit>(*find, "E_Find")->setText("nowhere");
    QTest::mouseClick(Control<QPushButton>(*find, "Btn_FindNext"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>(*find, "L_Find_Result")->text(), "Non trovato");
    find->hide();

    Control<QAction>(*window, "A_Add_Range")->trigger();
    auto* range = Control<QDialog>(*window, "FAddRange");
    // Only the frame, slot 598, is translated. The direction's name goes in for %1 and is still
    // English, as the file has no text for its slot.
    EXPECT_EQ(range->windowTitle(), "Aggiungi intervallo a From Device 0 to Device 1");
    EXPECT_EQ(Control<QLabel>(*range, "L_From")->text(), "Da");
    EXPECT_EQ(Control<QPushButton>(*range, "Btn_AddRange_OK")->text(), "Aggiungi");
    EXPECT_EQ(Control<QPushButton>(*range, "Btn_AddRange_Cancel")->text(), "Annulla");
    range->reject();

    Control<QAction>(*window, "A_Route")->trigger();
    auto* route = Control<TFRoute_Tester>(*window, "FRoute_Tester");
    EXPECT_EQ(route->windowTitle(), "Percorso");
    EXPECT_EQ(Control<QPushButton>(*route, "Btn_Close")->text(), "Chiudi");
    // No identifier has been typed yet, so the result line shows the prompt of slot 585.
    EXPECT_EQ(Control<QLabel>(*route, "L_Route_D0")->text(), "scrivi un identificatore");
    route->reject();
}

TEST_F(CobID_Language, Messages_Take_The_Text_Loaded_When_They_Are_Shown) {
    Show();
    Load_Italiano();
    // Three rows; the line break at the end does not start a fourth.
    QApplication::clipboard()->setText("1\n2\n3\n");
    QTableView* grid = Control<QTableView>(*window, "sga1");
    // Model row 2046 is row 2047 for the user, so only rows 2047 and 2048 are left for three
    // lines.
    grid->setCurrentIndex(grid->model()->index(2046, 1));
    grid->setFocus();
    Control<QAction>(*window, "A_Paste")->trigger();
    ASSERT_EQ(prompt.shown.size(), 1u);
    // %1 is the 3 lines of the text, %2 the row 2047 and %3 the 2 rows that fit; slot 711 puts
    // them in the order %2, %3, %1.
    EXPECT_EQ(prompt.shown[0].text, "Dalla riga 2047 entrano 2 righe, il testo ne ha 3.");
}

TEST_F(CobID_Language, A_Value_Holding_A_Placeholder_Stays_As_It_Is) {
    // The file's name is put into the text once: its own "%2" is not filled in again.
    Fake_File_Chooser chooser;
    // The "%2" in the name looks like a placeholder. Were the text filled in again after the name
    // went in, the next value would replace it and the path would no longer match.
    const std::string path = dir / "bad%2.csv";
    Write_Test_File(path, "CobID_Original,Type_CobID_Original,CobID_Modify,Type_CobID_Modify\n"
                          "9000,2.0A 11bits,5,2.0A 11bits\n");
    Show();
    chooser.paths.push_back(path);
    Control<QAction>(*window, "A_Import")->trigger();
    ASSERT_EVENTUALLY(!prompt.shown.empty(), 20000);
    // rfind with position 0 looks only at the start, so the result is 0 exactly when the message
    // begins with the whole path.
    EXPECT_EQ(prompt.shown[0].text.rfind(path + " line 2: Error in row 1", 0), 0u)
        << prompt.shown[0].text;
}

} // namespace
