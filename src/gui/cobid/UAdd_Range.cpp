/*
 * Builds the form that describes a range of identifiers and reads it back through
 * Read_Range_Fields. The OK button does not close the dialog: it emits Add_Requested, and whoever
 * listens calls Fields() and decides what follows. Cancel goes straight to QDialog::reject. The
 * captions come from Set_Lang, which the constructor runs last because it writes into widgets that
 * must exist by then.
 */
#include "gui/cobid/UAdd_Range.h"

#include "core/base/UComon.h"
#include "gui/app/UStyle.h"
#include "gui/cobid/CobID_Texts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TFAdd_Range::TFAdd_Range(QWidget* parent) : QDialog(parent) {
    setObjectName("FAddRange");
    auto* form = new QFormLayout(this);
    E_From = new QLineEdit(this);
    E_From->setObjectName("E_From");
    E_To = new QLineEdit(this);
    E_To->setObjectName("E_To");
    CB_Kind = new QComboBox(this);
    CB_Kind->setObjectName("CB_Kind");
    // The order of the two items matters: Fields() takes index 1 as 29 bits and any other index as
    // 11 bits.
    CB_Kind->addItem(QString::fromStdString(Kind_11_Bits));
    CB_Kind->addItem(QString::fromStdString(Kind_29_Bits));
    RB_Unchanged = new QRadioButton(this);
    RB_Unchanged->setObjectName("RB_Unchanged");
    // Unchanged is the starting choice, so E_Offset starts disabled below. Both radio buttons have
    // the dialog as parent, which makes them exclude each other.
    RB_Unchanged->setChecked(true);
    RB_Offset = new QRadioButton(this);
    RB_Offset->setObjectName("RB_Offset");
    E_Offset = new QLineEdit("0", this);
    E_Offset->setObjectName("E_Offset");
    E_Offset->setEnabled(false);
    connect(RB_Offset, &QRadioButton::toggled, E_Offset, &QWidget::setEnabled);
    auto* offset_row = new QHBoxLayout;
    offset_row->addWidget(RB_Offset);
    offset_row->addWidget(E_Offset);
    // Same order as the form rows below and as the texts in Set_Lang; a label added in one place
    // must be added in all three.
    const char* names[] = {"L_From", "L_To", "L_Kind", "L_New_Id"};
    for (size_t k = 0; k < Labels.size(); ++k)
        Labels[k] = Plain_Label(this, names[k]);
    form->addRow(Labels[0], E_From);
    form->addRow(Labels[1], E_To);
    form->addRow(Labels[2], CB_Kind);
    form->addRow(Labels[3], RB_Unchanged);
    form->addRow(QString(), offset_row);

    Btn_AddRange_OK = new QPushButton(this);
    Btn_AddRange_OK->setObjectName("Btn_AddRange_OK");
    Btn_AddRange_OK->setDefault(true);
    Btn_AddRange_Cancel = new QPushButton(this);
    Btn_AddRange_Cancel->setObjectName("Btn_AddRange_Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_AddRange_OK);
    buttons->addWidget(Btn_AddRange_Cancel);
    form->addRow(buttons);
    connect(Btn_AddRange_OK, &QPushButton::clicked, this, &TFAdd_Range::Add_Requested);
    connect(Btn_AddRange_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

void TFAdd_Range::Set_Lang() {
    setWindowTitle(Txt_Q(CobID_Txt::Add_Range));
    const int texts[] = {CobID_Txt::Range_From, CobID_Txt::Range_To, CobID_Txt::Range_Kind,
                         CobID_Txt::Range_New_Id};
    for (size_t k = 0; k < Labels.size(); ++k)
        Labels[k]->setText(Txt_Q(texts[k]));
    RB_Unchanged->setText(Txt_Q(CobID_Txt::Range_Unchanged));
    RB_Offset->setText(Txt_Q(CobID_Txt::Range_Offset));
    Btn_AddRange_OK->setText(Txt_Q(CobID_Txt::Range_Add));
    // The CobID window's own Cancel.
    Btn_AddRange_Cancel->setText(Txt_Q(505));
}

Range_Fields TFAdd_Range::Fields() const {
    // The offset text goes along even while its field is disabled; the flag before it says whether
    // an offset was chosen.
    return Read_Range_Fields(From_Q(E_From->text()), From_Q(E_To->text()),
                             CB_Kind->currentIndex() == 1 ? CobID_Kind::Bits_29
                                                          : CobID_Kind::Bits_11,
                             RB_Offset->isChecked(), From_Q(E_Offset->text()));
}
