// The plant's rows as a table model: a thin adapter over the core's rows,
// which arrive one by one from a worker thread.
#pragma once

#include "core/plant/Plant_Row.h"

#include <QAbstractTableModel>

#include <vector>

// The value of a cell to sort by: numbers as numbers.
inline constexpr int Plant_Sort_Role = Qt::UserRole;

class Plant_Model final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void Clear();
    void Add(Plant_Row row);
    const std::vector<Plant_Row>& Rows() const { return rows_; }

private:
    std::vector<Plant_Row> rows_;
};
