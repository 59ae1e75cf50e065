// The commissioning sheet from the main window: Ctrl+P or the context menu,
// the save dialog (a double here), the PDF made on a worker thread and written
// whole; and its A4 pages, which break between table rows.
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/project/Projects.h"
#include "core/twin/Commissioning_Sheet.h"
#include "gui/app/Commissioning_Pdf.h"
#include "gui/app/UTessavoFirmWare.h"
#include "support/Fake_File_Chooser.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Gui_Wait.h"
#include "support/Image_Fixture.h"
#include "support/Session_Test.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

// Opens the main window on a configuration with one used row in each direction. The window is made
// in SetUp, after the shared state is prepared, and destroyed in TearDown before that state is put
// back.
class Sheet_Window : public Shared_State_Test {
protected:
    void SetUp() override {
        Shared_State_Test::SetUp();
        main = std::make_unique<TFTessavoFirmWare>(dir.Path());
        ASSERT_EQ(Create_Session_Configuration("Plant"), 0);
        Write_Test_File(ParGen_File, ParGen_Document("<Positive>1</Positive>"));
        // The first row's mnemonic is markup, which the page has to show as text. The second pairs
        // 0x7FF, the highest 11-bit identifier, with one that needs 29 bits.
        Write_Test_File(CobID_File, CobID_Document(Row("0x123", A, "0x456", A, "&lt;b&gt;"),
                                                   Row("0x7FF", A, "0x1ABCDEF0", B)));
        main->show();
    }
    void TearDown() override {
        main.reset();
        Shared_State_Test::TearDown();
    }
    QAction* Save_Action() const { return Control<QAction>(*main, "Act_Save_Sheet"); }
    // The disabled action is the tests' sign that a save is running, so waiting for its end means
    // waiting for the action to be enabled again.
    bool Saving() const { return !Save_Action()->isEnabled(); }
    std::string Status() const { return Control<QLabel>(*main, "L_Status")->text().toStdString(); }

    Temp_Dir dir;
    Fake_Prompt prompt;
    Fake_File_Chooser chooser;
    std::unique_ptr<TFTessavoFirmWare> main;
};

// The target already exists with other content, so the test also shows that a save replaces an
// older sheet.
TEST_F(Sheet_Window, Saves_The_Pdf_Whole_On_A_Worker_While_The_Window_Shows_It_Is_Busy) {
    const std::string out = dir / "sheets/plant.pdf";
    Write_Test_File(out, "an older sheet");
    chooser.paths.push_back(out);
    Save_Action()->trigger();
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].where, Path_Join(Project_Dir, "Plant commissioning.pdf"));
    EXPECT_EQ(chooser.asked[0].filter, "PDF files (*.pdf)");
    EXPECT_EQ(chooser.asked[0].suffix, "pdf");
    // The result comes back by a queued call: until then the window says it is busy.
    EXPECT_TRUE(Saving());
    EXPECT_EQ(main->cursor().shape(), Qt::BusyCursor);
    EXPECT_THAT(Status(), StartsWith("Saving the commissioning sheet to " + out));
    // Runs the event loop until the worker's result has arrived; the 90 seconds are only an upper
    // limit.
    ASSERT_EVENTUALLY(!Saving(), 90000);
    EXPECT_NE(main->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    EXPECT_EQ(Status(), "Commissioning sheet saved to " + out);
    const std::string pdf = Read_Test_File(out);
    EXPECT_THAT(pdf, StartsWith("%PDF-"));
    // The end marker stands in the last bytes of a PDF, so a file cut short would fail here
    // although it starts correctly.
    EXPECT_THAT(pdf.substr(pdf.size() - 8), HasSubstr("%%EOF"));
    EXPECT_EQ(List_Folder(dir / "sheets"), std::vector<std::string>{"plant.pdf"})
        << "no temporary file is left";
    EXPECT_TRUE(List_Folder(Project_Dir + "/bin").empty()) << "the sheet writes no image";
}

TEST_F(Sheet_Window, Ctrl_P_And_The_Context_Menu_Ask_Where_And_Cancel_Writes_Nothing) {
    EXPECT_EQ(main->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(main->actions().contains(Save_Action()));
    EXPECT_EQ(Save_Action()->text(), QString::fromUtf8("Save commissioning sheet\u2026"));
    EXPECT_EQ(Save_Action()->shortcut(), QKeySequence("Ctrl+P"));
    // A shortcut reaches its action only in the active window, so the key press has to wait for
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    chooser.paths.push_back(""); // the dialog cancelled
    QTest::keyClick(main.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].title, "Save commissioning sheet");
    EXPECT_FALSE(Saving());
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(List_Folder(Project_Dir),
              (std::vector<std::string>{"CobID_Access.xml", "ParGen.xml", "bin"}));
}

