#include "gui/cobid/CobID_Selection.h"

#include "core/cobid/CobID_Table.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>

std::vector<Table_Cell> Grid_Selection(const QTableView* grid) {
    std::vector<Table_Cell> cells;
    for (const QModelIndex& i : grid->selectionModel()->selectedIndexes())
        if (i.column() >= 1)
            cells.push_back({i.row() + 1, i.column() - 1});
    const QModelIndex current = grid->currentIndex();
    if (cells.empty() && current.isValid() && current.column() >= 1)
        cells.push_back({current.row() + 1, current.column() - 1});
    return cells;
}

CobID_Selection::CobID_Selection(QObject* parent, std::array<QTableView*, 2> grids)
    : QObject(parent), Grids(grids) {
    for (QTableView* grid : Grids) {
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
    }
}

void CobID_Selection::Select_Whole(QTableView* grid, bool rows) {
    QItemSelection whole;
    const QAbstractItemModel* model = grid->model();
    for (const Table_Cell& c : Grid_Selection(grid)) {
        if (rows)
            whole.select(model->index(c.Row - 1, 1), model->index(c.Row - 1, CobID_Cell_Count));
        else
            whole.select(model->index(0, c.Cell + 1),
                         model->index(CobID_Row_Count - 1, c.Cell + 1));
    }
    grid->selectionModel()->select(whole, QItemSelectionModel::ClearAndSelect);
}

bool CobID_Selection::Row_Number_Mouse(QTableView* grid, QEvent* event) {
    // A press on the "N" column selects the row (Shift: up to it, Ctrl: adds
    // it); dragging from there selects the rows passed over.
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const int row = grid->rowAt(at.y());
    const QAbstractItemModel* model = grid->model();
    auto rows = [&](int a, int b) {
        return QItemSelection(model->index(std::min(a, b), 1),
                              model->index(std::max(a, b), CobID_Cell_Count));
    };
    if (event->type() == QEvent::MouseButtonPress)
        Key_Anchor = 0; // a click ends a selection of rows made by keys
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
        grid->columnAt(at.x()) == 0 && row >= 0) {
        QItemSelectionModel* selection = grid->selectionModel();
        const QModelIndex current = grid->currentIndex();
        if ((mouse->modifiers() & Qt::ShiftModifier) && current.isValid()) {
            selection->select(rows(current.row(), row), QItemSelectionModel::ClearAndSelect);
            Row_Anchor = current.row() + 1;
            return true;
        }
        const auto mode = (mouse->modifiers() & Qt::ControlModifier)
                              ? QItemSelectionModel::Select
                              : QItemSelectionModel::ClearAndSelect;
        selection->setCurrentIndex(model->index(row, 1), QItemSelectionModel::NoUpdate);
        selection->select(rows(row, row), mode);
        Row_Anchor = row + 1;
        grid->setFocus(Qt::MouseFocusReason);
        return true;
    }
    if (event->type() == QEvent::MouseMove && Row_Anchor > 0 &&
        (mouse->buttons() & Qt::LeftButton) && row >= 0) {
        grid->selectionModel()->select(rows(Row_Anchor - 1, row),
                                       QItemSelectionModel::ClearAndSelect);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && Row_Anchor > 0) {
        Row_Anchor = 0;
        return true;
    }
    return false;
}

bool CobID_Selection::Extend_Rows(QTableView* grid, int key) {
    const QModelIndex current = grid->currentIndex();
    if (Key_Anchor == 0 || !current.isValid())
        return false;
    const int page = std::max(1, grid->viewport()->height() / std::max(1, grid->rowHeight(0)));
    int step = 0;
    switch (key) {
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_PageUp:
        step = -page;
        break;
    case Qt::Key_PageDown:
        step = page;
        break;
    default:
        return false;
    }
    const QAbstractItemModel* model = grid->model();
    const int row = std::clamp(current.row() + step, 0, model->rowCount() - 1);
    const QModelIndex to = model->index(row, current.column());
    QItemSelectionModel* selection = grid->selectionModel();
    selection->setCurrentIndex(to, QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(model->index(std::min(row, Key_Anchor - 1), 1),
                                     model->index(std::max(row, Key_Anchor - 1), CobID_Cell_Count)),
                      QItemSelectionModel::ClearAndSelect);
    grid->scrollTo(to);
    return true;
}

bool CobID_Selection::eventFilter(QObject* watched, QEvent* event) {
    for (QTableView* grid : Grids) {
        if (watched == grid && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if (key->key() == Qt::Key_Space &&
                (mods == Qt::ShiftModifier || mods == Qt::ControlModifier)) {
                Select_Whole(grid, mods == Qt::ShiftModifier);
                const QModelIndex current = grid->currentIndex();
                Key_Anchor = mods == Qt::ShiftModifier && current.isValid() ? current.row() + 1 : 0;
                return true;
            }
            if (mods == Qt::ShiftModifier && Extend_Rows(grid, key->key()))
                return true;
            if (key->key() != Qt::Key_Shift)
                Key_Anchor = 0;
        }
        // Only mouse events ask the grids: other events also come while they are destroyed.
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
             event->type() == QEvent::MouseButtonRelease) &&
            watched == grid->viewport())
            return Row_Number_Mouse(grid, event);
    }
    return QObject::eventFilter(watched, event);
}
