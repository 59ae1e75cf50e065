// Undo and redo of the CobID window's two tables for one showing. A step
// keeps only the rows it changed, in the state it does not show; undoing or
// redoing swaps them with the table's, so neither copies a cell.
#pragma once

#include "core/cobid/CobID_Table.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

class CobID_History {
public:
    // Rows held by all steps at most: the oldest steps go first. 64 full tables.
    static constexpr size_t Max_Held_Rows = 64 * CobID_Row_Count;

    struct Span {
        int Direction; // 0 or 1
        int First;     // rows First..Last, counted from 1
        int Last;
    };

    CobID_History(CobID_Table& d0_to_d1, CobID_Table& d1_to_d0);

    // Rows first..last of a table before a change; End after the change.
    void Begin(int direction, int first, int last);
    // Keeps the rows that changed as one step (the redo steps go); false,
    // keeping nothing, when no row changed.
    bool End();

    // The rows the step put back; nullopt when there was nothing to undo or redo.
    std::optional<Span> Undo();
    std::optional<Span> Redo();
    bool Can_Undo() const { return Done > 0; }
    bool Can_Redo() const { return Done < Steps.size(); }

    void Clear();
    size_t Held_Rows() const { return Held; }

private:
    struct Step {
        int Direction = 0;
        int First = 1;
        std::vector<CobID_Row> Rows;
    };
    CobID_Table& Table(int direction) { return direction == 1 ? D1_To_D0 : D0_To_D1; }
    Span Swap(Step& step);

    CobID_Table& D0_To_D1;
    CobID_Table& D1_To_D0;
    std::deque<Step> Steps;
    size_t Done = 0; // steps applied; the rest are redo steps
    size_t Held = 0;
    std::optional<Step> Open; // between Begin and End
};
