// The route tester of the CobID window: what the tables as they stand, not
// yet saved, do with one identifier in both directions, compiled as the
// build compiles them under the filter mode of ParGen.xml.
#pragma once

#include "core/cobid/CobID_Table.h"
#include "core/twin/Image_Route.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFRoute_Tester : public QDialog {
    Q_OBJECT

public:
    explicit TFRoute_Tester(QWidget* parent = nullptr);

    void Set_Lang();

    // Compiles both tables in memory (nothing is written) with the parameters
    // of pargen_path, then routes the identifier shown again. check_failure is
    // the message of the first row the checks of OK refuse, "" when none: such
    // a row compiles, but would not be saved as it stands.
    void Load_Tables(const CobID_Table& d0_to_d1, const CobID_Table& d1_to_d0,
                     const std::string& pargen_path, const std::string& check_failure);

private:
    void Show_Routes();
    QString Route_Text(int direction, Can_Id id) const;

    QLineEdit* E_Route_Id = nullptr;
    QComboBox* CB_Route_Kind = nullptr;
    QLabel* L_Route_Mode = nullptr;
    std::array<QLabel*, 2> L_Route{};
    QLabel* L_Route_Note = nullptr;
    QPushButton* Btn_Close = nullptr;
    // Identifier, Filter, and the two directions.
    std::array<QLabel*, 4> Labels{};
    // Device 0's image (segment 0 to 1) and device 1's; empty while ParGen.xml cannot be read.
    std::array<std::optional<Image_Route>, 2> Routes;
};
