/*
 * Edits the parameters kept in ParGen_File: bit rates, options and Ethernet addresses of two
 * devices, in groups that fold up. Each showing reads the file into the controls and takes a Stamp
 * of it. OK checks the addresses, asks about the file with that Stamp and writes what the controls
 * hold. A failed reading leaves its message in Read_Error, which blocks OK until a later reading
 * succeeds. Folding a group sets its Visible flag, after which all groups, the buttons and the
 * window height are laid out again from the top. Is_Change records the user's edits for the
 * question asked on Cancel.
 */
#include "gui/pargen/UParGen.h"

#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/pargen/ParGen_Check.h"
#include "core/platform/Prompt.h"
#include "gui/app/Changed_On_Disk.h"
#include "gui/app/Screen_Fit.h"
#include "gui/app/Session.h"
#include "gui/app/UStyle.h"
#include "gui/platform/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int Client_Width = 312;
constexpr int Group_Left = 8;
constexpr int Group_Width = 296;
constexpr int First_Group_Top = 70;
constexpr int Group_Gap = 6;
constexpr int Group_Bottom_Margin = 15;
constexpr int Collapsed_Height = 26;
constexpr int Buttons_Gap = 13;
// Counted from the bottom of the last group: the gap of 13 and a button 28 high leave 54 - 13 - 28
// = 13 pixels below the buttons.
constexpr int Client_Bottom_Margin = 54;

// Fields are 60 wide and start 66 apart. The first ends at 16 + 60 = 76, its dot sits at 77 and
// the next field starts at 82.
constexpr int Field_Lefts[4] = {16, 82, 148, 214};
constexpr int Dot_Lefts[3] = {77, 143, 209};

// A small square picture for the collapse (minus) and expand (plus) buttons.
QIcon Sign_Icon(bool plus) {
    // Pixels run from 0 to 8, so 4 is the centre and lines from 1 to 7 leave one pixel free at
    // each end.
    QPixmap pm(9, 9);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.drawLine(1, 4, 7, 4);
    if (plus)
        p.drawLine(4, 1, 4, 7);
    return QIcon(pm);
}

// The collapse and the expand button of a group lie on the same spot, so just one of them may be
// visible at a time.
QPushButton* Sign_Button(QWidget* parent, const char* name, bool plus) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(280, 10, 11, 11);
    b->setIcon(Sign_Icon(plus));
    b->setIconSize(QSize(9, 9));
    // Push buttons in a dialog are auto-default unless told otherwise: with the focus here, Enter
    // would fold the group instead of pressing OK.
    b->setAutoDefault(false);
    b->setStyleSheet("QPushButton { border: 1px solid rgb(128, 128, 128); padding: 0px;"
                     " background: white; }");
    return b;
}

// Top and height are placeholders; RePosition_Objects_518QLR sets both once the contents of the
// group exist.
QGroupBox* Group_Box(QWidget* parent, const char* name) {
    auto* g = new QGroupBox(parent);
    g->setObjectName(name);
    g->setGeometry(Group_Left, First_Group_Top, Group_Width, Collapsed_Height);
    return g;
}

QCheckBox* Check_Box(QWidget* parent, const char* name, int top) {
    auto* c = new QCheckBox(parent);
    c->setObjectName(name);
    c->setGeometry(16, top, 258, 17);
    return c;
}

// The items must keep the order of Baud_Rate_Table, because the position in the list is the value
// that is stored in the parameters.
QComboBox* Baud_List(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(84, 55, 192, 22);
    for (const auto& b : Baud_Rate_Table)
        c->addItem(QString::fromLatin1(b.Label));
    return c;
}

QLabel* Caption_Label(QWidget* parent, const char* name, int left, int top, int width) {
    QLabel* l = Plain_Label(parent, name);
    l->setGeometry(left, top, width, 17);
    return l;
}

} // namespace

