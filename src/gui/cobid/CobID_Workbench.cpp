/*
 * Turns menu actions and dialog requests into changes of the two CobID tables. An action usually
 * commits an open cell editor, lets a core function plan the change from the active page's table
 * and selection, and passes the plan to Apply. Apply and Append_Imported both go through
 * Change_Rows, which records one undo step and repaints. Imports take a longer way: a background
 * thread reads the file, and its result comes back to the window's thread, where it may lead to a
 * question, a message or appended rows. Rows count from 1 here but from 0 in the grid models,
 * where column 0 is not a table cell.
 */
#include "gui/cobid/CobID_Workbench.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_Check.h"
#include "core/cobid/CobID_Rows.h"
#include "core/platform/Prompt.h"
#include "core/table/Dbc_J1939.h"
#include "core/table/Eds_Reader.h"
#include "core/table/Tab_Text.h"
#include "core/table/Table_Edit.h"
#include "core/table/Table_Find.h"
#include "core/table/Table_Import.h"
#include "core/table/Table_Range.h"
#include "gui/cobid/CobID_Model.h"
#include "gui/cobid/CobID_Rules.h"
#include "gui/cobid/CobID_Selection.h"
#include "gui/cobid/CobID_Texts.h"
#include "gui/cobid/UAdd_Range.h"
#include "gui/cobid/UEds_Node.h"
#include "gui/cobid/UFind_CobID.h"
#include "gui/platform/Qt_Background.h"
#include "gui/platform/Services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <set>

namespace {

void Show_Error(const QString& text) {
    Prompts().Error(From_Q(text));
}

QString Number(long long n) {
    return QString::number(n);
}

// What the reading thread hands back: the rows, or the message saying why not.
// The words are put together on the window's thread, from the texts loaded then.
struct Import_Result {
    // Filled in only when Read is set. If Error is empty and both Read and Needs_Node are false,
    // the reading was stopped or threw something that is not a std::exception.
    Imported_Rows Rows;
    std::string Error;        // the reader's own words
    bool Bad_Content = false; // the file read, but a line of it did not
    bool Read = false;
    bool Needs_Node = false; // a device description to read again with a node asked for
};

} // namespace

CobID_Workbench::CobID_Workbench(QDialog* window, QTabWidget* pages,
                                 std::array<QTableView*, 2> grids,
                                 std::array<CobID_Model*, 2> models, CobID_Data& data)
    : QObject(window), Window(window), Pages(pages), Grids(grids), Models(models), Data(data),
      History(data.Device0_to_Device1, data.Device1_to_Device0),
      Imports(std::make_unique<Background_Call>(this)) {
    for (int d = 0; d < 2; ++d)
        Models[static_cast<size_t>(d)]->Set_History(&History, d);
    // The actions must exist before History_Changed below enables or disables them.
    Build_Menus();
    // Undo and redo follow the history: every step repaints its rows.
    for (CobID_Model* model : Models)
        connect(model, &QAbstractItemModel::dataChanged, this, &CobID_Workbench::History_Changed);
    History_Changed();
    new CobID_Selection(this, Grids);
    Rules = new CobID_Rules(this, window);
}

// Defined here because the header only declares Background_Call, and the unique_ptr needs the
// complete type to delete it.
CobID_Workbench::~CobID_Workbench() = default;

// The forms are made on first use, so those not opened yet are still null and are skipped.
void CobID_Workbench::Set_Lang() {
    Set_Menu_Texts();
    if (Add_Range_Form)
        Add_Range_Form->Set_Lang();
    if (Find_Form)
        Find_Form->Set_Lang();
    if (Node_Form)
        Node_Form->Set_Lang();
    Rules->Set_Lang();
}

void CobID_Workbench::Showing_Starts() {
    // The history is this showing's: what was undone before is gone with Cancel or OK.
    History.Clear();
    // Clearing repaints no rows here, so no dataChanged would refresh the undo and redo actions.
    History_Changed();
}

