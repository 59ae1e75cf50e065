/*
 * Edits the two CobID tables, one per direction, on two tab pages whose grids and models work
 * directly on the tables in Data. A showing starts in FormShow, which reads the files, keeps a
 * copy of the loaded tables and resets the workbench and the warnings panel; hiding the window
 * ends it. The row buttons first commit any open editor, then change the active table through the
 * workbench's Change_Rows. OK checks the tables, asks about files changed meanwhile and writes,
 * while Cancel compares the tables with the loaded copy before it lets edits go.
 */
#include "gui/cobid/UCobIDAccess.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_Check.h"
#include "core/cobid/CobID_Rows.h"
#include "core/lang/ULanguage.h"
#include "core/platform/Prompt.h"
#include "gui/app/Changed_On_Disk.h"
#include "gui/app/Screen_Fit.h"
#include "gui/app/Session.h"
#include "gui/app/UStyle.h"
#include "gui/cobid/CobID_Grid.h"
#include "gui/cobid/CobID_Model.h"
#include "gui/cobid/CobID_Texts.h"
#include "gui/cobid/CobID_Warnings.h"
#include "gui/cobid/CobID_Workbench.h"
#include "gui/cobid/UCobID_Delegate.h"
#include "gui/cobid/URoute_Tester.h"
#include "gui/platform/Services.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

constexpr int Client_Width = 964;
constexpr int Client_Height = 337;

QVBoxLayout* Bare_Layout(QWidget* owner) {
    auto* l = new QVBoxLayout(owner);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

// Collects consecutive texts: first 532 with count 3 gives texts 532, 533 and 534. The language
// table must therefore keep such groups together and in column order.
QStringList Texts(int first, int count) {
    QStringList list;
    for (int n = first; n < first + count; ++n)
        list << To_Q(Txt(n));
    return list;
}

} // namespace

