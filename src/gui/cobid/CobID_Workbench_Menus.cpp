// The workbench's actions and where they are offered: the grid menu, the
// window's menu bar and an open cell editor's own menu, each showing the
// mnemonic letters and keys; undo and redo enabled as the history allows.
#include "gui/cobid/CobID_Workbench.h"

#include "core/lang/Mnemonics.h"
#include "gui/cobid/CobID_Texts.h"
#include "gui/cobid/UCobID_Delegate.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

void CobID_Workbench::Build_Menus() {
    M_Grid = new QMenu(Window);
    M_Grid->setObjectName("M_Grid");
    M_Bar = new QMenuBar(Window);
    M_Bar->setObjectName("M_Bar");
    M_Edit = M_Bar->addMenu(QString());
    M_Edit->setObjectName("M_Edit");
    M_Tools = M_Bar->addMenu(QString());
    M_Tools->setObjectName("M_Tools");
    namespace T = CobID_Txt;
    // Grid keys reach an open cell editor first: Ctrl+Z, Ctrl+C, Delete there
    // edit its text. Undo, redo and find work from anywhere in the window.
    A_Undo = Make_Action(
        "A_Undo", T::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { Undo(); }, true);
    A_Redo = Make_Action(
        "A_Redo", T::Redo,
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        [this] { Redo(); }, true);
    M_Grid->addSeparator();
    Make_Action(
        "A_Cut", T::Cut, {QKeySequence::Cut}, [this] { Cut_Cells(); }, false);
    Make_Action(
        "A_Copy", T::Copy, {QKeySequence::Copy}, [this] { Copy_Cells(); }, false);
    Make_Action(
        "A_Paste", T::Paste, {QKeySequence::Paste}, [this] { Paste_Cells(); }, false);
    Make_Action(
        "A_Clear", T::Clear, {QKeySequence(Qt::Key_Delete)}, [this] { Clear_Cells(); }, false);
    M_Grid->addSeparator();
    Make_Action(
        "A_Insert_Rows", T::Insert_Rows,
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        [this] { Insert_Rows(); }, false);
    Make_Action(
        "A_Delete_Rows", T::Delete_Rows, {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        [this] { Delete_Rows(); }, false);
    // The menu bar's Edit holds the grid menu's entries so far, Tools the rest.
    M_Edit->addActions(M_Grid->actions());
    M_Grid->addSeparator();
    A_Import = Make_Action(
        "A_Import", T::Import_Menu, {}, [this] { Import_Table(); }, false);
    Make_Action(
        "A_Export", T::Export_Menu, {}, [this] { Export_Table(); }, false);
    Make_Action(
        "A_Add_Range", T::Add_Range_Menu, {}, [this] { Add_Range_Dialog(); }, false);
    Make_Action(
        "A_Add_Rule", T::Add_Rule_Menu, {}, [this] { Add_Rule_Dialog(); }, false);
    M_Grid->addSeparator();
    Make_Action(
        "A_Find", T::Find_Menu, {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { Find_Dialog(); },
        true);
    Make_Action(
        "A_Find_Next", T::Find_Next, {QKeySequence(Qt::Key_F3)}, [this] { Find_Next(); }, true);
    Make_Action(
        "A_Warnings", T::Warnings_Menu, {}, [this] { emit Warnings_Requested(); }, false);
    Make_Action(
        "A_Route", T::Route_Menu, {}, [this] { emit Route_Requested(); }, false);
    M_Tools->addActions(M_Grid->actions().mid(M_Edit->actions().size() + 1));
    for (QTableView* grid : Grids) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            M_Grid->popup(grid->viewport()->mapToGlobal(at));
        });
        // While a cell is edited, right-click reaches its editor, not the grid.
        connect(static_cast<CobID_Delegate*>(grid->itemDelegate()), &CobID_Delegate::Editor_Made,
                this, [this](QWidget* editor) {
                    editor->setContextMenuPolicy(Qt::CustomContextMenu);
                    connect(editor, &QWidget::customContextMenuRequested, this,
                            [this, editor](const QPoint& at) { Editor_Menu(editor, at); });
                });
    }
}

QAction* CobID_Workbench::Make_Action(const char* name, int text, QList<QKeySequence> keys,
                                      std::function<void()> slot, bool window_wide) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, [slot = std::move(slot)] { slot(); });
    M_Grid->addAction(action);
    if (window_wide) {
        action->setShortcutContext(Qt::WindowShortcut);
        Window->addAction(action);
    } else if (!keys.isEmpty()) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        for (QTableView* grid : Grids)
            grid->addAction(action);
    }
    Actions.emplace_back(action, text);
    return action;
}

void CobID_Workbench::Set_Menu_Texts() {
    // One set of letters over the grid menu, which holds every action, keeps
    // each letter once in either menu of the bar too.
    std::vector<std::string> texts;
    for (const auto& entry : Actions)
        texts.push_back(Txt(entry.second));
    const std::vector<std::string> marked = With_Mnemonics(texts);
    for (size_t i = 0; i < Actions.size(); ++i)
        Actions[i].first->setText(To_Q(marked[i]));
    const std::vector<std::string> titles =
        With_Mnemonics({Txt(CobID_Txt::Edit_Menu), Txt(CobID_Txt::Tools_Menu)});
    M_Edit->setTitle(To_Q(titles[0]));
    M_Tools->setTitle(To_Q(titles[1]));
}

void CobID_Workbench::History_Changed() {
    A_Undo->setEnabled(History.Can_Undo());
    A_Redo->setEnabled(History.Can_Redo());
}

void CobID_Workbench::Editor_Menu(QWidget* editor, const QPoint& at) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    QMenu* menu = line ? line->createStandardContextMenu() : new QMenu(editor);
    menu->setObjectName("M_Editor");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addActions(M_Grid->actions());
    menu->popup(editor->mapToGlobal(at));
}
