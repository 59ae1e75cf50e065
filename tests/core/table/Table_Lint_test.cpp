/*
 * Builds identifier tables and parameters, mostly in memory, runs the lint over them and compares
 * the exact warning texts in the order they come back. Small helpers keep each case down to the
 * one thing it changes: a parameter set that raises nothing by itself, a reducer from warnings to
 * texts, and builders for expected sentences and rows. Since whole lists are compared, a warning
 * too many fails a test just as a missing one does. Row and Direction are not part of that
 * comparison, so some tests check them separately.
 */
#include "core/table/Table_Lint.h"

#include "core/base/UComon.h"
#include "core/base/Xml_Util.h"

#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The kind texts as table cells hold them. The kind is part of an identifier here, so the same
// number under A and under B is two different identifiers.
const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

// Keeps the order of the warnings, so the ElementsAre checks below also fix where each warning
// stands in the result.
std::vector<std::string> Texts(const std::vector<Lint_Warning>& warnings) {
    std::vector<std::string> out;
    for (const Lint_Warning& w : warnings)
        out.push_back(w.Text);
    return out;
}

// Parameters without a warning of their own: positive, distinct addresses, no gateway.
Lint_Parameters Quiet(bool positive = true) {
    Lint_Parameters p;
    // Decides which checks look at the Modify cells: positive compares the new values for
    // collisions, negative only reports filled Modify cells as ignored.
    p.Values.Positive = positive;
    // Together with Has_Positive this keeps the warning about a missing Positive element away,
    // which would otherwise join each list that has used rows.
    p.ParGen_Exists = true;
    p.Has_Positive = true;
    return p;
}

TEST(Lint, A_Clean_Configuration_Has_No_Warning) {
    CobID_Table t;
    t.Row(1) = {"1", A, "2", A, ""};
    t.Row(2) = {"0x18FEF100", B, "0x18FEF101", B, ""};
    // Row 1 turns 1 into 2 and this row turns 2 into 1. The new values 2 and 1 still differ, so a
    // new value equal to another row's original is fine.
    t.Row(3) = {"2", A, "1", A, "swapped: no collision"};
    t.Row(4) = {"3", A, "3", A, ""};
    // Row 5 stays empty: a gap between used rows raises no warning.
    t.Row(6) = {"0x18FEF101", B, "0x18FEF100", B, "swapped, 29-bit"};
    // The same table serves both directions, so this also shows that a row equal to one in the
    // other table is no duplicate.
    EXPECT_THAT(Texts(Lint_Configuration(t, t, Quiet())), ElementsAre());
    // The windows' start values, without ParGen.xml, are quiet as well.
    EXPECT_THAT(Texts(Lint_Configuration(t, CobID_Table{}, Lint_Parameters{})), ElementsAre());
}

TEST(Lint, The_Same_Value_Of_The_Other_Kind_Is_No_Duplicate_Nor_Collision) {
    CobID_Table t;
    t.Row(1) = {"1", A, "2", A, ""};
    t.Row(2) = {"1", B, "2", B, "same value, other kind"};
    // Row 6 becomes 3 as a 29-bit identifier and row 7 becomes 3 as an 11-bit one. A comparison by
    // number alone would report a collision here.
    t.Row(6) = {"4", A, "3", B, "the same new value of the other kind"};
    t.Row(7) = {"3", A, "3", A, ""};
    // Only the 29-bit values that 11 bits would hold are named.
    EXPECT_THAT(Texts(Lint_Configuration(t, CobID_Table{}, Quiet())),
                ElementsAre("Device0_to_Device1 row 2: CobID_Original 0x00000001 (29-bit) is "
                            "0x7FF or below, which 11 bits hold: usually an 11-bit identifier is "
                            "meant",
                            "Device0_to_Device1 row 2: CobID_Modify 0x00000002 (29-bit) is 0x7FF "
                            "or below, which 11 bits hold: usually an 11-bit identifier is meant",
                            "Device0_to_Device1 row 6: CobID_Modify 0x00000003 (29-bit) is 0x7FF "
                            "or below, which 11 bits hold: usually an 11-bit identifier is meant"));
}

