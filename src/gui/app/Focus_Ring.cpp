/*
 * One program-wide object follows the application's focusChanged signal, filters the events of the
 * control that has the focus and lays a single overlay widget over it. The overlay is made a
 * sibling of that control, so the control's geometry can be used for it directly, and it changes
 * parent as the focus moves. Both are held in QPointers because either can be deleted along with
 * its window between two events.
 */
#include "gui/app/Focus_Ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

class Ring final : public QWidget {
public:
    Ring() {
        setObjectName("Focus_Ring");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(Focus_Ring_Colour(), Focus_Ring_Width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // A pen is centred on its path. Drawing half its width inside the edge, 1 for a width of
        // 2, keeps the whole stroke within the widget, where nothing is clipped.
        const qreal half = Focus_Ring_Width / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
};

// Puts the ring over the focused control and keeps it there while the
// control moves, changes size or hides.
class Ring_Keeper final : public QObject {
public:
    explicit Ring_Keeper(QObject* owner) : QObject(owner) {
        connect(qApp, &QApplication::focusChanged, this, &Ring_Keeper::Follow);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == Control) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange:
                Place();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Follow(QWidget*, QWidget* now) {
        if (Control)
            Control->removeEventFilter(this);
        // A focused window gets no ring: its geometry is not in its parent's coordinates.
        Control = now && !now->isWindow() ? now : nullptr;
        if (Control)
            Control->installEventFilter(this);
        Place();
    }

    void Place() {
        QWidget* parent = Control ? Control->parentWidget() : nullptr;
        if (!parent || !Control->isVisible()) {
            if (Ring_Widget)
                Ring_Widget->hide();
            return;
        }
        if (!Ring_Widget)
            Ring_Widget = new Ring;
        // Changing the parent hides a widget, so the show() at the end is needed after every move.
        if (Ring_Widget->parentWidget() != parent)
            Ring_Widget->setParent(parent);
        // Outside the control where its parent has room, else along its edge.
        const int w = Focus_Ring_Width;
        // A 100 x 20 control at (0, 10) gives (-2, 8) with 104 x 24; the parent's edge cuts that
        // to (0, 8) with 102 x 24.
        Ring_Widget->setGeometry(Control->geometry().adjusted(-w, -w, w, w) & parent->rect());
        Ring_Widget->raise();
        Ring_Widget->show();
    }

    QPointer<QWidget> Control;
    // Goes with the window it was last in; made again when needed.
    QPointer<Ring> Ring_Widget;
};

} // namespace

QColor Focus_Ring_Colour() {
    return QColor(0, 90, 180);
}

void Show_Focus_Ring() {
    static QPointer<Ring_Keeper> keeper;
    if (!keeper && qApp)
        keeper = new Ring_Keeper(qApp);
}
