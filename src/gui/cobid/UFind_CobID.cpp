#include "gui/cobid/UFind_CobID.h"

#include "gui/cobid/CobID_Texts.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TFFind_CobID::TFFind_CobID(QWidget* parent) : QDialog(parent) {
    setObjectName("FFind");
    auto* layout = new QGridLayout(this);
    E_Find = new QLineEdit(this);
    E_Find->setObjectName("E_Find");
    E_Find->setMinimumWidth(260);
    Btn_FindNext = new QPushButton(this);
    Btn_FindNext->setObjectName("Btn_FindNext");
    Btn_FindNext->setDefault(true);
    L_Find_Result = new QLabel(this);
    L_Find_Result->setObjectName("L_Find_Result");
    L_Find_Result->setTextFormat(Qt::PlainText);
    layout->addWidget(E_Find, 0, 0);
    layout->addWidget(Btn_FindNext, 0, 1);
    layout->addWidget(L_Find_Result, 1, 0, 1, 2);
    connect(Btn_FindNext, &QPushButton::clicked, this, &TFFind_CobID::Find_Requested);
    // F3 goes on from here as from the grid.
    auto* next = new QAction(this);
    next->setObjectName("A_Find_Next_Here");
    next->setShortcut(QKeySequence(Qt::Key_F3));
    connect(next, &QAction::triggered, this, &TFFind_CobID::Find_Requested);
    addAction(next);
    Set_Lang();
}

void TFFind_CobID::Set_Lang() {
    setWindowTitle(Txt_Q(CobID_Txt::Find));
    E_Find->setPlaceholderText(Txt_Q(CobID_Txt::Find_Hint));
    Btn_FindNext->setText(Txt_Q(CobID_Txt::Find_Next));
}

QString TFFind_CobID::Query() const {
    return E_Find->text();
}

void TFFind_CobID::Set_Result(const QString& text) {
    L_Find_Result->setText(text);
}

// show() alone does nothing for a box already open, perhaps behind another window, so it is also
// raised and activated.
void TFFind_CobID::Open() {
    show();
    raise();
    activateWindow();
    E_Find->setFocus();
    E_Find->selectAll();
}

void TFFind_CobID::Keep_Clear_Of(const QWidget* owner, const QRect& area) {
    constexpr int Gap = 8;
    const QRect covered(owner->mapToGlobal(area.topLeft()), area.size());
    QRect box = frameGeometry();
    if (!box.intersects(covered))
        return;
    const QScreen* screen = owner->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const int below = covered.bottom() + 1 + Gap;
    if (room.isNull() || below + box.height() <= room.bottom() + 1)
        box.moveTop(below);
    else
        box.moveBottom(covered.top() - 1 - Gap);
    move(box.topLeft());
}
