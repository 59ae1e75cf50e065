// The CobID window never writes over what changed on disk behind it, nor
// drops the rows of a file beyond 2048 without a word.
#include "core/base/UComon.h"
#include "core/cobid/CobID_File.h"
#include "gui/app/Changed_On_Disk.h"
#include "gui/cobid/CobID_Texts.h"
#include "gui/cobid/UCobIDAccess.h"
#include "support/Find_Control.h"
#include "support/Project_Xml.h"
#include "support/Run_Cli.h"
#include "support/Window_Test.h"

#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The kind of identifier in the rows these tests write, in the XML and the CSV alike. The
// command-line tool and the window read the same spelling.
const std::string A = "2.0A 11bits";

using Choice = Prompt::Choice;

// The tests share one pattern: put a file on disk, Show the window so that it reads the file,
// change the disk behind it, then click OK and look at the prompts recorded, the file and the
// window. The order matters, since a change made before Show is simply part of what the window
// opened.
class CobID_Disk : public Window_Test<TFCobIDAccess> {
protected:
    void OK() const { QTest::mouseClick(Control<QPushButton>(*window, "Btn_OK"), Qt::LeftButton); }
    // What the first grid shows in row r, column c (1..5).
    std::string Shown(int r, int c = 1) const {
        // Rows count from 1 here and from 0 in the model, so r loses one. Columns 1 to 5 are
        // passed on unchanged, as the model's column 0 lies before the cells.
        QAbstractItemModel* model = Control<QTableView>(*window, "sga1")->model();
        return model->index(r - 1, c).data().toString().toStdString();
    }
    // An edit of the window's own: the mnemonic of row 1.
    void Edit_Mnemonic(const char* text) const {
        QAbstractItemModel* model = Control<QTableView>(*window, "sga1")->model();
        // Column 5 is the cell Shown(1, 5) reads back. setData returns false when a model refuses
        // a value, so a refused edit fails here and not later as a puzzling file comparison.
        ASSERT_TRUE(model->setData(model->index(0, 5), text));
    }
    // Row 0x200 of direction 0 added by the command-line tool, as a user would.
    void Import_With_The_Cli() const {
        Write_Test_File(dir / "a.csv", "CobID_Original,Type_CobID_Original,CobID_Modify,"
                                       "Type_CobID_Modify,Mnemonic\r\n0x200," +
                                           A + ",0x200," + A + ",cli\r\n");
        const Cli_Result r =
            Run_Tessavo_Cli({"import", Project_Dir, dir / "a.csv", "--direction", "0"});
        // A fatal assertion ends only this helper and the calling test goes on, so the output of
        // the tool is printed here, where the cause is still known.
        ASSERT_EQ(r.Exit_Code, 0) << r.Out << r.Err;
    }
    // Warnings and yes/no questions land in the same record, so only the three-way questions are
    // picked out. They are copies and outlast a later prompt.shown.clear().
    std::vector<Fake_Prompt::Shown> Choices() const {
        std::vector<Fake_Prompt::Shown> out;
        for (const auto& s : prompt.shown)
            if (s.kind == Fake_Prompt::Kind::Choice)
                out.push_back(s);
        return out;
    }
    // Counts from the disk into a fresh CobID_Data, so nothing the window holds can colour the
    // result. Only rows that Is_Used_Row accepts count.
    int Saved_Rows(int direction) const {
        CobID_Data data;
        Read_CobID_File(CobID_File, ParGen_File, data);
        const CobID_Table& t = direction == 0 ? data.Device0_to_Device1 : data.Device1_to_Device0;
        return static_cast<int>(std::count_if(t.Rows.begin(), t.Rows.end(), Is_Used_Row));
    }
};