// Each case gets a configuration of its own, Plant_0 to Plant_2, so that what one spoils cannot
// cause the error of the next.
TEST_F(Sheet_Window, Is_Refused_Like_Update_Device_Before_The_Dialog) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"no configuration open", [] { Take_Configuration(Configuration{}); }, Txt(18)},
        {"a row the checks refuse",
         [] { Write_Test_File(CobID_File, CobID_Document(Row("0x800", A, "1", A), "")); },
         "Error in row 1 [From Device 0 to Device 1]!! Original CobID must be between 0 and "
         "2047"},
        {"an unreadable file",
         [] { Write_Test_File(CobID_File, "<CobID_Access><Device0_to_Device1>"); },
         "CobID_Access.xml"},
    };
    // An answer is ready in case the dialog opens: a check that came too late would show up in
    // chooser.asked and as a file on disk.
    chooser.paths.push_back(dir / "plant.pdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Create_Session_Configuration("Plant_" + std::to_string(&c - cases)), 0);
        c.spoil();
        // The double collects its messages, so the count of one below holds per case only if the
        // list is emptied first.
        prompt.shown.clear();
        Save_Action()->trigger();
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
        EXPECT_THAT(prompt.shown[0].text, HasSubstr(c.message));
        EXPECT_TRUE(chooser.asked.empty());
        EXPECT_FALSE(Saving());
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "plant.pdf"));
}

// The folder of the chosen path does not exist. The save has to fail with a message naming the
// path, and must not create the missing folders, hence the check on the topmost one.
TEST_F(Sheet_Window, A_Failed_Write_Is_Shown_And_Leaves_Nothing) {
    const std::string out = dir / "no/such/folder/plant.pdf";
    chooser.paths.push_back(out);
    Save_Action()->trigger();
    ASSERT_EVENTUALLY(!Saving(), 90000);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_THAT(prompt.shown[0].text, StartsWith("The commissioning sheet could not be saved: "));
    EXPECT_THAT(prompt.shown[0].text, HasSubstr(out));
    EXPECT_EQ(Status(), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

// ---------------------------------------------------------------- the pages

// A sheet long enough for several pages, with mnemonics that take three lines.
std::string Long_Sheet(int rows) {
    // Uses a project folder of its own, so the page tests need neither a session nor a window.
    Project_Folder p;
    p.ParGen(ParGen_Document("<Positive>1</Positive>"));
    std::string d0;
    // Every third row, from row 0 on, has the long mnemonic, with an unbroken run of 10 to 16
    // letters, so tall and short rows alternate and page ends fall at varying places in them. The
    // row number serves as identifier, which keeps them distinct.
    for (int r = 0; r < rows; ++r)
        d0 += Row(std::to_string(r), A, std::to_string(r), A,
                  r % 3 ? "short"
                        : "a long mnemonic " + std::string(r % 7 + 10, 'w') +
                              " that wraps over lines in its column, and more words "
                              "again and again and again and again and again");
    p.CobID(CobID_Document(d0, ""));
    return Commissioning_Sheet_Html(Read_Sheet_Configuration(p.Path(), "Long"), "2026-12-14");
}

// The table of a laid-out sheet with this many rows, header included.
QTextTable* Table_With_Rows(const QTextDocument& doc, int rows) {
    // The sheet holds several tables, so the wanted one is found by its row count; a sheet of 240
    // used rows is asked for with 241. Null if none matches.
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame); table && table->rows() == rows)
            return table;
    return nullptr;
}