// Cells are compared by value, not by text. Later repeats are paired with the first row that holds
// the value: 3 and 17, then 3 and 18, never 17 and 18.
TEST(Lint, Duplicates_In_Any_Notation_Name_Both_Rows) {
    CobID_Table d0, d1;
    d0.Row(3) = {"0x123", A, "1", A, ""};
    // Decimal 291 is 0x123 (256 + 35). The leading space and the other letter case of the kind
    // must not hide the duplicate.
    d0.Row(17) = {" 291", "2.0a 11BITS", "2", A, ""};
    d0.Row(18) = {"$123", A, "3", A, ""};
    d1.Row(1) = {"0x1FFFFFFF", B, "", "", ""};
    // 536870911 is 0x1FFFFFFF in decimal. Using row 2048 also leaves no row after it, which brings
    // the last warning of the expected list.
    d1.Row(2048) = {"536870911", B, "", "", ""};
    // Rows 5 and 6 hold the same text, but a kind that cannot be read gives no identifier to
    // compare, so they raise no duplicate.
    d1.Row(5) = {"0x7FF", "bad kind", "", "", "left to the checks"};
    d1.Row(6) = {"0x7FF", "bad kind", "", "", ""};
    const auto w = Lint_Configuration(d0, d1, Quiet(false));
    // Negative: the filled Modify cells of d0 are reported too.
    EXPECT_THAT(Texts(w),
                ElementsAre("Device0_to_Device1 row 3: Modify cells are ignored in negative "
                            "implementation",
                            "Device0_to_Device1 rows 3 and 17: duplicate 0x123 (11-bit)",
                            "Device0_to_Device1 row 17: Modify cells are ignored in negative "
                            "implementation",
                            "Device0_to_Device1 rows 3 and 18: duplicate 0x123 (11-bit)",
                            "Device0_to_Device1 row 18: Modify cells are ignored in negative "
                            "implementation",
                            "Device1_to_Device0 rows 1 and 2048: duplicate 0x1FFFFFFF (29-bit)",
                            "Device1_to_Device0: 0 rows free after the last used row, under 5 % "
                            "of 2048"));
    // Direction 0 stands for Device0_to_Device1 and 1 for Device1_to_Device0. For a pair, Row
    // holds the later row, so the first one is found in the text only.
    EXPECT_EQ(w[1].Direction, 0);
    EXPECT_EQ(w[1].Row, 17);
    EXPECT_EQ(w[5].Direction, 1);
    EXPECT_EQ(w[5].Row, 2048);
}

TEST(Lint, Collisions_Only_In_Positive_Implementation) {
    CobID_Table t;
    // 0x810 is above 0x7FF, so the new values of this test stay clear of the warning about 29-bit
    // identifiers that 11 bits hold.
    t.Row(2) = {"0x100", A, "0x810", B, ""};
    // 2064 is 0x810, so original and new value both equal those of row 2. One original with one
    // result is reported as a duplicate only.
    t.Row(4) = {"0x100", A, "2064", B, "a duplicate, not a collision"};
    // A different original, 0x101, that also becomes 0x810: the receiver could not tell the two
    // apart. Only the first row with that new value, row 2, is named, not row 4 as well.
    t.Row(9) = {"0x101", A, "0x0810", B, ""};
    t.Row(10) = {"0x102", A, "0x10", A, "another new value"};
    EXPECT_THAT(Texts(Lint_Configuration(CobID_Table{}, t, Quiet())),
                ElementsAre("Device1_to_Device0 rows 2 and 4: duplicate 0x100 (11-bit)",
                            "Device1_to_Device0 rows 2 and 9: collision, both become 0x00000810 "
                            "(29-bit)"));
    // Negative: no collision; Modify cells of rows 2, 4, 9, 10 are ignored.
    const auto negative = Lint_Configuration(CobID_Table{}, t, Quiet(false));
    // One duplicate, which does not depend on the mode, and four ignored Modify rows. They come in
    // row order, so the one for row 10 is last, at index 4.
    ASSERT_EQ(negative.size(), 5u);
    EXPECT_EQ(negative[4].Row, 10);
    EXPECT_EQ(negative[4].Text, "Device1_to_Device0 row 10: Modify cells are ignored in negative "
                                "implementation");
}

