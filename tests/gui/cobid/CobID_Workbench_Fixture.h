// The CobID window as a workbench under test: tables written as the program
// writes them, keys typed where the focus is, cells read as the grids show them.
#pragma once

#include "core/base/UComon.h"
#include "core/cobid/CobID_Rows.h"
#include "gui/cobid/UCobIDAccess.h"
#include "support/Fake_File_Chooser.h"
#include "support/Find_Control.h"
#include "support/Gui_Wait.h"
#include "support/Window_Test.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<CobID_Row>;

// Row r passes identifier r - 1 on as 100 + r.
CobID_Row Valid_Row(int r) {
    return {std::to_string(r - 1), Kind_11_Bits, std::to_string(100 + r), Kind_11_Bits,
            "frame " + std::to_string(r)};
}

Rows Valid_Rows(int n) {
    Rows rows;
    for (int r = 1; r <= n; ++r)
        rows.push_back(Valid_Row(r));
    return rows;
}

class CobID_Workbench : public Window_Test<TFCobIDAccess> {
protected:
    // CobID_Access.xml holding the rows, every text escaped as the program writes it.
    void Load(const Rows& d0_to_d1, const Rows& d1_to_d0 = {}) const {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("CobID_Access");
        const Rows* tables[2] = {&d0_to_d1, &d1_to_d0};
        for (size_t d = 0; d < 2; ++d) {
            pugi::xml_node direction = root.append_child(CobID_Direction_Names[d]);
            for (const CobID_Row& cells : *tables[d]) {
                pugi::xml_node row = direction.append_child("row");
                for (size_t c = 0; c < CobID_Cell_Count; ++c)
                    row.append_attribute(CobID_Cell_Names[c]).set_value(cells[c].c_str());
            }
        }
        ASSERT_TRUE(doc.save_file(CobID_File.c_str()));
    }
    // Types into whichever widget has the focus, key by key: the first key in
    // a grid opens the cell's editor, which takes the rest.
    static void Type(const char* keys) {
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(QApplication::focusWidget(), *k);
    }
    QTableView* Grid(int page) const {
        return Control<QTableView>(*window, page == 0 ? "sga1" : "sga2");
    }
    // Shows the window as the active one: on the offscreen platform a window
    // shown again is not activated, and its shortcuts would reach nothing.
    void Show() const {
        Window_Test::Show();
        QApplication::setActiveWindow(window.get());
        EXPECT_EVENTUALLY(QApplication::activeWindow() == window.get(), 2000);
    }
    QAction* Action(const char* name) const { return Control<QAction>(*window, name); }
    // Triggers Import… (the chooser giving path) and waits until the file has
    // been read and its rows applied: the reading runs off the window's thread.
    void Import(const std::string& path) {
        chooser.paths.push_back(path);
        Action("A_Import")->trigger();
        EXPECT_EVENTUALLY(Action("A_Import")->isEnabled(), 20000);
    }
    // Makes row r (1..2048), column c the current cell of a page, its grid focused.
    void Go_To(int page, int r, int c = 1) const {
        Control<QTabWidget>(*window, "PageControl1")->setCurrentIndex(page);
        QTableView* grid = Grid(page);
        grid->setCurrentIndex(grid->model()->index(r - 1, c));
        grid->setFocus();
    }
    // Selects rows first..last, columns c1..c2 of a page's grid (the current cell stays).
    void Select(int page, int first, int last, int c1 = 1, int c2 = 5) const {
        QAbstractItemModel* model = Grid(page)->model();
        Grid(page)->selectionModel()->select(
            QItemSelection(model->index(first - 1, c1), model->index(last - 1, c2)),
            QItemSelectionModel::ClearAndSelect);
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) const {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
    }
    // The table of a page, read through its grid as it is shown.
    Rows Shown_Rows(int page) const {
        Rows rows(CobID_Row_Count);
        const QAbstractItemModel* model = Grid(page)->model();
        for (int r = 0; r < CobID_Row_Count; ++r)
            for (int c = 0; c < CobID_Cell_Count; ++c)
                rows[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                    model->index(r, c + 1).data().toString().toStdString();
        return rows;
    }
    std::string Shown(int page, int r, int c) const {
        return Grid(page)->model()->index(r - 1, c).data().toString().toStdString();
    }
    int Current_Row(int page) const { return Grid(page)->currentIndex().row() + 1; }
    std::string Last_Text() const { return prompt.shown.empty() ? "" : prompt.shown.back().text; }

    Fake_File_Chooser chooser;
};

} // namespace
