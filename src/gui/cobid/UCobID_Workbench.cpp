// The CobID window's workbench: undo and redo, spreadsheet selection, copy and
// paste of tab-separated text, several rows at once, import, export, ranges,
// find, and the warnings that never block OK.
#include "core/base/UComon.h"
#include "core/cobid/CobID_Rows.h"
#include "core/lang/ULanguage.h"
#include "core/platform/Prompt.h"
#include "core/table/Tab_Text.h"
#include "core/table/Table_Edit.h"
#include "core/table/Table_Import.h"
#include "gui/app/Session.h"
#include "gui/app/UStyle.h"
#include "gui/cobid/CobID_Model.h"
#include "gui/cobid/UAdd_Range.h"
#include "gui/cobid/UCobIDAccess.h"
#include "gui/cobid/UFind_CobID.h"
#include "gui/platform/Qt_Background.h"
#include "gui/platform/Services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

namespace {

// Edits settle this long before the warnings are worked out again.
constexpr int Lint_Delay_Ms = 200;

// "3-7, 9": the rows of a question.
std::string Row_Ranges(const std::vector<int>& rows) {
    // The rows must come in ascending order without repeats, as Selected_Rows gives them. For 3,
    // 4, 5, 6, 7, 9 the inner loop carries j from the 3 to the 7 and writes "3-7"; i then starts
    // at the 9, which has no successor and stands alone.
    std::string out;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        if (!out.empty())
            out += ", ";
        out += std::to_string(rows[i]);
        if (j > i)
            out += "-" + std::to_string(rows[j]);
        i = j + 1;
    }
    return out;
}

// The value of a cell in any notation the tables take, or nullopt.
std::optional<int32_t> Value_Of(std::string_view text) {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    // Text that cannot be read comes back as the fallback given, so two different fallbacks expose
    // it: it yields 0 and 1. A real "0" yields 0 both times and a real "1" yields 1 both times,
    // which one fallback could not tell from a failure.
    const int32_t a = Text_To_Int(text, 0), b = Text_To_Int(text, 1);
    if (a != b)
        return std::nullopt;
    return a;
}

} // namespace

// Puts the new action into M_Grid, so the order of the calls is the order of the menu. Where its
// shortcuts work is settled afterwards by grid_keys or window_keys; the object name lets other
// code look the action up.
QAction* TFCobIDAccess::Make_Action(const char* name, const QString& text, QList<QKeySequence> keys,
                                    std::function<void()> slot) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [slot = std::move(slot)] { slot(); });
    M_Grid->addAction(action);
    return action;
}

