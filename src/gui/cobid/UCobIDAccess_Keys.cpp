// The CobID window's keys and pointer: the header hints, the double click
// that fits a column, the Enter jump and the keys that move between the
// tables, out of a grid and back.
#include "gui/cobid/UCobIDAccess.h"

#include "gui/app/Session.h"
#include "gui/app/UStyle.h"
#include "gui/cobid/CobID_Model.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>

QString TFCobIDAccess::sga2GridHint(QTableView* grid, int column) const {
    const QStringList& hints = grid == sga2 ? Hint_D1_D0 : Hint_D0_D1;
    if (column < 1 || column > hints.size())
        return {};
    return hints.at(column - 1);
}

void TFCobIDAccess::sga1DblClickCell(QTableView* grid, int row, int column) {
    if (row == 0 && Auto_Size_Enabled && column >= 0 && column < CobID_Model::Column_Count)
        grid->resizeColumnToContents(column);
}

bool TFCobIDAccess::sga1KeyPress(QTableView* grid, int key) {
    if (!Jump_Field_Enabled || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    const QModelIndex current = grid->currentIndex();
    if (current.isValid() && current.column() >= 1) {
        int row = current.row();
        int column = current.column() + 1;
        if (column == CobID_Model::Column_Count) {
            column = 1;
            row = (row + 1) % CobID_Row_Count;
        }
        const QModelIndex next = grid->model()->index(row, column);
        grid->setCurrentIndex(next);
        grid->scrollTo(next);
    }
    return true;
}

bool TFCobIDAccess::Move_Keys(QObject* watched, const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool control = mods & Qt::ControlModifier;
    const bool back = key->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    auto* grid = qobject_cast<QTableView*>(watched);
    if (grid != sga1 && grid != sga2)
        grid = nullptr;

    if (control && (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
        const int pages = PageControl1->count();
        const int step = key->key() == Qt::Key_PageDown ? 1 : pages - 1;
        PageControl1->setCurrentIndex((PageControl1->currentIndex() + step) % pages);
        Active_Grid()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (control && tab) {
        // Out of the grid to the button bar, and from the bar back into the grid.
        if (grid)
            (back ? Btn_CancelAllCobID : Btn_OK)->setFocus(Qt::TabFocusReason);
        else
            Active_Grid()->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (grid && tab && (mods & ~Qt::ShiftModifier) == Qt::NoModifier) {
        // At either end of the grid Tab leaves it instead of wrapping round.
        const QModelIndex current = grid->currentIndex();
        const int last_row = grid->model()->rowCount() - 1;
        const int last_column = grid->model()->columnCount() - 1;
        const bool at_first = !current.isValid() || (current.row() == 0 && current.column() <= 1);
        const bool at_last =
            current.isValid() && current.row() == last_row && current.column() == last_column;
        if (back ? at_first : at_last) {
            focusNextPrevChild(!back);
            return true;
        }
    }
    return false;
}

void TFCobIDAccess::keyPressEvent(QKeyEvent* event) {
    // Keys the buttons leave unhandled: Ctrl+Tab back to the grid, Ctrl+PgUp/PgDn.
    if (Move_Keys(focusWidget(), event))
        return;
    QDialog::keyPressEvent(event);
}

bool TFCobIDAccess::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == sga1 || watched == sga2)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (Move_Keys(watched, key))
            return true;
        if (sga1KeyPress(static_cast<QTableView*>(watched), key->key()))
            return true;
    }
    if (event->type() == QEvent::ToolTip) {
        for (QTableView* grid : {sga1, sga2}) {
            QHeaderView* header = grid->horizontalHeader();
            if (watched != header->viewport())
                continue;
            auto* help = static_cast<QHelpEvent*>(event);
            const QString hint = sga2GridHint(grid, header->logicalIndexAt(help->pos()));
            if (hint.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), Hint_Q(From_Q(hint)), header);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
