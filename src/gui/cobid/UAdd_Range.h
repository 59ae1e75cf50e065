// The "Add range" dialog of the CobID grids: from, to, kind, and the new
// identifier either unchanged or the original plus an offset. The window
// adds the rows; the dialog stays open while they are refused.
#pragma once

#include "core/cobid/CobID_Table.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFAdd_Range : public QDialog {
    Q_OBJECT

public:
    explicit TFAdd_Range(QWidget* parent = nullptr);

    struct Range {
        uint32_t From = 0;
        uint32_t To = 0;
        CobID_Kind Kind = CobID_Kind::Bits_11;
        int64_t Offset = 0;
    };
    // The fields as a range; nullopt and the reason in `error` when a field is no number.
    std::optional<Range> Read(std::string& error) const;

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
};
