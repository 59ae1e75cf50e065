// The grid's view of one CobID table: column 0 is the row number "N",
// columns 1 to 5 are the table's five cells. The table stays the core's.
#pragma once

#include "core/cobid/CobID_Table.h"

class CobID_History;

#include <QAbstractTableModel>
#include <QStringList>

class CobID_Model : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int Column_Count = CobID_Cell_Count + 1;

    CobID_Model(CobID_Table& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The six column titles, "N" first.
    void Set_Headers(const QStringList& headers);
    // The core changed rows first..last (counted from 1) behind the model's back.
    void Rows_Changed(int first, int last);

    CobID_Table& Table() { return table_; }
    // Cell edits are recorded as steps of `history` for the table of `direction`.
    void Set_History(CobID_History* history, int direction);

private:
    CobID_History* history_ = nullptr;
    int direction_ = 0;
    CobID_Table& table_;
    QStringList headers_;
};
