#include "gui/cobid/UCobIDAccess.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_Check.h"
#include "core/cobid/CobID_Rows.h"
#include "core/lang/ULanguage.h"
#include "core/platform/Prompt.h"
#include "gui/app/UStyle.h"
#include "gui/cobid/CobID_Model.h"
#include "gui/cobid/UCobID_Delegate.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int Client_Width = 964;
constexpr int Client_Height = 337;
constexpr int Row_Height = 21;
constexpr int Column_Widths[CobID_Model::Column_Count] = {40, 120, 120, 120, 120, 410};

QVBoxLayout* Bare_Layout(QWidget* owner) {
    auto* l = new QVBoxLayout(owner);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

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

    QVBoxLayout* layout = Bare_Layout(this);
    P_Title = Make_Title_Panel(this, Client_Width, 69, &L_SW_Code, &L_SW_Desc);
    // The same 32-pixel code label as the communication window's.
    L_SW_Code->setGeometry(16, 8, Client_Width - 32, 34);
    L_SW_Code->setFont(Verdana_Font(32, true));
    P_Title->setFixedHeight(69);
    layout->addWidget(P_Title);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    TS_Device0 = new QWidget;
    TS_Device0->setObjectName("TS_Device0");
    TS_Device1 = new QWidget;
    TS_Device1->setObjectName("TS_Device1");
    PageControl1->addTab(TS_Device0, QString());
    PageControl1->addTab(TS_Device1, QString());
    layout->addWidget(PageControl1, 1);

    Model_D0_D1 = new CobID_Model(Data.Device0_to_Device1, this);
    Model_D1_D0 = new CobID_Model(Data.Device1_to_Device0, this);
    sga1 = Make_Grid(TS_Device0, "sga1", Model_D0_D1);
    sga2 = Make_Grid(TS_Device1, "sga2", Model_D1_D0);

    P_Button = new QWidget(this);
    P_Button->setObjectName("P_Button");
    P_Button->setFixedHeight(40);
    layout->addWidget(P_Button);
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
        b->setGeometry(9 + static_cast<int>(i) * 119, 6, 110, 28);
        // Enter belongs to the grids, never to a default button.
        b->setAutoDefault(false);
        *buttons[i].first = b;
    }
    connect(Btn_OK, &QPushButton::clicked, this, &TFCobIDAccess::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TFCobIDAccess::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFCobIDAccess::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TFCobIDAccess::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFCobIDAccess::Btn_PasteRowClick);
    connect(Btn_CompileAllCobID, &QPushButton::clicked, this,
            &TFCobIDAccess::Btn_CompileAllCobIDClick);
    connect(Btn_CancelAllCobID, &QPushButton::clicked, this,
            &TFCobIDAccess::Btn_CancelAllCobIDClick);

    L_SW_Code->setText(To_Q(SW_Code_Text));
    setMinimumSize(Client_Width, Client_Height);
    resize(Client_Width, Client_Height);
    PageControl1->setCurrentIndex(0);
    Hint_D0_D1.clear();
    Hint_D1_D0.clear();
    Set_Lang();
}

TFCobIDAccess::~TFCobIDAccess() {
    // The grids go first: an editor still open hands its text over on the way
    // out, and the tables it writes into must still be there.
    delete PageControl1;
}

QTableView* TFCobIDAccess::Make_Grid(QWidget* page, const char* name, CobID_Model* model) {
    auto* grid = new QTableView(page);
    grid->setObjectName(name);
    Bare_Layout(page)->addWidget(grid);
    grid->setFont(Tahoma_Font(8));
    grid->setModel(model);
    auto* delegate = new CobID_Delegate(grid);
    grid->setItemDelegate(delegate);
    connect(delegate, &CobID_Delegate::Enter_Pressed, this,
            [this, grid] { sga1KeyPress(grid, Qt::Key_Return); });
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->setWordWrap(false);
    grid->setCornerButtonEnabled(false);

    // Row numbers are the grid's own "N" column; the side header would repeat them.
    QHeaderView* rows = grid->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(Row_Height);

    QHeaderView* columns = grid->horizontalHeader();
    columns->setHighlightSections(false);
    columns->setMinimumSectionSize(10);
    columns->setStretchLastSection(false);
    for (int c = 0; c < CobID_Model::Column_Count; ++c) {
        columns->resizeSection(c, Column_Widths[c]);
        columns->setSectionResizeMode(c, c == 0 ? QHeaderView::Fixed : QHeaderView::Interactive);
    }
    connect(columns, &QHeaderView::sectionDoubleClicked, this,
            [this, grid](int column) { sga1DblClickCell(grid, 0, column); });
    columns->viewport()->installEventFilter(this);
    grid->installEventFilter(this);
    return grid;
}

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

