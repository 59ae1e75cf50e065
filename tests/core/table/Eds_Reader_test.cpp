/*
 * Checks how the COB-IDs of a device description become table rows, and which faults are refused
 * with their line. Some tests go through Read_Import_File with a file on disk, others hand the
 * text to Read_Eds_Rows with a node number, where 0 means that none is given and the text must
 * supply it if $NODEID is used. Values marked not valid make no row but are counted in Not_Valid.
 * Malformed values throw Table_Read_Error, and a lacking node throws Eds_Node_Missing.
 */
#include "core/table/Eds_Reader.h"
#include "core/table/Table_Import.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string A = Kind_11_Bits;
const std::string B = Kind_29_Bits;

// Builds a row whose original and modified identifiers are the same, which is what the reader is
// expected to make.
CobID_Row Passing(const std::string& id, const std::string& kind, const std::string& mnemonic) {
    return CobID_Row{id, kind, id, kind, mnemonic};
}

// A description as device makers write them, worn the usual ways: CRLF, case,
// blanks, both comment marks, a section without its sub-index, an inline comment.
const std::string Drive_Eds = "\xEF\xBB\xBF; a drive of our own, written for these tests\r\n"
                              "[FileInfo]\r\n"
                              "FileName=drive.eds\r\n"
                              "\r\n"
                              "[1005]\r\n"
                              "ParameterName=COB-ID SYNC\r\n"
                              "DefaultValue=0x80000080\r\n" // bit 31 of SYNC: only who makes it
                              "[1012]\r\n"
                              "DefaultValue=0x100\r\n"
                              "[1014]\r\n"
                              "DefaultValue=$NODEID+0x80\r\n"
                              "[1200sub1]\r\n"
                              "DefaultValue = $NODEID+0x600 ; client to server\r\n"
                              "[1200SUB2]\r\n"
                              "defaultvalue=0x580+$nodeid\r\n"
                              "# the first receive PDO\r\n"
                              "[1400sub1]\r\n"
                              "DefaultValue=0x200 + $NODEID\r\n"
                              "[1401sub1]\r\n"
                              "DefaultValue=0x20000300\r\n" // the 29-bit frame bit
                              "[1402sub1]\r\n"
                              "DefaultValue=0x80000400+$NODEID\r\n" // not valid
                              "[1800sub1]\r\n"
                              "DefaultValue=$NODEID+0x180\r\n"
                              "DefaultValue=0x999\r\n" // the first of a key counts
                              "[1801]\r\n"             // its sub-index is missing
                              "ParameterName=TPDO2 communication parameter\r\n"
                              "[1802sub1]\r\n"
                              "DefaultValue=\r\n" // no value: nothing to take
                              "[1803sub1]\r\n"
                              "DefaultValue=$NODEID+0xC0000480\r\n" // not valid either
                              "[1800sub2]\r\n"
                              "DefaultValue=0xFF\r\n" // the transmission type, no COB-ID
                              "[1017]\r\n"
                              "DefaultValue=1000\r\n";

} // namespace

TEST(Eds_Reader, Reads_The_Cob_Ids_Of_A_Worn_Description) {
    Temp_Dir dir;
    Write_Test_File(dir / "drive.eds", Drive_Eds);
    const Imported_Rows rows = Read_Import_File(dir / "drive.eds", "eds", "", {}, {}, 5);
    // Bits above the identifier are stripped: 0x80000080 gives SYNC 0x080, and 0x20000300 gives
    // 0x300 as a 29-bit identifier, written with eight digits. With node 5, $NODEID+0x80 gives
    // 0x085.
    const std::vector<CobID_Row> expected{
        Passing("0x080", A, "node 5 SYNC"),       Passing("0x100", A, "node 5 TIME"),
        Passing("0x085", A, "node 5 EMCY"),       Passing("0x605", A, "node 5 SDO rx"),
        Passing("0x585", A, "node 5 SDO tx"),     Passing("0x205", A, "node 5 RPDO1"),
        Passing("0x00000300", B, "node 5 RPDO2"), Passing("0x185", A, "node 5 TPDO1"),
    };
    EXPECT_EQ(rows.Rows, expected);
    // The two are [1402sub1] and [1803sub1], whose bit 31 is set. The section with an empty value
    // and the object without a sub-index are not counted.
    EXPECT_EQ(rows.Not_Valid, 2);
    std::vector<int> lines;
    for (size_t i = 0; i < rows.Rows.size(); ++i)
        lines.push_back(rows.Line(i));
    EXPECT_EQ(lines, (std::vector<int>{7, 9, 11, 13, 15, 18, 20, 24}));
}