void CobID_Workbench::Showing_Ends() {
    // An import still being read belongs to this showing: its rows are dropped.
    if (Imports->Busy()) {
        Imports->Forget();
        // The callback that would clear the name and enable the import action does not run for a
        // forgotten import, so it is done here.
        Import_Running("");
    }
    for (QDialog* box : {static_cast<QDialog*>(Add_Range_Form), static_cast<QDialog*>(Find_Form)})
        if (box && box->isVisible())
            box->hide();
    Rules->Showing_Ends();
}

int CobID_Workbench::Active_Direction() const {
    // Any index but 1 counts as direction 0, also the -1 of a tab widget without a current page.
    return Pages->currentIndex() == 1 ? 1 : 0;
}

CobID_Table& CobID_Workbench::Table(int direction) {
    return Models[direction == 1 ? 1 : 0]->Table();
}

QTableView* CobID_Workbench::Grid() const {
    return Grids[static_cast<size_t>(Active_Direction())];
}

// Goes through the delegate's own signals, to which the view listens: commitData writes the
// editor's text to the model, then closeEditor removes the editor. The other order would close the
// editor before its text was stored. NoHint keeps the view from opening an editor in a
// neighbouring cell.
void CobID_Workbench::Commit_Edits() {
    for (QTableView* grid : Grids) {
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        if (!editor)
            continue;
        QAbstractItemDelegate* delegate = grid->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Clamps the span to 1..CobID_Row_Count, so callers may pass one that reaches beyond the table.
void CobID_Workbench::Repaint(int direction, int first, int last) {
    Models[direction == 1 ? 1 : 0]->Rows_Changed(std::max(first, 1),
                                                 std::min(last, CobID_Row_Count));
}

// The order matters: Begin has to see the rows before the change and End after it. The repaint
// comes last because the models' dataChanged refreshes the undo and redo actions, which must find
// the step finished. The change must stay within first..last, since only those rows are recorded
// and repainted.
void CobID_Workbench::Change_Rows(int direction, int first, int last,
                                  const std::function<void()>& change) {
    History.Begin(direction, first, last);
    change();
    History.End();
    Repaint(direction, first, last);
}

// An empty edit returns early and so leaves no undo step. The edit is moved from only inside the
// lambda, which runs after First and Last() have been read as arguments.
void CobID_Workbench::Apply(int direction, Rows_Edit&& edit) {
    if (edit.Rows.empty())
        return;
    CobID_Table& table = Table(direction);
    Change_Rows(direction, edit.First, edit.Last(),
                [&] { Apply_Rows_Edit(table, std::move(edit)); });
}

// Takes a row from 1 and a grid column; columns outside 1..CobID_Cell_Count are clamped, so row 5,
// column 0 becomes model index (4, 1). The page is switched first, because Grid() returns the grid
// of the active page.
void CobID_Workbench::Go_To_Cell(int direction, int row, int column) {
    Pages->setCurrentIndex(direction);
    QTableView* grid = Grid();
    const QModelIndex at = grid->model()->index(row - 1, std::clamp(column, 1, CobID_Cell_Count));
    grid->setCurrentIndex(at);
    grid->scrollTo(at);
    grid->setFocus();
}

bool CobID_Workbench::Show_History_Step(const std::optional<CobID_History::Span>& span) {
    if (!span)
        return false;
    Repaint(span->Direction, span->First, span->Last);
    // Read before the jump, which may switch pages: the cursor keeps the column it had on the page
    // shown until now.
    const QModelIndex current = Grid()->currentIndex();
    Go_To_Cell(span->Direction, span->First, current.isValid() ? current.column() : 1);
    return true;
}

bool CobID_Workbench::Undo() {
    // Text still in an editor has to reach the table before the history moves, or it would be
    // written over the restored rows later.
    Commit_Edits();
    return Show_History_Step(History.Undo());
}

bool CobID_Workbench::Redo() {
    Commit_Edits();
    return Show_History_Step(History.Redo());
}

std::vector<Table_Cell> CobID_Workbench::Selected_Cells() const {
    return Grid_Selection(Grid());
}

// The set drops repeats and sorts: cells in rows 7, 3 and 3 give 3, 7. Without any selected cell
// the current row stands in, its model row 6 counting as row 7. The result is empty only if there
// is no current cell either.
std::vector<int> CobID_Workbench::Selected_Rows() const {
    std::set<int> rows;
    for (const Table_Cell& c : Selected_Cells())
        rows.insert(c.Row);
    const QModelIndex current = Grid()->currentIndex();
    if (rows.empty() && current.isValid())
        rows.insert(current.row() + 1);
    return {rows.begin(), rows.end()};
}

void CobID_Workbench::Copy_Cells() {
    Commit_Edits();
    const std::vector<Table_Cell> cells = Selected_Cells();
    // With nothing selected the clipboard keeps what it held.
    if (cells.empty())
        return;
    QApplication::clipboard()->setText(
        QString::fromStdString(Copied_Cells_Text(Table(Active_Direction()), cells)));
}

// Copying has to come first, since clearing empties the same cells. Only the clearing changes the
// table, so a cut is a single undo step.
void CobID_Workbench::Cut_Cells() {
    Copy_Cells();
    Clear_Cells();
}

void CobID_Workbench::Clear_Cells() {
    Commit_Edits();
    const int direction = Active_Direction();
    Apply(direction, Cleared_Cells(Table(direction), Selected_Cells()));
}

void CobID_Workbench::Paste_Cells() {
    Commit_Edits();
    QTableView* grid = Grid();
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid() || current.column() < 1)
        return;
    const int direction = Active_Direction();
    // Table_Cell counts rows from 1 and cells from 0, so model index (4, 3) becomes row 5, cell 2.
    // The check above keeps column 0 from turning into cell -1.
    const Table_Cell at{current.row() + 1, current.column() - 1};
    Paste_Plan plan = Plan_Paste(Table(direction), QApplication::clipboard()->text().toStdString(),
                                 at, Selected_Cells());
    using S = Paste_Plan::Status;
    switch (plan.Result) {
    case S::Nothing:
        return;
    case S::Too_Large:
        // The shift by 10 turns bytes into units of 1024: 2048 bytes are shown as 2.
        return Show_Error(Txt_Q(CobID_Txt::Paste_Too_Large, Number(plan.Bytes >> 10),
                                Number(Max_Tab_Text_Bytes >> 10)));
    case S::Too_Wide:
        return Show_Error(Txt_Q(CobID_Txt::Paste_Too_Wide, Number(plan.Size), Number(plan.Fit)));
    case S::Too_Long:
        return Show_Error(
            Txt_Q(CobID_Txt::Paste_Too_Long, Number(plan.Size), Number(at.Row), Number(plan.Fit)));
    case S::Ready:
        break;
    }
    // The plan has not touched the table yet, so a refusal here needs nothing put back.
    if (plan.Overwrites && !Prompts().Question(Txt(Txt_Overwrite_Question)))
        return;
    Apply(direction, std::move(plan.Edit));
    // The pasted block stays selected.
    if (plan.Block_Last.Row > 0)
        grid->selectionModel()->select(
            QItemSelection(
                grid->model()->index(plan.Block_First.Row - 1, plan.Block_First.Cell + 1),
                grid->model()->index(plan.Block_Last.Row - 1, plan.Block_Last.Cell + 1)),
            QItemSelectionModel::ClearAndSelect);
}

void CobID_Workbench::Insert_Rows() {
    Commit_Edits();
    const int direction = Active_Direction();
    Apply(direction, Inserted_Rows(Table(direction), Selected_Rows()));
}

void CobID_Workbench::Delete_Rows() {
    Commit_Edits();
    // Collected once, so the rows named in the question are the rows deleted.
    const std::vector<int> rows = Selected_Rows();
    if (rows.empty() || !Prompts().Question(Txt(557) + Row_Ranges(rows)))
        return;
    const int direction = Active_Direction();
    Apply(direction, Deleted_Rows(Table(direction), rows));
    // A selection marks positions, not rows: left alone, it would cover whatever stands there
    // after the deletion.
    Grid()->selectionModel()->clearSelection();
}

void CobID_Workbench::Import_Table() {
    Commit_Edits();
    if (Imports->Busy())
        return; // one import at a time: its action is disabled meanwhile
    // Fixed now and carried through the whole import, so the rows reach this table even if another
    // page is shown when they arrive.
    const int direction = Active_Direction();
    const QString page = Pages->tabText(direction);
    const std::string path = File_Choosers().Open_Path(From_Q(Txt_Q(CobID_Txt::Import_Into, page)),
                                                       Project_Dir, Txt(CobID_Txt::Import_Filter));
    if (path.empty())
        return;
    const std::string format = Import_Format_Of(path);
    // A format that is not recognised is refused here, before any thread is started.
    if (format.empty())
        return Show_Error(Txt_Q(CobID_Txt::Import_Format, To_Q(path)));
    Start_Import(direction, path, format, 0);
}

void CobID_Workbench::Start_Import(int direction, const std::string& path,
                                   const std::string& format, int node_id) {
    // A recording may be long: it is read on a thread of its own, the window
    // answering meanwhile, and the rows are appended when they arrive.
    Import_Running(path.substr(path.find_last_of('/') + 1));
    // A CSV may be headed with the grid's captions, English or of the language shown.
    std::vector<Cell_Captions> captions = Grid_Captions(Default_Texts());
    for (Cell_Captions& shown : Grid_Captions(Lang_Table))
        captions.push_back(std::move(shown));
    // The first function runs on the reading thread, so it captures copies and touches no member
    // of the workbench. The second gets its result on the window's thread, where members, texts
    // and message boxes may be used.
    Imports->Start<Import_Result>(
        [path, format, node_id, captions = std::move(captions)](std::stop_token stop) {
            Import_Result result;
            // Failures travel back as fields of the result, not as exceptions. Handlers are tried
            // in order, so the general std::exception stands last and leaves the cases before it
            // their own treatment.
            try {
                result.Rows = Read_Import_File(path, format, "", stop, captions, node_id);
                result.Read = true;
            } catch (const Eds_Node_Missing&) {
                result.Needs_Node = true;
            } catch (const Table_Read_Error& e) {
                result.Error = e.what();
                result.Bad_Content = true;
            } catch (const Read_Stopped&) {
                // Nobody waits for it any more.
            } catch (const std::exception& e) {
                result.Error = e.what();
            }
            return result;
        },
        [this, direction, path, format](Import_Result result) {
            // Done before the result is looked at, so the import action is enabled again whether a
            // question, an error or rows follow.
            Import_Running("");
            if (result.Needs_Node)
                return Ask_Node(direction, path, format);
            std::string error;
            // At most one message results. An empty one tells Import_Arrived that the rows can be
            // used.
            if (result.Bad_Content)
                error =
                    From_Q(Txt_Q(CobID_Txt::Import_File_Failed, To_Q(path), To_Q(result.Error)));
            else if (!result.Error.empty())
                error = From_Q(Txt_Q(CobID_Txt::Import_Failed, To_Q(result.Error)));
            else if (!result.Read)
                // Not even a message: the reading failed in a way of its own (memory).
                error = From_Q(Txt_Q(CobID_Txt::Import_Unread, To_Q(path)));
            Import_Arrived(direction, path, result.Rows, error);
        });
}

// The form is made and connected once. Its slot reads Node_Direction, Node_Path and Node_Format
// when the form is accepted, so one connection serves every later file, and the three must be set
// before the form opens. Accepting starts the whole import again with the node given; cancelling
// leaves nothing to undo, as no row has been added yet.
void CobID_Workbench::Ask_Node(int direction, const std::string& path, const std::string& format) {
    if (!Node_Form) {
        Node_Form = new TFEds_Node(Window);
        connect(Node_Form, &QDialog::accepted, this, [this] {
            Start_Import(Node_Direction, Node_Path, Node_Format, Node_Form->Node());
        });
    }
    Node_Direction = direction;
    Node_Path = path;
    Node_Format = format;
    // Only the file name is shown: "a/b.eds" gives "b.eds". Without a slash, npos + 1 wraps to 0
    // and the whole path is used.
    Node_Form->Ask(To_Q(path.substr(path.find_last_of('/') + 1)));
    Node_Form->open();
}

// A name means an import is running, "" that none is. Name, action and signal change together
// here, so that Importing() is already right when Import_Changed arrives.
void CobID_Workbench::Import_Running(const std::string& name) {
    Import_Name = name;
    A_Import->setEnabled(name.empty());
    emit Import_Changed();
}

void CobID_Workbench::Import_Arrived(int direction, const std::string& path, Imported_Rows& rows,
                                     const std::string& error) {
    if (!error.empty()) {
        Prompts().Error(error);
        return;
    }
    // A database's J1939 messages: from which source addresses is asked first.
    if (!rows.J1939.empty())
        return Rules->Ask_J1939_Sources(direction, path, std::move(rows));
    // There are no J1939 messages at this point, so the list of source addresses stays empty.
    Append_Imported(direction, path, std::move(rows), {});
}

bool CobID_Workbench::Append_Imported(int direction, const std::string& path, Imported_Rows&& rows,
                                      const std::vector<uint32_t>& sa) {
    // The user may have started editing a cell while the file was read. That text must be in the
    // table before the free rows are counted below.
    Commit_Edits();
    const std::string page = From_Q(Page_Name(direction));
    CobID_Table& table = Table(direction);
    Table_Change change;
    // Only the rows after the last used one can change.
    const int first = CobID_Row_Count - Free_Rows(table) + 1;
    // In a table of 100 rows with 30 free, first is 100 - 30 + 1 = 71 and rows 71 to 100 are
    // recorded. The lambda runs inside this call, so change holds the outcome when it returns.
    Change_Rows(direction, first, CobID_Row_Count, [&] {
        change =
            Append_J1939_Rows(table, std::move(rows), sa, direction, Data.Positive_Implementation);
    });
    const QString failure = To_Q(CobID_Failure_Message(change.Failure, Lang_Table));
    switch (change.Result) {
    case Table_Change::Status::No_Room:
        Show_Error(Txt_Q(CobID_Txt::Import_Failed, Rules->No_Room_Hint(direction, change)));
        return false;
    case Table_Change::Status::Refused:
        // A source line above 0 points to the line of the file to blame; otherwise the message
        // speaks of the table as a whole.
        if (change.Source_Line > 0)
            Show_Error(
                Txt_Q(CobID_Txt::Import_Line, To_Q(path), Number(change.Source_Line), failure));
        else
            Show_Error(Txt_Q(CobID_Txt::Import_Table_Fails, failure));
        return false;
    case Table_Change::Status::Done:
        break;
    }
    Prompts().Information(Added_Text(change, page));
    // An import can succeed without adding a row; the cursor then stays where it is.
    if (change.Added > 0)
        Go_To_Cell(direction, first, 1);
    return true;
}

void CobID_Workbench::Export_Table() {
    Commit_Edits();
    const int direction = Active_Direction();
    // The suggested name comes from the direction's fixed name, while the dialog's title shows the
    // tab's caption, which depends on the language.
    const std::string suggested = Path_Join(
        Project_Dir, std::string(CobID_Direction_Names[static_cast<size_t>(direction)]) + ".csv");
    const std::string path =
        File_Choosers().Save_Path(From_Q(Txt_Q(CobID_Txt::Export_Title, Pages->tabText(direction))),
                                  suggested, "CSV (*.csv)", "csv");
    if (path.empty())
        return;
    try {
        Write_File_Atomic(path, Export_Csv(Table(direction)));
    } catch (const File_Error& e) {
        Prompts().Error(e.what());
    }
}

void CobID_Workbench::Add_Range_Dialog() {
    Commit_Edits();
    if (!Add_Range_Form) {
        Add_Range_Form = new TFAdd_Range(Window);
        connect(Add_Range_Form, &TFAdd_Range::Add_Requested, this,
                &CobID_Workbench::Add_Range_Requested);
    }
    Add_Range_Form->setWindowTitle(
        Txt_Q(CobID_Txt::Add_Range_To, Pages->tabText(Active_Direction())));
    // open() returns at once but makes the form modal to its window, so the page named in the
    // title is still the active one when the range is requested.
    Add_Range_Form->open();
}

// Each refusal returns with the form still open, so the entries can be corrected. The fields are
// checked first, then the planned rows, and the form closes only if Apply_Plan returns true.
void CobID_Workbench::Add_Range_Requested() {
    const Range_Fields fields = Add_Range_Form->Fields();
    if (fields.Fault != Range_Fields::Error::None)
        return Show_Error(Txt_Q(fields.Fault == Range_Fields::Error::Ends
                                    ? CobID_Txt::Range_Bad_Ends
                                    : CobID_Txt::Range_Bad_Offset));
    const int direction = Active_Direction();
    Range_Plan plan =
        Plan_Add_Range(Table(direction), fields, direction, Data.Positive_Implementation);
    if (!plan.Invalid.empty())
        return Show_Error(Txt_Q(CobID_Txt::Range_Invalid, To_Q(plan.Invalid)));
    if (Rules->Apply_Plan(direction, std::move(plan)))
        Add_Range_Form->accept();
}

QString CobID_Workbench::Page_Name(int direction) const {
    return Pages->tabText(direction);
}

void CobID_Workbench::Add_Rule_Dialog() {
    Rules->Add_Rule_Dialog();
}

void CobID_Workbench::Find_Dialog() {
    if (!Find_Form) {
        Find_Form = new TFFind_CobID(Window);
        connect(Find_Form, &TFFind_CobID::Find_Requested, this, &CobID_Workbench::Find_Requested);
    }
    // Clears the message left by an earlier search.
    Find_Form->Set_Result({});
    Find_Form->Open();
}

void CobID_Workbench::Find_Requested() {
    Find_Form->Set_Result(Find_Next() ? QString() : Txt_Q(CobID_Txt::Not_Found));
}

bool CobID_Workbench::Find_Next() {
    const std::string query = Find_Form ? From_Q(Find_Form->Query()) : std::string();
    // A blank query, or no form yet, opens the find box instead of searching, so F3 also works
    // before the first search.
    if (Trim(query).empty()) {
        Find_Dialog();
        return false;
    }
    Commit_Edits();
    const int direction = Active_Direction();
    const QModelIndex current = Grid()->currentIndex();
    // The leading :: picks the core's free function; the plain name would find this member. It
    // takes the current row counted from 1, so model row 4 is passed as 5, and 0 stands for no
    // current row.
    const auto found =
        ::Find_Next(Table(direction), query, current.isValid() ? current.row() + 1 : 0);
    if (!found)
        return false;
    // Found cells count from 0 and grid columns from 1, hence the + 1.
    Go_To_Cell(direction, found->Row, found->Cell + 1);
    if (Find_Form && Find_Form->isVisible()) {
        // The whole row found stays in sight, not only its cell.
        const QRect cell = Grid()->visualRect(Grid()->currentIndex());
        Find_Form->Keep_Clear_Of(Grid()->viewport(),
                                 QRect(0, cell.top(), Grid()->viewport()->width(), cell.height()));
    }
    return true;
}
