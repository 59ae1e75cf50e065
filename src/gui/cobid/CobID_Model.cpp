#include "gui/cobid/CobID_Model.h"

#include "core/cobid/CobID_Rows.h"
#include "core/table/CobID_History.h"

#include <QBrush>
#include <QColor>

namespace {

// The cell constants count from 0 within a table row, and the grid's column 0 is the row number,
// hence the 1 added to each.
QColor Column_Colour(int column) {
    switch (column) {
    case 1 + CobID_Original:
    case 1 + Type_CobID_Original:
        return QColor(168, 255, 168);
    case 1 + CobID_Modify:
    case 1 + Type_CobID_Modify:
        return QColor(224, 250, 254);
    case 1 + Mnemonic:
        return QColor(Qt::white);
    default: // the fixed "N" column
        return QColor(240, 240, 240);
    }
}

} // namespace

CobID_Model::CobID_Model(CobID_Table& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int CobID_Model::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : CobID_Row_Count;
}

int CobID_Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Column_Count;
}

QVariant CobID_Model::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column == 0)
            return QString::number(index.row() + 1);
        // The model counts rows from 0 and the table from 1, so the cell at row 0, column 1 is
        // Row(1)[0].
        return QString::fromStdString(table_.Row(index.row() + 1)[column - 1]);
    case Qt::BackgroundRole:
        return QBrush(Column_Colour(column));
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    case Qt::TextAlignmentRole:
        if (column == 0)
            return QVariant(Qt::AlignCenter);
        return {};
    default:
        return {};
    }
}

bool CobID_Model::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() == 0 ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    std::string text = value.toString().toStdString();
    CobID_Row& row = table_.Row(index.row() + 1);
    if (row[static_cast<size_t>(index.column() - 1)] == text)
        return true; // nothing to undo, nothing to repaint
    // The kind an identifier fills in beside it is part of the same step.
    if (history_)
        history_->Begin(direction_, index.row() + 1, index.row() + 1);
    const CobID_Row before = row;
    Type_Cell(row, index.column() - 1, std::move(text));
    if (history_)
        history_->End();
    // The kind beside the cell may have been filled in with it.
    const bool kind_too =
        index.column() < Column_Count - 1 &&
        row[static_cast<size_t>(index.column())] != before[static_cast<size_t>(index.column())];
    emit dataChanged(index, kind_too ? index.siblingAtColumn(index.column() + 1) : index,
                     {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags CobID_Model::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // "N" is not data: the cursor never lands there.
    if (index.column() == 0)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant CobID_Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < CobID_Row_Count)
            return QString::number(section + 1);
        return {};
    }
    // Until Set_Headers has run the list is empty, and the titles come back as empty values.
    if (role == Qt::DisplayRole && section >= 0 && section < headers_.size())
        return headers_.at(section);
    return {};
}

void CobID_Model::Set_Headers(const QStringList& headers) {
    headers_ = headers;
    emit headerDataChanged(Qt::Horizontal, 0, Column_Count - 1);
}

void CobID_Model::Set_History(CobID_History* history, int direction) {
    // The history is borrowed, not owned; with null, edits are written without being recorded.
    history_ = history;
    direction_ = direction;
}

void CobID_Model::Rows_Changed(int first, int last) {
    // A range that is empty or outside the table is ignored, so an index built below is valid.
    if (first < 1 || last < first || last > CobID_Row_Count)
        return;
    // The signal starts at column 1 because the row numbers do not depend on the table's contents.
    emit dataChanged(index(first - 1, 1), index(last - 1, Column_Count - 1),
                     {Qt::DisplayRole, Qt::EditRole});
}