TEST(Eds_Reader, A_Dcf_Gives_Its_Node_And_Its_Parameter_Values_First) {
    // The sections are not in the order of their object numbers, yet the rows come out in that
    // order, 1028 first. In [1801sub1] the empty ParameterValue gives way to the DefaultValue:
    // 0x280 + 10 = 0x28A.
    const std::string dcf = "[DeviceComissioning]\n"
                            "NodeID=0x0A\n"
                            "[1800sub1]\n"
                            "ParameterValue=0x40000190\n" // bit 30 (no RTR) says nothing here
                            "DefaultValue=$NODEID+0x180\n"
                            "[1801sub1]\n"
                            "ParameterValue=\n"
                            "DefaultValue=$NODEID+0x280\n"
                            "[1280sub1]\n"
                            "DefaultValue=$NODEID+0x600\n"
                            "[1280sub2]\n"
                            "DefaultValue=$NODEID+0x580\n"
                            "[1028sub3]\n"
                            "DefaultValue=0x83\n";
    const std::vector<CobID_Row> own{
        Passing("0x083", A, "node 10 EMCY consumer 3"),
        Passing("0x60A", A, "node 10 SDO client tx"),
        Passing("0x58A", A, "node 10 SDO client rx"),
        Passing("0x190", A, "node 10 TPDO1"),
        Passing("0x28A", A, "node 10 TPDO2"),
    };
    // With 0 given, the node is the file's 0x0A, which is 10.
    EXPECT_EQ(Read_Eds_Rows(dcf, 0).Rows, own);
    // A node given wins over the file's.
    EXPECT_EQ(Read_Eds_Rows(dcf, 3).Rows.at(1), Passing("0x603", A, "node 3 SDO client tx"));
    // The commissioning section spelled right is read too.
    EXPECT_EQ(
        Read_Eds_Rows("[DeviceCommissioning]\nNodeID=7\n[1014]\nDefaultValue=$NODEID+0x80\n", 0)
            .Rows,
        std::vector<CobID_Row>{Passing("0x087", A, "node 7 EMCY")});
}