void TFCobIDAccess::Make_Workbench() {
    // The menu has to exist before the first Make_Action, which adds to it.
    M_Grid = new QMenu(this);
    M_Grid->setObjectName("M_Grid");
    // Grid keys reach an open cell editor first: Ctrl+Z, Ctrl+C, Delete there edit its text.
    const auto grid_keys = [this](QAction* a) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        sga1->addAction(a);
        sga2->addAction(a);
    };
    // These keys work wherever the focus is inside the window, not just in a grid.
    const auto window_keys = [this](QAction* a) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    };
    // Turns a member function into a slot without arguments and drops its result, so that Undo,
    // which returns a bool, and Copy_Cells, which returns nothing, are bound alike.
    const auto call = [this](auto member) { return [this, member] { (this->*member)(); }; };
    A_Undo = Make_Action("A_Undo", "Undo", {QKeySequence(Qt::CTRL | Qt::Key_Z)},
                         call(&TFCobIDAccess::Undo));
    window_keys(A_Undo);
    A_Redo = Make_Action(
        "A_Redo", "Redo",
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        call(&TFCobIDAccess::Redo));
    window_keys(A_Redo);
    M_Grid->addSeparator();
    grid_keys(Make_Action("A_Cut", "Cut", {QKeySequence::Cut}, call(&TFCobIDAccess::Cut_Cells)));
    grid_keys(
        Make_Action("A_Copy", "Copy", {QKeySequence::Copy}, call(&TFCobIDAccess::Copy_Cells)));
    grid_keys(
        Make_Action("A_Paste", "Paste", {QKeySequence::Paste}, call(&TFCobIDAccess::Paste_Cells)));
    grid_keys(Make_Action("A_Clear", "Clear cells", {QKeySequence(Qt::Key_Delete)},
                          call(&TFCobIDAccess::Clear_Cells)));
    M_Grid->addSeparator();
    // Two key sequences, because on many keyboards the plus sign is the shifted equals key and
    // Ctrl with that key alone arrives as Ctrl+=.
    grid_keys(
        Make_Action("A_Insert_Rows", "Insert rows",
                    {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                    call(&TFCobIDAccess::Insert_Rows)));
    grid_keys(Make_Action("A_Delete_Rows", "Delete rows", {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                          call(&TFCobIDAccess::Delete_Rows)));
    M_Grid->addSeparator();
    A_Import = Make_Action("A_Import", "Import…", {}, call(&TFCobIDAccess::Import_Table));
    Make_Action("A_Export", "Export…", {}, call(&TFCobIDAccess::Export_Table));
    Make_Action("A_Add_Range", "Add range…", {}, call(&TFCobIDAccess::Add_Range_Dialog));
    M_Grid->addSeparator();
    window_keys(Make_Action("A_Find", "Find…", {QKeySequence(Qt::CTRL | Qt::Key_F)},
                            call(&TFCobIDAccess::Find_Dialog)));
    window_keys(Make_Action("A_Find_Next", "Find next", {QKeySequence(Qt::Key_F3)},
                            call(&TFCobIDAccess::Find_Next)));
    Make_Action("A_Warnings", "Warnings…", {}, call(&TFCobIDAccess::Show_Warnings));
    Make_Action("A_Route", "Route…", {}, call(&TFCobIDAccess::Show_Route_Tester));
    connect(M_Grid, &QMenu::aboutToShow, this, [this] {
        A_Undo->setEnabled(History.Can_Undo());
        A_Redo->setEnabled(History.Can_Redo());
    });
    // Both grids share the one menu; its commands find their grid through the page in front, not
    // through the grid clicked. A scroll area reports the menu position relative to its viewport,
    // so it is mapped from there.
    for (QTableView* grid : {sga1, sga2}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            M_Grid->popup(grid->viewport()->mapToGlobal(at));
        });
        // An item view gets its mouse events through the viewport, so a filter on the grid itself
        // would not see the presses Row_Number_Mouse needs.
        grid->viewport()->installEventFilter(this);
    }

    // Beside the count of used rows: the button bar is full and the grids keep their size.
    L_Warnings = Plain_Label(P_Title, "L_Warnings");
    L_Warnings->setGeometry(964 - 216 - 136, 44, 128, 18);
    L_Warnings->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_Warnings->setStyleSheet("color: rgb(160, 80, 0); text-decoration: underline;");
    L_Warnings->setCursor(Qt::PointingHandCursor);
    L_Warnings->setToolTip("Things that pass the checks but are probably not meant");
    // A QLabel has no signal for a click; the filter lets the window see its mouse events.
    L_Warnings->installEventFilter(this);
    L_Warnings->hide();

    // As a Qt::Popup the list closes by itself when the user clicks elsewhere.
    P_Warnings = new QFrame(this, Qt::Popup);
    P_Warnings->setObjectName("P_Warnings");
    LB_Warnings = new QListWidget(P_Warnings);
    LB_Warnings->setObjectName("LB_Warnings");
    auto* list_layout = new QVBoxLayout(P_Warnings);
    list_layout->setContentsMargins(0, 0, 0, 0);
    list_layout->addWidget(LB_Warnings);
    P_Warnings->resize(640, 180);
    // A click and the Enter key both lead to the warning. Where the platform activates items on a
    // single click both signals come for one click, and the second call merely goes to the same
    // cell again.
    connect(LB_Warnings, &QListWidget::itemClicked, this, &TFCobIDAccess::Go_To_Warning);
    connect(LB_Warnings, &QListWidget::itemActivated, this, &TFCobIDAccess::Go_To_Warning);

    Lint_Timer = new QTimer(this);
    Lint_Timer->setObjectName("Lint_Timer");
    // Every change starts the timer afresh, so a burst of edits ends in one run of Lint_Now,
    // Lint_Delay_Ms after the last of them.
    Lint_Timer->setSingleShot(true);
    Lint_Timer->setInterval(Lint_Delay_Ms);
    connect(Lint_Timer, &QTimer::timeout, this, &TFCobIDAccess::Lint_Now);
    // The cast picks the start() without arguments from its overloads. Both models feed the same
    // timer because the warnings are worked out over the two tables together.
    for (CobID_Model* model : {Model_D0_D1, Model_D1_D0})
        connect(model, &QAbstractItemModel::dataChanged, Lint_Timer,
                static_cast<void (QTimer::*)()>(&QTimer::start));
}

// The page index is the direction: 1 for the second page, and 0 for everything else, even the -1
// of a tab widget without a current page.
int TFCobIDAccess::Active_Direction() const {
    return PageControl1->currentIndex() == 1 ? 1 : 0;
}