// The warning needs three things at once: the file exists, it has no Positive element and some row
// is used. Each of the other cases takes one of them away.
TEST(Lint, Filter_Mode_Differs_When_ParGen_Has_No_Positive_Element_And_Rows_Are_Used) {
    Temp_Dir dir;
    const std::string pargen = dir / "ParGen.xml";
    CobID_Table used;
    used.Row(7) = {"1", A, "1", A, ""};
    const std::string warning =
        "ParGen.xml has no Positive element: the windows show positive implementation, but the "
        "images are built as negative, so the listed identifiers are discarded, not passed";
    struct Case {
        const char* file; // nullptr: none
        bool used_rows;
        bool warns;
    };
    const Case cases[] = {
        {"<GeneralParameter><Boud0>3</Boud0></GeneralParameter>", true, true},
        {"<GeneralParameter><Boud0>3</Boud0></GeneralParameter>", false, false},
        {"<GeneralParameter><Positive>1</Positive></GeneralParameter>", true, false},
        {"<GeneralParameter><Positive>0</Positive></GeneralParameter>", true, false},
        {nullptr, true, false},
    };
    for (const Case& c : cases) {
        // The cases share one path, so the file of the case before must go, or the case without a
        // file would read the old one.
        std::remove(pargen.c_str());
        if (c.file)
            Write_Test_File(pargen, c.file);
        const Lint_Parameters p = Read_Lint_Parameters(pargen);
        const auto texts =
            Texts(Lint_Configuration(CobID_Table{}, c.used_rows ? used : CobID_Table{}, p));
        // Counts this one text instead of comparing the whole list, as other warnings may stand
        // beside it: with Positive 0 the filled Modify cell of row 7 is reported as ignored.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), warning), c.warns ? 1 : 0)
            << (c.file ? c.file : "no file");
    }
    // A document cut off in the middle must raise File_Error. Falling back to start values would
    // make a broken file look like a missing one.
    Write_Test_File(pargen, "<GeneralParameter><Positive>");
    EXPECT_THROW(Read_Lint_Parameters(pargen), File_Error);
}

TEST(Lint, Parameter_Warnings_Same_Address_Gateway_Outside_Subnet_Dip_Switches) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each one changes
        // only the values it is about, on top of the quiet start values.
        void (*change)(General_Parameters&);
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"same IP in another notation",
         [](General_Parameters& gp) {
             // 0xC0 is 192 and 000 is 0, so the address equals that of Device 0 by value though
             // the texts differ. The warning prints it in plain decimal.
             gp.Eth[1].IP = {"0xC0", "168", "000", "10"};
         },
         {"Device 0 and Device 1: the same IP address 192.168.0.10"}},
        {"an invalid byte is left to the checks",
         [](General_Parameters& gp) {
             // 266 does not fit a byte, so there is no address to compare and the lint stays
             // silent.
             gp.Eth[1].IP = {"192", "168", "0", "266"};
         },
         {}},
        {"used gateway outside the subnet",
         [](General_Parameters& gp) {
             // The gateway is looked at only when it is enabled; the case with Enable_GAT left
             // off, further down, stays quiet with a gateway far outside the subnet.
             gp.Eth[1].Enable_GAT = true;
             gp.Eth[1].GAT = {"192", "168", "1", "1"};
         },
         {"Device 1: gateway 192.168.1.1 is outside the subnet 192.168.0.0 mask 255.255.255.0"}},
        {"a wider mask takes it in",
         [](General_Parameters& gp) {
             gp.Eth[1].Enable_GAT = true;
             gp.Eth[1].GAT = {"192", "168", "1", "1"};
             // With 254 in the third byte, 1 & 254 and 0 & 254 are both 0, so gateway and address
             // fall into the same subnet. Under 255 they would be 1 and 0.
             gp.Eth[1].SM = {"255", "255", "254", "0"};
         },
         {}},
        {"an unused gateway is not looked at",
         [](General_Parameters& gp) {
             gp.Eth[0].GAT = {"10", "0", "0", "1"};
         },
         {}},
        {"DIP switches of both devices",
         [](General_Parameters& gp) {
             gp.Baud_Dip_C0 = true;
             // The setting is an index into the list of bit rates, not a rate: 7 names 500K and,
             // for the other device, 3 names 62.5K.
             gp.Boud0 = 7;
             gp.Baud_Dip_C1 = true;
             gp.Boud1 = 3;
         },
         {"Device 0: the DIP switches are ticked, so the bit rate 500K is not used",
          "Device 1: the DIP switches are ticked, so the bit rate 62.5K is not used"}},
        {"DIP switches with no rate in the list",
         [](General_Parameters& gp) {
             gp.Baud_Dip_C1 = true;
             // Index 10 names no rate, so there is none the warning could call unused, and nothing
             // is said.
             gp.Boud1 = 10;
         },
         {}},
    };
    for (const Case& c : cases) {
        // A fresh set for each case, so that a change made by one cannot leak into the next.
        Lint_Parameters p = Quiet();
        c.change(p.Values);
        const auto w = Lint_Configuration(CobID_Table{}, CobID_Table{}, p);
        EXPECT_EQ(Texts(w), c.texts) << c.name;
        // Parameter warnings belong to neither table, which Direction -1 marks. Code that takes
        // Direction as a table index has to handle it.
        for (const Lint_Warning& one : w)
            EXPECT_EQ(one.Direction, -1) << c.name;
    }
}

} // namespace

