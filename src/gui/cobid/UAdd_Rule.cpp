/*
 * Builds three pages of rule fields and turns the page in front into a Rule_Read. Edits in the
 * fields, a switch between unchanged and offset, and a change of page all emit Fields_Changed; the
 * listener can then call Fields() and answer through Show_Count, since nothing is counted here. OK
 * emits Add_Requested and leaves the dialog open, while Cancel rejects it. Labels, Label_Names and
 * the texts in Set_Lang run in parallel and are tied together only by their index.
 */
#include "gui/cobid/UAdd_Rule.h"

#include "core/base/UComon.h"
#include "core/table/Table_J1939.h"
#include "gui/app/UStyle.h"
#include "gui/cobid/CobID_Texts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Indexed like Labels, so the order must match the texts in Set_Lang and the label numbers used in
// the constructor's form rows.
const char* const Label_Names[] = {
    "L_Rule_Id",    "L_Rule_Mask",    "L_Rule_Kind",     "L_Rule_New_Id", "L_Pgn",
    "L_Sa",         "L_Da",           "L_Priority",      "L_Nodes",       "L_Functions",
    "L_J1939_Hint", "L_CANopen_Hint", "L_Functions_Hint"};

} // namespace

// Makes an edit field that reports its changes. The starting text goes in through the constructor,
// before the connection is made, so a default such as "pdo" emits no Fields_Changed.
QLineEdit* TFAdd_Rule::Line(QWidget* page, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text, page);
    edit->setObjectName(name);
    connect(edit, &QLineEdit::textChanged, this, &TFAdd_Rule::Fields_Changed);
    return edit;
}