// The one path by which the commands here change a table: the change runs between Begin and End so
// that it becomes one undo step, then the view is told. first and last are 1-based and must cover
// every row change() writes. If change() throws, End is not reached and the caller has to close
// the step, as Add_Range_Requested does.
void TFCobIDAccess::Change_Rows(int direction, int first, int last,
                                const std::function<void()>& change) {
    History.Begin(direction, first, last);
    change();
    History.End();
    Rows_Changed(direction, first, last);
}

// Callers may pass a span that reaches past the table, for example a start of CobID_Row_Count + 1
// when no row is free; each end is limited on its own side.
void TFCobIDAccess::Rows_Changed(int direction, int first, int last) {
    (direction == 1 ? Model_D1_D0 : Model_D0_D1)
        ->Rows_Changed(std::max(first, 1), std::min(last, CobID_Row_Count));
}

// Rows are 1-based here and 0-based in the model, so row 1 becomes index 0. Model column 0 holds
// the row number, hence the clamp to 1 and above. The row is not clamped; callers pass one that
// exists.
void TFCobIDAccess::Go_To_Cell(int direction, int row, int column) {
    // The page is switched first, since Active_Grid depends on it.
    PageControl1->setCurrentIndex(direction);
    QTableView* grid = Active_Grid();
    const QModelIndex at = grid->model()->index(row - 1, std::clamp(column, 1, CobID_Cell_Count));
    grid->setCurrentIndex(at);
    grid->scrollTo(at);
    grid->setFocus();
}

// Shared end of Undo and Redo. An empty span means there was no step to take, and false tells the
// caller so. Otherwise the changed rows are refreshed and the first of them is shown, even when
// the step belongs to the other page.
bool TFCobIDAccess::Show_History_Step(const std::optional<CobID_History::Span>& span) {
    if (!span)
        return false;
    Rows_Changed(span->Direction, span->First, span->Last);
    // The column is read before Go_To_Cell may switch pages, so the cursor keeps the column the
    // user was working in.
    const QModelIndex current = Active_Grid()->currentIndex();
    Go_To_Cell(span->Direction, span->First, current.isValid() ? current.column() : 1);
    return true;
}

// Pending edits are settled before the history moves, so that the step is taken from the table as
// the user sees it.
bool TFCobIDAccess::Undo() {
    Commit_Edits();
    return Show_History_Step(History.Undo());
}

bool TFCobIDAccess::Redo() {
    Commit_Edits();
    return Show_History_Step(History.Redo());
}

// Several selected cells of one row count once, and the set puts the rows in ascending order, so
// front() is the topmost. Without a selection the current row stands in; the result is empty only
// when there is neither.
std::vector<int> TFCobIDAccess::Selected_Rows() const {
    std::set<int> rows;
    for (const QModelIndex& i : Active_Grid()->selectionModel()->selectedIndexes())
        rows.insert(i.row() + 1);
    if (rows.empty() && Current_Row() > 0)
        rows.insert(Current_Row());
    return {rows.begin(), rows.end()};
}

namespace {

// The selected data cells of a grid, or its current cell when none is selected.
QModelIndexList Selected_Cells(const QTableView* grid) {
    // Column 0 is left out, which is what lets callers use column - 1 as an index into the row's
    // cells.
    QModelIndexList cells;
    for (const QModelIndex& i : grid->selectionModel()->selectedIndexes())
        if (i.column() >= 1)
            cells << i;
    if (cells.isEmpty() && grid->currentIndex().isValid() && grid->currentIndex().column() >= 1)
        cells << grid->currentIndex();
    return cells;
}

} // namespace

void TFCobIDAccess::Copy_Cells() {
    Commit_Edits();
    const QModelIndexList cells = Selected_Cells(Active_Grid());
    if (cells.isEmpty())
        return;
    // The text is the grid of all rows and columns that hold a chosen cell, with unchosen
    // crossings left empty. Cells (row 3, column 1) and (row 5, column 4) give two lines of two
    // cells: the first value and a blank, then a blank and the second value. Row 4 and columns 2
    // and 3 do not appear.
    std::set<int> rows, columns;
    std::set<std::pair<int, int>> chosen;
    for (const QModelIndex& i : cells) {
        rows.insert(i.row() + 1);
        columns.insert(i.column());
        chosen.insert({i.row() + 1, i.column()});
    }
    const CobID_Table& table = Active_Table();
    Tab_Cells text;
    for (int r : rows) {
        std::vector<std::string>& line = text.emplace_back();
        for (int c : columns)
            line.push_back(chosen.count({r, c}) ? table.Row(r)[static_cast<size_t>(c - 1)] : "");
    }
    QApplication::clipboard()->setText(QString::fromStdString(Write_Tab_Text(text)));
}

