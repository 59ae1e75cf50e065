// The CobID grids as a workbench: the grid menu, the menu bar and their keys, undo and redo,
// spreadsheet selection, tab-separated copy and paste, several rows at once,
// import, export, ranges and find. The core works each change out; this
// applies it to the tables as one undo step and repaints.
#pragma once

#include "core/cobid/CobID_File.h"
#include "core/table/CobID_History.h"
#include "core/table/Table_Workbench.h"

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Background_Call;
class CobID_Model;
class CobID_Rules;
class QAction;
class QDialog;
class QMenu;
class QMenuBar;
class QPoint;
class QTabWidget;
class QTableView;
class TFAdd_Range;
class TFEds_Node;
class TFFind_CobID;
struct Imported_Rows;

class CobID_Workbench : public QObject {
    Q_OBJECT

public:
    // The window's pages, grids over data's two tables, and their models.
    CobID_Workbench(QDialog* window, QTabWidget* pages, std::array<QTableView*, 2> grids,
                    std::array<CobID_Model*, 2> models, CobID_Data& data);
    ~CobID_Workbench() override;

    void Set_Lang();
    // A showing starts a history of its own; its end drops an import still read
    // and closes the workbench's boxes.
    void Showing_Starts();
    void Showing_Ends();

    int Active_Direction() const;
    // An editor still open in a grid hands its text to the table first.
    void Commit_Edits();
    // Records rows first..last of the table of direction around `change` as
    // one undo step and repaints them.
    void Change_Rows(int direction, int first, int last, const std::function<void()>& change);
    void Go_To_Cell(int direction, int row, int column);

    // Undo and redo put back one step of this showing, on its page; false when there was none.
    bool Undo();
    bool Redo();
    void Copy_Cells();
    void Cut_Cells();
    void Paste_Cells();
    void Clear_Cells();
    void Insert_Rows();
    void Delete_Rows();
    // Reads the file on a thread of its own: the window stays responsive, the
    // import is disabled meanwhile, and the rows arrive as one undo step.
    void Import_Table();
    void Export_Table();
    void Add_Range_Dialog();
    void Add_Rule_Dialog();
    void Find_Dialog();
    // From the row after the current one, round to it; false when nothing matches.
    bool Find_Next();
    // The name of the file being imported, "" when none is.
    const std::string& Importing() const { return Import_Name; }
    // The window's menu bar of the workbench's actions, for its layout to place.
    QMenuBar* Menu_Bar() const { return M_Bar; }

    CobID_Table& Table(int direction);
    // The filter mode the tables' checks take.
    bool Positive() const { return Data.Positive_Implementation; }
    QString Page_Name(int direction) const;
    // Rows read from path appended as one undo step (a database's J1939
    // messages from sa), or the refusal said; true when appended.
    bool Append_Imported(int direction, const std::string& path, Imported_Rows&& rows,
                         const std::vector<uint32_t>& sa);

signals:
    void Import_Changed();
    void Warnings_Requested();
    void Route_Requested();

private:
    // The actions, in the grid menu, the menu bar and the cell editors' menu.
    void Build_Menus();
    // An action of the grid menu showing text n (and of the menu bar, which
    // Build_Menus fills from it); window_wide keys work from anywhere in the
    // window, the others in the grids.
    QAction* Make_Action(const char* name, int text, QList<QKeySequence> keys,
                         std::function<void()> slot, bool window_wide);
    // The actions' and menus' texts, with mnemonic letters chosen for the language.
    void Set_Menu_Texts();
    // Undo and redo enabled as the history allows.
    void History_Changed();
    // An open cell editor's own menu, with the actions after its entries.
    void Editor_Menu(QWidget* editor, const QPoint& at);
    QTableView* Grid() const;
    void Repaint(int direction, int first, int last);
    void Apply(int direction, Rows_Edit&& edit);
    // The selected cells of the active grid, or its current cell when none is selected.
    std::vector<Table_Cell> Selected_Cells() const;
    // The rows of those, ascending.
    std::vector<int> Selected_Rows() const;
    bool Show_History_Step(const std::optional<CobID_History::Span>& span);
    // Reads path on the import thread; node_id for $NODEID, 0 for the file's own.
    void Start_Import(int direction, const std::string& path, const std::string& format,
                      int node_id);
    // The node of a device description that names none, asked before it is read again.
    void Ask_Node(int direction, const std::string& path, const std::string& format);
    void Import_Running(const std::string& name);
    void Import_Arrived(int direction, const std::string& path, Imported_Rows& rows,
                        const std::string& error);
    void Add_Range_Requested();
    void Find_Requested();

    QDialog* Window;
    QTabWidget* Pages;
    std::array<QTableView*, 2> Grids;
    std::array<CobID_Model*, 2> Models;
    CobID_Data& Data;
    CobID_History History;
    QMenu* M_Grid = nullptr;
    QMenuBar* M_Bar = nullptr;
    QMenu* M_Edit = nullptr;
    QMenu* M_Tools = nullptr;
    // The actions in menu order, with the text each shows.
    std::vector<std::pair<QAction*, int>> Actions;
    QAction* A_Undo = nullptr;
    QAction* A_Redo = nullptr;
    QAction* A_Import = nullptr;
    TFAdd_Range* Add_Range_Form = nullptr;
    TFFind_CobID* Find_Form = nullptr;
    TFEds_Node* Node_Form = nullptr;
    int Node_Direction = 0;
    std::string Node_Path, Node_Format;
    CobID_Rules* Rules = nullptr;
    std::unique_ptr<Background_Call> Imports;
    std::string Import_Name;
};
