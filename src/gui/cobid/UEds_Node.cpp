#include "gui/cobid/UEds_Node.h"

#include "core/table/CANopen_Ids.h"
#include "gui/app/UStyle.h"
#include "gui/cobid/CobID_Texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFEds_Node::TFEds_Node(QWidget* parent) : QDialog(parent) {
    setObjectName("FEdsNode");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    L_Node_Question = Plain_Label(this, "L_Node_Question");
    L_Node_Question->setWordWrap(true);
    layout->addWidget(L_Node_Question);
    E_Node = new QSpinBox(this);
    E_Node->setObjectName("E_Node");
    E_Node->setRange(static_cast<int>(CANopen_First_Node), static_cast<int>(CANopen_Last_Node));
    layout->addWidget(E_Node);
    Btn_Node_OK = new QPushButton(this);
    Btn_Node_OK->setObjectName("Btn_Node_OK");
    Btn_Node_OK->setDefault(true);
    Btn_Node_Cancel = new QPushButton(this);
    Btn_Node_Cancel->setObjectName("Btn_Node_Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_Node_OK);
    buttons->addWidget(Btn_Node_Cancel);
    layout->addLayout(buttons);
    connect(Btn_Node_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Node_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

void TFEds_Node::Set_Lang() {
    namespace T = CobID_Txt;
    setWindowTitle(Txt_Q(T::Node_Title, Name));
    L_Node_Question->setText(Txt_Q(T::Node_Question, Name));
    // The J1939 question's Import and the CobID window's own Cancel.
    Btn_Node_OK->setText(Txt_Q(T::J1939_Import));
    Btn_Node_Cancel->setText(Txt_Q(505));
}

void TFEds_Node::Ask(const QString& name) {
    Name = name;
    Set_Lang();
    E_Node->setFocus();
    E_Node->selectAll();
}

int TFEds_Node::Node() const {
    return E_Node->value();
}
