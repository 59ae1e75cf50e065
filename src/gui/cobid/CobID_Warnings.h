// The warnings of the CobID window: things that pass the checks but are
// probably not meant. A count beside the count of used rows, worked out again
// once edits settle; a click on it lists them, a click on one goes to its row.
// They never block OK.
#pragma once

#include "core/cobid/CobID_File.h"
#include "core/table/Table_Lint.h"

#include <QObject>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QTimer;
class QWidget;

class CobID_Warnings : public QObject {
    Q_OBJECT

public:
    // The count's label goes on panel; data holds the tables as they stand.
    CobID_Warnings(QWidget* window, QWidget* panel, const CobID_Data& data);

    void Set_Lang();
    // A showing: the filter mode and addresses from pargen_file, the warnings
    // right after the first paint.
    void Showing_Starts(const std::string& pargen_file);
    void Showing_Ends();
    // The tables changed: worked out again once the edits settle.
    void Tables_Changed();
    // Worked out now (edits settle first otherwise).
    void Lint_Now();
    // The list under its label.
    void Show();
    const std::vector<Lint_Warning>& Warnings() const { return Lint_Warnings; }

signals:
    void Go_To_Row(int direction, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show_Count();
    void Go_To_Warning(QListWidgetItem* item);

    const CobID_Data& Data;
    QLabel* L_Warnings = nullptr;
    QWidget* P_Warnings = nullptr;
    QListWidget* LB_Warnings = nullptr;
    QTimer* Lint_Timer = nullptr;
    Lint_Parameters Lint_Params;
    std::vector<Lint_Warning> Lint_Warnings;
};