namespace {

// A comment or processing instruction among the rows takes a row of the 2048,
// in the window and in the image: named in its place among the table's warnings.
TEST(Lint, Nodes_Among_The_Rows_That_Are_No_Row_Are_Named_With_Their_Row) {
    // The same row text is used for each row, so the duplicate warning shows which row numbers the
    // reader gave them.
    const std::string row_a = "<row CobID_Original=\"0x10\" Type_CobID_Original=\"" + A + "\"/>";
    pugi::xml_document doc;
    Xml_Load_Bytes(doc,
                   "<CobID_Access><Device0_to_Device1>" + row_a + "<!-- hand-edited -->" + row_a +
                       "</Device0_to_Device1><Device1_to_Device0>\n\t" + row_a +
                       "\n\t<?note kept?>\n\ttext\n</Device1_to_Device0></CobID_Access>",
                   "CobID_Access.xml");
    // Holds both tables and also what the reader noted about nodes that are no row. The overload
    // that takes two bare tables has no such notes.
    CobID_Data data;
    Read_CobID_Document(doc, "CobID_Access.xml", data);
    // The comment takes row 2, so the second real row is row 3 and the duplicate reads "1 and 3".
    // In the other table the white space between nodes takes no row, but the text node does.
    EXPECT_THAT(Texts(Lint_Configuration(data, Quiet())),
                ElementsAre("Device0_to_Device1 row 2: a comment stands among the rows and takes "
                            "one of the 2048, in the window and in the image",
                            "Device0_to_Device1 rows 1 and 3: duplicate 0x010 (11-bit)",
                            "Device1_to_Device0 row 2: a processing instruction stands among the "
                            "rows and takes one of the 2048, in the window and in the image",
                            "Device1_to_Device0 row 3: text stands among the rows and takes one "
                            "of the 2048, in the window and in the image"));
    const auto w = Lint_Configuration(data, Quiet());
    EXPECT_EQ(w[0].Direction, 0);
    EXPECT_EQ(w[0].Row, 2);
    EXPECT_EQ(w[2].Direction, 1);
    EXPECT_EQ(w[2].Row, 2);
    // Without the file's nodes the same tables say nothing of them.
    EXPECT_EQ(Lint_Configuration(data.Device0_to_Device1, data.Device1_to_Device0, Quiet()).size(),
              1u);
}

} // namespace

namespace {

// The lint of identifiers as a bus carries them: 29-bit identifiers that 11
// bits hold, J1939 PGNs listed for some of their sources, tables nearly full.
std::vector<std::string> Lint_Texts(const CobID_Table& d0, const CobID_Table& d1 = {},
                                    bool positive = true) {
    std::vector<std::string> out;
    for (const Lint_Warning& w : Lint_Configuration(d0, d1, Quiet(positive)))
        out.push_back(w.Text);
    return out;
}

// Builds the expected sentence for a cell of the first table. The identifier is passed as the lint
// prints it, with eight hex digits, whatever notation the cell has.
std::string Short(int row, const char* cell, const char* id) {
    return "Device0_to_Device1 row " + std::to_string(row) + ": " + cell + " " + id +
           " (29-bit) is 0x7FF or below, which 11 bits hold: usually an 11-bit identifier is meant";
}

TEST(Lint, A_29_Bit_Identifier_Of_0x7FF_Or_Below_Is_Named_Once_A_Cell) {
    struct Case {
        const char* name;
        CobID_Row row;
        bool positive;
        std::vector<std::string> texts;
    };
    // The bound is 0x7FF: it warns and 0x800 does not. When both cells hold the same value, as $10
    // and 16 do, only CobID_Original is named; with different values each cell gets its own
    // warning.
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
        EXPECT_EQ(Lint_Texts(t, {}, c.positive), c.texts) << c.name;
    }
}

