// Counts the paint events a widget receives: a window that keeps repainting
// while it waits is a window that has not frozen.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

class Paint_Counter final : public QObject {
public:
    explicit Paint_Counter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