TFParGen::TFParGen(QWidget* parent) : QDialog(parent) {
    setObjectName("FParGen");
    // Its height follows the groups (RePosition_Objects_518QLR).
    Fit = new Screen_Fit(this, QSize(Client_Width, 0), Screen_Fit::Sizing::Fixed);
    // Build_Group_Buttons copies pointers to boxes and fields into Groups, and Connect_Changes
    // connects those controls, so both have to follow the steps that create them.
    Build_Title();
    Build_Baud_Groups();
    Build_Ethernet_Groups();
    Build_Group_Buttons();
    Connect_Changes();
    Build_Buttons();
    Fit->Take_Controls();

    // Initial values, shown until the first loading replaces them.
    Show_Parameters(Unloaded_Window_Parameters());

    L_SW_Code->setText(To_Q(SW_Code_Text));
    for (const Group& g : Groups)
        g.Box->hide();
    // Sets the Visible flags that the layout in Move_GroupBoxs reads, so it has to run first. The
    // boxes hidden above are shown again by that layout.
    Collapse_Expand_Creation();
    Move_GroupBoxs();
    Set_Tab_Order();
    Set_Lang();
}

void TFParGen::Build_Title() {
    Apply_Window_Style(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Make_Title_Panel(this, Client_Width, 69, &L_SW_Code, &L_SW_Desc);
    // This window's code label sits a little lower, in 32-pixel type.
    L_SW_Code->setGeometry(16, 8, Client_Width - 32, 34);
    L_SW_Code->setFont(Verdana_Font(32, true));
}

void TFParGen::Build_Baud_Groups() {
    GB_Device0 = Group_Box(this, "GB_Device0");
    CB_Device0_Baud_DipSwitch = Check_Box(GB_Device0, "CB_Device0_Baud_DipSwitch", 24);
    L_Device0_Baud = Caption_Label(GB_Device0, "L_Device0_Baud", 16, 58, 66);
    CB_Device0_Baud = Baud_List(GB_Device0, "CB_Device0_Baud");

    GB_Device1 = Group_Box(this, "GB_Device1");
    CB_Device1_Baud_DipSwitch = Check_Box(GB_Device1, "CB_Device1_Baud_DipSwitch", 24);
    L_Device1_Baud = Caption_Label(GB_Device1, "L_Device1_Baud", 16, 58, 66);
    CB_Device1_Baud = Baud_List(GB_Device1, "CB_Device1_Baud");

    GB_Options = Group_Box(this, "GB_Options");
    CB_Options_Positive_Implementation =
        Check_Box(GB_Options, "CB_Options_Positive_Implementation", 24);
}

// A table holds the addresses of the member pointers for both devices, and one loop creates each
// widget and stores it through them. The twelve fields lie in the order IP, SM, GAT, four of each,
// which the rest of the class relies on when it uses offsets 0, 4 and 8.
void TFParGen::Build_Ethernet_Groups() {
    // The two Ethernet groups differ only by their suffix.
    struct Ethernet_Names {
        // Pointers to the members, not to widgets: nothing has been created yet when the table is
        // filled.
        QGroupBox** Box;
        QLabel** IP_Label;
        QLabel** SM_Label;
        QCheckBox** Enable;
        std::array<QLineEdit**, 12> Fields;
    };
    const std::array<Ethernet_Names, 2> eth{{
        {&GB_Ethernet_D0,
         &L_Eth_IP_D0,
         &L_Eth_SM_D0,
         &CB_ETH_EN_GAT_D0,
         {&E_ETH_IP1_D0, &E_ETH_IP2_D0, &E_ETH_IP3_D0, &E_ETH_IP4_D0, &E_ETH_SM1_D0, &E_ETH_SM2_D0,
          &E_ETH_SM3_D0, &E_ETH_SM4_D0, &E_ETH_GAT1_D0, &E_ETH_GAT2_D0, &E_ETH_GAT3_D0,
          &E_ETH_GAT4_D0}},
        {&GB_Ethernet_D1,
         &L_Eth_IP_D1,
         &L_Eth_SM_D1,
         &CB_ETH_EN_GAT_D1,
         {&E_ETH_IP1_D1, &E_ETH_IP2_D1, &E_ETH_IP3_D1, &E_ETH_IP4_D1, &E_ETH_SM1_D1, &E_ETH_SM2_D1,
          &E_ETH_SM3_D1, &E_ETH_SM4_D1, &E_ETH_GAT1_D1, &E_ETH_GAT2_D1, &E_ETH_GAT3_D1,
          &E_ETH_GAT4_D1}},
    }};
    constexpr int Row_Tops[3] = {43, 98, 154};
    const char* const Row_Kinds[3] = {"IP", "SM", "GAT"};
    for (int d = 0; d < 2; ++d) {
        const std::string suffix = "_D" + std::to_string(d);
        QGroupBox* box = Group_Box(this, ("GB_Ethernet" + suffix).c_str());
        *eth[d].Box = box;
        *eth[d].IP_Label = Caption_Label(box, ("L_Eth_IP" + suffix).c_str(), 16, 24, 258);
        *eth[d].SM_Label = Caption_Label(box, ("L_Eth_SM" + suffix).c_str(), 16, 79, 258);
        *eth[d].Enable = Check_Box(box, ("CB_ETH_EN_GAT" + suffix).c_str(), 134);
        for (int r = 0; r < 3; ++r) {
            for (int i = 0; i < 4; ++i) {
                auto* e = new QLineEdit(box);
                // Row 1, field 2 of the first device becomes "E_ETH_SM3_D0".
                e->setObjectName(QString("E_ETH_%1%2%3")
                                     .arg(Row_Kinds[r])
                                     .arg(i + 1)
                                     .arg(QString::fromStdString(suffix)));
                e->setGeometry(Field_Lefts[i], Row_Tops[r], 60, 21);
                e->installEventFilter(this);
                // Typing is a change as much as a click into the field.
                connect(e, &QLineEdit::textEdited, this, &TFParGen::On_Change);
                *eth[d].Fields[r * 4 + i] = e;
                // The same widget is kept twice, as a named member and by index: row 2, field 1 is
                // entry 2 * 4 + 1 = 9, the second gateway field.
                Address_Fields[d][r * 4 + i] = e;
            }
            for (int i = 0; i < 3; ++i) {
                QLabel* dot = Plain_Label(box, "");
                dot->setText(".");
                dot->setGeometry(Dot_Lefts[i], Row_Tops[r] + 3, 5, 15);
            }
        }
        // Tab runs through a device's fields in the order the "." key does.
        for (int i = 0; i + 1 < 12; ++i)
            QWidget::setTabOrder(Address_Fields[d][i], Address_Fields[d][i + 1]);
    }
    // The loop above has linked SM4 straight to GAT1. These calls put the gateway check box
    // between them for both devices, so they must come after it.
    QWidget::setTabOrder(E_ETH_SM4_D0, CB_ETH_EN_GAT_D0);
    QWidget::setTabOrder(CB_ETH_EN_GAT_D0, E_ETH_GAT1_D0);
    QWidget::setTabOrder(E_ETH_SM4_D1, CB_ETH_EN_GAT_D1);
    QWidget::setTabOrder(CB_ETH_EN_GAT_D1, E_ETH_GAT1_D1);
}

void TFParGen::Build_Group_Buttons() {
    Btn_Device0_Collapse = Sign_Button(GB_Device0, "Btn_Device0_Collapse", false);
    Btn_Device0_Expande = Sign_Button(GB_Device0, "Btn_Device0_Expande", true);
    Btn_Device1_Collapse = Sign_Button(GB_Device1, "Btn_Device1_Collapse", false);
    Btn_Device1_Expande = Sign_Button(GB_Device1, "Btn_Device1_Expande", true);
    Btn_Options_Collapse = Sign_Button(GB_Options, "Btn_Options_Collapse", false);
    Btn_Options_Expande = Sign_Button(GB_Options, "Btn_Options_Expande", true);
    Btn_Ethernet_D0_Collapse = Sign_Button(GB_Ethernet_D0, "Btn_Ethernet_D0_Collapse", false);
    Btn_Ethernet_D0_Expande = Sign_Button(GB_Ethernet_D0, "Btn_Ethernet_D0_Expande", true);
    Btn_Ethernet_D1_Collapse = Sign_Button(GB_Ethernet_D1, "Btn_Ethernet_D1_Collapse", false);
    Btn_Ethernet_D1_Expande = Sign_Button(GB_Ethernet_D1, "Btn_Ethernet_D1_Expande", true);

    // The order here is the order on screen from top to bottom. The last entry of a group is its
    // lowest control, from which the expanded height is computed, so a control added below it has
    // to take its place here.
    Groups = {{
        {GB_Device0, Btn_Device0_Collapse, Btn_Device0_Expande, &GB_Device0_Visible,
         CB_Device0_Baud},
        {GB_Device1, Btn_Device1_Collapse, Btn_Device1_Expande, &GB_Device1_Visible,
         CB_Device1_Baud},
        {GB_Options, Btn_Options_Collapse, Btn_Options_Expande, &GB_Options_Visible,
         CB_Options_Positive_Implementation},
        {GB_Ethernet_D0, Btn_Ethernet_D0_Collapse, Btn_Ethernet_D0_Expande, &GB_Ethernet_D0_Visible,
         E_ETH_GAT4_D0},
        {GB_Ethernet_D1, Btn_Ethernet_D1_Collapse, Btn_Ethernet_D1_Expande, &GB_Ethernet_D1_Visible,
         E_ETH_GAT4_D1},
    }};
    for (const Group& g : Groups) {
        // One slot serves all five groups and finds its group by comparing sender() with the
        // buttons.
        connect(g.Collapse, &QPushButton::clicked, this, &TFParGen::Btn_GB_Collapse);
        connect(g.Expande, &QPushButton::clicked, this, &TFParGen::Btn_GB_Expande);
    }
}

void TFParGen::Connect_Changes() {
    // Only the user's own actions count as changes: activated and clicked are
    // not emitted when the window fills the controls.
    for (QComboBox* c : {CB_Device0_Baud, CB_Device1_Baud})
        connect(c, &QComboBox::activated, this, &TFParGen::On_Change);
    for (QCheckBox* c : {CB_Device0_Baud_DipSwitch, CB_Device1_Baud_DipSwitch,
                         CB_Options_Positive_Implementation, CB_ETH_EN_GAT_D0, CB_ETH_EN_GAT_D1})
        connect(c, &QCheckBox::clicked, this, &TFParGen::On_Click);
    // Unlike clicked, toggled is also emitted when the program fills the window, so greying
    // follows loaded values as well as the user.
    for (QCheckBox* c :
         {CB_Device0_Baud_DipSwitch, CB_Device1_Baud_DipSwitch, CB_ETH_EN_GAT_D0, CB_ETH_EN_GAT_D1})
        connect(c, &QCheckBox::toggled, this, &TFParGen::Grey_Unused);
}

// The DIP switches win over the chosen bit rate, and an unused gateway is not
// compiled: their fields are greyed so the user does not edit what has no effect.
void TFParGen::Grey_Unused() {
    CB_Device0_Baud->setEnabled(!CB_Device0_Baud_DipSwitch->isChecked());
    CB_Device1_Baud->setEnabled(!CB_Device1_Baud_DipSwitch->isChecked());
    const std::array<QCheckBox*, 2> gateways{CB_ETH_EN_GAT_D0, CB_ETH_EN_GAT_D1};
    // Entries 8 to 11 are the gateway fields. Disabled fields keep their text, and
    // Gather_Parameters still reads it, so switching a gateway off does not lose its address.
    for (int d = 0; d < 2; ++d)
        for (int i = 0; i < 4; ++i)
            Address_Fields[d][8 + i]->setEnabled(gateways[d]->isChecked());
}

// The buttons get no position here; it depends on the height of the groups and is set with each
// layout.
void TFParGen::Build_Buttons() {
    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName("Btn_OK");
    Btn_OK->setDefault(true);
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName("Btn_Cancel");
    Btn_Cancel->setAutoDefault(false);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFParGen::Btn_CancelClick);
}

