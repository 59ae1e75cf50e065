/*
 * An event filter on the application object sees events before their receivers do, so this one
 * object drops input for all windows, and shows the wait cursor, for as long as it lives.
 */
#include "gui/update/Input_Blocker.h"

#include <QApplication>
#include <QEvent>

Input_Blocker::Input_Blocker() {
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Input_Blocker::~Input_Blocker() {
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool Input_Blocker::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    case QEvent::Close:
        // A spontaneous close comes from the window system and is dropped; one the program asks
        // for with close() still goes through.
        return event->spontaneous();
    default:
        return false;
    }
}
