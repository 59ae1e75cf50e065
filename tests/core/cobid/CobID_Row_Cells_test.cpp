/*
 * Checks how the attributes of one row node become the five cells of a row. The same list of nodes
 * goes straight through Stored_Row_Cells, for all cells and for the first four, and then through
 * Read_CobID_File as the rows of one file, so both ways must give the same cells. The last test
 * reads a long file and then a short one into the same data.
 */
#include "core/base/UComon.h"
#include "core/cobid/CobID_File.h"
#include "support/Test_Support.h"

#include <pugixml.hpp>

namespace {

std::string Document(const std::string& d0_rows, const std::string& d1_rows = "") {
    // Both direction elements are written even without rows, because the reader throws when one is
    // missing.
    return "<CobID_Access><Device0_to_Device1>" + d0_rows +
           "</Device0_to_Device1><Device1_to_Device0>" + d1_rows +
           "</Device1_to_Device0></CobID_Access>";
}

struct Row_Case {
    const char* xml;
    // Expected cells in index order, whatever the order of the attributes; an absent name gives an
    // empty text.
    CobID_Row cells;
};

// The window's own order, hand-written orders, missing and repeated names.
const Row_Case Row_Cases[] = {
    {R"(<row CobID_Original="1" Type_CobID_Original="2.0A 11bits" CobID_Modify="2" )"
     R"(Type_CobID_Modify="2.0B 29bits" Mnemonic="m"/>)",
     {"1", "2.0A 11bits", "2", "2.0B 29bits", "m"}},
    {R"(<row Mnemonic="m" Type_CobID_Modify="d" CobID_Modify="c" Type_CobID_Original="b" )"
     R"(CobID_Original="a"/>)",
     {"a", "b", "c", "d", "m"}},
    // In order up to a repeated name: the first of each name still counts.
    {R"(<row CobID_Original="1" Type_CobID_Original="b" CobID_Original="9" CobID_Modify="c" )"
     R"(Type_CobID_Modify="d" Mnemonic="m"/>)",
     {"1", "b", "c", "d", "m"}},
    // All five in order, then repeats and another attribute.
    {R"(<row CobID_Original="1" Type_CobID_Original="b" CobID_Modify="c" Type_CobID_Modify="d" )"
     R"(Mnemonic="first" Mnemonic="second" CobID_Original="9" note="x"/>)",
     {"1", "b", "c", "d", "first"}},
    {R"(<row note="x" CobID_Original="1" Type_CobID_Original="b" CobID_Modify="c" )"
     R"(Type_CobID_Modify="d" Mnemonic="m"/>)",
     {"1", "b", "c", "d", "m"}},
    {R"(<row CobID_Original="1" Type_CobID_Original="b" CobID_Modify="c"/>)",
     {"1", "b", "c", "", ""}},
    {R"(<row CobID_Modify="c"/>)", {"", "", "c", "", ""}},
    {R"(<row cobid_original="1"/>)", {"", "", "", "", ""}},
    {R"(<!--CobID_Original="1"-->)", {"", "", "", "", ""}},
};

// The first `count` cells of one row node, parsed as the readers parse it.
CobID_Row Cells_Of(const char* row_xml, size_t count) {
    pugi::xml_document doc;
    // The wrapper makes the row a child node, as it is inside a direction element.
    const std::string xml = std::string("<table>") + row_xml + "</table>";
    // With parse_comments the comment in the last case stays a node. It has no attributes and
    // gives five empty cells; without the flag there would be no child at all.
    EXPECT_TRUE(doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_comments))
        << row_xml;
    const Stored_Cells stored = Stored_Row_Cells(doc.first_child().first_child(), count);
    // Makes the row's own strings while doc still exists.
    return {stored[0], stored[1], stored[2], stored[3], stored[4]};
}

// XML forbids two attributes of one name in an element, but pugixml loads them, so the first one
// has to win by rule. Names are case-sensitive: cobid_original fills nothing.
TEST(Stored_Row_Cells, First_Attribute_Of_Each_Name_In_Any_Order) {
    for (const Row_Case& c : Row_Cases)
        EXPECT_EQ(Cells_Of(c.xml, CobID_Cell_Count), c.cells) << c.xml;
}

// The compiler asks for the four identifier cells only.
TEST(Stored_Row_Cells, Fewer_Cells_Asked_Leave_The_Rest_Empty) {
    for (const Row_Case& c : Row_Cases) {
        CobID_Row expected = c.cells;
        expected[Mnemonic] = "";
        // Mnemonic is the index of the last cell, 4, so used as a count it asks for the four cells
        // before it.
        EXPECT_EQ(Cells_Of(c.xml, Mnemonic), expected) << c.xml;
    }
}

TEST(Stored_Row_Cells, The_Window_Reader_Fills_Rows_With_The_Same_Cells) {
    std::string rows;
    for (const Row_Case& c : Row_Cases)
        rows += c.xml;
    Temp_Dir dir;
    Write_Test_File(dir / "CobID_Access.xml", Document(rows));
    CobID_Data data;
    Read_CobID_File(dir / "CobID_Access.xml", dir / "ParGen.xml", data);
    // Rows count from 1, hence the increment before use. Case n must be row n, including the nodes
    // that give only empty cells.
    int r = 0;
    for (const Row_Case& c : Row_Cases)
        EXPECT_EQ(data.Device0_to_Device1.Row(++r), c.cells) << c.xml;
}

// The window reads into the same tables at every showing: nothing of a longer
// earlier reading may show through a shorter one.
TEST(Stored_Row_Cells, Reading_Again_Leaves_Nothing_Of_The_Earlier_Reading) {
    Temp_Dir dir;
    const std::string path = dir / "CobID_Access.xml";
    std::string long_rows;
    for (int r = 1; r <= 3; ++r)
        long_rows += R"(<row CobID_Original="0x1FFFFFFF" Type_CobID_Original="2.0B 29bits" )"
                     R"(CobID_Modify="0x1FFFFFFE" Type_CobID_Modify="2.0B 29bits" )"
                     R"(Mnemonic="a mnemonic far longer than the short one that follows"/>)";
    Write_Test_File(path, Document(long_rows, long_rows));
    CobID_Data data;
    Read_CobID_File(path, dir / "ParGen.xml", data);
    // Makes sure the long reading really arrived; otherwise the emptiness checks below would prove
    // nothing.
    ASSERT_EQ(data.Device1_to_Device0.Row(3)[Mnemonic],
              "a mnemonic far longer than the short one that follows");

    // Row 1 keeps only two of its five cells, rows 2 and 3 are gone, and the second direction has
    // no rows at all.
    Write_Test_File(path, Document(R"(<row CobID_Original="7" Mnemonic="short"/>)"));
    Read_CobID_File(path, dir / "ParGen.xml", data);
    EXPECT_EQ(data.Device0_to_Device1.Row(1), (CobID_Row{"7", "", "", "", "short"}));
    for (int r = 2; r <= CobID_Row_Count; ++r)
        ASSERT_EQ(data.Device0_to_Device1.Row(r), CobID_Row{}) << "row " << r;
    // From row 1 here, since the second table must be entirely empty.
    for (int r = 1; r <= CobID_Row_Count; ++r)
        ASSERT_EQ(data.Device1_to_Device0.Row(r), CobID_Row{}) << "row " << r;
}

} // namespace