// Copying comes first because clearing empties the cells. It leaves the selection alone, so both
// steps work on the same cells, and only the clearing becomes an undo step.
void TFCobIDAccess::Cut_Cells() {
    Copy_Cells();
    Clear_Cells();
}

void TFCobIDAccess::Clear_Cells() {
    Commit_Edits();
    const QModelIndexList cells = Selected_Cells(Active_Grid());
    if (cells.isEmpty())
        return;
    // Starting from the opposite ends makes the first cell set both bounds. Unselected rows
    // between them fall into the undo span but are not changed.
    int first = CobID_Row_Count, last = 1;
    for (const QModelIndex& i : cells) {
        first = std::min(first, i.row() + 1);
        last = std::max(last, i.row() + 1);
    }
    CobID_Table& table = Active_Table();
    Change_Rows(Active_Direction(), first, last, [&] {
        for (const QModelIndex& i : cells)
            table.Row(i.row() + 1)[static_cast<size_t>(i.column() - 1)].clear();
    });
}

// Either fills a selection with one value or writes a block whose top left corner is the current
// cell. All checks and the question about overwriting come before the first write, so a paste
// happens whole or not at all.
void TFCobIDAccess::Paste_Cells() {
    Commit_Edits();
    QTableView* grid = Active_Grid();
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid() || current.column() < 1)
        return;
    const std::string bytes = QApplication::clipboard()->text().toStdString();
    // The size is checked before the text is split into cells, so that an oversized clipboard
    // costs no parsing. Shifting by 10 divides by 1024 for the message.
    if (bytes.size() > Max_Tab_Text_Bytes) {
        Prompts().Error("The clipboard holds " + std::to_string(bytes.size() >> 10) +
                        " KiB of text; at most " + std::to_string(Max_Tab_Text_Bytes >> 10) +
                        " KiB are pasted. Nothing was pasted.");
        return;
    }
    const Tab_Cells text = Read_Tab_Text(bytes);
    if (text.empty())
        return;
    CobID_Table& table = Active_Table();
    const int direction = Active_Direction();

    // One value over several selected cells fills each of them.
    const QModelIndexList selected = Selected_Cells(grid);
    if (text.size() == 1 && text[0].size() == 1 && selected.size() > 1) {
        // The set serves twice: each row is checked once for overwriting, however many of its
        // cells are selected, and its ends give the lowest and highest row for the undo span.
        std::set<int> rows;
        for (const QModelIndex& i : selected)
            rows.insert(i.row() + 1);
        if (std::any_of(rows.begin(), rows.end(),
                        [&](int r) { return Paste_Needs_Overwrite(table, r); }) &&
            !Prompts().Question(Txt(Txt_Overwrite_Question)))
            return;
        Change_Rows(direction, *rows.begin(), *rows.rbegin(), [&] {
            for (const QModelIndex& i : selected)
                table.Row(i.row() + 1)[static_cast<size_t>(i.column() - 1)] = text[0][0];
        });
        return;
    }

    const int row = current.row() + 1;
    const int column = current.column();
    // The widest line sets the width of the block; lines of 2, 4 and 3 cells make it 4.
    size_t width = 0;
    for (const auto& line : text)
        width = std::max(width, line.size());
    const int lines = static_cast<int>(text.size());
    // The current column counts as well, hence the + 1: from the last column one cell still fits.
    // The rows below are counted the same way.
    const int fit_columns = CobID_Cell_Count - column + 1;
    if (static_cast<int>(width) > fit_columns) {
        Prompts().Error("The text is " + std::to_string(width) + " cells wide; from this column " +
                        std::to_string(fit_columns) + " fit. Nothing was pasted.");
        return;
    }
    const int fit_rows = CobID_Row_Count - row + 1;
    if (lines > fit_rows) {
        Prompts().Error("The text has " + std::to_string(lines) + " lines; from row " +
                        std::to_string(row) + " " + std::to_string(fit_rows) +
                        " fit. Nothing was pasted.");
        return;
    }
    // Three lines pasted at row 10 end at row 12. The loop stops at the first row that needs the
    // question, so it is asked once for the whole block.
    const int last = row + lines - 1;
    bool in_use = false;
    for (int r = row; r <= last && !in_use; ++r)
        in_use = Paste_Needs_Overwrite(table, r);
    if (in_use && !Prompts().Question(Txt(Txt_Overwrite_Question)))
        return;
    Change_Rows(direction, row, last, [&] {
        for (int i = 0; i < lines; ++i) {
            const auto& line = text[static_cast<size_t>(i)];
            // Short lines are filled out with empty cells, as a rectangle.
            for (size_t k = 0; k < width; ++k)
                table.Row(row + i)[static_cast<size_t>(column - 1) + k] =
                    k < line.size() ? line[k] : std::string();
        }
    });
    // The pasted block stays selected.
    const QItemSelection block(
        grid->model()->index(row - 1, column),
        grid->model()->index(last - 1, column + static_cast<int>(width) - 1));
    // Selecting does not move the current cell, so pasting again starts at the same corner.
    grid->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
}

