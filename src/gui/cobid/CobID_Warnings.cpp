/*
 * Keeps a count label in step with the linted tables and fills a popup list when that label is
 * clicked. Lint_Now works the warnings out and stores them in Lint_Warnings, which feeds both the
 * count and the list. It runs from a timer that table changes restart, from the event loop after a
 * showing starts, or from Show when the timer is still pending. Data is held by reference, so the
 * tables must outlive this object.
 */
#include "gui/cobid/CobID_Warnings.h"

#include "core/base/UComon.h"
#include "gui/cobid/CobID_Texts.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Edits settle this long before the warnings are worked out again.
constexpr int Lint_Delay_Ms = 200;

} // namespace

CobID_Warnings::CobID_Warnings(QWidget* window, QWidget* panel, const CobID_Data& data)
    : QObject(window), Data(data) {
    // Beside the count of used rows: the button bar is full and the grids keep their size.
    L_Warnings = Plain_Label(panel, "L_Warnings");
    // Left edge 964 - 216 - 136 = 612; with a width of 128 the label ends at 740.
    L_Warnings->setGeometry(964 - 216 - 136, 44, 128, 18);
    L_Warnings->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_Warnings->setStyleSheet("color: rgb(160, 80, 0); text-decoration: underline;");
    L_Warnings->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter catches the mouse release instead.
    L_Warnings->installEventFilter(this);
    L_Warnings->hide();

    P_Warnings = new QFrame(window, Qt::Popup);
    P_Warnings->setObjectName("P_Warnings");
    LB_Warnings = new QListWidget(P_Warnings);
    LB_Warnings->setObjectName("LB_Warnings");
    auto* list_layout = new QVBoxLayout(P_Warnings);
    list_layout->setContentsMargins(0, 0, 0, 0);
    list_layout->addWidget(LB_Warnings);
    P_Warnings->resize(640, 180);
    connect(LB_Warnings, &QListWidget::itemClicked, this, &CobID_Warnings::Go_To_Warning);
    connect(LB_Warnings, &QListWidget::itemActivated, this, &CobID_Warnings::Go_To_Warning);

    Lint_Timer = new QTimer(this);
    Lint_Timer->setObjectName("Lint_Timer");
    Lint_Timer->setSingleShot(true);
    Lint_Timer->setInterval(Lint_Delay_Ms);
    connect(Lint_Timer, &QTimer::timeout, this, &CobID_Warnings::Lint_Now);
}

void CobID_Warnings::Set_Lang() {
    L_Warnings->setToolTip(Hint_Q(Txt(CobID_Txt::Warnings_Hint)));
    Show_Count();
}

void CobID_Warnings::Showing_Starts(const std::string& pargen_file) {
    try {
        Lint_Params = Read_Lint_Parameters(pargen_file);
    } catch (const File_Error&) {
        // Shown by the window's reading; the tables' warnings still count.
        Lint_Params = Lint_Parameters{};
        // The defaults would not know the filter mode, so it is taken from the tables' data.
        Lint_Params.Values.Positive = Data.Positive_Implementation;
    }
    // Right after the first paint: the showing does not wait for the warnings.
    Lint_Warnings.clear();
    Show_Count();
    QTimer::singleShot(0, this, &CobID_Warnings::Lint_Now);
}

void CobID_Warnings::Showing_Ends() {
    P_Warnings->hide();
}

void CobID_Warnings::Tables_Changed() {
    // Starting a running timer restarts it, so a burst of edits leads to one lint after the last
    // of them.
    Lint_Timer->start();
}

void CobID_Warnings::Lint_Now() {
    // A run still pending would only repeat this one.
    Lint_Timer->stop();
    Lint_Warnings = Lint_Configuration(Data, Lint_Params);
    Show_Count();
}

void CobID_Warnings::Show_Count() {
    const size_t n = Lint_Warnings.size();
    L_Warnings->setText(
        Txt_Q(n == 1 ? CobID_Txt::One_Warning : CobID_Txt::Warnings, QString::number(n)));
    L_Warnings->setVisible(n > 0);
}

void CobID_Warnings::Show() {
    // Edits still settling are linted first, so the list matches the tables.
    if (Lint_Timer->isActive())
        Lint_Now();
    LB_Warnings->clear();
    for (const Lint_Warning& w : Lint_Warnings) {
        auto* item = new QListWidgetItem(QString::fromStdString(w.Text), LB_Warnings);
        item->setData(Qt::UserRole, w.Direction);
        item->setData(Qt::UserRole + 1, w.Row);
    }
    if (Lint_Warnings.empty())
        new QListWidgetItem(Txt_Q(CobID_Txt::No_Warnings), LB_Warnings);
    LB_Warnings->setCurrentRow(0);
    // Right edges line up: with the label 128 wide and the popup 640, the popup starts 512 pixels
    // left of the label, just below it.
    P_Warnings->move(L_Warnings->mapToGlobal(
        QPoint(L_Warnings->width() - P_Warnings->width(), L_Warnings->height())));
    P_Warnings->show();
    LB_Warnings->setFocus();
}

void CobID_Warnings::Go_To_Warning(QListWidgetItem* item) {
    if (!item)
        return;
    P_Warnings->hide();
    const int direction = item->data(Qt::UserRole).toInt();
    const int row = item->data(Qt::UserRole + 1).toInt();
    // The entry that says there are no warnings carries no data, so both numbers read as 0 and row
    // 0 fails this test: a click on it just closes the list.
    if ((direction == 0 || direction == 1) && row >= 1 && row <= CobID_Row_Count)
        emit Go_To_Row(direction, row);
}

bool CobID_Warnings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == L_Warnings && event->type() == QEvent::MouseButtonRelease) {
        Show();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
