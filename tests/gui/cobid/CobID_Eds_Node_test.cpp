// Importing a device description whose identifiers are sums with $NODEID and
// which names no node: the node is asked for, then the file is read with it.
#include "gui/cobid/CobID_Workbench_Fixture.h"
#include "support/Test_Support.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Neither section names a node, so the sums stay open until one is given: for node 5 they are 0x80
// + 5 = 0x085 and 0x180 + 5 = 0x185.
const std::string Plain_Eds = "[1014]\nDefaultValue=$NODEID+0x80\n"
                              "[1800sub1]\nDefaultValue=$NODEID+0x180\n";

// Asked brings the window as far as the node question, and each test then answers or cancels it.
// The descriptions are imported behind one row already loaded, so their rows begin at index 1 of
// Shown_Rows(0).
class CobID_Eds_Node : public CobID_Workbench {
protected:
    // Shows one row and triggers Import… of a plain description, waiting for
    // the node to be asked.
    QDialog* Asked() {
        const std::string path = dir / "drive.eds";
        Write_Test_File(path, Plain_Eds);
        Load(Valid_Rows(1));
        Show();
        // The chooser has to hold the path before the action is triggered, since the action asks
        // it for the file.
        chooser.paths.push_back(path);
        Action("A_Import")->trigger();
        // The question comes some time after the trigger, hence the wait of up to 20 seconds. A
        // fatal assertion cannot be used in a function that returns a value, so a timeout is only
        // recorded here.
        EXPECT_EVENTUALLY(window->findChild<QDialog*>("FEdsNode") &&
                              window->findChild<QDialog*>("FEdsNode")->isVisible(),
                          20000);
        // Null when the question never came, so callers check the pointer before using it.
        return window->findChild<QDialog*>("FEdsNode");
    }
    static void Click(QWidget* form, const char* name) {
        QTest::mouseClick(Control<QPushButton>(*form, name), Qt::LeftButton);
    }
};

TEST_F(CobID_Eds_Node, A_Plain_Description_Is_Imported_For_The_Node_Asked) {
    QDialog* ask = Asked();
    ASSERT_TRUE(ask);
    EXPECT_TRUE(ask->isModal());
    EXPECT_TRUE(prompt.shown.empty()); // no refusal of the reader's
    EXPECT_NE(Control<QLabel>(*ask, "L_Node_Question")->text().indexOf("drive.eds"), -1);
    auto* node = Control<QSpinBox>(*ask, "E_Node");
    // The bounds of a node: 1 and 127, nothing past them.
    for (const auto& [typed, kept] : {std::pair{0, 1}, {1, 1}, {127, 127}, {128, 127}}) {
        // A spin box moves a value outside its range to the nearest bound: 0 becomes 1 and 128
        // becomes 127.
        node->setValue(typed);
        EXPECT_EQ(node->value(), kept) << typed;
    }
    node->setValue(5);
    Click(ask, "Btn_Node_OK");
    EXPECT_FALSE(ask->isVisible());
    EXPECT_EVENTUALLY(Action("A_Import")->isEnabled() && !prompt.shown.empty(), 20000);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Information) << prompt.shown[0].text;
    const Rows shown = Shown_Rows(0);
    EXPECT_EQ(shown[1], (CobID_Row{"0x085", Kind_11_Bits, "0x085", Kind_11_Bits, "node 5 EMCY"}));
    EXPECT_EQ(shown[2], (CobID_Row{"0x185", Kind_11_Bits, "0x185", Kind_11_Bits, "node 5 TPDO1"}));
    // The row after the two imported ones is empty, so nothing else was added.
    EXPECT_EQ(shown[3], CobID_Row{});
    // One undo step, as any import.
    ASSERT_TRUE(window->Undo());
    EXPECT_EQ(Shown_Rows(0)[1], CobID_Row{});
}

TEST_F(CobID_Eds_Node, Cancel_Imports_Nothing) {
    QDialog* ask = Asked();
    ASSERT_TRUE(ask);
    Click(ask, "Btn_Node_Cancel");
    EXPECT_FALSE(ask->isVisible());
    EXPECT_TRUE(Action("A_Import")->isEnabled());
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(Shown_Rows(0)[1], CobID_Row{});
    // No step to undo: a cancelled import leaves no trace in the history either.
    EXPECT_FALSE(window->Undo());
}

TEST_F(CobID_Eds_Node, A_Description_Naming_Its_Node_Or_Failing_Otherwise_Asks_Nothing) {
    struct Case {
        const char* file;
        std::string bytes;
        Fake_Prompt::Kind kind;
        const char* says;
    };
    const Case cases[] = {
        {"named.dcf", Plain_Eds + "[DeviceComissioning]\nNodeID=7\n",
         Fake_Prompt::Kind::Information, "2 rows added"},
        {"bad.eds", "[1014]\nDefaultValue=nonsense\n" + Plain_Eds, Fake_Prompt::Kind::Error,
         "bad.eds line 2"},
    };
    Load(Valid_Rows(1));
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        prompt.shown.clear();
        const std::string path = dir / c.file;
        Write_Test_File(path, c.bytes);
        Import(path);
        // The dialog is not merely hidden: it does not exist, as neither file led to the question.
        EXPECT_FALSE(window->findChild<QDialog*>("FEdsNode"));
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, c.kind);
        EXPECT_NE(prompt.shown[0].text.find(c.says), std::string::npos) << prompt.shown[0].text;
    }
    // 0x80 + 7 = 0x087 from named.dcf is still there after bad.eds was refused in the same window.
    EXPECT_EQ(Shown_Rows(0)[1][CobID_Original], "0x087");
}

} // namespace