void TFCobIDAccess::Insert_Rows() {
    Commit_Edits();
    const std::vector<int> rows = Selected_Rows();
    if (rows.empty())
        return;
    CobID_Table& table = Active_Table();
    // The span runs to the end of the table because inserting moves the rows below as well; a span
    // of the chosen rows alone would leave the moved ones out of the undo step.
    Change_Rows(Active_Direction(), rows.front(), CobID_Row_Count,
                [&] { Insert_Table_Rows(table, rows); });
}

void TFCobIDAccess::Delete_Rows() {
    Commit_Edits();
    const std::vector<int> rows = Selected_Rows();
    // With no rows nothing is asked. The question ends with the rows in short form, such as "3-7,
    // 9", so the user sees what would go.
    if (rows.empty() || !Prompts().Question(Txt(557) + Row_Ranges(rows)))
        return;
    CobID_Table& table = Active_Table();
    Change_Rows(Active_Direction(), rows.front(), CobID_Row_Count,
                [&] { Delete_Table_Rows(table, rows); });
    // The selected positions now hold other rows. With the selection gone, a second deletion takes
    // just the current row instead of the same block again.
    Active_Grid()->selectionModel()->clearSelection();
}

namespace {

// What the reading thread hands back: the rows, or the message saying why not.
struct Import_Result {
    Imported_Rows Rows;
    std::string Error;
    // True only after the file was read to its end. False with an empty Error means the reading
    // was stopped or broke off without a message.
    bool Read = false;
};

} // namespace

// Picks the file and starts the reading; Import_Arrived does the rest when the rows are there.
// Until then the table is untouched, so no undo step is open while the thread runs.
void TFCobIDAccess::Import_Table() {
    Commit_Edits();
    if (Imports->Busy())
        return; // one import at a time: its action is disabled meanwhile
    // The direction is fixed now and carried along, since the user may turn to the other page
    // while the file is read.
    const int direction = Active_Direction();
    const std::string page = From_Q(PageControl1->tabText(direction));
    const std::string path = File_Choosers().Open_Path(
        "Import into " + page, Project_Dir,
        "Tables (*.csv *.dbc *.log);;CSV (*.csv);;DBC (*.dbc);;candump log (*.log);;All files (*)");
    if (path.empty())
        return;
    const std::string format = Import_Format_Of(path);
    // The format follows from the path, so an unsuitable file is refused before a thread is
    // started.
    if (format.empty()) {
        Prompts().Error(path +
                        ": choose a .csv, .dbc or .log (candump) file. Nothing was imported.");
        return;
    }
    // A recording may be long: it is read on a thread of its own, the window
    // answering meanwhile, and the rows are appended when they arrive.
    Import_Running(path.substr(path.find_last_of('/') + 1));
    // The reading lambda takes copies of path and format and not the window, because it runs
    // beside the GUI thread and must not touch widgets or tables. The second lambda does use the
    // window.
    Imports->Start<Import_Result>(
        [path, format](std::stop_token stop) {
            Import_Result result;
            // The handlers turn exceptions into text that the result can carry. The first match
            // wins, so the particular types stand before std::exception; only a Table_Read_Error
            // gets the path put in front of its words.
            try {
                result.Rows = Read_Import_File(path, format, "", stop);
                result.Read = true;
            } catch (const Table_Read_Error& e) {
                result.Error = path + " " + e.what() + ". Nothing was imported.";
            } catch (const Read_Stopped&) {
                // Nobody waits for it any more.
            } catch (const std::exception& e) {
                result.Error = std::string(e.what()) + ". Nothing was imported.";
            }
            return result;
        },
        [this, direction, path](Import_Result result) {
            // The running state ends before any message is shown, whether the reading succeeded or
            // not, so the import action is usable again in each case.
            Import_Running("");
            // Not even a message: the reading failed in a way of its own (memory).
            if (!result.Read && result.Error.empty())
                result.Error = "Cannot read " + path + ". Nothing was imported.";
            Import_Arrived(direction, path, result.Rows, result.Error);
        });
}

