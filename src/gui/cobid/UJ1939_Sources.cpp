#include "gui/cobid/UJ1939_Sources.h"

#include "gui/app/UStyle.h"
#include "gui/cobid/CobID_Texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFJ1939_Sources::TFJ1939_Sources(QWidget* parent) : QDialog(parent) {
    setObjectName("FJ1939Sources");
    auto* layout = new QVBoxLayout(this);
    L_J1939_Question = Plain_Label(this, "L_J1939_Question");
    L_J1939_Question->setWordWrap(true);
    E_J1939_Sa = new QLineEdit(this);
    E_J1939_Sa->setObjectName("E_J1939_Sa");
    connect(E_J1939_Sa, &QLineEdit::textChanged, this, &TFJ1939_Sources::Sources_Changed);
    L_J1939_List_Hint = Plain_Label(this, "L_J1939_List_Hint");
    L_J1939_List_Hint->setWordWrap(true);
    L_J1939_Count = Plain_Label(this, "L_J1939_Count");
    L_J1939_Hint = Plain_Label(this, "L_J1939_Hint");
    L_J1939_Hint->setWordWrap(true);
    for (QWidget* w : {static_cast<QWidget*>(L_J1939_Question), static_cast<QWidget*>(E_J1939_Sa),
                       static_cast<QWidget*>(L_J1939_List_Hint),
                       static_cast<QWidget*>(L_J1939_Count), static_cast<QWidget*>(L_J1939_Hint)})
        layout->addWidget(w);
    Btn_J1939_Import = new QPushButton(this);
    Btn_J1939_Import->setObjectName("Btn_J1939_Import");
    Btn_J1939_Import->setDefault(true);
    Btn_J1939_Cancel = new QPushButton(this);
    Btn_J1939_Cancel->setObjectName("Btn_J1939_Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_J1939_Import);
    buttons->addWidget(Btn_J1939_Cancel);
    layout->addLayout(buttons);
    connect(Btn_J1939_Import, &QPushButton::clicked, this, &TFJ1939_Sources::Import_Requested);
    connect(Btn_J1939_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

void TFJ1939_Sources::Set_Lang() {
    namespace T = CobID_Txt;
    setWindowTitle(Txt_Q(T::J1939_Title, Name));
    L_J1939_Question->setText(Txt_Q(T::J1939_Question, Name, QString::number(Messages)));
    L_J1939_List_Hint->setText(Txt_Q(T::Rule_List_Hint));
    Btn_J1939_Import->setText(Txt_Q(T::J1939_Import));
    // The CobID window's own Cancel.
    Btn_J1939_Cancel->setText(Txt_Q(505));
}

void TFJ1939_Sources::Ask(const QString& name, int messages, const QString& sources) {
    Name = name;
    Messages = messages;
    Set_Lang();
    E_J1939_Sa->setText(sources);
    emit Sources_Changed();
}

QString TFJ1939_Sources::Sources() const {
    return E_J1939_Sa->text();
}

void TFJ1939_Sources::Show_Count(const QString& count, const QString& hint) {
    L_J1939_Count->setText(count);
    L_J1939_Hint->setText(hint);
}
