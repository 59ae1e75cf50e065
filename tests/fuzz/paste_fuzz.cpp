// Fuzz target of pasting clipboard text into a CobID table: the first two
// bytes choose the current cell (row from the end, cell), the rest is the
// text. A paste that goes ahead sets exactly the rectangle it names, each
// cell to the text's cell or empty; a refused one sets nothing.
#include "Fuzz_Support.h"
#include "core/table/Tab_Text.h"
#include "core/table/Table_Workbench.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size - 2 > Max_Tab_Text_Bytes + 1)
        return 0;
    const Table_Cell at{CobID_Row_Count - data[0] % 8, data[1] % CobID_Cell_Count};
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    CobID_Table table;
    table.Row(CobID_Row_Count)[Mnemonic] = "in use";
    const Paste_Plan plan = Plan_Paste(table, text, at, {at});
    if (plan.Result != Paste_Plan::Status::Ready) {
        FUZZ_CHECK(plan.Edit.Rows.empty());
        FUZZ_CHECK(plan.Result != Paste_Plan::Status::Too_Large ||
                   text.size() > Max_Tab_Text_Bytes);
        return 0;
    }
    const Tab_Cells cells = Read_Tab_Text(text);
    FUZZ_CHECK(plan.Block_First == at);
    FUZZ_CHECK(plan.Block_Last.Row == at.Row + static_cast<int>(cells.size()) - 1);
    FUZZ_CHECK(plan.Block_Last.Row <= CobID_Row_Count && plan.Block_Last.Cell < CobID_Cell_Count);
    FUZZ_CHECK(plan.Overwrites == (plan.Block_Last.Row == CobID_Row_Count));
    const CobID_Table before = table;
    Rows_Edit edit = plan.Edit;
    Apply_Rows_Edit(table, std::move(edit));
    for (int r = 1; r <= CobID_Row_Count; ++r)
        for (int c = 0; c < CobID_Cell_Count; ++c) {
            const std::string& now = table.Row(r)[static_cast<size_t>(c)];
            const bool inside = r >= at.Row && r <= plan.Block_Last.Row && c >= at.Cell &&
                                c <= plan.Block_Last.Cell;
            if (!inside) {
                FUZZ_CHECK(now == before.Row(r)[static_cast<size_t>(c)]);
                continue;
            }
            const auto& line = cells[static_cast<size_t>(r - at.Row)];
            const size_t k = static_cast<size_t>(c - at.Cell);
            FUZZ_CHECK(now == (k < line.size() ? line[k] : std::string()));
        }
    return 0;
}
