// The CobID window: the two direction tables in two grids, row operations,
// checks before saving CobID_Access.xml.
#pragma once

#include "core/cobid/CobID_File.h"
#include "core/table/Table_Lint.h"

#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

class CobID_Model;
class CobID_Warnings;
class CobID_Workbench;
class QKeyEvent;
class QLabel;
class QPushButton;
class Screen_Fit;
class QTabWidget;
class QTableView;
class TFRoute_Tester;

class TFCobIDAccess : public QDialog {
    Q_OBJECT

public:
    // FormCreate: layout, software code, first page active, empty hint lists, texts.
    explicit TFCobIDAccess(QWidget* parent = nullptr);
    ~TFCobIDAccess() override;

    void Set_Lang();
    // False after showing the message of the first failing row.
    bool Controllo_dati();

    // The header hint of a grid's column (empty below the header and on "N").
    QString sga2GridHint(QTableView* grid, int column) const;
    // A double click on row (0 = header) and column of a grid.
    void sga1DblClickCell(QTableView* grid, int row, int column);
    // The Enter-key jump; true when the key was consumed.
    bool sga1KeyPress(QTableView* grid, int key);

    // The table, model and grid of the active page.
    CobID_Table& Active_Table();
    CobID_Model* Active_Model() const;
    QTableView* Active_Grid() const;
    // The current row of the active grid (1..2048), 0 when none.
    int Current_Row() const;
    // The route tester over both tables as they stand, edits not yet saved
    // included ("Route..." of the grids' context menu).
    void Show_Route_Tester();

    // Undo and redo put back one step of this showing, on its page; false when there was none.
    bool Undo();
    bool Redo();
    // The warnings of the tables as they stand (edits settle first otherwise).
    void Lint_Now();
    const std::vector<Lint_Warning>& Warnings() const;

    CobID_Data Data; // both tables and Positive_Implementation
    bool Do_Copy_D0_D1 = false;
    bool Do_Copy_D1_D0 = false;
    QStringList Hint_D0_D1;
    QStringList Hint_D1_D0;

private:
    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TS_Device0 = nullptr;
    QWidget* TS_Device1 = nullptr;
    QTableView* sga1 = nullptr;
    QTableView* sga2 = nullptr;
    CobID_Model* Model_D0_D1 = nullptr;
    CobID_Model* Model_D1_D0 = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;
    QPushButton* Btn_CompileAllCobID = nullptr;
    QPushButton* Btn_CancelAllCobID = nullptr;

public slots:
    void Btn_OKClick();
    // Cancel, Escape and the close box: unsaved edits are given up only on Yes.
    void reject() override;
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    void Btn_CompileAllCobIDClick();
    void Btn_CancelAllCobIDClick();

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    QTableView* Make_Grid(QWidget* page, const char* name, CobID_Model* model);
    void Refresh_All();
    // The keys that move between the tables, out of a grid and back; true when handled.
    bool Move_Keys(QObject* watched, const QKeyEvent* key);
    // The active table's count of used rows.
    void Show_Used_Rows();
    // The window, and with it the client, grew or shrank.
    void Client_Resized(QSize old_size, QSize size);
    // The tables differ from what the last showing loaded.
    bool Has_Unsaved_Edits() const;
    // Reads the files again, as a showing does, edits given up.
    void Reload();
    // The rows of the file beyond each table's 2048, which the reading ignored.
    void Warn_Ignored_Rows();
    // The reading error of the last showing; while set, OK writes nothing.
    std::string Read_Error;
    // What the files were at the last reading: OK asks before writing over a change.
    CobID_Stamps Stamps;
    // Both tables as the last showing loaded them.
    CobID_Table Loaded_D0_D1;
    CobID_Table Loaded_D1_D0;
    QLabel* L_Used_Rows = nullptr;
    TFRoute_Tester* Route_Tester = nullptr; // created at its first showing

    CobID_Workbench* Workbench = nullptr;
    CobID_Warnings* Warnings_Panel = nullptr;
    Screen_Fit* Fit = nullptr;
};
