#include "gui/cobid/CobID_Grid.h"

#include "gui/app/UStyle.h"
#include "gui/cobid/CobID_Model.h"
#include "gui/cobid/UCobID_Delegate.h"

#include <QHeaderView>
#include <QTableView>

namespace {

constexpr int Row_Height = 21;
constexpr int Column_Widths[CobID_Model::Column_Count] = {40, 120, 120, 120, 120, 410};

} // namespace

QTableView* Make_CobID_Grid(QWidget* page, const char* name, CobID_Model* model) {
    auto* grid = new QTableView(page);
    grid->setObjectName(name);
    grid->setFont(Tahoma_Font(8));
    grid->setModel(model);
    grid->setItemDelegate(new CobID_Delegate(grid));
    // Cells or whole rows (the "N" column, Shift+Space) as in a spreadsheet.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->setWordWrap(false);
    grid->setCornerButtonEnabled(false);

    // Row numbers are the grid's own "N" column; the side header would repeat them.
    QHeaderView* rows = grid->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(Row_Height);

    QHeaderView* columns = grid->horizontalHeader();
    columns->setHighlightSections(false);
    columns->setMinimumSectionSize(10);
    columns->setStretchLastSection(false);
    for (int c = 0; c < CobID_Model::Column_Count; ++c) {
        columns->resizeSection(c, Column_Widths[c]);
        columns->setSectionResizeMode(c, c == 0 ? QHeaderView::Fixed : QHeaderView::Interactive);
    }
    return grid;
}