TFCobIDAccess::TFCobIDAccess(QWidget* parent) : QDialog(parent) {
    setObjectName("FCobIDAccess");
    Apply_Window_Style(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    // The designed size is the smallest; on a smaller screen the window scrolls.
    Fit = new Screen_Fit(this, QSize(Client_Width, Client_Height), Screen_Fit::Sizing::Resizable);
    connect(Fit, &Screen_Fit::Client_Resized, this, &TFCobIDAccess::Client_Resized);
    QVBoxLayout* layout = Bare_Layout(Fit->Client());
    P_Title = Make_Title_Panel(this, Client_Width, 69, &L_SW_Code, &L_SW_Desc);
    // The same 32-pixel code label as the communication window's.
    L_SW_Code->setGeometry(16, 8, Client_Width - 32, 34);
    L_SW_Code->setFont(Verdana_Font(32, true));
    P_Title->setFixedHeight(69);
    layout->addWidget(P_Title);
    L_Used_Rows = Plain_Label(P_Title, "L_Used_Rows");
    // The label runs from x = 748 to 948, so its right edge lines up with that of the code label,
    // 16 + 932.
    L_Used_Rows->setGeometry(Client_Width - 216, 44, 200, 18);
    L_Used_Rows->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    TS_Device0 = new QWidget;
    TS_Device0->setObjectName("TS_Device0");
    TS_Device1 = new QWidget;
    TS_Device1->setObjectName("TS_Device1");
    PageControl1->addTab(TS_Device0, QString());
    PageControl1->addTab(TS_Device1, QString());
    layout->addWidget(PageControl1, 1);

    // The models share these tables with the rest of the window, so reading a file into Data
    // changes what they show. The views learn of it only through Refresh_All.
    Model_D0_D1 = new CobID_Model(Data.Device0_to_Device1, this);
    Model_D1_D0 = new CobID_Model(Data.Device1_to_Device0, this);
    sga1 = Make_Grid(TS_Device0, "sga1", Model_D0_D1);
    sga2 = Make_Grid(TS_Device1, "sga2", Model_D1_D0);
    // Connected after both tabs are added: the first addTab already changes the current page, and
    // Show_Used_Rows needs the workbench, which is created further down.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFCobIDAccess::Show_Used_Rows);

    P_Button = new QWidget(this);
    P_Button->setObjectName("P_Button");
    P_Button->setFixedHeight(40);
    layout->addWidget(P_Button);
    // The position in this list sets both the place on the panel and, in Set_Lang, the text
    // numbers.
    const std::array<std::pair<QPushButton**, const char*>, 8> buttons{{
        {&Btn_OK, "Btn_OK"},
        {&Btn_Cancel, "Btn_Cancel"},
        {&Btn_DelRow, "Btn_DelRow"},
        {&Btn_InsRow, "Btn_InsRow"},
        {&Btn_CopyRow, "Btn_CopyRow"},
        {&Btn_PasteRow, "Btn_PasteRow"},
        {&Btn_CompileAllCobID, "Btn_CompileAllCobID"},
        {&Btn_CancelAllCobID, "Btn_CancelAllCobID"},
    }};
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* b = new QPushButton(P_Button);
        b->setObjectName(buttons[i].second);
        // A button every 119 pixels, each 110 wide: the first starts at x = 9, the second at 128,
        // and the eighth at 842, ending at 952 within the 964 of the client width.
        b->setGeometry(9 + static_cast<int>(i) * 119, 6, 110, 28);
        // Enter belongs to the grids, never to a default button.
        b->setAutoDefault(false);
        *buttons[i].first = b;
    }
    connect(Btn_OK, &QPushButton::clicked, this, &TFCobIDAccess::Btn_OKClick);
    // QDialog::reject is virtual, so this reaches the reject() below with its question about
    // unsaved edits.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TFCobIDAccess::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFCobIDAccess::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TFCobIDAccess::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFCobIDAccess::Btn_PasteRowClick);
    connect(Btn_CompileAllCobID, &QPushButton::clicked, this,
            &TFCobIDAccess::Btn_CompileAllCobIDClick);
    connect(Btn_CancelAllCobID, &QPushButton::clicked, this,
            &TFCobIDAccess::Btn_CancelAllCobIDClick);

    // Grids and models are given in direction order, 0 then 1, the same as the tab order;
    // Active_Direction and the page index rely on the two agreeing.
    Workbench =
        new CobID_Workbench(this, PageControl1, {sga1, sga2}, {Model_D0_D1, Model_D1_D0}, Data);
    layout->setMenuBar(Workbench->Menu_Bar());
    connect(Workbench, &CobID_Workbench::Import_Changed, this, &TFCobIDAccess::Show_Used_Rows);
    connect(Workbench, &CobID_Workbench::Route_Requested, this, &TFCobIDAccess::Show_Route_Tester);
    Warnings_Panel = new CobID_Warnings(this, P_Title, Data);
    connect(Workbench, &CobID_Workbench::Warnings_Requested, Warnings_Panel, &CobID_Warnings::Show);
    connect(Warnings_Panel, &CobID_Warnings::Go_To_Row, Workbench,
            [this](int direction, int row) { Workbench->Go_To_Cell(direction, row, 1); });
    // Every change of a table, typed or by the workbench, is counted and linted.
    for (CobID_Model* model : {Model_D0_D1, Model_D1_D0}) {
        connect(model, &QAbstractItemModel::dataChanged, this, &TFCobIDAccess::Show_Used_Rows);
        connect(model, &QAbstractItemModel::dataChanged, Warnings_Panel,
                &CobID_Warnings::Tables_Changed);
    }

    L_SW_Code->setText(To_Q(SW_Code_Text));
    resize(Client_Width, Client_Height);
    PageControl1->setCurrentIndex(0);
    Hint_D0_D1.clear();
    Hint_D1_D0.clear();
    // Must stay last: it passes the language on to the workbench and the warnings panel and ends
    // with Show_Used_Rows, which asks the workbench whether a file is being read.
    Set_Lang();
}

// Left to the base class, the child widgets would be deleted only after this class's own members
// are gone.
TFCobIDAccess::~TFCobIDAccess() {
    // The grids go first: an editor still open hands its text over on the way
    // out, and the tables it writes into must still be there.
    delete PageControl1;
}

