// CobID_Access.xml: the used rows read are written back and read again
// unchanged and in the same order (blank rows are not kept, by design). The
// nodes that are no row are noted on blank rows, by row, and none come back;
// the file read is, by its stamp, unchanged.
#include "Fuzz_Support.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_Check.h"
#include "core/cobid/CobID_File.h"

namespace {

std::vector<CobID_Row> Used_Rows(const CobID_Table& table) {
    std::vector<CobID_Row> rows;
    for (const CobID_Row& row : table.Rows)
        if (Is_Used_Row(row))
            rows.push_back(row);
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path =
        Fuzz_File("CobID_Access.xml", std::string(reinterpret_cast<const char*>(data), size));
    const std::string no_pargen = Fuzz_Dir() + "/no_ParGen.xml";
    static CobID_Data first; // 2 x 2048 rows: kept between inputs, as the window keeps them
    CobID_Stamps stamps;
    try {
        Read_CobID_File(path, no_pargen, first, &stamps);
    } catch (const File_Error&) {
        return 0;
    }
    FUZZ_CHECK(first.Positive_Implementation);
    FUZZ_CHECK(stamps.CobID.Exists && stamps.CobID.Size == size && !stamps.ParGen.Exists);
    FUZZ_CHECK(!File_Changed(path, stamps.CobID));
    const std::string copy = Fuzz_Dir() + "/CobID_copy.xml";
    Write_CobID_File(copy, first.Device0_to_Device1, first.Device1_to_Device0);
    static CobID_Data second;
    Read_CobID_File(copy, no_pargen, second);
    FUZZ_CHECK(second.Ignored_Nodes[0] == 0 && second.Ignored_Nodes[1] == 0);
    const CobID_Table* a[2] = {&first.Device0_to_Device1, &first.Device1_to_Device0};
    const CobID_Table* b[2] = {&second.Device0_to_Device1, &second.Device1_to_Device0};
    for (int d = 0; d < 2; ++d) {
        int last = 0;
        for (const Stray_Node& n : first.Stray_Nodes[d]) {
            FUZZ_CHECK(n.Row > last && n.Row <= CobID_Row_Count);
            FUZZ_CHECK(!Is_Used_Row(a[d]->Row(n.Row)));
            last = n.Row;
        }
        FUZZ_CHECK(second.Stray_Nodes[d].empty());
        const std::vector<CobID_Row> used = Used_Rows(*a[d]);
        FUZZ_CHECK(used == Used_Rows(*b[d]));
        // Nothing but used rows comes back, from row 1 on.
        for (size_t r = 0; r < b[d]->Rows.size(); ++r)
            FUZZ_CHECK(Is_Used_Row(b[d]->Rows[r]) == (r < used.size()));
    }
    // A table that passed its check passes it again.
    const bool passed =
        !Check_CobID_Tables(first.Device0_to_Device1, first.Device1_to_Device0, true).has_value();
    if (passed)
        FUZZ_CHECK(!Check_CobID_Tables(second.Device0_to_Device1, second.Device1_to_Device0, true));
    return 0;
}
