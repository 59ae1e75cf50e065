#include "core/base/UComon.h"
#include "core/cobid/CobID_File.h"
#include "support/Test_Support.h"

#include <pugixml.hpp>

namespace {

class CobID_File : public ::testing::Test {
protected:
    std::string Cobid() const { return dir / "CobID_Access.xml"; }
    std::string Pargen() const { return dir / "ParGen.xml"; }
    // Starts from a new CobID_Data and lets a File_Error pass through; tests that look at what is
    // left after an error call Read_CobID_File with their own data.
    CobID_Data Read() {
        CobID_Data data;
        Read_CobID_File(Cobid(), Pargen(), data);
        return data;
    }
    // The test framework builds a new fixture for each test, so no test sees the files of another.
    Temp_Dir dir;
};

// Cells go into the attributes unescaped, so use it just for texts without quotes, < or &; tests
// of such characters go through Write_CobID_File.
std::string Row_Xml(const CobID_Row& r, const std::string& name = "row") {
    return "<" + name + " CobID_Original=\"" + r[0] + "\" Type_CobID_Original=\"" + r[1] +
           "\" CobID_Modify=\"" + r[2] + "\" Type_CobID_Modify=\"" + r[3] + "\" Mnemonic=\"" +
           r[4] + "\"/>";
}

// The closing comment matches what the writer puts after the root; the reader also takes files
// without it.
std::string Cobid_Xml(const std::string& d0, const std::string& d1) {
    return "<CobID_Access><Device0_to_Device1>" + d0 + "</Device0_to_Device1><Device1_to_Device0>" +
           d1 + "</Device1_to_Device0></CobID_Access><!--SW_VERSION = 1.001-->";
}

// Goes by the first cell alone: a row with other cells filled but a blank first one is not
// counted.
int Used_Rows(const CobID_Table& t) {
    int n = 0;
    for (const CobID_Row& r : t.Rows)
        n += Is_Used_Row(r) ? 1 : 0;
    return n;
}

TEST_F(CobID_File, No_Files_Give_Empty_Tables_And_Positive) {
    CobID_Data data;
    data.Device0_to_Device1.Row(3) = {"1", "2", "3", "4", "5"};
    // Not a used row, as its first cell is empty, but it must be cleared too. That is why the
    // whole Rows are compared below instead of counting used rows.
    data.Device1_to_Device0.Row(2048) = {"", "", "", "", "m"};
    data.Positive_Implementation = false;
    data.Ignored_Nodes[1] = 4;
    Read_CobID_File(Cobid(), Pargen(), data);
    EXPECT_EQ(data.Device0_to_Device1.Rows, CobID_Table{}.Rows);
    EXPECT_EQ(data.Device1_to_Device0.Rows, CobID_Table{}.Rows);
    EXPECT_TRUE(data.Positive_Implementation);
    EXPECT_EQ(data.Ignored_Nodes[1], 0);
    // Clearing empties the cells but keeps all 2048 rows, so any row number stays valid for Row().
    ASSERT_EQ(data.Device0_to_Device1.Rows.size(), 2048u);
}

TEST_F(CobID_File, Filter_Mode_Comes_From_ParGen) {
    struct Case {
        const char* pargen; // nullptr: no file
        bool positive;
    };
    // Only the exact text "1" means positive: "true", an empty element and " 1" all give false.
    // With no Positive directly under the root the default true stays, and of two the first
    // counts.
    const Case cases[] = {
        {nullptr, true},
        {"<GeneralParameter><Positive>1</Positive></GeneralParameter>", true},
        {"<GeneralParameter><Positive>0</Positive></GeneralParameter>", false},
        {"<GeneralParameter><Positive>true</Positive></GeneralParameter>", false},
        {"<GeneralParameter><Positive></Positive></GeneralParameter>", false},
        {"<GeneralParameter><Positive> 1</Positive></GeneralParameter>", false},
        {"<GeneralParameter><Boud0>1</Boud0></GeneralParameter>", true},
        {"<GeneralParameter><Positive>0</Positive><Positive>1</Positive></GeneralParameter>",
         false},
        {"<?xml version=\"1.0\"?><!--c--><GeneralParameter><Positive>0</Positive>"
         "</GeneralParameter>",
         false},
        {"<X><Deep><Positive>0</Positive></Deep></X>", true},
    };
    Write_Test_File(Cobid(), Cobid_Xml(Row_Xml({"1", "2.0A 11bits", "", "", ""}), ""));
    for (const Case& c : cases) {
        // Removes the file of the previous case, so the nullptr case has none wherever it stands
        // in the list.
        std::remove(Pargen().c_str());
        if (c.pargen)
            Write_Test_File(Pargen(), c.pargen);
        const CobID_Data data = Read();
        EXPECT_EQ(data.Positive_Implementation, c.positive) << (c.pargen ? c.pargen : "no file");
        // The mode has no influence on which rows are read.
        EXPECT_EQ(data.Device0_to_Device1.Row(1)[CobID_Original], "1");
    }
}

TEST_F(CobID_File, A_Broken_ParGen_Throws_With_Both_Tables_Empty) {
    // The root is never closed, so the file is rejected as a whole: its complete Positive element
    // with 0 must not be used, and the mode stays true.
    Write_Test_File(Pargen(), "<GeneralParameter><Positive>0</Positive>");
    // A readable table file, whose row must still not arrive: the broken ParGen.xml ends the
    // reading before any row is filled.
    Write_Test_File(Cobid(), Cobid_Xml(Row_Xml({"1", "", "", "", ""}), ""));
    CobID_Data data;
    data.Device0_to_Device1.Row(1) = {"old", "", "", "", ""};
    try {
        Read_CobID_File(Cobid(), Pargen(), data);
        // Reached only if nothing was thrown; it records the failure and lets the checks below
        // run.
        ADD_FAILURE() << "no error";
    } catch (const File_Error& e) {
        EXPECT_NE(std::string(e.what()).find("ParGen.xml"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Used_Rows(data.Device0_to_Device1), 0);
    EXPECT_TRUE(data.Positive_Implementation);
}

TEST_F(CobID_File, Every_Child_Node_Takes_A_Row_Each_Cell_On_Its_Own) {
    // Six child nodes for rows 1 to 6. The comment takes row 2 and the bare element row 4, both
    // left empty, and the element name does not matter: "entry" fills row 3.
    const std::string d0 = Row_Xml({"0x100", "2.0A 11bits", "0x200", "2.0A 11bits", "first"}) +
                           "<!-- a note -->" +
                           "<entry CobID_Original=\"7\" Mnemonic=\"named otherwise\"/>" + "<row/>" +
                           "<row Type_CobID_Modify=\"2.0B 29bits\" CobID_Original=\"  9 \"/>" +
                           "<row CobID_Original=\"5\"><child/>text</row>";
    Write_Test_File(Cobid(), Cobid_Xml(d0, Row_Xml({"$1A", "2.0b 29bits ", "", "", ""})));
    const CobID_Data data = Read();
    const CobID_Table& t = data.Device0_to_Device1;
    EXPECT_EQ(t.Row(1), (CobID_Row{"0x100", "2.0A 11bits", "0x200", "2.0A 11bits", "first"}));
    EXPECT_EQ(t.Row(2), CobID_Row{});
    EXPECT_EQ(t.Row(3), (CobID_Row{"7", "", "", "", "named otherwise"}));
    EXPECT_EQ(t.Row(4), CobID_Row{});
    // Attributes are found by name, so their order is free, a missing one leaves its cell empty,
    // and blanks in a value are kept.
    EXPECT_EQ(t.Row(5), (CobID_Row{"  9 ", "", "", "2.0B 29bits", ""}));
    // The row's own child element and text are ignored.
    EXPECT_EQ(t.Row(6), (CobID_Row{"5", "", "", "", ""}));
    EXPECT_EQ(t.Row(7), CobID_Row{});
    EXPECT_EQ(data.Device1_to_Device0.Row(1), (CobID_Row{"$1A", "2.0b 29bits ", "", "", ""}));
    EXPECT_EQ(Used_Rows(data.Device1_to_Device0), 1);
}

TEST_F(CobID_File, Indentation_Between_Rows_Takes_No_Row) {
    // Blanks and line ends between elements are no nodes to the reader, unlike comments. If they
    // were, the two rows would land in rows 2 and 4 instead of 1 and 2.
    Write_Test_File(Cobid(), "<?xml version=\"1.0\"?>\n<!-- by hand -->\n<CobID_Access>\n"
                             "  <Device0_to_Device1>\n    " +
                                 Row_Xml({"1", "", "", "", ""}) + "\n    " +
                                 Row_Xml({"2", "", "", "", ""}) +
                                 "\n  </Device0_to_Device1>\n"
                                 "  <Device1_to_Device0>\n  </Device1_to_Device0>\n"
                                 "</CobID_Access>\n");
    const CobID_Data data = Read();
    EXPECT_EQ(data.Device0_to_Device1.Row(1)[CobID_Original], "1");
    EXPECT_EQ(data.Device0_to_Device1.Row(2)[CobID_Original], "2");
    EXPECT_EQ(Used_Rows(data.Device0_to_Device1), 2);
    EXPECT_EQ(Used_Rows(data.Device1_to_Device0), 0);
}

TEST_F(CobID_File, Only_The_First_Direction_Element_Counts_And_The_Root_Name_Is_Free) {
    // The directions stand in reverse order and the first one appears twice: each is looked up by
    // name, and the second Device0_to_Device1 with "a2" is neither used nor added to the first.
    Write_Test_File(
        Cobid(), "<Whatever><Device1_to_Device0>" + Row_Xml({"b", "", "", "", ""}) +
                     "</Device1_to_Device0><Device0_to_Device1>" + Row_Xml({"a1", "", "", "", ""}) +
                     "</Device0_to_Device1><Device0_to_Device1>" + Row_Xml({"a2", "", "", "", ""}) +
                     "</Device0_to_Device1></Whatever><!--other comment-->");
    const CobID_Data data = Read();
    EXPECT_EQ(data.Device0_to_Device1.Row(1)[CobID_Original], "a1");
    EXPECT_EQ(Used_Rows(data.Device0_to_Device1), 1);
    EXPECT_EQ(data.Device1_to_Device0.Row(1)[CobID_Original], "b");
}

TEST_F(CobID_File, A_Missing_Direction_Element_Throws_After_What_Was_Filled) {
    Write_Test_File(Cobid(), "<CobID_Access><Device0_to_Device1>" + Row_Xml({"1", "", "", "", ""}) +
                                 "</Device0_to_Device1></CobID_Access>");
    CobID_Data data;
    try {
        Read_CobID_File(Cobid(), Pargen(), data);
        ADD_FAILURE() << "no error";
    } catch (const File_Error& e) {
        EXPECT_NE(std::string(e.what()).find("Device1_to_Device0"), std::string::npos) << e.what();
    }
    // The first direction is filled before the second is looked up, so its row is there despite
    // the error.
    EXPECT_EQ(data.Device0_to_Device1.Row(1)[CobID_Original], "1");

    Write_Test_File(Cobid(), "<CobID_Access><Device1_to_Device0>" + Row_Xml({"1", "", "", "", ""}) +
                                 "</Device1_to_Device0></CobID_Access>");
    // Uses the same data again, with "1" still in row 1. The tables are emptied first, and the
    // missing first direction ends the reading before the second is filled, although its row is in
    // the file.
    EXPECT_THROW(Read_CobID_File(Cobid(), Pargen(), data), File_Error);
    EXPECT_EQ(Used_Rows(data.Device0_to_Device1), 0);
    EXPECT_EQ(Used_Rows(data.Device1_to_Device0), 0);
}

TEST_F(CobID_File, A_Broken_File_Throws_The_Parser_Text) {
    // An unclosed element, an unclosed quote and an empty file, which is an error where a missing
    // file is not. The last two hold a complete root with both directions and fail for what
    // follows it: a second root or plain text.
    for (const char* bytes :
         {"<CobID_Access><Device0_to_Device1>", "<a b=\"1></a>", "",
          "<CobID_Access><Device0_to_Device1/><Device1_to_Device0/></CobID_Access><CobID_Access/>",
          "<CobID_Access><Device0_to_Device1/><Device1_to_Device0/></CobID_Access>text"}) {
        Write_Test_File(Cobid(), bytes);
        try {
            Read();
            ADD_FAILURE() << "no error for: " << bytes;
        } catch (const File_Error& e) {
            EXPECT_NE(std::string(e.what()).find("CobID_Access.xml"), std::string::npos);
        }
    }
}

TEST_F(CobID_File, Nodes_Beyond_2048_Are_Counted_Not_Read) {
    std::string d0;
    // Row r gets the number r - 1, so row 2048 must hold "2047", and the nodes numbered 2048 and
    // 2049 are the two ignored ones.
    for (int i = 0; i < 2050; ++i)
        d0 += Row_Xml({std::to_string(i), "2.0A 11bits", "", "", ""});
    std::string d1;
    // Exactly as many nodes as rows: the table is full and nothing counts as ignored.
    for (int i = 0; i < 2048; ++i)
        d1 += Row_Xml({"x" + std::to_string(i), "", "", "", ""});
    Write_Test_File(Cobid(), Cobid_Xml(d0, d1));
    const CobID_Data data = Read();
    EXPECT_EQ(data.Device0_to_Device1.Row(2048)[CobID_Original], "2047");
    EXPECT_EQ(data.Ignored_Nodes[0], 2);
    EXPECT_EQ(data.Device1_to_Device0.Row(2048)[CobID_Original], "x2047");
    EXPECT_EQ(data.Ignored_Nodes[1], 0);
}

TEST_F(CobID_File, Nodes_That_Are_No_Row_Are_Noted_With_The_Row_They_Take) {
    const std::string row = Row_Xml({"1", "2.0A 11bits", "", "", ""});
    // Beyond 2048 a comment is one of the ignored nodes, not a row.
    std::string d1;
    for (int i = 0; i < 2048; ++i)
        d1 += i == 2046 ? "<!--c-->" : row;
    d1 += "<!--late-->";
    Write_Test_File(Cobid(), Cobid_Xml("<!--a-->" + row + "<?pi x?>" + row, d1));
    CobID_Data data = Read();
    ASSERT_EQ(data.Stray_Nodes[0].size(), 2u);
    EXPECT_EQ(data.Stray_Nodes[0][0].Row, 1);
    EXPECT_EQ(data.Stray_Nodes[0][0].Type, pugi::node_comment);
    EXPECT_EQ(data.Stray_Nodes[0][1].Row, 3);
    EXPECT_EQ(data.Stray_Nodes[0][1].Type, pugi::node_pi);
    EXPECT_EQ(data.Device0_to_Device1.Row(2)[CobID_Original], "1");
    EXPECT_FALSE(Is_Used_Row(data.Device0_to_Device1.Row(3)));
    ASSERT_EQ(data.Stray_Nodes[1].size(), 1u);
    EXPECT_EQ(data.Stray_Nodes[1][0].Row, 2047);
    EXPECT_EQ(data.Ignored_Nodes[1], 1);
    // The next reading starts over.
    Write_Test_File(Cobid(), Cobid_Xml(row, row));
    Read_CobID_File(Cobid(), Pargen(), data);
    EXPECT_TRUE(data.Stray_Nodes[0].empty());
    EXPECT_TRUE(data.Stray_Nodes[1].empty());
}

TEST_F(CobID_File, Stamps_Tell_What_Each_File_Was) {
    const std::string bytes = Cobid_Xml(Row_Xml({"1", "2.0A 11bits", "", "", ""}), "");
    Write_Test_File(Cobid(), bytes);
    CobID_Data data;
    CobID_Stamps stamps;
    stamps.ParGen.Exists = true;
    Read_CobID_File(Cobid(), Pargen(), data, &stamps);
    EXPECT_TRUE(stamps.CobID.Exists);
    EXPECT_EQ(stamps.CobID.Size, bytes.size());
    EXPECT_FALSE(stamps.ParGen.Exists); // no ParGen.xml
    EXPECT_FALSE(File_Changed(Cobid(), stamps.CobID));
    EXPECT_FALSE(File_Changed(Pargen(), stamps.ParGen));
    Write_Test_File(Pargen(), "<GeneralParameter><Positive>0</Positive></GeneralParameter>");
    EXPECT_TRUE(File_Changed(Pargen(), stamps.ParGen));
    Read_CobID_File(Cobid(), Pargen(), data, &stamps);
    EXPECT_TRUE(stamps.ParGen.Exists);
    EXPECT_FALSE(File_Changed(Pargen(), stamps.ParGen));
}

TEST_F(CobID_File, Written_File_Has_The_Exact_Layout) {
    CobID_Table d0;
    d0.Row(1) = {"0x7FF", "2.0A 11bits", "26", "2.0B 29bits", "motor \"A\""};
    d0.Row(2) = {"1", "", "", "", ""};
    CobID_Table d1;
    Write_Test_File(Cobid(), Cobid_Xml(Row_Xml({"old", "", "", "", ""}), ""));
    Write_CobID_File(Cobid(), d0, d1);
    // One row a line, nothing indented: a changed row is one changed line.
    EXPECT_EQ(Read_Test_File(Cobid()),
              "<CobID_Access>\n<Device0_to_Device1>\n"
              "<row CobID_Original=\"0x7FF\" Type_CobID_Original=\"2.0A 11bits\" "
              "CobID_Modify=\"26\" Type_CobID_Modify=\"2.0B 29bits\" "
              "Mnemonic=\"motor &quot;A&quot;\" />\n"
              "<row CobID_Original=\"1\" Type_CobID_Original=\"\" CobID_Modify=\"\" "
              "Type_CobID_Modify=\"\" Mnemonic=\"\" />\n"
              "</Device0_to_Device1>\n<Device1_to_Device0 />\n</CobID_Access>\n"
              "<!--SW_VERSION = 1.001-->\n");
}

TEST_F(CobID_File, Blank_Rows_Are_Skipped_So_Rows_Below_Them_Survive) {
    CobID_Table d0;
    d0.Row(1) = {"1", "2.0A 11bits", "", "", "a"};
    // Blank first cell, so the writer leaves the row out and its other cells are lost.
    d0.Row(2) = {"   ", "2.0A 11bits", "5", "2.0A 11bits", "blank, but filled"};
    d0.Row(4) = {"4", "2.0A 11bits", "", "", "d"};
    d0.Row(2048) = {"0x1FFFFFFF", "2.0B 29bits", "", "", "last"};
    CobID_Table d1;
    d1.Row(7) = {"7", "", "", "", ""};
    Write_CobID_File(Cobid(), d0, d1);
    const CobID_Data data = Read();
    EXPECT_EQ(data.Device0_to_Device1.Row(1), d0.Row(1));
    // The gaps close on writing: rows 1, 4 and 2048 come back as 1, 2 and 3.
    EXPECT_EQ(data.Device0_to_Device1.Row(2), d0.Row(4));
    EXPECT_EQ(data.Device0_to_Device1.Row(3), d0.Row(2048));
    EXPECT_EQ(Used_Rows(data.Device0_to_Device1), 3);
    EXPECT_EQ(data.Device1_to_Device0.Row(1), d1.Row(7));
    EXPECT_EQ(Read_Test_File(Cobid()).find("blank, but filled"), std::string::npos);
}

TEST_F(CobID_File, Round_Trip_Keeps_Every_Text_Exactly) {
    // Texts that XML handling could change. Raw tabs and line ends in an attribute are turned into
    // blanks by a parser, so they survive only if written in escaped form; "a&amp;b" must not come
    // back as "a&b"; and the non-ASCII bytes must pass unchanged.
    const std::string texts[] = {
        "010",
        "0x7FF",
        "$1a",
        " 12",
        "12 ",
        "2.0b 29bits ",
        "say \"hi\" & 'bye'",
        "<tag> & </tag>",
        "a&amp;b",
        "tab\there",
        "two\nlines",
        "crlf\r\nend",
        "cr\ronly",
        "\r",
        "\r\r\n\n",
        "  leading and trailing  ",
        "\t",
        "caf\xc3\xa9 \xe2\x82\xac \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x9a\x97",
        "]]> --> <!--",
        "",
    };
    CobID_Table d0;
    CobID_Table d1;
    int r = 1;
    for (const std::string& t : texts) {
        // Each text once in every cell position, in both tables.
        for (size_t c = 0; c < CobID_Cell_Count; ++c) {
            CobID_Row row{"1", "2", "3", "4", "5"};
            row[c] = t;
            // Leaves r where it is, so the used rows have no gap and each is read back under the
            // number it was written from. Of 20 texts in 5 cells, the four blank ones are skipped
            // in the first cell, which gives 96 rows.
            if (c == CobID_Original && Trim(t).empty())
                continue; // a blank row is not stored
            d0.Row(r) = row;
            d1.Row(r) = row;
            ++r;
        }
    }
    Write_CobID_File(Cobid(), d0, d1);
    const CobID_Data data = Read();
    for (int i = 1; i < r; ++i) {
        EXPECT_EQ(data.Device0_to_Device1.Row(i), d0.Row(i)) << "row " << i;
        EXPECT_EQ(data.Device1_to_Device0.Row(i), d1.Row(i)) << "row " << i;
    }
    // r stands one past the last filled row.
    EXPECT_EQ(Used_Rows(data.Device0_to_Device1), r - 1);
}

TEST_F(CobID_File, Blank_Tables_Write_Both_Empty_Direction_Elements) {
    Write_CobID_File(Cobid(), CobID_Table{}, CobID_Table{});
    pugi::xml_document doc;
    // parse_full keeps comments and declarations as nodes. The default flags would drop the
    // comment checked below, and a declaration before the root would go unnoticed.
    ASSERT_TRUE(doc.load_file(Cobid().c_str(), pugi::parse_full));
    const pugi::xml_node root = doc.first_child();
    EXPECT_STREQ(root.name(), "CobID_Access");
    EXPECT_STREQ(root.first_child().name(), "Device0_to_Device1");
    EXPECT_FALSE(root.first_child().first_child());
    EXPECT_STREQ(root.last_child().name(), "Device1_to_Device0");
    EXPECT_FALSE(root.last_child().first_child());
    EXPECT_EQ(root.next_sibling().type(), pugi::node_comment);
    const CobID_Data data = Read();
    EXPECT_EQ(Used_Rows(data.Device0_to_Device1) + Used_Rows(data.Device1_to_Device0), 0);
}

TEST_F(CobID_File, Writing_Into_A_Missing_Folder_Fails_And_Leaves_Nothing) {
    CobID_Table d0;
    d0.Row(1) = {"1", "2.0A 11bits", "", "", ""};
    // The writer does not create the folder; it throws.
    EXPECT_THROW(Write_CobID_File(dir / "gone/CobID_Access.xml", d0, CobID_Table{}), File_Error);
    // Neither a new folder nor a partly written file may stay behind.
    EXPECT_TRUE(List_Folder(dir.Path()).empty());
}

} // namespace
