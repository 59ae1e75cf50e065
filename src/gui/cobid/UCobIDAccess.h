// The CobID window: the two direction tables in two grids, row operations,
// checks before saving CobID_Access.xml.
#pragma once

#include "core/cobid/CobID_File.h"
#include "core/table/Table_Lint.h"
#include "gui/cobid/CobID_History.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Background_Call;
class CobID_Model;
struct Imported_Rows;
class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTimer;
class TFAdd_Range;
class TFFind_CobID;
class QKeyEvent;
class QLabel;
class QPushButton;
class QResizeEvent;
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

    // The grid's workbench (context menu and shortcuts). Undo and redo put back
    // one step of this showing, on its page; false when there was none.
    bool Undo();
    bool Redo();
    // The selected cells as tab-separated text on the clipboard (rows by lines,
    // the selected columns only); Cut empties them after.
    void Copy_Cells();
    void Cut_Cells();
    // Tab-separated text from the clipboard at the current cell; question 700
    // first when a target row is in use.
    void Paste_Cells();
    void Clear_Cells();
    // The selected rows, as the one-row buttons would do them one by one.
    void Insert_Rows();
    void Delete_Rows();
    // Reads the file on a thread of its own: the window stays responsive, its
    // import is disabled meanwhile, and the rows arrive as one undo step.
    // Closing the window drops a reading still running.
    void Import_Table();
    void Export_Table();
    void Add_Range_Dialog();
    void Find_Dialog();
    // From the cell after the current one, round to it; false when nothing matches.
    bool Find_Next();
    // The list of warnings under its label; a click on one goes to its row.
    void Show_Warnings();
    // The warnings of the tables as they stand (edits settle first otherwise).
    void Lint_Now();
    const std::vector<Lint_Warning>& Warnings() const { return Lint_Warnings; }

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
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    QTableView* Make_Grid(QWidget* page, const char* name, CobID_Model* model);
    void Refresh_All();
    // An editor still open in the active grid hands its text to the table first.
    void Commit_Edits();
    // The keys that move between the tables, out of a grid and back; true when handled.
    bool Move_Keys(QObject* watched, const QKeyEvent* key);
    // The active table's count of used rows.
    void Show_Used_Rows();
    // The tables differ from what the last showing loaded.
    bool Has_Unsaved_Edits() const;
    // The reading error of the last showing; while set, OK writes nothing.
    std::string Read_Error;
    // Both tables as the last showing loaded them.
    CobID_Table Loaded_D0_D1;
    CobID_Table Loaded_D1_D0;
    QLabel* L_Used_Rows = nullptr;
    TFRoute_Tester* Route_Tester = nullptr; // created at its first showing

    // The workbench.
    void Make_Workbench();
    QAction* Make_Action(const char* name, const QString& text, QList<QKeySequence> keys,
                         std::function<void()> slot);
    // Records rows first..last of the table of `direction` around `change` as
    // one undo step and repaints them.
    void Change_Rows(int direction, int first, int last, const std::function<void()>& change);
    // After rows changed, by an edit or by undo: repaint, count, lint soon.
    void Rows_Changed(int direction, int first, int last);
    // The selected rows of the active grid, ascending; the current row when none.
    std::vector<int> Selected_Rows() const;
    int Active_Direction() const;
    void Go_To_Cell(int direction, int row, int column);
    // Shows the rows an undo or redo put back, on their page; false for none.
    bool Show_History_Step(const std::optional<CobID_History::Span>& span);
    void Go_To_Warning(QListWidgetItem* item);
    bool Row_Matches(const CobID_Row& row, const QString& query, int& column) const;
    void Add_Range_Requested();
    void Find_Requested();
    void Select_Rows_Keys(QTableView* grid, bool rows);
    bool Row_Number_Mouse(QTableView* grid, QEvent* event);
    void Show_Warning_Count();

    CobID_History History{Data.Device0_to_Device1, Data.Device1_to_Device0};
    QMenu* M_Grid = nullptr;
    QAction* A_Undo = nullptr;
    QAction* A_Redo = nullptr;
    QLabel* L_Warnings = nullptr;
    QWidget* P_Warnings = nullptr;
    QListWidget* LB_Warnings = nullptr;
    QTimer* Lint_Timer = nullptr;
    Lint_Parameters Lint_Params;
    std::vector<Lint_Warning> Lint_Warnings;
    TFAdd_Range* Add_Range_Form = nullptr;
    TFFind_CobID* Find_Form = nullptr;
    int Row_Anchor = 0; // where a drag over the "N" column started (0: none)
    // The import being read, and its file's name while it runs ("" for none).
    std::unique_ptr<Background_Call> Imports;
    std::string Import_Name;
    QAction* A_Import = nullptr;
    void Import_Running(const std::string& name);
    void Import_Arrived(int direction, const std::string& path, Imported_Rows& rows,
                        const std::string& error);
};
