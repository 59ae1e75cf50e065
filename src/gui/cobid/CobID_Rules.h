// The workbench's rows by rule: the "Add by rule" dialog, and the source
// addresses asked for a database's J1939 messages. Each shows what the fields
// come to in the active table as they change, and adds as one undo step.
#pragma once

#include "core/table/Table_Range.h"
#include "core/table/Table_Readers.h"

#include <QObject>
#include <QString>

#include <string>

class CobID_Workbench;
class QWidget;
class TFAdd_Rule;
class TFJ1939_Sources;

class CobID_Rules : public QObject {
    Q_OBJECT

public:
    CobID_Rules(CobID_Workbench* bench, QWidget* window);

    void Set_Lang();
    void Showing_Ends();
    void Add_Rule_Dialog();
    // Rows read from path holding J1939 messages: added once their source
    // addresses are given, dropped on Cancel.
    void Ask_J1939_Sources(int direction, const std::string& path, Imported_Rows&& rows);
    // Why a change does not fit the table of direction, with the negative
    // mode's hint when that may suit; "" for one that fits.
    QString No_Room_Hint(int direction, const Table_Change& change) const;
    // A planned append applied as one undo step, or the refusal said; true when applied.
    bool Apply_Plan(int direction, Range_Plan&& plan);

private:
    void Rule_Changed();
    void Rule_Requested();
    void Sources_Changed();
    void Sources_Requested();

    CobID_Workbench* Bench;
    QWidget* Window;
    TFAdd_Rule* Rule_Form = nullptr;
    TFJ1939_Sources* Sources_Form = nullptr;
    // The import waiting for its source addresses.
    int Import_Direction = 0;
    std::string Import_Path;
    Imported_Rows Import_Rows;
};