TEST_F(CobID_Disk, A_Row_Imported_By_The_Cli_Behind_The_Window_Is_Asked_About_At_OK) {
    Write_Test_File(CobID_File, CobID_Xml(Row("0x100", A, "0x100", A, "window"), ""));
    Show();
    Import_With_The_Cli();
    const std::string after_cli = Read_Test_File(CobID_File);
    // Without this, an import that changed nothing would let the comparison with after_cli below
    // pass for the wrong reason.
    ASSERT_NE(after_cli.find("0x200"), std::string::npos);
    OK();
    const auto asked = Choices();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, Txt(Txt_Changed_On_Disk, {CobID_File}));
    // Comparing with Txt alone would also hold for a text that lost its placeholder, so the path
    // is looked for separately.
    EXPECT_NE(asked[0].text.find(CobID_File), std::string::npos);
    // The labels stand in the order of Choice::First, Choice::Second and Choice::Back.
    EXPECT_EQ(prompt.buttons, (std::vector<std::string>{"Reload", "Overwrite", "Go back"}));
    // Unanswered, the question goes back: the command-line tool's row stays.
    EXPECT_EQ(Read_Test_File(CobID_File), after_cli);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CobID_Disk, Each_Answer_Does_What_It_Says) {
    for (const Choice choice : {Choice::First, Choice::Second, Choice::Back}) {
        SCOPED_TRACE(static_cast<int>(choice));
        Write_Test_File(CobID_File, CobID_Xml(Row("0x100", A, "0x100", A, "window"), ""));
        // The same window serves all three rounds, so an Accepted left by one round would satisfy
        // the next one's check.
        window->setResult(QDialog::Rejected);
        Show();
        Edit_Mnemonic("edited");
        Import_With_The_Cli();
        const std::string after_cli = Read_Test_File(CobID_File);
        prompt.shown.clear();
        // The answer has to be queued before the click, because the question is put and answered
        // while OK runs.
        prompt.Next_Choice(choice);
        OK();
        ASSERT_EQ(Choices().size(), 1u);
        switch (choice) {
        case Choice::First: // reload: the new rows shown, nothing written, the edit given up
            EXPECT_EQ(Read_Test_File(CobID_File), after_cli);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(Shown(1), "0x100");
            EXPECT_EQ(Shown(1, 5), "window");
            EXPECT_EQ(Shown(2), "0x200");
            // The file as now read is the one OK writes over, unasked.
            prompt.shown.clear();
            // No answer is queued this time: a question asked again would show up in Choices and
            // leave the window open.
            OK();
            EXPECT_TRUE(Choices().empty());
            EXPECT_EQ(window->result(), QDialog::Accepted);
            // The window's 0x100 and the tool's 0x200, which the reload brought in.
            EXPECT_EQ(Saved_Rows(0), 2);
            break;
        case Choice::Second: // overwrite: the window's rows, as chosen
            EXPECT_EQ(window->result(), QDialog::Accepted);
            EXPECT_FALSE(window->isVisible());
            // Only the window's 0x100 is left; the 0x200 added by the tool is overwritten.
            EXPECT_EQ(Saved_Rows(0), 1);
            EXPECT_NE(Read_Test_File(CobID_File).find("edited"), std::string::npos);
            break;
        case Choice::Back: // go back: the file and the window as they were
            EXPECT_EQ(Read_Test_File(CobID_File), after_cli);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(Shown(1, 5), "edited");
            EXPECT_EQ(Shown(2), "");
            break;
        }
        window->hide();
    }
}

TEST_F(CobID_Disk, An_Unchanged_File_Is_Written_Unasked) {
    Write_Test_File(CobID_File, CobID_Xml(Row("0x100", A, "0x100", A, "window"), ""));
    // Written before Show, so both files are as the window read them. The same write after Show
    // would be a change to ask about.
    Write_Test_File(ParGen_File, "<GeneralParameter><Positive>1</Positive></GeneralParameter>");
    Show();
    Edit_Mnemonic("edited");
    OK();
    // The streamed part is evaluated only when the check fails, and then shown[0] exists.
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_NE(Read_Test_File(CobID_File).find("edited"), std::string::npos);
}

