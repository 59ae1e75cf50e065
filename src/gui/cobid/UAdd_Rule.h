// The "Add by rule" dialog of the CobID grids: a page per sort of rule (an
// identifier and a mask; a J1939 PGN with its addresses and priorities;
// CANopen nodes and functions), the count of identifiers shown as the fields
// change. The workbench works the count out and adds the rows.
#pragma once

#include "core/table/Rule_Fields.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TFAdd_Rule : public QDialog {
    Q_OBJECT

public:
    explicit TFAdd_Rule(QWidget* parent = nullptr);

    void Set_Lang();
    // The fields of the page shown, read.
    Rule_Read Fields() const;
    // What they come to: the count, and why they do not fit or cannot be read.
    void Show_Count(const QString& count, const QString& hint);

signals:
    void Fields_Changed();
    void Add_Requested();

private:
    QLineEdit* Line(QWidget* page, const char* name, const QString& text = {});

    QTabWidget* PC_Rule = nullptr;
    QLineEdit* E_Rule_Id = nullptr;
    QLineEdit* E_Rule_Mask = nullptr;
    QComboBox* CB_Rule_Kind = nullptr;
    QRadioButton* RB_Rule_Unchanged = nullptr;
    QRadioButton* RB_Rule_Offset = nullptr;
    QLineEdit* E_Rule_Offset = nullptr;
    QLineEdit* E_Pgn = nullptr;
    QLineEdit* E_Sa = nullptr;
    QLineEdit* E_Da = nullptr;
    QLineEdit* E_Priority = nullptr;
    QLineEdit* E_Nodes = nullptr;
    QLineEdit* E_Functions = nullptr;
    QLabel* L_Rule_Count = nullptr;
    QLabel* L_Rule_Hint = nullptr;
    QPushButton* Btn_AddRule_OK = nullptr;
    QPushButton* Btn_AddRule_Cancel = nullptr;
    // Identifier, Mask, Kind, New identifier, PGN, Source addresses,
    // Destination addresses, Priorities, Nodes, Functions, the list hint
    // (J1939 and CANopen pages) and the functions' hint.
    std::array<QLabel*, 13> Labels{};
};