// Puts a grid on its page and routes its events here. The cast below holds only as long as
// Make_CobID_Grid installs a CobID_Delegate on the grid.
QTableView* TFCobIDAccess::Make_Grid(QWidget* page, const char* name, CobID_Model* model) {
    QTableView* grid = Make_CobID_Grid(page, name, model);
    Bare_Layout(page)->addWidget(grid);
    // Enter inside an open editor goes to the delegate, not to the grid, so it is passed on as if
    // the grid had received Return.
    connect(static_cast<CobID_Delegate*>(grid->itemDelegate()), &CobID_Delegate::Enter_Pressed,
            this, [this, grid] { sga1KeyPress(grid, Qt::Key_Return); });
    QHeaderView* columns = grid->horizontalHeader();
    // The header has no data row, so 0 is passed; Current_Row likewise numbers rows from 1.
    connect(columns, &QHeaderView::sectionDoubleClicked, this,
            [this, grid](int column) { sga1DblClickCell(grid, 0, column); });
    // Mouse events of a header reach its viewport, so a filter on the header itself would not see
    // them.
    columns->viewport()->installEventFilter(this);
    grid->installEventFilter(this);
    return grid;
}

// The texts are found by number: button i takes caption 504 + i and hint 524 + i. Btn_DelRow, at i
// = 2, gets 506 and 526. A button put in the middle would shift the texts of those after it.
void TFCobIDAccess::Set_Lang() {
    setWindowTitle(To_Q(Txt(500)));
    L_SW_Desc->setText(To_Q(Txt(501)));
    PageControl1->setTabText(0, To_Q(Txt(502)));
    PageControl1->setTabText(1, To_Q(Txt(503)));
    const std::array<QPushButton*, 8> buttons{
        Btn_OK,      Btn_Cancel,   Btn_DelRow,          Btn_InsRow,
        Btn_CopyRow, Btn_PasteRow, Btn_CompileAllCobID, Btn_CancelAllCobID};
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setText(To_Q(Txt(504 + static_cast<int>(i))));
        buttons[i]->setToolTip(Hint_Q(Txt(524 + static_cast<int>(i))));
    }
    Model_D0_D1->Set_Headers(Texts(512, CobID_Model::Column_Count));
    Model_D1_D0->Set_Headers(Texts(518, CobID_Model::Column_Count));
    Hint_D0_D1 = Texts(532, CobID_Cell_Count);
    Hint_D1_D0 = Texts(537, CobID_Cell_Count);
    Workbench->Set_Lang();
    Warnings_Panel->Set_Lang();
    // The tester exists only once it has been asked for.
    if (Route_Tester)
        Route_Tester->Set_Lang();
    Show_Used_Rows();
}

bool TFCobIDAccess::Undo() {
    return Workbench->Undo();
}

bool TFCobIDAccess::Redo() {
    return Workbench->Redo();
}

void TFCobIDAccess::Lint_Now() {
    Warnings_Panel->Lint_Now();
}

const std::vector<Lint_Warning>& TFCobIDAccess::Warnings() const {
    return Warnings_Panel->Warnings();
}

CobID_Table& TFCobIDAccess::Active_Table() {
    return Active_Model()->Table();
}

CobID_Model* TFCobIDAccess::Active_Model() const {
    return PageControl1->currentIndex() == 1 ? Model_D1_D0 : Model_D0_D1;
}

QTableView* TFCobIDAccess::Active_Grid() const {
    return PageControl1->currentIndex() == 1 ? sga2 : sga1;
}