TEST_F(CobID_Disk, A_File_That_Appeared_Or_Disappeared_Has_Changed) {
    struct Case {
        const char* what;
        bool at_opening;
    };
    for (const Case c : {Case{"appeared", false}, Case{"disappeared", true}}) {
        SCOPED_TRACE(c.what);
        // Removing a file that is not there is no error, so the first round may start without one.
        fs::remove(CobID_File);
        if (c.at_opening)
            Write_Test_File(CobID_File, CobID_Xml(Row("0x100", A, "0x100", A), ""));
        Show();
        if (c.at_opening)
            fs::remove(CobID_File);
        else
            Import_With_The_Cli();
        const std::string before = Read_Test_File(CobID_File);
        prompt.shown.clear();
        OK();
        ASSERT_EQ(Choices().size(), 1u);
        // Going back neither deletes the file that appeared nor creates again the one that
        // disappeared.
        EXPECT_EQ(fs::exists(CobID_File), !c.at_opening);
        EXPECT_EQ(Read_Test_File(CobID_File), before);
        EXPECT_TRUE(window->isVisible());
        window->hide();
    }
}

TEST_F(CobID_Disk, A_Changed_Filter_Mode_In_ParGen_Is_Asked_About_Too) {
    Write_Test_File(CobID_File, CobID_Xml(Row("0x100", A, "0x100", A), ""));
    Show();
    Write_Test_File(ParGen_File, "<GeneralParameter><Positive>0</Positive></GeneralParameter>");
    const std::string before = Read_Test_File(CobID_File);
    OK();
    const auto asked = Choices();
    ASSERT_EQ(asked.size(), 1u);
    // The question names the file that changed, here ParGen_File, although CobID_File is
    // untouched.
    EXPECT_EQ(asked[0].text, Txt(Txt_Changed_On_Disk, {ParGen_File}));
    EXPECT_EQ(Read_Test_File(CobID_File), before);
    // Reloaded, the window takes the negative filter the file now holds.
    prompt.Next_Choice(Choice::First);
    OK();
    EXPECT_FALSE(window->Data.Positive_Implementation);
    EXPECT_EQ(Read_Test_File(CobID_File), before);
}

// Rows 0x000, 0x001... of direction 0, n of them.
std::string Rows_Xml(int n) {
    std::string d0;
    // The first 2048 identifiers are 0 to 2047, just what 11 bits can hold; the higher ones fall
    // only in the rows that are dropped.
    for (int i = 0; i < n; ++i)
        d0 += Row(std::to_string(i), A, std::to_string(i), A);
    return CobID_Xml(d0, "");
}

TEST_F(CobID_Disk, Rows_Beyond_2048_Are_Named_At_Opening_And_OK_Asks_Before_Dropping_Them) {
    struct Case {
        int rows;
        int ignored; // 0: nothing said, nothing asked
    };
    // The table holds 2048 rows, so 2100 leave 52 over and 2049 leave 1, while 2048 fit exactly
    // and must cause no message.
    for (const Case c : {Case{2100, 52}, Case{2049, 1}, Case{2048, 0}}) {
        SCOPED_TRACE(c.rows);
        Write_Test_File(CobID_File, Rows_Xml(c.rows));
        const std::string before = Read_Test_File(CobID_File);
        prompt.shown.clear();
        window->setResult(QDialog::Rejected);
        Show();
        if (c.ignored == 0) {
            EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
        } else {
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Warning);
            EXPECT_EQ(prompt.shown[0].text, Txt(CobID_Txt::Rows_Ignored,
                                                {CobID_File, std::to_string(c.ignored), Txt(502)}));
            // The leading space keeps the count whole: "152 rows" would not pass for " 52 rows".
            EXPECT_NE(prompt.shown[0].text.find(" " + std::to_string(c.ignored) + " rows"),
                      std::string::npos);
            // No: nothing written, the window stays.
            prompt.shown.clear();
            prompt.Next_Answer(false);
            OK();
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Question);
            EXPECT_EQ(prompt.shown[0].text,
                      Txt(CobID_Txt::Drop_Ignored, {std::to_string(c.ignored)}));
            EXPECT_EQ(Read_Test_File(CobID_File), before);
            EXPECT_TRUE(window->isVisible());
            // This yes is for the OK after the branch, which the exact fit shares without any
            // answer queued.
            prompt.Next_Answer(true);
        }
        OK();
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(Saved_Rows(0), 2048);
        window->hide();
    }
}

} // namespace