int TFCobIDAccess::Current_Row() const {
    const QModelIndex current = Active_Grid()->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void TFCobIDAccess::Refresh_All() {
    Model_D0_D1->Rows_Changed(1, CobID_Row_Count);
    Model_D1_D0->Rows_Changed(1, CobID_Row_Count);
}

void TFCobIDAccess::Commit_Edits() {
    for (QTableView* grid : {sga1, sga2}) {
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        if (!editor)
            continue;
        QAbstractItemDelegate* delegate = grid->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TFCobIDAccess::FormShow() {
    Read_Error.clear();
    try {
        Read_CobID_File(CobID_File, ParGen_File, Data);
    } catch (const File_Error& e) {
        Read_Error = e.what();
        Prompts().Error(Read_Error);
    }
    Refresh_All();
    PageControl1->setCurrentIndex(0);
    Do_Copy_D0_D1 = false;
    Do_Copy_D1_D0 = false;
    for (QTableView* grid : {sga1, sga2})
        if (!grid->currentIndex().isValid())
            grid->setCurrentIndex(grid->model()->index(0, 1));
    if (sga1->isEnabled())
        sga1->setFocus();
}

void TFCobIDAccess::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

bool TFCobIDAccess::Controllo_dati() {
    const auto failure = Check_CobID_Tables(Data.Device0_to_Device1, Data.Device1_to_Device0,
                                            Data.Positive_Implementation);
    if (!failure)
        return true;
    Prompts().Error(CobID_Failure_Message(*failure));
    // Put the cursor on the row to correct; the second table's texts come after the first's.
    PageControl1->setCurrentIndex(failure->Text >= First_Rule_Text[1] ? 1 : 0);
    QTableView* grid = Active_Grid();
    const QModelIndex at = grid->model()->index(failure->Row - 1, 1);
    grid->setCurrentIndex(at);
    grid->scrollTo(at);
    return false;
}

void TFCobIDAccess::Btn_OKClick() {
    Commit_Edits();
    // What could not be read must not be replaced by what the grids show.
    if (!Read_Error.empty()) {
        Prompts().Error(Read_Error);
        return;
    }
    if (!Controllo_dati())
        return;
    try {
        Write_CobID_File(CobID_File, Data.Device0_to_Device1, Data.Device1_to_Device0);
    } catch (const File_Error& e) {
        Prompts().Error(e.what());
        return;
    }
    accept();
}

void TFCobIDAccess::Btn_DelRowClick() {
    Commit_Edits();
    const int row = Current_Row();
    if (row == 0 || !Prompts().Question(Txt(557) + std::to_string(row)))
        return;
    Delete_Table_Row(Active_Table(), row);
    Active_Model()->Rows_Changed(row, CobID_Row_Count);
}

void TFCobIDAccess::Btn_InsRowClick() {
    Commit_Edits();
    const int row = Current_Row();
    if (row == 0)
        return;
    Insert_Table_Row(Active_Table(), row);
    Active_Model()->Rows_Changed(row, CobID_Row_Count);
}

void TFCobIDAccess::Btn_CopyRowClick() {
    Commit_Edits();
    const int row = Current_Row();
    if (row == 0)
        return;
    Copy_Table_Row(Active_Table(), row);
    const bool first_page = PageControl1->currentIndex() == 0;
    Do_Copy_D0_D1 = first_page;
    Do_Copy_D1_D0 = !first_page;
}

void TFCobIDAccess::Btn_PasteRowClick() {
    Commit_Edits();
    const bool permission = PageControl1->currentIndex() == 0 ? Do_Copy_D0_D1 : Do_Copy_D1_D0;
    if (const int refusal = Paste_Refusal(permission)) {
        Prompts().Error(Txt(refusal));
        return;
    }
    const int row = Current_Row();
    if (row == 0)
        return;
    if (Paste_Needs_Overwrite(Active_Table(), row) &&
        !Prompts().Question(Txt(Txt_Overwrite_Question)))
        return;
    Paste_Table_Row(Active_Table(), row);
    Active_Model()->Rows_Changed(row, row);
}

void TFCobIDAccess::Btn_CompileAllCobIDClick() {
    Commit_Edits();
    if (!Prompts().Question(Txt(556)))
        return;
    Compile_All_CobID(Active_Table());
    Active_Model()->Rows_Changed(1, CobID_Row_Count);
}

void TFCobIDAccess::Btn_CancelAllCobIDClick() {
    Commit_Edits();
    if (!Prompts().Question(Txt(555)))
        return;
    Cancel_All_CobID(Active_Table());
    Active_Model()->Rows_Changed(1, CobID_Row_Count);
}

QString TFCobIDAccess::sga2GridHint(QTableView* grid, int column) const {
    const QStringList& hints = grid == sga2 ? Hint_D1_D0 : Hint_D0_D1;
    if (column < 1 || column > hints.size())
        return {};
    return hints.at(column - 1);
}

void TFCobIDAccess::sga1DblClickCell(QTableView* grid, int row, int column) {
    if (row == 0 && Auto_Size_Enabled && column >= 0 && column < CobID_Model::Column_Count)
        grid->resizeColumnToContents(column);
}

bool TFCobIDAccess::sga1KeyPress(QTableView* grid, int key) {
    if (!Jump_Field_Enabled || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    const QModelIndex current = grid->currentIndex();
    if (current.isValid() && current.column() >= 1) {
        int row = current.row();
        int column = current.column() + 1;
        if (column == CobID_Model::Column_Count) {
            column = 1;
            row = (row + 1) % CobID_Row_Count;
        }
        const QModelIndex next = grid->model()->index(row, column);
        grid->setCurrentIndex(next);
        grid->scrollTo(next);
    }
    return true;
}

bool TFCobIDAccess::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == sga1 || watched == sga2)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (sga1KeyPress(static_cast<QTableView*>(watched), key->key()))
            return true;
    }
    if (event->type() == QEvent::ToolTip) {
        for (QTableView* grid : {sga1, sga2}) {
            QHeaderView* header = grid->horizontalHeader();
            if (watched != header->viewport())
                continue;
            auto* help = static_cast<QHelpEvent*>(event);
            const QString hint = sga2GridHint(grid, header->logicalIndexAt(help->pos()));
            if (hint.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), Hint_Q(From_Q(hint)), header);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