// The current row counted from 1, or 0 when the grid has no current cell. The first grid row gives
// 1, and callers treat 0 as nothing to do.
int TFCobIDAccess::Current_Row() const {
    const QModelIndex current = Active_Grid()->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

// Opens the tester on the tables as they stand in the grids, saved or not. Edits are committed
// first so that text still in an editor is included. A failed check does not stop it; the message
// is handed over with the tables. The tester is created once and loaded again on each request.
void TFCobIDAccess::Show_Route_Tester() {
    Workbench->Commit_Edits();
    if (!Route_Tester)
        Route_Tester = new TFRoute_Tester(this);
    const auto failure = Check_CobID_Tables(Data.Device0_to_Device1, Data.Device1_to_Device0,
                                            Data.Positive_Implementation);
    Route_Tester->Load_Tables(Data.Device0_to_Device1, Data.Device1_to_Device0, ParGen_File,
                              failure ? CobID_Failure_Message(*failure, Lang_Table)
                                      : std::string());
    Route_Tester->show();
    Route_Tester->raise();
    Route_Tester->activateWindow();
}

void TFCobIDAccess::Refresh_All() {
    Model_D0_D1->Rows_Changed(1, CobID_Row_Count);
    Model_D1_D0->Rows_Changed(1, CobID_Row_Count);
}

// Starts a showing: it reads the files over whatever the tables held, so edits not yet written are
// lost. A failed read is reported and kept in Read_Error, which makes OK refuse to write for the
// rest of this showing.
void TFCobIDAccess::FormShow() {
    Read_Error.clear();
    try {
        // Stamps is filled along with the data; OK later hands it to Ask_Before_Writing.
        Read_CobID_File(CobID_File, ParGen_File, Data, &Stamps);
    } catch (const File_Error& e) {
        Read_Error = e.what();
        Prompts().Error(Read_Error);
    }
    Refresh_All();
    PageControl1->setCurrentIndex(0);
    // A row copied in an earlier showing, or before a reload, no longer gives permission to paste.
    Do_Copy_D0_D1 = false;
    Do_Copy_D1_D0 = false;
    // Taken after the read and before any editing, these copies are what Has_Unsaved_Edits
    // compares with.
    Loaded_D0_D1 = Data.Device0_to_Device1;
    Loaded_D1_D0 = Data.Device1_to_Device0;
    Workbench->Showing_Starts();
    Warnings_Panel->Showing_Starts(ParGen_File);
    // Each showing starts at the top: a grid left at row 2040 would look empty.
    for (QTableView* grid : {sga1, sga2}) {
        // Column 1 is the first cell column; the cells of a row start one column in, as the 1 +
        // cell in Controllo_dati shows.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        grid->scrollToTop();
        grid->horizontalScrollBar()->setValue(0);
    }
    Show_Used_Rows();
    if (sga1->isEnabled())
        sga1->setFocus();
    // Comes last, so the grids are already filled when the message appears.
    Warn_Ignored_Rows();
}

// One warning for each direction that has ignored nodes. Text 502 + d is the caption of that
// direction's tab, so the message names the page as the user sees it.
void TFCobIDAccess::Warn_Ignored_Rows() {
    for (int d = 0; d < 2; ++d)
        if (Data.Ignored_Nodes[d] > 0)
            Prompts().Warning(
                Txt(CobID_Txt::Rows_Ignored,
                    {CobID_File, std::to_string(Data.Ignored_Nodes[d]), Txt(502 + d)}));
}

// Ends the showing and starts a new one without hiding the window, in the same order as a hide
// followed by a show.
void TFCobIDAccess::Reload() {
    Workbench->Showing_Ends();
    Warnings_Panel->Showing_Ends();
    FormShow();
}

void TFCobIDAccess::hideEvent(QHideEvent* event) {
    // The workbench's reading and boxes belong to this showing.
    Workbench->Showing_Ends();
    Warnings_Panel->Showing_Ends();
    QDialog::hideEvent(event);
}

// A spontaneous show comes from the window system, for example when a minimized window is
// restored. Reading the files again then would wipe out the edits in progress.
void TFCobIDAccess::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// True when both tables pass the check. Otherwise it shows the first failure, moves to the cell
// concerned and returns false, so the caller must not write.
bool TFCobIDAccess::Controllo_dati() {
    const auto failure = Check_CobID_Tables(Data.Device0_to_Device1, Data.Device1_to_Device0,
                                            Data.Positive_Implementation);
    if (!failure)
        return true;
    Prompts().Error(CobID_Failure_Message(*failure, Lang_Table));
    // Put the cursor on the cell to correct; texts from First_Rule_Text[1] on name the second
    // table, and each table's six texts run kind, 11-bit, 29-bit for the
    // original identifier, then the same for the new one.
    const bool second = failure->Text >= First_Rule_Text[1];
    // The offset within the table's six texts. First_Rule_Text[1] + 4 gives the second table and
    // rule 4: not below 3, so the new identifier, and 4 % 3 = 1, so its value cell. Rule 3 would
    // give the kind cell of the new identifier.
    const int rule = failure->Text - First_Rule_Text[second ? 1 : 0];
    const int kind_cell = rule < 3 ? Type_CobID_Original : Type_CobID_Modify;
    const int value_cell = rule < 3 ? CobID_Original : CobID_Modify;
    const int cell = rule % 3 == 0 ? kind_cell : value_cell;
    // The page has to change first, since Active_Grid goes by the page in front.
    PageControl1->setCurrentIndex(second ? 1 : 0);
    QTableView* grid = Active_Grid();
    // The failure counts rows from 1 and the model from 0; the cells start at column 1.
    const QModelIndex at = grid->model()->index(failure->Row - 1, 1 + cell);
    grid->setCurrentIndex(at);
    grid->scrollTo(at);
    grid->setFocus();
    return false;
}

// Each step can stop the write and leave the window open with its tables: a failed read, a failed
// check, the answer about changed files, the question about ignored nodes, and the write itself.
// Editors are committed first so that the check and the file get the last text typed.
void TFCobIDAccess::Btn_OKClick() {
    Workbench->Commit_Edits();
    // What could not be read must not be replaced by what the grids show.
    if (!Read_Error.empty()) {
        Prompts().Error(Read_Error);
        return;
    }
    if (!Controllo_dati())
        return;
    // The filter mode the checks used comes from ParGen.xml.
    const Write_Choice choice =
        Ask_Before_Writing({{CobID_File, Stamps.CobID}, {ParGen_File, Stamps.ParGen}});
    if (choice == Write_Choice::Reload)
        Reload();
    // After a reload the tables hold what was just read, so nothing is written; the user goes on
    // from the new contents and presses OK again.
    if (choice != Write_Choice::Write)
        return;
    // The ignored nodes are not in the tables, and the file is written from the tables alone, so
    // writing drops them. With 3 in one direction and 2 in the other, the question names 5.
    const int ignored = Data.Ignored_Nodes[0] + Data.Ignored_Nodes[1];
    if (ignored > 0 && !Prompts().Question(Txt(CobID_Txt::Drop_Ignored, {std::to_string(ignored)})))
        return;
    // A failed write leaves the window open with the edits still in the tables, so OK can be tried
    // again.
    try {
        Write_CobID_File(CobID_File, Data.Device0_to_Device1, Data.Device1_to_Device0);
    } catch (const File_Error& e) {
        Prompts().Error(e.what());
        return;
    }
    accept();
}

// Compares contents rather than tracking changes: a value changed and then put back does not count
// as an edit.
bool TFCobIDAccess::Has_Unsaved_Edits() const {
    return Data.Device0_to_Device1.Rows != Loaded_D0_D1.Rows ||
           Data.Device1_to_Device0.Rows != Loaded_D1_D0.Rows;
}

// Cancel, Escape and the title bar's close button all come through here. The commit comes before
// the comparison so that text still in an open editor counts as an edit.
void TFCobIDAccess::reject() {
    Workbench->Commit_Edits();
    if (Has_Unsaved_Edits() && !Prompts().Question(Txt(466)))
        return;
    QDialog::reject();
}

// Serves the page in front, so it also runs on a change of tab. It counts afresh on every call and
// keeps no running total that could drift from the table.
void TFCobIDAccess::Show_Used_Rows() {
    // While a file is read the count gives way to what is being read, elided to fit.
    if (!Workbench->Importing().empty()) {
        L_Used_Rows->setText(L_Used_Rows->fontMetrics().elidedText(
            Txt_Q(CobID_Txt::Importing, To_Q(Workbench->Importing())), Qt::ElideMiddle,
            L_Used_Rows->width()));
        return;
    }
    const CobID_Table& table = Active_Table();
    const auto used = std::count_if(table.Rows.begin(), table.Rows.end(), Is_Used_Row);
    L_Used_Rows->setText(
        Txt_Q(CobID_Txt::Rows_Used, QString::number(used), QString::number(CobID_Row_Count)));
}

// Both grids are adjusted, including the one on the hidden page, so that they keep in step. Going
// from 964 to 1064 pixels widens the column by 100; going back takes 100 away, but never below the
// header's minimum section size.
void TFCobIDAccess::Client_Resized(QSize old_size, QSize size) {
    // The width the window gains or gives back is the Mnemonic column's.
    if (!old_size.isValid())
        return;
    const int grown = size.width() - old_size.width();
    for (QTableView* grid : {sga1, sga2}) {
        QHeaderView* header = grid->horizontalHeader();
        const int column = 1 + Mnemonic;
        header->resizeSection(
            column, std::max(header->minimumSectionSize(), header->sectionSize(column) + grown));
    }
}

void TFCobIDAccess::Btn_DelRowClick() {
    Workbench->Commit_Edits();
    const int row = Current_Row();
    // Row 0 returns before the question is asked.
    if (row == 0 || !Prompts().Question(Txt(557) + std::to_string(row)))
        return;
    CobID_Table& table = Active_Table();
    // The range given runs to the last row, not just the current one, because a deletion moves the
    // rows below it. The change is passed as a function, so the workbench, which also serves Undo
    // and Redo, decides when it runs.
    Workbench->Change_Rows(Workbench->Active_Direction(), row, CobID_Row_Count,
                           [&] { Delete_Table_Row(table, row); });
}

// Asks nothing first, unlike deleting. The rows from here to the end are reported as changed,
// since they move down.
void TFCobIDAccess::Btn_InsRowClick() {
    Workbench->Commit_Edits();
    const int row = Current_Row();
    if (row == 0)
        return;
    CobID_Table& table = Active_Table();
    Workbench->Change_Rows(Workbench->Active_Direction(), row, CobID_Row_Count,
                           [&] { Insert_Table_Row(table, row); });
}

// There is one copied row for both pages but a permission for each. Copying on the first page
// allows pasting there and withdraws it on the second, and the other way round.
void TFCobIDAccess::Btn_CopyRowClick() {
    Workbench->Commit_Edits();
    const int row = Current_Row();
    if (row == 0)
        return;
    Copy_Table_Row(Active_Table(), row, Copied_Row);
    const bool first_page = PageControl1->currentIndex() == 0;
    Do_Copy_D0_D1 = first_page;
    Do_Copy_D1_D0 = !first_page;
}

void TFCobIDAccess::Btn_PasteRowClick() {
    Workbench->Commit_Edits();
    const bool permission = PageControl1->currentIndex() == 0 ? Do_Copy_D0_D1 : Do_Copy_D1_D0;
    // Paste_Refusal gives the number of the text that explains the refusal, or 0 when pasting may
    // go on.
    if (const int refusal = Paste_Refusal(permission, Copied_Row)) {
        Prompts().Error(Txt(refusal));
        return;
    }
    const int row = Current_Row();
    if (row == 0)
        return;
    // Asked before Change_Rows is entered, so a refusal leaves the table untouched.
    if (Paste_Needs_Overwrite(Active_Table(), row) &&
        !Prompts().Question(Txt(Txt_Overwrite_Question)))
        return;
    CobID_Table& table = Active_Table();
    // Pasting touches this one row, so the range begins and ends with it.
    Workbench->Change_Rows(Workbench->Active_Direction(), row, row,
                           [&] { Paste_Table_Row(table, row, Copied_Row); });
}

// Works on the table of the page in front only; the other direction keeps its rows. The range
// covers the whole table, 1 to CobID_Row_Count, both ends included.
void TFCobIDAccess::Btn_CompileAllCobIDClick() {
    Workbench->Commit_Edits();
    if (!Prompts().Question(Txt(556)))
        return;
    CobID_Table& table = Active_Table();
    Workbench->Change_Rows(Workbench->Active_Direction(), 1, CobID_Row_Count,
                           [&] { Compile_All_CobID(table); });
}

// Follows the same path as compiling all: commit, ask, then one change over the whole active
// table.
void TFCobIDAccess::Btn_CancelAllCobIDClick() {
    Workbench->Commit_Edits();
    if (!Prompts().Question(Txt(555)))
        return;
    CobID_Table& table = Active_Table();
    Workbench->Change_Rows(Workbench->Active_Direction(), 1, CobID_Row_Count,
                           [&] { Cancel_All_CobID(table); });
}
