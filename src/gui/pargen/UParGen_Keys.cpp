// The communication window's keys: the tab order, Escape as Cancel and the
// "." key that moves to the next field of the same device.
#include "gui/pargen/UParGen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

bool Is_Dot(const QString& text) {
    return text == QStringLiteral(".");
}

} // namespace

void TFParGen::Set_Tab_Order() {
    // Reading order: the fields group by group, then OK and Cancel; the small
    // collapse and expand buttons come last.
    std::vector<QWidget*> order{CB_Device0_Baud_DipSwitch, CB_Device0_Baud,
                                CB_Device1_Baud_DipSwitch, CB_Device1_Baud,
                                CB_Options_Positive_Implementation};
    const std::array<QCheckBox*, 2> gateways{CB_ETH_EN_GAT_D0, CB_ETH_EN_GAT_D1};
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < 12; ++i) {
            if (i == 8)
                order.push_back(gateways[d]);
            order.push_back(Address_Fields[d][i]);
        }
    }
    order.push_back(Btn_OK);
    order.push_back(Btn_Cancel);
    for (const Group& g : Groups) {
        order.push_back(g.Collapse);
        order.push_back(g.Expande);
    }
    for (size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void TFParGen::keyPressEvent(QKeyEvent* event) {
    // Escape is the Cancel button, question included; the close box is not.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Btn_CancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFParGen::KeyPress(QLineEdit* field, const QString& text) {
    if (!Is_Dot(text))
        return false;
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i + 1 < 12; ++i) {
            if (Address_Fields[d][i] != field)
                continue;
            QLineEdit* next = Address_Fields[d][i + 1];
            if (next->isEnabled() && next->isVisible() && next->focusPolicy() != Qt::NoFocus)
                next->setFocus(Qt::TabFocusReason); // selects its text, as Tab does
            return true;
        }
    }
    return true; // the last field of a device: swallowed, focus stays
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field) {
        if (event->type() == QEvent::MouseButtonPress)
            On_Change();
        else if (event->type() == QEvent::KeyPress &&
                 KeyPress(field, static_cast<QKeyEvent*>(event)->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