// A name marks an import as running and disables the action; an empty name ends that state and
// enables it again.
void TFCobIDAccess::Import_Running(const std::string& name) {
    Import_Name = name;
    A_Import->setEnabled(name.empty());
    Show_Used_Rows();
}

void TFCobIDAccess::Import_Arrived(int direction, const std::string& path, Imported_Rows& rows,
                                   const std::string& error) {
    if (!error.empty()) {
        Prompts().Error(error);
        return;
    }
    // The user could go on editing while the file was read, so pending edits are settled a second
    // time before rows are appended.
    Commit_Edits();
    const std::string page = From_Q(PageControl1->tabText(direction));
    // The table is chosen by the direction the import began with; Active_Table could by now be the
    // other one.
    CobID_Table& table = (direction == 1 ? Model_D1_D0 : Model_D0_D1)->Table();
    Table_Change change;
    // Only the rows after the last used one can change.
    Change_Rows(direction, CobID_Row_Count - Free_Rows(table) + 1, CobID_Row_Count, [&] {
        change = Append_Rows(table, rows, direction, Data.Positive_Implementation);
    });
    // The result is judged after Change_Rows has returned, so the undo step is already closed when
    // a message box opens.
    switch (change.Result) {
    case Table_Change::Status::No_Room:
        Prompts().Error(No_Room_Text(change, page) + ". Nothing was imported.");
        return;
    case Table_Change::Status::Refused:
        // A source line above 0 names the line of the file that was refused. Without one the
        // failure lies in the table as it already stood, and the message says so instead of
        // blaming the file.
        if (change.Source_Line > 0)
            Prompts().Error(path + " line " + std::to_string(change.Source_Line) + ": " +
                            CobID_Failure_Message(change.Failure, Lang_Table) +
                            ". Nothing was imported.");
        else
            Prompts().Error("The table already fails its checks: " +
                            CobID_Failure_Message(change.Failure, Lang_Table) +
                            ". Nothing was imported.");
        return;
    case Table_Change::Status::Done:
        break;
    }
    Prompts().Information(Added_Text(change, page));
    // Goes to the first new row. Free_Rows is counted again after the appending: with N rows in
    // all, 20 still free and 5 added, the last used row is N - 20 and the first new one N - 20 - 5
    // + 1 = N - 24.
    if (change.Added > 0)
        Go_To_Cell(direction, CobID_Row_Count - Free_Rows(table) - change.Added + 1, 1);
}

void TFCobIDAccess::Export_Table() {
    Commit_Edits();
    const int direction = Active_Direction();
    // The suggested name comes from the direction, so the two tables do not propose the same file.
    const std::string suggested = Path_Join(
        Project_Dir, std::string(CobID_Direction_Names[static_cast<size_t>(direction)]) + ".csv");
    const std::string path = File_Choosers().Save_Path(
        "Export " + From_Q(PageControl1->tabText(direction)), suggested, "CSV (*.csv)", "csv");
    if (path.empty())
        return;
    try {
        Write_File_Atomic(path, Export_Csv(Active_Table()));
    } catch (const File_Error& e) {
        Prompts().Error(e.what());
    }
}

void TFCobIDAccess::Add_Range_Dialog() {
    Commit_Edits();
    // The form is made at first use and kept. Connecting it only here matters: a connection at
    // each opening would add the range several times for one request.
    if (!Add_Range_Form) {
        Add_Range_Form = new TFAdd_Range(this);
        connect(Add_Range_Form, &TFAdd_Range::Add_Requested, this,
                &TFCobIDAccess::Add_Range_Requested);
    }
    // The title is set at each opening because the page may have changed since the last one.
    // open() returns at once; the answer comes through Add_Requested.
    Add_Range_Form->setWindowTitle("Add range to " + PageControl1->tabText(Active_Direction()));
    Add_Range_Form->open();
}