TEST(Eds_Reader, Table_Of_Good_And_Bad_Values) {
    struct Case {
        const char* Value;
        const char* Id; // "" for a refusal, "-" for not valid
        const char* Kind;
    };
    // The values are read with node 1. A leading $ marks hex and bare digits are decimal: 385 is
    // 0x181. 0x207FF lacks the frame bit 0x20000000, so the 11-bit limit holds and refuses it.
    // 0x3FFFFFFF is that bit plus 29 ones. Adding node 1 to 0xFFFFFFFF gives 2^32, which is
    // refused and not wrapped to 0.
    const Case cases[] = {
        {"0x181", "0x181", "A"},
        {"385", "0x181", "A"},
        {"$181", "0x181", "A"},
        {"$NODEID+0x180", "0x181", "A"},
        {"0x100+$NODEID+0x80", "0x181", "A"},
        {" 0x7FF ", "0x7FF", "A"}, // the last 11-bit value
        {"0x800", "", ""},         // one past it without the frame bit
        {"0x20000800", "0x00000800", "B"},
        {"0x3FFFFFFF", "0x1FFFFFFF", "B"}, // the last 29-bit value
        {"0x207FF", "", ""},
        {"0x80000000", "-", ""},
        {"0xFFFFFFFF", "-", ""},
        {"0xFFFFFFFF+$NODEID", "", ""}, // past 32 bits
        {"abc", "", ""},
        {"$NODEID-1", "", ""},
        {"-0x181", "", ""},
        {"0x180+", "", ""},
        {"+0x180", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        const std::string eds = "[1800sub1]\n; note\nDefaultValue=" + std::string(c.Value) + "\n";
        if (*c.Id == 0) {
            try {
                Read_Eds_Rows(eds, 1);
                ADD_FAILURE() << "taken";
            } catch (const Table_Read_Error& e) {
                EXPECT_EQ(e.Line, 3);
            }
            continue;
        }
        const Imported_Rows rows = Read_Eds_Rows(eds, 1);
        if (std::string(c.Id) == "-") {
            EXPECT_TRUE(rows.Rows.empty());
            EXPECT_EQ(rows.Not_Valid, 1);
            continue;
        }
        // Stops here unless there is exactly one row, since the next lines index the first.
        ASSERT_EQ(rows.Rows.size(), 1u);
        EXPECT_EQ(rows.Rows[0][CobID_Original], c.Id);
        EXPECT_EQ(rows.Rows[0][Type_CobID_Original], *c.Kind == 'A' ? A : B);
        EXPECT_EQ(rows.Not_Valid, 0);
    }
}

TEST(Eds_Reader, Refuses_A_Node_Id_It_Lacks_Or_Cannot_Take) {
    const std::string uses_node = "[1800sub1]\nDefaultValue=$NODEID+0x180\n";
    try {
        Read_Eds_Rows(uses_node, 0);
        ADD_FAILURE() << "taken";
    } catch (const Eds_Node_Missing& e) {
        EXPECT_EQ(e.Line, 2);
        EXPECT_NE(std::string(e.what()).find("$NODEID"), std::string::npos);
    }
    // Without $NODEID no node is needed.
    EXPECT_EQ(Read_Eds_Rows("[1800sub1]\nDefaultValue=0x181\n", 0).Rows.size(), 1u);
    // 0 and 128 lie just outside the range 1 to 127, x is no number, and an empty value gives no
    // node.
    for (const char* node : {"0", "128", "x", ""}) {
        SCOPED_TRACE(node);
        const std::string dcf = "[1800sub1]\nDefaultValue=$NODEID+0x180\n"
                                "[DeviceComissioning]\nNodeID=" +
                                std::string(node) + "\n";
        EXPECT_THROW(Read_Eds_Rows(dcf, 0), Table_Read_Error);
        EXPECT_NO_THROW(Read_Eds_Rows(dcf, 1)); // the node given: the file's is not read
    }
    // 127 is the highest node: 0x80 + 127 = 0xFF.
    EXPECT_EQ(
        Read_Eds_Rows("[DeviceComissioning]\nNodeID=127\n[1014]\nDefaultValue=$NODEID+0x80\n", 0)
            .Rows.at(0)[CobID_Original],
        "0x0FF");
}

TEST(Eds_Reader, Tells_Apart_A_Node_Lacking_From_Other_Faults) {
    // True when the reading asks for a node; false when it reads, or fails another way.
    const auto needs_node = [](const std::string& bytes) {
        // Text that reads and text that fails with another Table_Read_Error both reach the false
        // below. An exception of another type would leave the lambda and fail the test.
        try {
            Read_Eds_Rows(bytes, 0);
        } catch (const Eds_Node_Missing&) {
            return true;
        } catch (const Table_Read_Error&) {
        }
        return false;
    };
    struct Case {
        std::string Bytes;
        bool Needs;
    };
    const std::string tpdo = "[1800sub1]\nDefaultValue=$NODEID+0x180\n";
    // The value "nonsense" has to be reported ahead of the missing node, though [1800sub1] in the
    // same text still lacks one.
    const std::vector<Case> cases = {
        {tpdo, true},
        {"[1800SUB1]\nDefaultValue=0x180+$nodeid\n", true},
        // A DCF's ParameterValue wins over the DefaultValue that uses it.
        {"[1800sub1]\nParameterValue=0x181\nDefaultValue=$NODEID+0x180\n", false},
        {tpdo + "[DeviceComissioning]\nNodeID=4\n", false},
        {"[1800sub1]\nDefaultValue=0x181\n", false},
        // $NODEID outside an object naming a COB-ID counts for nothing.
        {"[1017]\nDefaultValue=$NODEID\n[FileInfo]\nFileName=$NODEID\n", false},
        // Faults of their own, reported as such.
        {tpdo + "[DeviceComissioning]\nNodeID=128\n", false},
        {"[1014]\nDefaultValue=nonsense\n" + tpdo, false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bytes);
        EXPECT_EQ(needs_node(c.Bytes), c.Needs);
    }
    // What needs a node reads with one.
    EXPECT_EQ(Read_Eds_Rows(tpdo, 127).Rows.at(0)[CobID_Original], "0x1FF");
}

TEST(Eds_Reader, A_File_Of_The_Limit_Is_Read_And_One_Byte_More_Refused_Unread) {
    Temp_Dir dir;
    std::string bytes = "[1800sub1]\nDefaultValue=0x181\n";
    // One long comment line fills the text up. The 1 taken off is for the newline added after it,
    // so the size comes to exactly Max_Eds_Bytes.
    bytes += std::string(Max_Eds_Bytes - bytes.size() - 1, ';') + "\n";
    ASSERT_EQ(bytes.size(), Max_Eds_Bytes);
    Write_Test_File(dir / "at.eds", bytes);
    EXPECT_EQ(Read_Import_File(dir / "at.eds", "eds", "", {}, {}, 1).Rows.size(), 1u);
    // The extra byte is an empty line, which changes nothing in the content, so only the size can
    // cause the refusal. It is a File_Error, not the Table_Read_Error of a bad line.
    Write_Test_File(dir / "past.eds", bytes + "\n");
    EXPECT_THROW(Read_Import_File(dir / "past.eds", "eds", "", {}, {}, 1), File_Error);
}
