#include "gui/app/Button_Keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>

namespace {

class Enter_Presser final : public QObject {
public:
    explicit Enter_Presser(QObject* owner) : QObject(owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Plain Enter, or the keypad's; a modifier makes it another key.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // A check box or a radio button keeps the window's Enter (its default
        // button): Space is what ticks it.
        if (!enter || !plain || !button || button->window()->focusWidget() != button ||
            !button->isEnabled() || qobject_cast<QCheckBox*>(button) ||
            qobject_cast<QRadioButton*>(button))
            return false;
        button->click();
        return true;
    }
};

} // namespace

void Press_Buttons_With_Enter() {
    static QPointer<Enter_Presser> presser;
    if (!presser && qApp)
        presser = new Enter_Presser(qApp);
}