// On an error the form stays open with its entries, so the user can correct them; only accept()
// closes it.
void TFCobIDAccess::Add_Range_Requested() {
    std::string error;
    const auto range = Add_Range_Form->Read(error);
    if (!range) {
        Prompts().Error(error);
        return;
    }
    const int direction = Active_Direction();
    CobID_Table& table = Active_Table();
    Table_Change change;
    try {
        Change_Rows(direction, CobID_Row_Count - Free_Rows(table) + 1, CobID_Row_Count, [&] {
            change = Add_Range(table, range->From, range->To, range->Kind, range->Offset, direction,
                               Data.Positive_Implementation);
        });
    } catch (const std::invalid_argument& e) {
        // The exception left Change_Rows between Begin and End, so the step is closed here.
        // Otherwise the next change would begin inside an open one.
        History.End();
        Prompts().Error(std::string("The range cannot be added: ") + e.what() + ".");
        return;
    }
    const std::string page = From_Q(PageControl1->tabText(direction));
    switch (change.Result) {
    case Table_Change::Status::No_Room:
        Prompts().Error(No_Room_Text(change, page) + ". Nothing was added.");
        return;
    case Table_Change::Status::Refused:
        Prompts().Error(CobID_Failure_Message(change.Failure, Lang_Table) + ". Nothing was added.");
        return;
    case Table_Change::Status::Done:
        break;
    }
    // The form closes first, so that Go_To_Cell can hand the focus to the grid.
    Add_Range_Form->accept();
    if (change.Added > 0)
        Go_To_Cell(direction, CobID_Row_Count - Free_Rows(table) - change.Added + 1, 1);
    // Success needs no message, as the cursor already shows the new rows; only skipped identifiers
    // are worth telling.
    if (change.Skipped > 0)
        Prompts().Information(Added_Text(change, page));
}

void TFCobIDAccess::Find_Dialog() {
    if (!Find_Form) {
        Find_Form = new TFFind_CobID(this);
        connect(Find_Form, &TFFind_CobID::Find_Requested, this, &TFCobIDAccess::Find_Requested);
    }
    // Removes a "Not found" left over from the previous search.
    Find_Form->Set_Result({});
    Find_Form->Open();
}

void TFCobIDAccess::Find_Requested() {
    Find_Form->Set_Result(Find_Next() ? QString() : QString("Not found"));
}

// An identifier matches by value, so "0x1A" finds a cell that holds "26". A cell that is empty or
// unreadable gives nullopt and equals no value. A query that is a number still goes on to the
// Mnemonic, so "26" also finds a text containing it. column is set only on a match.
bool TFCobIDAccess::Row_Matches(const CobID_Row& row, const QString& query, int& column) const {
    const std::string text = From_Q(query);
    if (const auto value = Value_Of(text)) {
        for (int cell : {CobID_Original, CobID_Modify}) {
            if (Value_Of(row[static_cast<size_t>(cell)]) == value) {
                column = 1 + cell;
                return true;
            }
        }
    }
    const std::string& mnemonic = row[Mnemonic];
    if (!mnemonic.empty() &&
        QString::fromStdString(mnemonic).contains(query.trimmed(), Qt::CaseInsensitive)) {
        column = 1 + Mnemonic;
        return true;
    }
    return false;
}

bool TFCobIDAccess::Find_Next() {
    const QString query = Find_Form ? Find_Form->Query() : QString();
    // Without a query there is nothing to repeat, so F3 opens the find box instead.
    if (query.trimmed().isEmpty()) {
        Find_Dialog();
        return false;
    }
    Commit_Edits();
    const CobID_Table& table = Active_Table();
    const int start = std::max(Current_Row(), 1);
    // The rows after the current one, round to it.
    for (int k = 1; k <= CobID_Row_Count; ++k) {
        // Counts on from the current row and wraps. From row 5, k = 1 gives row 6; from the last
        // row it gives row 1. k = CobID_Row_Count comes back to the start, so a sole match in the
        // current row is found again.
        const int r = (start - 1 + k) % CobID_Row_Count + 1;
        int column = 1;
        if (Row_Matches(table.Row(r), query, column)) {
            Go_To_Cell(Active_Direction(), r, column);
            return true;
        }
    }
    return false;
}

void TFCobIDAccess::Lint_Now() {
    // When called directly, this drops the pending timeout, which would repeat the same work.
    Lint_Timer->stop();
    Lint_Warnings =
        Lint_Configuration(Data.Device0_to_Device1, Data.Device1_to_Device0, Lint_Params);
    Show_Warning_Count();
}

void TFCobIDAccess::Show_Warning_Count() {
    const size_t n = Lint_Warnings.size();
    L_Warnings->setText(QString("%1 warning%2").arg(n).arg(n == 1 ? "" : "s"));
    L_Warnings->setVisible(n > 0);
}

