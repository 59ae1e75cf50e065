// Rows by rule in the CobID workbench: by mask, by J1939 and by CANopen, each
// counted as its fields change and added as one undo step; and a database's
// J1939 messages imported from the source addresses asked for.
#include "core/cobid/CobID_Rows.h"
#include "core/table/Table_Readers.h"
#include "gui/cobid/UCobIDAccess.h"
#include "support/Fake_File_Chooser.h"
#include "support/Find_Control.h"
#include "support/Gui_Wait.h"
#include "support/Test_Support.h"
#include "support/Window_Test.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<CobID_Row>;

// n rows passing 29-bit identifiers 0x10000000 + r unchanged.
Rows Rows_29(int n) {
    Rows rows;
    // Starts at 1, so the rows are 0x10000001, 0x10000002 and so on. They lie apart from the
    // identifiers the tests add, except under the empty mask, which matches them too.
    for (int r = 1; r <= n; ++r) {
        const std::string id =
            Identifier_Text(0x10000000u + static_cast<uint32_t>(r), CobID_Kind::Bits_29);
        rows.push_back({id, Kind_29_Bits, id, Kind_29_Bits, ""});
    }
    return rows;
}

// Tests Load a file with a known number of used rows, Show the window and Open the rule dialog or
// trigger an import. They then fill fields with Set, read counts and hints with Label, and compare
// the table with Shown_Ids. How many rows are loaded decides how many are free, which is what most
// counts and refusals depend on.
class CobID_Rules : public Window_Test<TFCobIDAccess> {
protected:
    void Load(const Rows& d0_to_d1) const {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("CobID_Access");
        pugi::xml_node direction = root.append_child(CobID_Direction_Names[0]);
        // The second direction is written too, but empty, so the rows belong to the first table
        // alone.
        root.append_child(CobID_Direction_Names[1]);
        for (const CobID_Row& cells : d0_to_d1) {
            pugi::xml_node row = direction.append_child("row");
            for (size_t c = 0; c < CobID_Cell_Count; ++c)
                row.append_attribute(CobID_Cell_Names[c]).set_value(cells[c].c_str());
        }
        // The window reads this file when it is shown, so Load has to come before Show.
        ASSERT_TRUE(doc.save_file(CobID_File.c_str()));
    }
    void Show() const {
        // Qualified, because this Show hides the one of the fixture and would otherwise call
        // itself.
        Window_Test::Show();
        // Keyboard input and focus go by the active window, and activation may take a moment,
        // hence the wait.
        QApplication::setActiveWindow(window.get());
        EXPECT_EVENTUALLY(QApplication::activeWindow() == window.get(), 2000);
        // The first page makes From Device 0 to Device 1 the table that the rules count against
        // and add to.
        Control<QTabWidget>(*window, "PageControl1")->setCurrentIndex(0);
    }
    // The dialog open on a page: 0 by mask, 1 J1939, 2 CANopen.
    QDialog* Open(int page) const {
        Control<QAction>(*window, "A_Add_Rule")->trigger();
        auto* form = Control<QDialog>(*window, "FAddRule");
        EXPECT_TRUE(form->isVisible());
        // The page is set on each opening, so a test does not depend on the one the dialog starts
        // with.
        Control<QTabWidget>(*form, "PC_Rule")->setCurrentIndex(page);
        return form;
    }
    static void Set(QDialog* form, const char* name, const char* text) {
        // setText replaces the text in one go and emits textChanged but not textEdited, so counts
        // read right after it cannot depend on textEdited alone.
        Control<QLineEdit>(*form, name)->setText(text);
    }
    static std::string Label(QWidget* form, const char* name) {
        return Control<QLabel>(*form, name)->text().toStdString();
    }
    static void Click(QWidget* form, const char* name) {
        QTest::mouseClick(Control<QPushButton>(*form, name), Qt::LeftButton);
    }
    // The used rows of the first table as shown: identifier, modified identifier, mnemonic.
    std::vector<std::string> Shown_Ids() const {
        std::vector<std::string> ids;
        const QAbstractItemModel* model = Control<QTableView>(*window, "sga1")->model();
        for (int r = 0; r < CobID_Row_Count; ++r) {
            // Column 0 of the model comes before the cells, hence the 1 added to each cell's
            // index.
            const std::string id =
                model->index(r, 1 + CobID_Original).data().toString().toStdString();
            // Empty rows are skipped, so a position in the result counts used rows. The parts are
            // joined by spaces, and an empty mnemonic leaves one at the end, as in "0x100 0x120 ".
            if (!id.empty())
                ids.push_back(id + " " +
                              model->index(r, 1 + CobID_Modify).data().toString().toStdString() +
                              " " + model->index(r, 1 + Mnemonic).data().toString().toStdString());
        }
        return ids;
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    // Answers the import's file dialog; a path has to be pushed before each import is triggered.
    Fake_File_Chooser chooser;
};

TEST_F(CobID_Rules, A_Mask_Is_Counted_As_Typed_And_Added_As_One_Step) {
    Load(Rows_29(2));
    Show();
    QDialog* form = Open(0);
    // Typed key by key, unlike Set, so the count has to keep up with half-written numbers as well.
    QTest::keyClicks(Control<QLineEdit>(*form, "E_Rule_Id"), "0x100");
    QTest::keyClicks(Control<QLineEdit>(*form, "E_Rule_Mask"), "0x7F0");
    // The mask 0x7F0 leaves the four low bits open, which gives 16 identifiers, 0x100 to 0x10F. Of
    // the 2048 rows two are used, so 2046 are free.
    EXPECT_EQ(Label(form, "L_Rule_Count"), "16 identifiers match, 2046 rows free after the last "
                                           "used row of From Device 0 to Device 1");
    EXPECT_EQ(Label(form, "L_Rule_Hint"), "");
    // Counted, not added.
    EXPECT_EQ(Shown_Ids().size(), 2u);
    QTest::mouseClick(Control<QRadioButton>(*form, "RB_Rule_Offset"), Qt::LeftButton);
    Set(form, "E_Rule_Offset", "0x20");
    Click(form, "Btn_AddRule_OK");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(prompt.shown.empty());
    const std::vector<std::string> ids = Shown_Ids();
    // The 2 rows loaded and 16 new ones, each modified identifier 0x20 higher: 0x100 becomes 0x120
    // and 0x10F becomes 0x12F.
    ASSERT_EQ(ids.size(), 18u);
    EXPECT_EQ(ids[2], "0x100 0x120 ");
    EXPECT_EQ(ids[17], "0x10F 0x12F ");
    ASSERT_TRUE(window->Undo());
    EXPECT_EQ(Shown_Ids().size(), 2u);
    // Nothing is left to undo, so the 16 rows were a single step.
    EXPECT_FALSE(window->Undo());
}

TEST_F(CobID_Rules, The_Rows_Free_Are_Filled_Exactly_And_One_More_Is_Refused) {
    // Sixteen 29-bit identifiers: 0x01000000 to 0x0100000F.
    for (const int used : {CobID_Row_Count - 16, CobID_Row_Count - 15}) {
        // Both sides of the limit: 2032 used rows leave the 16 needed, 2033 leave 15.
        SCOPED_TRACE(used);
        Load(Rows_29(used));
        Show();
        prompt.shown.clear();
        QDialog* form = Open(0);
        Set(form, "E_Rule_Id", "0x1000000");
        Set(form, "E_Rule_Mask", "0x1FFFFFF0");
        // Index 1 is the 29-bit kind, which the identifiers and the mask need.
        Control<QComboBox>(*form, "CB_Rule_Kind")->setCurrentIndex(1);
        const bool fits = used == CobID_Row_Count - 16;
        EXPECT_EQ(
            Label(form, "L_Rule_Hint"),
            fits ? ""
                 : "16 rows needed, 15 free after the last used row of From Device 0 to Device 1");
        Click(form, "Btn_AddRule_OK");
        EXPECT_EQ(form->isVisible(), !fits);
        // When it fits the table is full with 2048 rows. When refused it keeps its 2033, so no
        // part of the set is added.
        EXPECT_EQ(Shown_Ids().size(), fits ? size_t{CobID_Row_Count} : size_t(used));
        if (!fits) {
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_TRUE(Has(prompt.shown[0].text, "16 rows needed, 15 free"))
                << prompt.shown[0].text;
            // Not past a table's size: no other filter mode to suggest.
            EXPECT_FALSE(Has(prompt.shown[0].text, "negative filter mode"));
            // A refused rule leaves the dialog open, so it is closed here before the window is
            // hidden.
            form->reject();
        }
        window->hide();
    }
}

TEST_F(CobID_Rules, A_Set_Larger_Than_A_Table_Suggests_The_Negative_Mode_Before_And_On_Refusal) {
    Load(Rows_29(2));
    Show();
    QDialog* form = Open(0);
    Set(form, "E_Rule_Id", "0");
    // Twelve low bits are open, which gives 4096 identifiers, more than even an empty table of
    // 2048 rows could hold.
    Set(form, "E_Rule_Mask", "0x1FFFF000");
    Control<QComboBox>(*form, "CB_Rule_Kind")->setCurrentIndex(1);
    EXPECT_TRUE(Has(Label(form, "L_Rule_Count"), "4096 identifiers match, 2046 rows free"));
    EXPECT_TRUE(Has(Label(form, "L_Rule_Hint"), "4096 rows needed, 2046 free"));
    EXPECT_TRUE(Has(Label(form, "L_Rule_Hint"), "negative filter mode"));
    // No bit is fixed, so the whole 29-bit range matches: 2 to the power of 29 is 536870912.
    Set(form, "E_Rule_Mask", "0");
    EXPECT_TRUE(Has(Label(form, "L_Rule_Count"), "536870912 identifiers match"));
    Click(form, "Btn_AddRule_OK");
    ASSERT_EQ(prompt.shown.size(), 1u);
    // Two fewer than the identifiers that match, since 0x10000001 and 0x10000002 are already in
    // the table.
    EXPECT_TRUE(Has(prompt.shown[0].text, "536870910 rows needed, 2046 free"));
    EXPECT_TRUE(Has(prompt.shown[0].text, "negative filter mode"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Shown_Ids().size(), 2u);
    EXPECT_FALSE(window->Undo());
}

TEST_F(CobID_Rules, J1939_Fields_Give_Priority_Group_And_Source_Or_Say_What_Is_Wrong) {
    struct Case {
        const char* what;
        const char* pgn;
        const char* sa;
        const char* da;
        const char* priority;
        const char* says; // the hint shown and the error of Add; "" when added
    };
    // The cases share one dialog. The one that succeeds has to come last, because adding closes
    // the dialog.
    const Case cases[] = {
        {"no number", "0xEFG", "1", "5", "6", "The PGN must be a number"},
        {"a reversed range", "0xEF00", "3-1", "5", "6", "Source addresses cannot be read"},
        {"an address past 255", "0xEF00", "1", "256", "6",
         "Destination addresses (PDU1) cannot be read"},
        {"a priority past 7", "0xEF00", "1", "5", "8", "Priorities cannot be read"},
        {"PDU2 takes no destination", "0xFEF1", "1", "5", "6",
         "These fields stand for no identifiers: PGN 0xFEF1 is PDU2"},
        {"PDU1 to 5 from 1 and 2", "0xEF00", "1-2", "5", "", ""},
    };
    Load(Rows_29(2));
    Show();
    QDialog* form = Open(1);
    EXPECT_EQ(Control<QLineEdit>(*form, "E_Priority")->text(), "6");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.shown.clear();
        Set(form, "E_Pgn", c.pgn);
        Set(form, "E_Sa", c.sa);
        Set(form, "E_Da", c.da);
        Set(form, "E_Priority", c.priority);
        // The last case has an empty text here, which is found in any hint; that case is judged by
        // the rows after the loop.
        EXPECT_TRUE(Has(Label(form, "L_Rule_Hint"), c.says)) << Label(form, "L_Rule_Hint");
        Click(form, "Btn_AddRule_OK");
        if (*c.says) {
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_TRUE(Has(prompt.shown[0].text, c.says)) << prompt.shown[0].text;
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(Shown_Ids().size(), 2u);
        }
    }
    EXPECT_FALSE(form->isVisible());
    const std::vector<std::string> ids = Shown_Ids();
    // Priority 6 shifted by 26 bits is 0x18000000, the group gives 0xEF0000, the destination
    // 0x0500 and the sources 1 and 2 the last byte. One destination and two sources make two new
    // rows.
    ASSERT_EQ(ids.size(), 4u);
    // The blank priority is the default, 6.
    EXPECT_EQ(ids[2], "0x18EF0501 0x18EF0501 ");
    EXPECT_EQ(ids[3], "0x18EF0502 0x18EF0502 ");
}

TEST_F(CobID_Rules, CANopen_Nodes_Times_Functions_Are_Counted_And_Added_With_Mnemonics) {
    Load(Rows_29(2));
    Show();
    QDialog* form = Open(2);
    Set(form, "E_Nodes", "1-10");
    // Ten nodes with eight identifiers each.
    EXPECT_TRUE(Has(Label(form, "L_Rule_Count"), "80 identifiers match, 2046 rows free"));
    Set(form, "E_Functions", "pdo, bogus");
    EXPECT_EQ(Label(form, "L_Rule_Count"), "");
    EXPECT_TRUE(Has(Label(form, "L_Rule_Hint"), "Name the functions"));
    // The functions still hold the unknown word, yet the hint is now about the nodes, so those are
    // reported first.
    Set(form, "E_Nodes", "0-3");
    EXPECT_TRUE(Has(Label(form, "L_Rule_Hint"), "Nodes cannot be read: node 0 is no node"));
    Set(form, "E_Nodes", "1-10");
    Set(form, "E_Functions", "nmt,tpdo1");
    // NMT has one identifier for the whole network and TPDO1 one for each of the ten nodes: 1 + 10
    // = 11.
    EXPECT_TRUE(Has(Label(form, "L_Rule_Count"), "11 identifiers match"));
    Set(form, "E_Functions", "pdo");
    Click(form, "Btn_AddRule_OK");
    EXPECT_FALSE(form->isVisible());
    const std::vector<std::string> ids = Shown_Ids();
    // Four TPDOs and four RPDOs for ten nodes are 80 rows, after the 2 loaded. The first is 0x180
    // + 1 = 0x181 and the last 0x500 + 10 = 0x50A.
    ASSERT_EQ(ids.size(), 82u);
    EXPECT_EQ(ids[2], "0x181 0x181 node 1 TPDO1");
    EXPECT_EQ(ids[81], "0x50A 0x50A node 10 RPDO4");
    ASSERT_TRUE(window->Undo());
    EXPECT_EQ(Shown_Ids().size(), 2u);
}

// An 11-bit message and two J1939 ones: PGN FEF1 from 0x00, PDU1 EF00 to 0x05 from 0x80.
const std::string J1939_Dbc =
    "VERSION \"\"\r\nBO_ 256 Plain: 8 A\r\nBO_ 2566844672 Engine: 8 A\r\n"
    "BO_ 2565801344 Request: 3 B\r\n"
    "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"J1939PG\";\r\n"
    "BA_DEF_DEF_ \"VFrameFormat\" \"J1939PG\";\r\n";

TEST_F(CobID_Rules, A_Database_With_J1939_Messages_Asks_Their_Source_Addresses) {
    const std::string path = dir / "truck.dbc";
    // In a DBC file bit 31 of the number marks an extended frame: 2566844672 is 0x98FEF100, the
    // 29-bit identifier 0x18FEF100. Message 256 is 0x100 with 11 bits and is not counted among the
    // J1939 ones.
    Write_Test_File(path, J1939_Dbc);
    Load(Rows_29(2));
    Show();
    chooser.paths.push_back(path);
    Control<QAction>(*window, "A_Import")->trigger();
    // Called on the spot, so that the wait and the lookup give one value. It is null if the
    // question never came, which the next check catches.
    auto* ask = [&]() -> QDialog* {
        EXPECT_EVENTUALLY(window->findChild<QDialog*>("FJ1939Sources") &&
                              window->findChild<QDialog*>("FJ1939Sources")->isVisible(),
                          20000);
        return window->findChild<QDialog*>("FJ1939Sources");
    }();
    ASSERT_TRUE(ask);
    EXPECT_TRUE(Has(Label(ask, "L_J1939_Question"), "truck.dbc holds 2 J1939 messages"));
    // Their own addresses to start with.
    EXPECT_EQ(Control<QLineEdit>(*ask, "E_J1939_Sa")->text(), "0,128");
    // One plain message, and two J1939 messages from two addresses each: 1 + 2 * 2 = 5.
    EXPECT_TRUE(Has(Label(ask, "L_J1939_Count"), "5 identifiers match, 2046 rows free"));
    Control<QLineEdit>(*ask, "E_J1939_Sa")->setText("9-7");
    EXPECT_TRUE(Has(Label(ask, "L_J1939_Hint"), "Source addresses cannot be read"));
    Control<QLineEdit>(*ask, "E_J1939_Sa")->setText("0-255");
    // 1 + 2 * 256 = 513: the plain message counts once, whatever the addresses.
    EXPECT_TRUE(Has(Label(ask, "L_J1939_Count"), "513 identifiers match"));
    Control<QLineEdit>(*ask, "E_J1939_Sa")->setText("1-3");
    EXPECT_TRUE(Has(Label(ask, "L_J1939_Count"), "7 identifiers match"));
    EXPECT_EQ(Label(ask, "L_J1939_Hint"), "");
    EXPECT_EQ(Shown_Ids().size(), 2u);
    Click(ask, "Btn_J1939_Import");
    EXPECT_FALSE(ask->isVisible());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(Has(prompt.shown[0].text, "7 rows added")) << prompt.shown[0].text;
    const std::vector<std::string> ids = Shown_Ids();
    // The 2 rows loaded and 1 + 2 * 3 = 7 new ones, message by message: Plain, then Engine from 1
    // to 3, then Request from 1 to 3.
    ASSERT_EQ(ids.size(), 9u);
    EXPECT_EQ(ids[2], "0x100 0x100 Plain");
    EXPECT_EQ(ids[3], "0x18FEF101 0x18FEF101 Engine");
    EXPECT_EQ(ids[8], "0x18EF0503 0x18EF0503 Request");
    ASSERT_TRUE(window->Undo());
    EXPECT_EQ(Shown_Ids().size(), 2u);
    EXPECT_FALSE(window->Undo());

    // Cancel imports nothing.
    chooser.paths.push_back(path);
    Control<QAction>(*window, "A_Import")->trigger();
    // The pointer from the first import is used again, so this relies on the window keeping the
    // dialog and showing the same one.
    EXPECT_EVENTUALLY(ask->isVisible(), 20000);
    Click(ask, "Btn_J1939_Cancel");
    EXPECT_FALSE(ask->isVisible());
    EXPECT_EQ(Shown_Ids().size(), 2u);
}

TEST_F(CobID_Rules, J1939_Source_Addresses_That_Do_Not_Fit_Keep_The_Question_Open) {
    const std::string path = dir / "truck.dbc";
    Write_Test_File(path, J1939_Dbc);
    // Leaves 5 rows free, exactly what the addresses 1-2 need: 1 + 2 * 2. With 1-3 it would take
    // 7.
    Load(Rows_29(CobID_Row_Count - 5));
    Show();
    chooser.paths.push_back(path);
    Control<QAction>(*window, "A_Import")->trigger();
    EXPECT_EVENTUALLY(window->findChild<QDialog*>("FJ1939Sources") &&
                          window->findChild<QDialog*>("FJ1939Sources")->isVisible(),
                      20000);
    auto* ask = Control<QDialog>(*window, "FJ1939Sources");
    Control<QLineEdit>(*ask, "E_J1939_Sa")->setText("1-2");
    EXPECT_EQ(Label(ask, "L_J1939_Hint"), "");
    Control<QLineEdit>(*ask, "E_J1939_Sa")->setText("1-3");
    EXPECT_EQ(Label(ask, "L_J1939_Hint"),
              "7 rows needed, 5 free after the last used row of From Device 0 to Device 1");
    Click(ask, "Btn_J1939_Import");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(Has(prompt.shown[0].text, "7 rows needed, 5 free")) << prompt.shown[0].text;
    EXPECT_TRUE(ask->isVisible());
    // The refusal added nothing, not even the rows that would still have fitted.
    EXPECT_FALSE(window->Undo());
    // Fewer addresses then fit: exactly the rows free.
    prompt.shown.clear();
    Control<QLineEdit>(*ask, "E_J1939_Sa")->setText("1-2");
    Click(ask, "Btn_J1939_Import");
    EXPECT_FALSE(ask->isVisible());
    // 2043 rows loaded and 5 imported fill the table to its last row.
    EXPECT_EQ(Shown_Ids().size(), size_t{CobID_Row_Count});
}

} // namespace
