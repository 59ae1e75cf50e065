// The "Add range" dialog of the CobID grids: from, to, kind, and the new
// identifier either unchanged or the original plus an offset. The workbench
// adds the rows; the dialog stays open while they are refused.
#pragma once

#include "core/table/Table_Range.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFAdd_Range : public QDialog {
    Q_OBJECT

public:
    explicit TFAdd_Range(QWidget* parent = nullptr);

    void Set_Lang();
    // The fields as a range, or the first that is no number of its sort.
    Range_Fields Fields() const;

signals:
    void Add_Requested();

private:
    QLineEdit* E_From = nullptr;
    QLineEdit* E_To = nullptr;
    QComboBox* CB_Kind = nullptr;
    QRadioButton* RB_Unchanged = nullptr;
    QRadioButton* RB_Offset = nullptr;
    QLineEdit* E_Offset = nullptr;
    QPushButton* Btn_AddRange_OK = nullptr;
    QPushButton* Btn_AddRange_Cancel = nullptr;
    // From, To, Kind, New identifier.
    std::array<QLabel*, 4> Labels{};
};
