/*
 * Records table edits as steps in a deque, where Done separates the applied steps from those that
 * can be redone. Begin copies the rows, the caller changes the table, and End keeps the differing
 * range. Both tables are held by reference and must outlive the history.
 */
#include "core/table/CobID_History.h"

#include <algorithm>

CobID_History::CobID_History(CobID_Table& d0_to_d1, CobID_Table& d1_to_d0)
    : D0_To_D1(d0_to_d1), D1_To_D0(d1_to_d0) {}

void CobID_History::Begin(int direction, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, CobID_Row_Count);
    Step step;
    step.Direction = direction;
    step.First = first;
    // A range that is empty after clamping opens a step without rows, for which End returns false.
    if (first <= last) {
        const auto& rows = Table(direction).Rows;
        step.Rows.assign(rows.begin() + (first - 1), rows.begin() + last);
    }
    Open = std::move(step);
}

bool CobID_History::End() {
    if (!Open)
        return false;
    Step step = std::move(*Open);
    Open.reset();
    const auto& rows = Table(step.Direction).Rows;
    auto now = [&](size_t k) -> const CobID_Row& {
        return rows[static_cast<size_t>(step.First - 1) + k];
    };
    // Only the rows that differ are kept.
    size_t first = 0, end = step.Rows.size();
    // Unchanged rows are cut at both ends only. If rows 12 and 15 of 10..20 changed, first is 2
    // and end is 6, so the step holds 12..15.
    while (first < end && step.Rows[first] == now(first))
        ++first;
    while (end > first && step.Rows[end - 1] == now(end - 1))
        --end;
    if (first == end)
        return false;
    // The tail goes first, because erasing the front would shift the position end refers to.
    step.Rows.erase(step.Rows.begin() + static_cast<std::ptrdiff_t>(end), step.Rows.end());
    step.Rows.erase(step.Rows.begin(), step.Rows.begin() + static_cast<std::ptrdiff_t>(first));
    step.First += static_cast<int>(first);

    while (Steps.size() > Done) {
        Held -= Steps.back().Rows.size();
        Steps.pop_back();
    }
    Held += step.Rows.size();
    Steps.push_back(std::move(step));
    ++Done;
    // The newest step stays even when it exceeds the limit alone.
    while (Held > Max_Held_Rows && Steps.size() > 1) {
        Held -= Steps.front().Rows.size();
        Steps.pop_front();
        --Done;
    }
    return true;
}

CobID_History::Span CobID_History::Swap(Step& step) {
    auto& rows = Table(step.Direction).Rows;
    std::swap_ranges(step.Rows.begin(), step.Rows.end(), rows.begin() + (step.First - 1));
    return {step.Direction, step.First, step.First + static_cast<int>(step.Rows.size()) - 1};
}

std::optional<CobID_History::Span> CobID_History::Undo() {
    if (!Can_Undo())
        return std::nullopt;
    return Swap(Steps[--Done]);
}

std::optional<CobID_History::Span> CobID_History::Redo() {
    if (!Can_Redo())
        return std::nullopt;
    return Swap(Steps[Done++]);
}

void CobID_History::Clear() {
    Steps.clear();
    Done = 0;
    Held = 0;
    Open.reset();
}
