// Spreadsheet selection in the CobID grids: a press on the "N" column selects
// its row (Shift: up to it, Ctrl: adds it), a drag from there the rows passed
// over; Shift+Space the whole rows of the selection, Ctrl+Space its columns,
// and Shift with the arrows or pages after Shift+Space goes on by whole rows.
#pragma once

#include "core/table/Table_Workbench.h"

#include <QObject>

#include <array>
#include <vector>

class QTableView;

// The selected data cells of a grid, or its current cell when none is selected.
std::vector<Table_Cell> Grid_Selection(const QTableView* grid);

class CobID_Selection : public QObject {
    Q_OBJECT

public:
    // Watches the grids' keys and their viewports' mouse.
    CobID_Selection(QObject* parent, std::array<QTableView*, 2> grids);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Select_Whole(QTableView* grid, bool rows);
    bool Row_Number_Mouse(QTableView* grid, QEvent* event);
    // Shift+Up, Down, Page Up or Page Down while rows are selected by keys; true when handled.
    bool Extend_Rows(QTableView* grid, int key);

    std::array<QTableView*, 2> Grids;
    int Row_Anchor = 0; // where a drag over the "N" column started (0: none)
    int Key_Anchor = 0; // the row Shift+Space selected from, while whole rows are kept (0: none)
};