void TFParGen::Set_Lang() {
    setWindowTitle(To_Q(Txt(400)));
    L_SW_Desc->setText(To_Q(Txt(401)));
    Btn_OK->setText(To_Q(Txt(402)));
    Btn_Cancel->setText(To_Q(Txt(403)));
    GB_Device0->setTitle(To_Q(Txt(404)));
    CB_Device0_Baud_DipSwitch->setText(To_Q(Txt(405)));
    L_Device0_Baud->setText(To_Q(Txt(406)));
    GB_Device1->setTitle(To_Q(Txt(407)));
    CB_Device1_Baud_DipSwitch->setText(To_Q(Txt(408)));
    L_Device1_Baud->setText(To_Q(Txt(409)));
    GB_Options->setTitle(To_Q(Txt(410)));
    CB_Options_Positive_Implementation->setText(To_Q(Txt(411)));
    for (const Group& g : Groups) {
        g.Collapse->setToolTip(Hint_Q(Txt(412)));
        g.Expande->setToolTip(Hint_Q(Txt(413)));
    }
    CB_Device0_Baud_DipSwitch->setToolTip(Hint_Q(Txt(414)));
    CB_Device0_Baud->setToolTip(Hint_Q(Txt(415)));
    CB_Device1_Baud_DipSwitch->setToolTip(Hint_Q(Txt(416)));
    CB_Device1_Baud->setToolTip(Hint_Q(Txt(417)));
    CB_Options_Positive_Implementation->setToolTip(Hint_Q(Txt(418)));
    Btn_OK->setToolTip(Hint_Q(Txt(419)));
    Btn_Cancel->setToolTip(Hint_Q(Txt(420)));
    GB_Ethernet_D0->setTitle(To_Q(Txt(421)));
    L_Eth_IP_D0->setText(To_Q(Txt(422)));
    L_Eth_SM_D0->setText(To_Q(Txt(423)));
    CB_ETH_EN_GAT_D0->setText(To_Q(Txt(424)));
    GB_Ethernet_D1->setTitle(To_Q(Txt(425)));
    L_Eth_IP_D1->setText(To_Q(Txt(426)));
    L_Eth_SM_D1->setText(To_Q(Txt(427)));
    CB_ETH_EN_GAT_D1->setText(To_Q(Txt(428)));
    // Texts 429 to 440 follow the order of Address_Fields and serve both devices: entry 4, the
    // first SM field, gets 429 + 4 = 433. Reordering the fields would put the hints on the wrong
    // ones.
    for (int d = 0; d < 2; ++d)
        for (int i = 0; i < 12; ++i)
            Address_Fields[d][i]->setToolTip(Hint_Q(Txt(429 + i)));
    CB_ETH_EN_GAT_D0->setToolTip(Hint_Q(Txt(441)));
    CB_ETH_EN_GAT_D1->setToolTip(Hint_Q(Txt(441)));
}

