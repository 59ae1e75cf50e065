// The lint of identifiers as a bus carries them: 29-bit identifiers that 11
// bits hold, J1939 PGNs listed for some of their sources, and tables nearly full.
#include "core/table/Table_Lint.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

Lint_Parameters Quiet(bool positive = true) {
    Lint_Parameters p;
    p.Values.Positive = positive;
    p.ParGen_Exists = true;
    p.Has_Positive = true;
    return p;
}

std::vector<std::string> Texts(const CobID_Table& d0, const CobID_Table& d1 = {},
                               bool positive = true) {
    std::vector<std::string> out;
    for (const Lint_Warning& w : Lint_Configuration(d0, d1, Quiet(positive)))
        out.push_back(w.Text);
    return out;
}

std::string Short(int row, const char* cell, const char* id) {
    return "Device0_to_Device1 row " + std::to_string(row) + ": " + cell + " " + id +
           " (29-bit) is 0x7FF or below, which 11 bits hold: usually an 11-bit identifier is meant";
}

TEST(Lint_Rules, A_29_Bit_Identifier_Of_0x7FF_Or_Below_Is_Named_Once_A_Cell) {
    struct Case {
        const char* name;
        CobID_Row row;
        bool positive;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"at the bound",
         {"0x7FF", B, "", "", ""},
         true,
         {Short(1, "CobID_Original", "0x000007FF")}},
        {"one past it", {"0x800", B, "", "", ""}, true, {}},
        {"in any notation",
         {" 0", "2.0b 29BITS", "", "", ""},
         true,
         {Short(1, "CobID_Original", "0x00000000")}},
        {"11-bit", {"0x7FF", A, "0x7FF", A, ""}, true, {}},
        {"passed unchanged: said once",
         {"$10", B, "16", B, ""},
         true,
         {Short(1, "CobID_Original", "0x00000010")}},
        {"becomes one",
         {"0x800", B, "0x7FF", B, ""},
         true,
         {Short(1, "CobID_Modify", "0x000007FF")}},
        {"both cells, each its own",
         {"0x1", B, "0x2", B, ""},
         true,
         {Short(1, "CobID_Original", "0x00000001"), Short(1, "CobID_Modify", "0x00000002")}},
        {"negative: the Modify cell is ignored",
         {"0x800", B, "0x7FF", B, ""},
         false,
         {"Device0_to_Device1 row 1: Modify cells are ignored in negative implementation"}},
        {"left to the checks", {"0x7FF", "2.0C", "", "", ""}, true, {}},
    };
    for (const Case& c : cases) {
        CobID_Table t;
        t.Row(1) = c.row;
        EXPECT_EQ(Texts(t, {}, c.positive), c.texts) << c.name;
    }
}

// 29-bit rows from J1939 fields: priority 6, PGN, source address.
CobID_Row J1939(uint32_t pgn, uint32_t sa, uint32_t priority = 6) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", priority << 26 | pgn << 8 | sa);
    return {text, B, "", "", ""};
}

TEST(Lint_Rules, A_PGN_Missing_Sources_That_PGNs_Sharing_Its_Sources_Have) {
    struct Case {
        const char* name;
        std::vector<CobID_Row> rows;
        std::vector<std::string> texts;
    };
    const auto missing = [](int row, const std::string& pgn, const std::string& sources) {
        return "Device0_to_Device1 row " + std::to_string(row) + ": PGN " + pgn +
               " is not listed for source address " + sources +
               ", as other PGNs of the same sources are: a controller that takes another address "
               "would lose these frames";
    };
    const Case cases[] = {
        {"one PGN short of a source",
         {J1939(0xFEF1, 0), J1939(0xFEF1, 1), J1939(0xFEF1, 2), J1939(0xF004, 0), J1939(0xF004, 1)},
         {missing(4, "0xF004", "2")}},
        {"the same sources",
         {J1939(0xFEF1, 0), J1939(0xF004, 0), J1939(0xF004, 1), J1939(0xFEF1, 1)},
         {}},
        {"controllers of their own", {J1939(0xFEF1, 0), J1939(0xF004, 3), J1939(0xF004, 4)}, {}},
        {"other priorities are the same PGN",
         {J1939(0xFEF1, 0), J1939(0xFEF1, 1, 3), J1939(0xF004, 0), J1939(0xF004, 1)},
         {}},
        {"each side short of the other",
         {J1939(0xFEF1, 0), J1939(0xFEF1, 1), J1939(0xF004, 0), J1939(0xF004, 2)},
         {missing(1, "0xFEF1", "2"), missing(3, "0xF004", "1")}},
        {"only the sources of PGNs that share one, not of theirs",
         {J1939(0xFEF1, 0), J1939(0xFEF1, 1), J1939(0xF004, 1), J1939(0xF004, 2), J1939(0xFEF2, 2),
          J1939(0xFEF2, 3)},
         {missing(1, "0xFEF1", "2"), missing(3, "0xF004", "0, 3"), missing(5, "0xFEF2", "1")}},
        {"several sources as runs, PDU1 with its destination",
         {J1939(0xEF05, 1), J1939(0xEF05, 2), J1939(0xEF05, 3), J1939(0xEF05, 4), J1939(0xEF05, 9),
          J1939(0xEF06, 1)},
         {missing(6, "0xEF00 to address 6", "2-4, 9")}},
        {"PGNs of the other data pages",
         {J1939(0x3FFFF, 0x10), J1939(0x3FFFF, 0x11), J1939(0x1FEF1, 0x10)},
         {missing(3, "0x1FEF1", "17")}},
    };
    for (const Case& c : cases) {
        CobID_Table t;
        for (size_t i = 0; i < c.rows.size(); ++i)
            t.Row(static_cast<int>(i + 1)) = c.rows[i];
        EXPECT_EQ(Texts(t), c.texts) << c.name;
    }
}

TEST(Lint_Rules, Sources_Count_In_Their_Own_Table_Only) {
    CobID_Table d0, d1;
    d0.Row(1) = J1939(0xFEF1, 0);
    d0.Row(2) = J1939(0xFEF1, 1);
    d1.Row(1) = J1939(0xF004, 0);
    // An 11-bit identifier is no J1939 frame, whatever its low byte.
    d1.Row(2) = {"0x101", A, "", "", ""};
    EXPECT_THAT(Texts(d0, d1), IsEmpty());
}

TEST(Lint_Rules, A_Table_With_Under_5_Percent_Free_After_Its_Last_Used_Row) {
    // 5 % of 2048 is 102.4: 102 free warns, 103 does not.
    struct Case {
        int last_used;
        bool warns;
    };
    for (const Case c :
         {Case{2048 - 103, false}, Case{2048 - 102, true}, Case{2048, true}, Case{0, false}}) {
        CobID_Table t;
        // One row at the first place and one at the last used: the rows free
        // are those after the last, as adding rows counts them.
        if (c.last_used > 0) {
            t.Row(1) = {"0x100", A, "", "", ""};
            t.Row(c.last_used) = {"0x101", A, "", "", ""};
        }
        const auto w = Lint_Configuration(CobID_Table{}, t, Quiet(false));
        if (!c.warns) {
            EXPECT_THAT(w, IsEmpty()) << c.last_used;
            continue;
        }
        ASSERT_EQ(w.size(), 1u) << c.last_used;
        EXPECT_EQ(w[0].Direction, 1);
        EXPECT_EQ(w[0].Text, "Device1_to_Device0: " + std::to_string(2048 - c.last_used) +
                                 " rows free after the last used row, under 5 % of 2048");
    }
}

} // namespace
