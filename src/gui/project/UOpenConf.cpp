/*
 * Lists the configurations in a resizable dialog and keeps the selected one's name in Name_Conf.
 * Each fresh showing reads names and dates into SL and Dates, which run in parallel; Fill_List
 * then shows the entries that pass the filter and records in Shown which entry each row stands
 * for. Typing in the filter or changing the language refills the list from SL without reading the
 * configurations again. Code that goes from a row to a name must go through Shown.
 */
#include "gui/project/UOpenConf.h"

#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/project/Projects.h"
#include "gui/app/Session.h"
#include "gui/app/UStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr int Client_Width = 377;
constexpr int Client_Height = 351;
constexpr int Title_Height = 69;
constexpr int Button_Panel_Height = 40;
// Distances kept to the right and bottom edges while the dialog is resized.
constexpr int List_Left = 16;
constexpr int List_Top = 94;
// 377 - 16 - 335 = 26, so the list is 335 wide at the initial size and grows with the dialog.
constexpr int List_Right_Margin = Client_Width - List_Left - 335;
constexpr int List_Gap_Above_Buttons = 8;
// Measured from the right edge: 377 - 123 = 254, so OK starts at x 123 at first and at x 223 once
// the dialog is 100 wider.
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
    // The press has already selected the row, so Name_Conf is set before the dialog accepts.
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

    E_Filter = new QLineEdit(P_Button);
    E_Filter->setObjectName("E_Filter");
    E_Filter->setClearButtonEnabled(true);
    connect(E_Filter, &QLineEdit::textChanged, this, [this] { Fill_List(Name_Conf); });
    setTabOrder(ListBox1, E_Filter);

    // Small enough to shrink, large enough that both buttons stay inside.
    setMinimumSize(Client_Width - 123 + 8, Title_Height + 100 + Button_Panel_Height);
    resize(Client_Width, Client_Height);
    // A hidden widget gets its resize event only when it is shown, so the first placing is done by
    // hand.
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
    E_Filter->setPlaceholderText(To_Q(Txt(208)));
    // The row texts are built with text 209 and must be made anew in the new language. Before the
    // first showing SL is empty and there is nothing to redo.
    if (!SL.empty())
        Fill_List(Name_Conf);
}

void TFOpenConf::Place_Controls() {
    const int w = width();
    const int h = height();
    P_Title->resize(w, Title_Height);
    P_Button->setGeometry(0, h - Button_Panel_Height, w, Button_Panel_Height);
    Btn_OK->setGeometry(w - OK_Right_Offset, 6, 110, 28);
    Btn_Cancel->setGeometry(w - Cancel_Right_Offset, 6, 110, 28);
    // The filter takes the panel's free left part.
    E_Filter->setGeometry(List_Left, 6, std::max(0, w - OK_Right_Offset - 8 - List_Left), 28);
    ListBox1->setGeometry(List_Left, List_Top, w - List_Left - List_Right_Margin,
                          h - Button_Panel_Height - List_Gap_Above_Buttons - List_Top);
}

void TFOpenConf::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Place_Controls();
}

void TFOpenConf::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window that is merely restored keeps its list, filter and choice.
    if (event->spontaneous())
        return;
    SL.clear();
    Dates.clear();
    for (Listed_Configuration& c : Configurations_By_Change(Projects_Dir)) {
        SL.push_back(std::move(c.Name));
        Dates.push_back(Change_Date_Text(c.Changed));
    }
    {
        // Each showing lists every configuration.
        const QSignalBlocker block(E_Filter);
        // Unblocked, this would run Fill_List through textChanged with the previous choice; the
        // call below fills the list once.
        E_Filter->clear();
    }
    const int index = Search_Open_Conf(
        SL, Current_Configuration_Name(Session_Workspace(), Session_Configuration()));
    // Without a current configuration in the list, the empty name makes Fill_List fall back to the
    // first row.
    Fill_List(index == -1 ? std::string() : SL[static_cast<size_t>(index)]);
    ListBox1->setFocus();
}

void TFOpenConf::Fill_List(const std::string& wanted) {
    int row = -1;
    {
        // The selection is set below in one step; no click while filling.
        const QSignalBlocker block(ListBox1);
        ListBox1->clear();
        Shown.clear();
        const std::string filter = From_Q(E_Filter->text());
        for (size_t i = 0; i < SL.size(); ++i) {
            if (!Name_Holds(SL[i], filter))
                continue;
            // `wanted` may be a reference to Name_Conf itself, so Name_Conf must not change before
            // this loop is done; the blocked signals keep ListBox1Click from doing so.
            if (SL[i] == wanted)
                row = static_cast<int>(Shown.size());
            ListBox1->addItem(Dates[i].empty() ? To_Q(SL[i]) : To_Q(Txt(209, {SL[i], Dates[i]})));
            // With SL = A, B, C and a filter that drops B, Shown becomes 0, 2. C is then row 1,
            // and SL[Shown[1]] gives C again.
            Shown.push_back(i);
        }
    }
    if (row == -1 && !Shown.empty())
        row = 0;
    // Nothing is listed, so the old choice must not linger: an empty Name_Conf stands for no
    // choice.
    if (row == -1) {
        Name_Conf.clear();
        return;
    }
    ListBox1->setCurrentRow(row);
    Name_Conf = SL[Shown[static_cast<size_t>(row)]];
}

void TFOpenConf::ListBox1Click() {
    const int row = ListBox1->currentRow();
    // The current row can outlast its selection, so both are checked; with nothing selected the
    // last choice stays.
    if (ListBox1->selectedItems().isEmpty() || row < 0 || static_cast<size_t>(row) >= Shown.size())
        return;
    // The name as listed, not as re-encoded through the widget.
    Name_Conf = SL[Shown[static_cast<size_t>(row)]];
}