TFAdd_Rule::TFAdd_Rule(QWidget* parent) : QDialog(parent) {
    setObjectName("FAddRule");
    auto* layout = new QVBoxLayout(this);
    PC_Rule = new QTabWidget(this);
    PC_Rule->setObjectName("PC_Rule");
    layout->addWidget(PC_Rule);
    std::array<QWidget*, 3> pages{};
    const char* page_names[] = {"TS_Mask", "TS_J1939", "TS_CANopen"};
    std::array<QFormLayout*, 3> forms{};
    for (size_t p = 0; p < pages.size(); ++p) {
        pages[p] = new QWidget(PC_Rule);
        pages[p]->setObjectName(page_names[p]);
        forms[p] = new QFormLayout(pages[p]);
        PC_Rule->addTab(pages[p], QString());
    }
    for (size_t k = 0; k < Labels.size(); ++k) {
        // Labels 0 to 3 belong to the mask page and 4 to 7 to the J1939 page, which also takes
        // hint 10. The rest, 8, 9, 11 and 12, go to the CANopen page. So k = 10 fails k < 8 but
        // still gives page 1.
        const size_t page = k < 4 ? 0 : k < 8 || k == 10 ? 1 : 2;
        Labels[k] = Plain_Label(pages[page], Label_Names[k]);
    }

    // By mask.
    E_Rule_Id = Line(pages[0], "E_Rule_Id");
    E_Rule_Mask = Line(pages[0], "E_Rule_Mask");
    CB_Rule_Kind = new QComboBox(pages[0]);
    CB_Rule_Kind->setObjectName("CB_Rule_Kind");
    CB_Rule_Kind->addItem(QString::fromStdString(Kind_11_Bits));
    CB_Rule_Kind->addItem(QString::fromStdString(Kind_29_Bits));
    // Connected after the items are added, because the first item put into an empty combo box
    // changes the current index and would emit the signal.
    connect(CB_Rule_Kind, &QComboBox::currentIndexChanged, this, &TFAdd_Rule::Fields_Changed);
    RB_Rule_Unchanged = new QRadioButton(pages[0]);
    RB_Rule_Unchanged->setObjectName("RB_Rule_Unchanged");
    RB_Rule_Unchanged->setChecked(true);
    RB_Rule_Offset = new QRadioButton(pages[0]);
    RB_Rule_Offset->setObjectName("RB_Rule_Offset");
    E_Rule_Offset = Line(pages[0], "E_Rule_Offset", "0");
    E_Rule_Offset->setEnabled(false);
    connect(RB_Rule_Offset, &QRadioButton::toggled, E_Rule_Offset, &QWidget::setEnabled);
    // Watching this one button is enough: the two exclude each other, so choosing either toggles
    // it, and one switch gives one Fields_Changed.
    connect(RB_Rule_Offset, &QRadioButton::toggled, this, &TFAdd_Rule::Fields_Changed);
    auto* offset_row = new QHBoxLayout;
    offset_row->addWidget(RB_Rule_Offset);
    offset_row->addWidget(E_Rule_Offset);
    forms[0]->addRow(Labels[0], E_Rule_Id);
    forms[0]->addRow(Labels[1], E_Rule_Mask);
    forms[0]->addRow(Labels[2], CB_Rule_Kind);
    forms[0]->addRow(Labels[3], RB_Rule_Unchanged);
    forms[0]->addRow(QString(), offset_row);

    // By J1939.
    E_Pgn = Line(pages[1], "E_Pgn");
    E_Sa = Line(pages[1], "E_Sa");
    E_Da = Line(pages[1], "E_Da");
    E_Priority = Line(pages[1], "E_Priority", QString::number(J1939_Default_Priority));
    forms[1]->addRow(Labels[4], E_Pgn);
    forms[1]->addRow(Labels[5], E_Sa);
    forms[1]->addRow(Labels[6], E_Da);
    forms[1]->addRow(Labels[7], E_Priority);
    // A row with a single widget spans both columns, which gives the wrapped hint the full width
    // of the page.
    forms[1]->addRow(Labels[10]);

    // By CANopen.
    E_Nodes = Line(pages[2], "E_Nodes");
    E_Functions = Line(pages[2], "E_Functions", "pdo");
    forms[2]->addRow(Labels[8], E_Nodes);
    forms[2]->addRow(Labels[9], E_Functions);
    forms[2]->addRow(Labels[11]);
    forms[2]->addRow(Labels[12]);
    for (const size_t hint : {10, 11, 12})
        Labels[hint]->setWordWrap(true);
    // The page in front decides which fields are read, so changing it alone makes an earlier count
    // out of date. Connected only now because adding the first tab already changes the current
    // page.
    connect(PC_Rule, &QTabWidget::currentChanged, this, &TFAdd_Rule::Fields_Changed);

    // Both labels sit below the tabs rather than on a page, so the three sorts of rule share them.
    L_Rule_Count = Plain_Label(this, "L_Rule_Count");
    L_Rule_Hint = Plain_Label(this, "L_Rule_Hint");
    L_Rule_Hint->setWordWrap(true);
    layout->addWidget(L_Rule_Count);
    layout->addWidget(L_Rule_Hint);
    Btn_AddRule_OK = new QPushButton(this);
    Btn_AddRule_OK->setObjectName("Btn_AddRule_OK");
    Btn_AddRule_OK->setDefault(true);
    Btn_AddRule_Cancel = new QPushButton(this);
    Btn_AddRule_Cancel->setObjectName("Btn_AddRule_Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_AddRule_OK);
    buttons->addWidget(Btn_AddRule_Cancel);
    layout->addLayout(buttons);
    connect(Btn_AddRule_OK, &QPushButton::clicked, this, &TFAdd_Rule::Add_Requested);
    connect(Btn_AddRule_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

void TFAdd_Rule::Set_Lang() {
    namespace T = CobID_Txt;
    const int pages[] = {T::Rule_Mask_Page, T::Rule_J1939_Page, T::Rule_CANopen_Page};
    for (int p = 0; p < PC_Rule->count(); ++p)
        PC_Rule->setTabText(p, Txt_Q(pages[p]));
    // In the order of Label_Names. Rule_List_Hint stands twice because labels 10 and 11 show the
    // same hint on two pages.
    const int texts[] = {T::Rule_Id,
                         T::Rule_Mask,
                         T::Range_Kind,
                         T::Range_New_Id,
                         T::Rule_Pgn,
                         T::Rule_Sa,
                         T::Rule_Da,
                         T::Rule_Priority,
                         T::Rule_Nodes,
                         T::Rule_Functions,
                         T::Rule_List_Hint,
                         T::Rule_List_Hint,
                         T::Rule_Functions_Hint};
    for (size_t k = 0; k < Labels.size(); ++k)
        Labels[k]->setText(Txt_Q(texts[k]));
    RB_Rule_Unchanged->setText(Txt_Q(T::Range_Unchanged));
    RB_Rule_Offset->setText(Txt_Q(T::Range_Offset));
    Btn_AddRule_OK->setText(Txt_Q(T::Range_Add));
    // The CobID window's own Cancel.
    Btn_AddRule_Cancel->setText(Txt_Q(505));
}

// Reads only the page in front; what was typed on the other two stays in their fields but has no
// part in the result. The case numbers are the tab positions from the constructor, so reordering
// the tabs means changing them too.
Rule_Read TFAdd_Rule::Fields() const {
    switch (PC_Rule->currentIndex()) {
    case 1:
        return Read_J1939_Fields(From_Q(E_Pgn->text()), From_Q(E_Sa->text()), From_Q(E_Da->text()),
                                 From_Q(E_Priority->text()));
    case 2:
        return Read_CANopen_Fields(From_Q(E_Nodes->text()), From_Q(E_Functions->text()));
    // Page 0, the mask page. As in the range dialog, kind index 1 means 29 bits.
    default:
        return Read_Mask_Fields(From_Q(E_Rule_Id->text()), From_Q(E_Rule_Mask->text()),
                                CB_Rule_Kind->currentIndex() == 1 ? CobID_Kind::Bits_29
                                                                  : CobID_Kind::Bits_11,
                                RB_Rule_Offset->isChecked(), From_Q(E_Rule_Offset->text()));
    }
}

// Set_Lang does not touch these two labels, so after a change of language they keep their old text
// until this is called again.
void TFAdd_Rule::Show_Count(const QString& count, const QString& hint) {
    L_Rule_Count->setText(count);
    L_Rule_Hint->setText(hint);
}
