/*
 * Builds a small form for a range of identifiers and turns its fields into a Range. The Add button
 * neither closes the dialog nor reads the fields: it emits Add_Requested, and the receiver calls
 * Read and decides what happens next. Read stops at the first field that is no number and explains
 * it in the error text. Cancel closes the dialog through the usual reject.
 */
#include "gui/cobid/UAdd_Range.h"

#include "core/base/UComon.h"
#include "gui/app/UStyle.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TFAdd_Range::TFAdd_Range(QWidget* parent) : QDialog(parent) {
    setObjectName("FAddRange");
    setWindowTitle("Add range");
    auto* form = new QFormLayout(this);
    E_From = new QLineEdit(this);
    E_From->setObjectName("E_From");
    E_To = new QLineEdit(this);
    E_To->setObjectName("E_To");
    CB_Kind = new QComboBox(this);
    CB_Kind->setObjectName("CB_Kind");
    CB_Kind->addItem(QString::fromStdString(Kind_11_Bits));
    CB_Kind->addItem(QString::fromStdString(Kind_29_Bits));
    RB_Unchanged = new QRadioButton("Pass unchanged", this);
    RB_Unchanged->setObjectName("RB_Unchanged");
    // Radio buttons with the same parent exclude each other, so checking one clears the other. The
    // offset field starts disabled to match this choice, and the toggled signal keeps it in step.
    RB_Unchanged->setChecked(true);
    RB_Offset = new QRadioButton("Add offset", this);
    RB_Offset->setObjectName("RB_Offset");
    E_Offset = new QLineEdit("0", this);
    E_Offset->setObjectName("E_Offset");
    E_Offset->setEnabled(false);
    connect(RB_Offset, &QRadioButton::toggled, E_Offset, &QWidget::setEnabled);
    auto* offset_row = new QHBoxLayout;
    offset_row->addWidget(RB_Offset);
    offset_row->addWidget(E_Offset);
    form->addRow("From", E_From);
    form->addRow("To", E_To);
    form->addRow("Kind", CB_Kind);
    form->addRow("New identifier", RB_Unchanged);
    form->addRow(QString(), offset_row);

    Btn_AddRange_OK = new QPushButton("Add", this);
    Btn_AddRange_OK->setObjectName("Btn_AddRange_OK");
    Btn_AddRange_OK->setDefault(true);
    Btn_AddRange_Cancel = new QPushButton("Cancel", this);
    Btn_AddRange_Cancel->setObjectName("Btn_AddRange_Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_AddRange_OK);
    buttons->addWidget(Btn_AddRange_Cancel);
    form->addRow(buttons);
    connect(Btn_AddRange_OK, &QPushButton::clicked, this, &TFAdd_Range::Add_Requested);
    connect(Btn_AddRange_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<TFAdd_Range::Range> TFAdd_Range::Read(std::string& error) const {
    Range range;
    const auto from = Field_Number(From_Q(E_From->text()));
    const auto to = Field_Number(From_Q(E_To->text()));
    // Negative numbers are refused here, before the casts to an unsigned type would turn them into
    // large identifiers.
    if (!from || *from < 0 || !to || *to < 0) {
        error = "From and To must be identifiers, such as 0x123 or 291";
        return std::nullopt;
    }
    range.From = static_cast<uint32_t>(*from);
    range.To = static_cast<uint32_t>(*to);
    // Index 1 is the 29-bit entry because the constructor adds it second; the two orders have to
    // stay the same.
    range.Kind = CB_Kind->currentIndex() == 1 ? CobID_Kind::Bits_29 : CobID_Kind::Bits_11;
    // With "Pass unchanged" the offset keeps its default of 0, and whatever text is left in the
    // disabled field is not read.
    if (RB_Offset->isChecked()) {
        const auto offset = Field_Number(From_Q(E_Offset->text()));
        if (!offset) {
            error = "The offset must be a number, such as 16, -16 or 0x100";
            return std::nullopt;
        }
        range.Offset = *offset;
    }
    return range;
}