// Marks every group as expanded and sets the buttons to match. Positions and heights are not
// touched, so a layout has to follow.
void TFParGen::Collapse_Expand_Creation() {
    for (Group& g : Groups) {
        *g.Visible = true;
        g.Collapse->move(280, 10);
        g.Expande->move(280, 10);
        g.Collapse->show();
        g.Expande->hide();
    }
}

void TFParGen::Move_GroupBoxs() {
    RePosition_Objects_518QLR();
}

// Stacks the groups from the top, each one starting below the one before. From the positions set
// at creation, an expanded Device0 group is 55 + 22 + 15 = 92 high and the next starts at 70 + 92
// + 6 = 168; folded to 26, the next starts at 102. Called after every change of a Visible flag.
void TFParGen::RePosition_Objects_518QLR() {
    int top = First_Group_Top;
    for (const Group& g : Groups) {
        // An expanded group is measured by its lowest control. A folded one keeps the height it
        // has, which Set_Group_Expanded has already reduced.
        const int height =
            *g.Visible ? g.Lowest->y() + g.Lowest->height() + Group_Bottom_Margin : g.Box->height();
        g.Box->setGeometry(Group_Left, top, Group_Width, height);
        g.Box->show();
        top += height + Group_Gap;
    }
    // The loop adds a gap after the last group too, which is taken off again. With all five
    // expanded to 92, 92, 56, 190 and 190, bottom is 714 and the window 714 + 54 = 768 high.
    const int bottom = top - Group_Gap;
    Btn_OK->setGeometry(71, bottom + Buttons_Gap, 112, 28);
    Btn_Cancel->setGeometry(192, bottom + Buttons_Gap, 112, 28);
    Fit->Set_Client_Size(QSize(Client_Width, bottom + Client_Bottom_Margin));
}