// 29-bit rows from J1939 fields: priority 6, PGN, source address.
CobID_Row J1939(uint32_t pgn, uint32_t sa, uint32_t priority = 6) {
    char text[16];
    // Priority starts at bit 26, the PGN at bit 8 and the source fills the low byte. Priority 6,
    // PGN 0xFEF1 and source 0 give 0x18FEF100. A PGN has at most 18 bits, so it cannot run into
    // the priority.
    std::snprintf(text, sizeof text, "0x%08X", priority << 26 | pgn << 8 | sa);
    // Empty Modify cells keep collisions and other Modify warnings out of the expected lists.
    return {text, B, "", "", ""};
}

// Two PGNs are compared when they share at least one source. Each is then expected to have the
// sources of the other, and what it lacks is reported once, at the first row of that PGN.
TEST(Lint, A_PGN_Missing_Sources_That_PGNs_Sharing_Its_Sources_Have) {
    struct Case {
        const char* name;
        std::vector<CobID_Row> rows;
        std::vector<std::string> texts;
    };
    // Sources are written in decimal, with neighbours joined to a run: 2, 3, 4 and 9 become "2-4,
    // 9", and 0x11 becomes 17.
    const auto missing = [](int row, const std::string& pgn, const std::string& sources) {
        return "Device0_to_Device1 row " + std::to_string(row) + ": PGN " + pgn +
               " is not listed for source address " + sources +
               ", as other PGNs of the same sources are: a controller that takes another address "
               "would lose these frames";
    };
    // The chain case shows that sharing does not carry over. 0xFEF1 has 0 and 1, 0xF004 has 1 and
    // 2, 0xFEF2 has 2 and 3. 0xFEF1 shares source 1 with 0xF004 and so lacks 2, but not 3, which
    // only 0xFEF2 has.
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
        // Table rows count from 1 and the vector from 0.
        for (size_t i = 0; i < c.rows.size(); ++i)
            t.Row(static_cast<int>(i + 1)) = c.rows[i];
        EXPECT_EQ(Lint_Texts(t), c.texts) << c.name;
    }
}

TEST(Lint, Sources_Count_In_Their_Own_Table_Only) {
    CobID_Table d0, d1;
    d0.Row(1) = J1939(0xFEF1, 0);
    // If both tables were taken together, 0xF004 in the other one would share source 0 and be
    // reported as lacking source 1.
    d0.Row(2) = J1939(0xFEF1, 1);
    d1.Row(1) = J1939(0xF004, 0);
    // An 11-bit identifier is no J1939 frame, whatever its low byte.
    d1.Row(2) = {"0x101", A, "", "", ""};
    EXPECT_THAT(Lint_Texts(d0, d1), IsEmpty());
}

TEST(Lint, A_Table_With_Under_5_Percent_Free_After_Its_Last_Used_Row) {
    // 5 % of 2048 is 102.4: 102 free warns, 103 does not.
    struct Case {
        // 0 stands for an empty table, which has all rows free.
        int last_used;
        bool warns;
    };
    for (const Case c :
         {Case{2048 - 103, false}, Case{2048 - 102, true}, Case{2048, true}, Case{0, false}}) {
        CobID_Table t;
        // One row at the first place and one at the last used: the rows free
        // are those after the last, as adding rows counts them.
        if (c.last_used > 0) {
            // The rows between the two stay empty and are not counted as free. The two identifiers
            // differ, so no duplicate joins the result.
            t.Row(1) = {"0x100", A, "", "", ""};
            t.Row(c.last_used) = {"0x101", A, "", "", ""};
        }
        // Negative mode adds nothing here, as the Modify cells are empty, so the free-rows warning
        // can be the only one.
        const auto w = Lint_Configuration(CobID_Table{}, t, Quiet(false));
        if (!c.warns) {
            EXPECT_THAT(w, IsEmpty()) << c.last_used;
            continue;
        }
        ASSERT_EQ(w.size(), 1u) << c.last_used;
        EXPECT_EQ(w[0].Direction, 1);
        // With row 1946 as the last used one, the text gives 2048 - 1946 = 102 rows.
        EXPECT_EQ(w[0].Text, "Device1_to_Device0: " + std::to_string(2048 - c.last_used) +
                                 " rows free after the last used row, under 5 % of 2048");
    }
}

} // namespace
