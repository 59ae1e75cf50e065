/*
 * Lets the user pick one of the existing configurations and leaves the choice in Name_Conf. A
 * showing started by the program reloads SL and fills the list box in the same order, so a row
 * number is also an index into SL. The current configuration is preselected, and later selection
 * changes reach Name_Conf through ListBox1Click. Place_Controls derives the layout from the
 * dialog's size, at construction and again on resizing.
 */
#include "gui/project/UOpenConf.h"

#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/project/Projects.h"
#include "gui/app/Session.h"
#include "gui/app/UStyle.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace {

constexpr int Client_Width = 377;
constexpr int Client_Height = 351;
constexpr int Title_Height = 69;
constexpr int Button_Panel_Height = 40;
// Distances kept to the right and bottom edges while the dialog is resized.
constexpr int List_Left = 16;
constexpr int List_Top = 94;
// 377 - 16 - 335 = 26, so the list is 335 wide at the initial width and takes up any width added
// later.
constexpr int List_Right_Margin = Client_Width - List_Left - 335;
constexpr int List_Gap_Above_Buttons = 8;
// Counted from the dialog's right edge to the button's left edge: 377 - 123 = 254, which puts OK
// at x = 123 at the initial width.
constexpr int OK_Right_Offset = Client_Width - 123;
constexpr int Cancel_Right_Offset = Client_Width - 241;

} // namespace

TFOpenConf::TFOpenConf(QWidget* parent) : QDialog(parent) {
    setObjectName("FOpenConf");
    Apply_Window_Style(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    P_Title = Make_Title_Panel(this, Client_Width, Title_Height, &L_SW_Code, &L_SW_Desc);

    Label1 = Plain_Label(this, "Label1");
    Label1->setGeometry(16, 70, Client_Width - 32, 20);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TFOpenConf::ListBox1Click);
    // The first press of the double click has already selected the row, so Name_Conf is set before
    // the dialog closes.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    P_Button = new QWidget(this);
    P_Button->setObjectName("P_Button");

    Btn_OK = new QPushButton(P_Button);
    Btn_OK->setObjectName("Btn_OK");
    Btn_OK->setDefault(true);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);

    Btn_Cancel = new QPushButton(P_Button);
    Btn_Cancel->setObjectName("Btn_Cancel");
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Small enough to shrink, large enough that both buttons stay inside.
    setMinimumSize(Client_Width - 123 + 8, Title_Height + 100 + Button_Panel_Height);
    resize(Client_Width, Client_Height);
    // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
    // done by a direct call.
    Place_Controls();
    Set_Lang();
}

void TFOpenConf::Set_Lang() {
    setWindowTitle(To_Q(Txt(200)));
    L_SW_Desc->setText(To_Q(Txt(201)));
    Label1->setText(To_Q(Txt(202)));
    Btn_OK->setText(To_Q(Txt(203)));
    Btn_Cancel->setText(To_Q(Txt(204)));
    ListBox1->setToolTip(Hint_Q(Txt(205)));
    Btn_OK->setToolTip(Hint_Q(Txt(206)));
    Btn_Cancel->setToolTip(Hint_Q(Txt(207)));
}

void TFOpenConf::Place_Controls() {
    const int w = width();
    const int h = height();
    P_Title->resize(w, Title_Height);
    P_Button->setGeometry(0, h - Button_Panel_Height, w, Button_Panel_Height);
    Btn_OK->setGeometry(w - OK_Right_Offset, 6, 110, 28);
    Btn_Cancel->setGeometry(w - Cancel_Right_Offset, 6, 110, 28);
    // At the initial height of 351 the list is 351 - 40 - 8 - 94 = 209 high.
    ListBox1->setGeometry(List_Left, List_Top, w - List_Left - List_Right_Margin,
                          h - Button_Panel_Height - List_Gap_Above_Buttons - List_Top);
}

void TFOpenConf::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Place_Controls();
}

void TFOpenConf::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    SL = Load_Existing_Configuration(Projects_Dir);
    {
        // The selection is set below in one step; no click while filling.
        const QSignalBlocker block(ListBox1);
        // SL already holds the new names while the widget still has the old rows, so a signal from
        // clear() could pair an old row with a new name.
        ListBox1->clear();
        for (const std::string& name : SL)
            ListBox1->addItem(To_Q(name));
    }
    int index = Search_Open_Conf(
        SL, Current_Configuration_Name(Session_Workspace(), Session_Configuration()));
    // -1 means the current configuration is not in the list; the first row is taken instead. With
    // an empty list the index stays -1, and Name_Conf is emptied so that no name from an earlier
    // showing remains.
    if (index == -1 && !SL.empty())
        index = 0;
    ListBox1->setFocus();
    if (index == -1) {
        Name_Conf.clear();
        return;
    }
    ListBox1->setCurrentRow(index);
    // Set directly too, so the name does not depend on setCurrentRow emitting a selection change.
    Name_Conf = SL[static_cast<size_t>(index)];
}

void TFOpenConf::ListBox1Click() {
    const int row = ListBox1->currentRow();
    // currentRow() is -1 without a current item. In that case, or with nothing selected, Name_Conf
    // keeps its previous value.
    if (ListBox1->selectedItems().isEmpty() || row < 0 || static_cast<size_t>(row) >= SL.size())
        return;
    // The name as listed, not as re-encoded through the widget.
    Name_Conf = SL[static_cast<size_t>(row)];
}