// Shows or hides the direct children of the box; inner parts of a control, such as those of a
// combo box, are left to that control.
void TFParGen::Set_Group_Expanded(Group& g, bool expanded) {
    // Everything below the caption line goes with the group, so that Tab cannot
    // reach a field the user cannot see.
    for (QWidget* w : g.Box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != g.Collapse && w != g.Expande)
            w->setVisible(expanded);
    // Has to happen before the layout, which takes the height of a folded group from the box
    // itself. An expanded group needs no resize here, as its height is computed.
    if (!expanded)
        g.Box->resize(g.Box->width(), Collapsed_Height);
    g.Collapse->setVisible(expanded);
    g.Expande->setVisible(!expanded);
    *g.Visible = expanded;
    // Runs last because it reads the flag just set, and it moves the groups below as well as the
    // buttons.
    RePosition_Objects_518QLR();
}

// sender() is valid only while a signal is being delivered; called directly, this matches no
// button and changes nothing.
void TFParGen::Btn_GB_Collapse() {
    for (Group& g : Groups)
        if (sender() == g.Collapse)
            Set_Group_Expanded(g, false);
}

void TFParGen::Btn_GB_Expande() {
    for (Group& g : Groups)
        if (sender() == g.Expande)
            Set_Group_Expanded(g, true);
}