void TFCobIDAccess::Show_Warnings() {
    // A running timer means edits have come since the last check, so the warnings are brought up
    // to date before they are listed.
    if (Lint_Timer->isActive())
        Lint_Now();
    LB_Warnings->clear();
    for (const Lint_Warning& w : Lint_Warnings) {
        auto* item = new QListWidgetItem(QString::fromStdString(w.Text), LB_Warnings);
        // Each item carries its place under two user roles, which Go_To_Warning reads back.
        item->setData(Qt::UserRole, w.Direction);
        item->setData(Qt::UserRole + 1, w.Row);
    }
    // This item carries no place. Its data reads as direction 0 and row 0, which Go_To_Warning
    // does not follow, so choosing it just closes the list.
    if (Lint_Warnings.empty())
        new QListWidgetItem("No warnings", LB_Warnings);
    LB_Warnings->setCurrentRow(0);
    // Puts the list right below the label with the right edges in line: a label 128 wide and a
    // list 640 wide give an offset of -512.
    P_Warnings->move(L_Warnings->mapToGlobal(
        QPoint(L_Warnings->width() - P_Warnings->width(), L_Warnings->height())));
    P_Warnings->show();
    LB_Warnings->setFocus();
}

void TFCobIDAccess::Go_To_Warning(QListWidgetItem* item) {
    if (!item)
        return;
    P_Warnings->hide();
    const int direction = item->data(Qt::UserRole).toInt();
    const int row = item->data(Qt::UserRole + 1).toInt();
    // A warning without a valid row belongs to no single place, and then the cursor stays where it
    // is.
    if ((direction == 0 || direction == 1) && row >= 1 && row <= CobID_Row_Count)
        Go_To_Cell(direction, row, 1);
}

void TFCobIDAccess::Select_Rows_Keys(QTableView* grid, bool rows) {
    // Shift+Space: the whole rows of the selection; Ctrl+Space: its whole columns.
    QItemSelection whole;
    const QAbstractItemModel* model = grid->model();
    // The current cell stands in when nothing is selected. Both kinds of range begin at column 1,
    // so the row numbers stay out of the selection.
    for (const QModelIndex& i : Selected_Cells(grid)) {
        if (rows)
            whole.select(model->index(i.row(), 1), model->index(i.row(), CobID_Cell_Count));
        else
            whole.select(model->index(0, i.column()),
                         model->index(CobID_Row_Count - 1, i.column()));
    }
    grid->selectionModel()->select(whole, QItemSelectionModel::ClearAndSelect);
}

// Takes mouse events only, as the cast relies on it. True means the event is used up and the grid
// must not apply its own selection on top.
bool TFCobIDAccess::Row_Number_Mouse(QTableView* grid, QEvent* event) {
    // A press on the "N" column selects the row (Shift: up to it, Ctrl: adds
    // it); dragging from there selects the rows passed over.
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const int row = grid->rowAt(at.y());
    const QAbstractItemModel* model = grid->model();
    // Ordering the two ends lets a drag run upwards as well as downwards.
    auto rows = [&](int a, int b) {
        return QItemSelection(model->index(std::min(a, b), 1),
                              model->index(std::max(a, b), CobID_Cell_Count));
    };
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
        grid->columnAt(at.x()) == 0 && row >= 0) {
        QItemSelectionModel* selection = grid->selectionModel();
        const QModelIndex current = grid->currentIndex();
        // The current cell stays put and becomes the anchor, so a further Shift press or a drag
        // extends from the same row.
        if ((mouse->modifiers() & Qt::ShiftModifier) && current.isValid()) {
            selection->select(rows(current.row(), row), QItemSelectionModel::ClearAndSelect);
            Row_Anchor = current.row() + 1;
            return true;
        }
        const auto mode = (mouse->modifiers() & Qt::ControlModifier)
                              ? QItemSelectionModel::Select
                              : QItemSelectionModel::ClearAndSelect;
        // NoUpdate moves the current cell without touching the selection; otherwise the rows
        // already chosen would be lost before Ctrl could add to them.
        selection->setCurrentIndex(model->index(row, 1), QItemSelectionModel::NoUpdate);
        selection->select(rows(row, row), mode);
        Row_Anchor = row + 1;
        grid->setFocus(Qt::MouseFocusReason);
        return true;
    }
    // Row_Anchor is 1-based and 0 means no drag is under way. The column is not checked, so the
    // pointer may stray sideways, and rowAt gives -1 below the last row, which is ignored. Each
    // move selects anew from the anchor.
    if (event->type() == QEvent::MouseMove && Row_Anchor > 0 &&
        (mouse->buttons() & Qt::LeftButton) && row >= 0) {
        grid->selectionModel()->select(rows(Row_Anchor - 1, row),
                                       QItemSelectionModel::ClearAndSelect);
        return true;
    }
    // The release is used up only if the press was handled here; others pass on to the grid.
    if (event->type() == QEvent::MouseButtonRelease && Row_Anchor > 0) {
        Row_Anchor = 0;
        return true;
    }
    return false;
}
