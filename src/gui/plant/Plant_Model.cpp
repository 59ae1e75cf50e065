/*
 * Turns plant rows into the texts, sort values and tooltips a Qt view asks for. Display and
 * sorting share one function for the cell text, except that two numeric columns sort by number.
 * Texts are looked up at each request rather than stored, and changes to the rows are announced to
 * the attached views.
 */
#include "gui/plant/Plant_Model.h"

#include "core/base/Text_Format.h"
#include "core/plant/Plant_Report.h"
#include "core/plant/Plant_Texts.h"
#include "gui/app/Session.h"
#include "gui/app/UStyle.h"

namespace {

// The order is tied to the header: headerData adds the column number to Txt_Plant_Column_First, so
// a column moved here needs its text moved too.
enum Column {
    Name_Column,
    Device0_Column,
    Device1_Column,
    Rates_Column,
    Filter_Column,
    Rows_Column,
    Images_Column,
    Checksums_Column,
    Warnings_Column,
    Last0_Column,
    Last1_Column
};

// Devices in the same state share one text; differing states are joined by " / ". The later build
// time of the two follows, or nothing when both are 0.
std::string Images_Text(const Plant_Row& r) {
    const Plant_Device& d0 = r.Devices[0];
    const Plant_Device& d1 = r.Devices[1];
    std::string text = Image_State_Text(d0.Image, Lang_Table);
    if (d1.Image != d0.Image)
        text += " / " + Image_State_Text(d1.Image, Lang_Table);
    const int64_t built = std::max(d0.Built, d1.Built);
    return built ? text + ", " + File_Time_Text(built) : text;
}

// A device with no build time shows "-" in place of a checksum.
std::string Checksum_Text(const Plant_Device& d) {
    return d.Built ? Hex(d.Checksum, 8) : "-";
}

std::string Last_Text(const Last_Update& last) {
    return last.Known ? last.Time + " " + last.Address + ": " + last.Result : Txt(Txt_Plant_Never);
}

std::string Cell_Text(const Plant_Row& r, int column) {
    switch (column) {
    case Name_Column:
        return r.Name;
    case Device0_Column:
        return r.Devices[0].Address;
    case Device1_Column:
        return r.Devices[1].Address;
    case Rates_Column:
        return r.Devices[0].Bit_Rate + " / " + r.Devices[1].Bit_Rate;
    case Filter_Column:
        return Txt(r.Positive ? Txt_Plant_Positive : Txt_Plant_Negative);
    case Rows_Column:
        return std::to_string(r.Devices[0].Used_Rows) + " / " +
               std::to_string(r.Devices[1].Used_Rows);
    case Images_Column:
        return Images_Text(r);
    case Checksums_Column:
        return Checksum_Text(r.Devices[0]) + " / " + Checksum_Text(r.Devices[1]);
    case Warnings_Column:
        return std::to_string(r.Warnings);
    case Last0_Column:
        return Last_Text(r.Devices[0].Last);
    case Last1_Column:
        return Last_Text(r.Devices[1].Last);
    }
    return "";
}

} // namespace

int Plant_Model::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int Plant_Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Txt_Plant_Column_Count;
}

QVariant Plant_Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Plant_Row& r = rows_[static_cast<size_t>(index.row())];
    if (role == Plant_Sort_Role) {
        // The sum is compared as a number: "10 / 2" sorts as 12, after "9 / 1" as 10, where text
        // order would put it first.
        if (index.column() == Rows_Column)
            return static_cast<qulonglong>(r.Devices[0].Used_Rows + r.Devices[1].Used_Rows);
        if (index.column() == Warnings_Column)
            return static_cast<qulonglong>(r.Warnings);
        return To_Q(Cell_Text(r, index.column()));
    }
    if (role == Qt::DisplayRole)
        return To_Q(Cell_Text(r, index.column()));
    // Why a configuration fails its checks or cannot be read.
    if (role == Qt::ToolTipRole && !r.Failure.empty())
        return To_Q(r.Failure);
    return {};
}

QVariant Plant_Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return To_Q(Txt(Txt_Plant_Column_First + section));
}

void Plant_Model::Clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void Plant_Model::Add(Plant_Row row) {
    const int at = rowCount();
    // Views must hear of the new row before the vector grows; with 3 rows present, the new one is
    // announced as row 3.
    beginInsertRows({}, at, at);
    rows_.push_back(std::move(row));
    endInsertRows();
}