// Reached from activated of the lists and textEdited of the address fields. Qt emits neither for
// setCurrentIndex or setText, so loading a file does not count as an edit.
void TFParGen::On_Change() {
    Is_Change = true;
}
void TFParGen::On_Click() {
    Is_Change = true;
}

// Fills all controls from gp without touching Is_Change; a caller that has loaded a file resets
// that flag itself.
void TFParGen::Show_Parameters(const General_Parameters& gp) {
    CB_Device0_Baud_DipSwitch->setChecked(gp.Baud_Dip_C0);
    CB_Device1_Baud_DipSwitch->setChecked(gp.Baud_Dip_C1);
    CB_Options_Positive_Implementation->setChecked(gp.Positive);
    // Keeps the stored numbers beside the lists, because a value outside the table cannot be
    // shown. The list then stands empty at -1, and Gather_Parameters returns the number unchanged
    // unless the user picks an entry.
    Stored_Boud = {gp.Boud0, gp.Boud1};
    QComboBox* lists[2] = {CB_Device0_Baud, CB_Device1_Baud};
    for (int d = 0; d < 2; ++d) {
        const int index = Stored_Boud[d];
        const bool known = index >= 0 && index < static_cast<int>(Baud_Rate_Table.size());
        lists[d]->setCurrentIndex(known ? index : -1);
    }
    for (int d = 0; d < 2; ++d) {
        const Ethernet_Parameters& e = gp.Eth[d];
        for (int i = 0; i < 4; ++i) {
            Address_Fields[d][i]->setText(To_Q(e.IP[i]));
            Address_Fields[d][4 + i]->setText(To_Q(e.SM[i]));
            Address_Fields[d][8 + i]->setText(To_Q(e.GAT[i]));
        }
    }
    CB_ETH_EN_GAT_D0->setChecked(gp.Eth[0].Enable_GAT);
    CB_ETH_EN_GAT_D1->setChecked(gp.Eth[1].Enable_GAT);
    // Called directly because setChecked emits toggled only when the state changes; boxes that
    // already had the right state would leave the greying as it was.
    Grey_Unused();
}