// The text of row r from its highest to its lowest line.
std::pair<qreal, qreal> Row_Span(const QTextDocument& doc, QTextTable& table, int r) {
    // The extreme start values make the first cell set both ends. The first and last text block of
    // each cell are measured, so the tallest cell decides the span and cell padding is not part of
    // it.
    qreal top = 1e30, bottom = -1e30;
    for (int c = 0; c < table.columns(); ++c) {
        const QTextTableCell cell = table.cellAt(r, c);
        top = std::min(
            top, doc.documentLayout()->blockBoundingRect(cell.firstCursorPosition().block()).top());
        bottom = std::max(
            bottom,
            doc.documentLayout()->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
    }
    return {top, bottom};
}

// Gives the page tests a PDF writer with the sheet's page setup, as layout and page height are
// both taken from it. The buffer is declared before the writer, which holds a pointer to it and so
// must be destroyed first.
class Sheet_Pages : public ::testing::Test {
protected:
    Sheet_Pages() : writer(&buffer) {
        buffer.open(QIODevice::WriteOnly);
        Sheet_Page_Setup(writer);
    }
    QBuffer buffer;
    QPdfWriter writer;
};

TEST_F(Sheet_Pages, A4_Pages_Break_Between_Table_Rows_And_Repeat_The_Header) {
    const auto doc = Layout_Sheet(Long_Sheet(240), writer);
    const qreal height = Sheet_Page_Height(writer);
    // The printable height of A4 less the margins, less the footer line.
    EXPECT_LT(height, (297 - 30) / 25.4 * 300);
    // In dots at 300 per inch: 267 mm is about 3154 and 252 mm about 2976, so the footer may take
    // up to 15 mm.
    EXPECT_GT(height, (297 - 30 - 15) / 25.4 * 300);
    const std::vector<Sheet_Page> pages = Paginate_Sheet(*doc, height);
    ASSERT_GT(pages.size(), 3u);
    // The pages cover the strip, each in turn, none taller than the page.
    EXPECT_EQ(pages.front().Top, 0);
    EXPECT_EQ(pages.back().Bottom, doc->documentLayout()->documentSize().height());
    for (size_t n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE(n);
        if (n > 0) {
            // Exact equality: a gap would lose part of the sheet and an overlap would print it
            // twice.
            EXPECT_EQ(pages[n].Top, pages[n - 1].Bottom);
        }
        EXPECT_GT(pages[n].Bottom, pages[n].Top);
        // The repeated header takes room on the page too, so strip and header together have to
        // fit.
        EXPECT_LE(pages[n].Bottom - pages[n].Top + pages[n].Header_Bottom - pages[n].Header_Top,
                  height);
    }
    QTextTable* rows = Table_With_Rows(*doc, 241);
    ASSERT_NE(rows, nullptr) << "the table of 240 used rows and its header";
    const auto header = Row_Span(*doc, *rows, 0);
    int continued = 0;
    for (int r = 0; r < rows->rows(); ++r) {
        SCOPED_TRACE(r);
        const auto [top, bottom] = Row_Span(*doc, *rows, r);
        // Finds the page on which the row starts; Bottom is exclusive, so a row starting exactly
        // at a cut belongs to the next page.
        const auto on =
            std::find_if(pages.begin(), pages.end(), [&, top = top](const Sheet_Page& p) {
                return p.Top <= top && top < p.Bottom;
            });
        ASSERT_NE(on, pages.end());
        ASSERT_LE(bottom, on->Bottom) << "a row cut by the end of its page";
        // A page that starts in the table shows its header row first.
        if (r > 1 && on->Top > Row_Span(*doc, *rows, r - 1).second - 1 && on->Top < top) {
            ++continued;
            EXPECT_LE(on->Header_Top, header.first);
            EXPECT_GE(on->Header_Bottom, header.second);
            // The repeated strip must end before the first data row, or a slice of that row would
            // be printed under each header.
            EXPECT_LT(on->Header_Bottom, Row_Span(*doc, *rows, 1).first);
        }
    }
    EXPECT_GE(continued, 2);
    // Three-line mnemonics: without the row rule, some row would cross a page end.
    const qreal plain = height;
    int crossing = 0;
    for (int r = 1; r < rows->rows(); ++r) {
        const auto [top, bottom] = Row_Span(*doc, *rows, r);
        // Counts rows that cuts at plain multiples of the height would split. With a height of
        // 3000, a row from 2950 to 3050 has the quotients 0 and 1 and counts as one.
        crossing += std::floor(top / plain) != std::floor(bottom / plain);
    }
    EXPECT_GT(crossing, 0) << "the fixture does not test the rule";
}

TEST_F(Sheet_Pages, The_Pdf_Has_One_A4_Page_Per_Page_Cut) {
    const std::string html = Long_Sheet(120);
    // The layout lives only until the end of this statement; the page cuts are all that is kept.
    const auto pages = Paginate_Sheet(*Layout_Sheet(html, writer), Sheet_Page_Height(writer));
    ASSERT_GT(pages.size(), 1u);
    const QByteArray pdf = Sheet_Pdf(html, "Long", Default_Texts().Txt(38));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // Latin-1 maps each byte to one character, so the compressed parts of the PDF cannot upset the
    // search.
    const QString text = QString::fromLatin1(pdf);
    // The page tree has the type /Pages and must not be counted as a page.
    EXPECT_EQ(text.count(QRegularExpression("/Type /Page\\b(?!s)")), int(pages.size()));
    EXPECT_TRUE(text.contains("/MediaBox [0 0 595")) << "A4 portrait: 595 x 842 points";
}

} // namespace