General_Parameters TFParGen::Gather_Parameters() const {
    General_Parameters gp;
    gp.Baud_Dip_C0 = CB_Device0_Baud_DipSwitch->isChecked();
    gp.Baud_Dip_C1 = CB_Device1_Baud_DipSwitch->isChecked();
    gp.Positive = CB_Options_Positive_Implementation->isChecked();
    // An index of -1 means nothing is selected. A stored 40 that the table does not know is then
    // written back as 40, not as -1, while picking the third entry gives 2.
    const int i0 = CB_Device0_Baud->currentIndex();
    const int i1 = CB_Device1_Baud->currentIndex();
    gp.Boud0 = i0 >= 0 ? i0 : Stored_Boud[0];
    gp.Boud1 = i1 >= 0 ? i1 : Stored_Boud[1];
    for (int d = 0; d < 2; ++d) {
        Ethernet_Parameters& e = gp.Eth[d];
        for (int i = 0; i < 4; ++i) {
            e.IP[i] = From_Q(Address_Fields[d][i]->text());
            e.SM[i] = From_Q(Address_Fields[d][4 + i]->text());
            e.GAT[i] = From_Q(Address_Fields[d][8 + i]->text());
        }
    }
    gp.Eth[0].Enable_GAT = CB_ETH_EN_GAT_D0->isChecked();
    gp.Eth[1].Enable_GAT = CB_ETH_EN_GAT_D1->isChecked();
    return gp;
}

// Also serves as the reload after the question in Btn_OKClick, where it replaces the user's edits
// with the contents of the file.
void TFParGen::FormShow() {
    // Cleared before each attempt, so that a successful reading makes OK usable again after an
    // earlier failure.
    Read_Error.clear();
    General_Parameters gp;
    try {
        // Read into a local copy, so an error halfway cannot leave the controls partly filled. The
        // Stamp taken with it goes to the question asked before writing.
        gp = Read_ParGen_File(ParGen_File, &Stamp);
    } catch (const File_Error& e) {
        // The controls keep what they showed; the window opens all the same.
        Read_Error = e.what();
        Prompts().Error(Read_Error);
        return;
    }
    Show_Parameters(gp);
    // After a failed reading this point is not reached, and the flag keeps its value like the
    // controls do.
    Is_Change = false;
}

void TFParGen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Restoring a minimised window is a spontaneous show; reading the file then would throw away
    // what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

bool TFParGen::event(QEvent* event) {
    // FormActivate: a window whose title bar lies above the screen comes back to top 0.
    if (event->type() == QEvent::WindowActivate && y() < 0)
        move(x(), 0);
    return QDialog::event(event);
}

bool TFParGen::Controllo_Dati() {
    // The result is 0 when the addresses pass, otherwise the number of the text that tells the
    // user what is wrong.
    const int failing = Check_Addresses(Gather_Parameters());
    if (failing == 0)
        return true;
    Prompts().Error(Txt(failing));
    return false;
}

void TFParGen::Btn_OKClick() {
    // What could not be read must not be replaced by what the controls show
    // (still the values of an earlier showing, perhaps of another configuration).
    if (!Read_Error.empty()) {
        Prompts().Error(Read_Error);
        return;
    }
    if (!Controllo_Dati())
        return;
    // Asked after the addresses have passed, so the user does not decide about the file for data
    // that would be refused anyway.
    const Write_Choice choice = Ask_Before_Writing({{ParGen_File, Stamp}});
    if (choice == Write_Choice::Reload)
        FormShow();
    // After a reload the window stays open on the fresh values, and OK has to be pressed again.
    // Any other answer than Write leaves the edits as they are.
    if (choice != Write_Choice::Write)
        return;
    try {
        Write_ParGen_File(ParGen_File, Gather_Parameters());
    } catch (const File_Error& e) {
        // A failed write keeps the window open with the edits and Is_Change intact, so the user
        // can try again.
        Prompts().Error(e.what());
        return;
    }
    accept();
}

// Without changes the window closes at once. After an edit the user has to confirm, and any
// refusal returns to the window with nothing lost.
void TFParGen::Btn_CancelClick() {
    if (Is_Change && !Prompts().Question(Txt(466)))
        return;
    reject();
}
