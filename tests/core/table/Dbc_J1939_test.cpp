// A DBC's J1939 messages, found by the name of their frame format, and their
// import from the source addresses asked for.
#include "core/table/Dbc_J1939.h"
#include "core/table/Table_Readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three messages: an 11-bit one, and two extended ones of J1939 identifiers
// (0x18FEF100: PGN FEF1 from 0x00; 0x18EF0580: PDU1 EF00 to 0x05 from 0x80).
std::string Dbc(const std::string& attributes) {
    return "VERSION \"\"\r\n\r\nBU_: A B\r\n"
           "BO_ 256 Plain: 8 A\r\n"
           " SG_ S : 0|8@1+ (1,0) [0|255] \"\" B\r\n"
           "BO_ 2566844672 Engine: 8 A\r\n"
           "BO_ 2565801344 Request: 3 B\r\n"
           "CM_ BO_ 256 \"mentions BA_ \"\"VFrameFormat\"\" BO_ 256 3; in a comment\";\r\n" +
           attributes;
}

// J1939PG stands fourth, so its index is 3 in the values that refer to this definition.
const std::string Definition =
    "BA_DEF_ BO_  \"VFrameFormat\" ENUM  \"StandardCAN\",\"ExtendedCAN\",\"reserved\","
    "\"J1939PG\";\r\n";

// The indices count messages from 0: Plain is 0, Engine 1 and Request 2.
std::vector<size_t> J1939_Of(const std::string& dbc) {
    return Read_Dbc_Rows(dbc).J1939;
}

TEST(Dbc_J1939, Are_The_Messages_Whose_Frame_Format_Is_Named_J1939PG) {
    struct Case {
        const char* name;
        std::string attributes;
        std::vector<size_t> j1939;
    };
    // A message's own value wins over the default: with J1939PG as default and Request set to 1,
    // ExtendedCAN, just Engine is left. In the 11-bit case Plain is given index 3 and is still
    // left out, while the other two get the default. 2566844672 is Engine and 2565801344 is
    // Request.
    const Case cases[] = {
        {"no attribute at all", "", {}},
        {"index 3 named J1939PG", Definition + "BA_ \"VFrameFormat\" BO_ 2566844672 3;\r\n", {1}},
        {"another index is another format",
         Definition + "BA_ \"VFrameFormat\" BO_ 2566844672 1;\r\n",
         {}},
        {"the index is looked up by name, wherever it stands",
         "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"J1939PG\",\"StandardCAN\";\n"
         "BA_ \"VFrameFormat\" BO_ 2566844672 0;\nBA_ \"VFrameFormat\" BO_ 2565801344 1;\n",
         {1}},
        {"values before the definition",
         "BA_ \"VFrameFormat\" BO_ 2565801344 3;\n" + Definition,
         {2}},
        {"the default J1939PG makes every extended message one",
         Definition + "BA_DEF_DEF_  \"VFrameFormat\" \"J1939PG\";\r\n"
                      "BA_ \"VFrameFormat\" BO_ 2565801344 1;\r\n",
         {1}},
        {"an 11-bit message never is one",
         Definition +
             "BA_DEF_DEF_ \"VFrameFormat\" \"J1939PG\";\nBA_ \"VFrameFormat\" BO_ 256 3;\n",
         {1, 2}},
        {"values without a definition mean nothing",
         "BA_ \"VFrameFormat\" BO_ 2566844672 3;\n",
         {}},
        {"an enum without J1939PG",
         "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\";\n"
         "BA_ \"VFrameFormat\" BO_ 2566844672 0;\n",
         {}},
        {"the last value given for a message holds",
         Definition + "BA_ \"VFrameFormat\" BO_ 2566844672 3;\nBA_ \"VFrameFormat\" BO_ "
                      "2566844672 0;\n",
         {}},
        {"a line within a string is no attribute",
         Definition + "CM_ \"\nBA_ \"VFrameFormat\" BO_ 2566844672 3;\n\";\n",
         {}},
        {"another attribute's value",
         Definition + "BA_ \"GenMsgCycleTime\" BO_ 2566844672 3;\n",
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(J1939_Of(Dbc(c.attributes)), c.j1939) << c.name;
}

TEST(Dbc_J1939, Refuses_A_Frame_Format_Line_Of_No_Known_Form_With_Its_Line) {
    // The forms refused are a type other than ENUM, a list with an empty item or no end, a
    // backslash in a name, a number for a name, a missing value or semicolon, text after the end,
    // a node in place of a message, and 4294967296, which is 2^32 and past 32 bits.
    const char* lines[] = {
        "BA_DEF_ BO_ \"VFrameFormat\" INT 0 3;",
        "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",;",
        "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\"",
        "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"Stan\\\\dard\";",
        "BA_DEF_DEF_ \"VFrameFormat\" 3;",
        "BA_ \"VFrameFormat\" BO_ 2566844672;",
        "BA_ \"VFrameFormat\" BO_ 2566844672 3",
        "BA_ \"VFrameFormat\" BO_ 2566844672 3; x",
        "BA_ \"VFrameFormat\" BU_ A 3;",
        "BA_ \"VFrameFormat\" BO_ 4294967296 3;",
    };
    for (const char* line : lines) {
        const std::string dbc = Dbc(Definition + line + "\r\n");
        try {
            Read_Dbc_Rows(dbc);
            ADD_FAILURE() << line;
        } catch (const Table_Read_Error& e) {
            // Eight lines of messages and one of definition come first, so the line at fault is
            // the tenth.
            EXPECT_EQ(e.Line, 10) << line;
        }
    }
}

// Joins both identifier columns, so a source address put into just one of them would show.
std::vector<std::string> Ids(const CobID_Table& table) {
    std::vector<std::string> ids;
    for (const CobID_Row& row : table.Rows)
        if (Is_Used_Row(row))
            ids.push_back(row[CobID_Original] + " " + row[CobID_Modify] + " " + row[Mnemonic]);
    return ids;
}

const std::string Both = Dbc(Definition + "BA_ \"VFrameFormat\" BO_ 2566844672 3;\r\n"
                                          "BA_ \"VFrameFormat\" BO_ 2565801344 3;\r\n");

TEST(Dbc_J1939, Import_Their_Group_From_Each_Source_Address_Keeping_Priority_And_Destination) {
    Imported_Rows rows = Read_Dbc_Rows(Both);
    // The source is the identifier's low byte: 0x00 in 0x18FEF100 and 0x80 in 0x18EF0580.
    EXPECT_EQ(J1939_Sources(rows), (std::vector<uint32_t>{0x00, 0x80}));
    // Plain stays one row and the two J1939 messages give one for each address: 1 + 2 * 3 = 7.
    EXPECT_EQ(J1939_Row_Count(rows, 3), 7u);
    CobID_Table table;
    const Table_Change change = Append_J1939_Rows(table, std::move(rows), {1, 2, 0x80}, 0, true);
    EXPECT_EQ(change.Result, Table_Change::Status::Done);
    // Only the low byte is replaced, so Request keeps its destination 0x05: 0x18EF0580 becomes
    // 0x18EF0501. The rows of one message stay together, in the order of the addresses.
    EXPECT_EQ(Ids(table), (std::vector<std::string>{
                              "0x100 0x100 Plain", "0x18FEF101 0x18FEF101 Engine",
                              "0x18FEF102 0x18FEF102 Engine", "0x18FEF180 0x18FEF180 Engine",
                              "0x18EF0501 0x18EF0501 Request", "0x18EF0502 0x18EF0502 Request",
                              "0x18EF0580 0x18EF0580 Request"}));
}

TEST(Dbc_J1939, Without_Source_Addresses_Keep_The_Identifiers_As_Written) {
    CobID_Table table;
    EXPECT_EQ(Append_J1939_Rows(table, Read_Dbc_Rows(Both), {}, 0, true).Added, 3);
    EXPECT_EQ(Ids(table),
              (std::vector<std::string>{"0x100 0x100 Plain", "0x18FEF100 0x18FEF100 Engine",
                                        "0x18EF0580 0x18EF0580 Request"}));
}

TEST(Dbc_J1939, Refuse_More_Rows_Than_Fit_From_Their_Count_And_Name_The_Message_Line) {
    // Two J1939 messages from 256 addresses and one other row: 513 rows.
    CobID_Table table;
    // Leaves exactly 512 rows free, one fewer than the 513 needed, with a different identifier in
    // each filled row.
    for (int r = 1; r <= CobID_Row_Count - 512; ++r)
        table.Row(r) = CobID_Row{std::to_string(0x1000 + r), Kind_29_Bits,
                                 std::to_string(0x1000 + r), Kind_29_Bits, ""};
    std::vector<uint32_t> all(256);
    for (uint32_t a = 0; a < 256; ++a)
        all[a] = a;
    Table_Change change = Append_J1939_Rows(table, Read_Dbc_Rows(Both), all, 0, true);
    EXPECT_EQ(change.Result, Table_Change::Status::No_Room);
    EXPECT_EQ(change.Needed, 513);
    EXPECT_EQ(change.Free, 512);
    // Beyond two tables the rows are never made.
    std::string many = Definition + "BA_DEF_DEF_ \"VFrameFormat\" \"J1939PG\";\n";
    // Each step of 256 changes the byte above the source address, so the 17 messages differ in
    // more than their source and need 17 * 256 = 4352 rows.
    for (int m = 0; m < 17; ++m)
        many += "BO_ " + std::to_string(0x98FE0000u + static_cast<unsigned>(m) * 256) + " M" +
                std::to_string(m) + ": 8 A\n";
    change = Append_J1939_Rows(table, Read_Dbc_Rows(many), all, 0, true);
    EXPECT_EQ(change.Result, Table_Change::Status::No_Room);
    EXPECT_EQ(change.Needed, 17 * 256);
    // A refused row after the grown ones still names the line of its message.
    CobID_Table empty;
    const std::string bad = Definition + "BA_DEF_DEF_ \"VFrameFormat\" \"J1939PG\";\n\n"
                                         "BO_ 2566844672 Engine: 8 A\nBO_ 4000 Past_11_Bits: 8 A\n";
    change = Append_J1939_Rows(empty, Read_Dbc_Rows(bad), {1, 2}, 0, true);
    ASSERT_EQ(change.Result, Table_Change::Status::Refused);
    EXPECT_EQ(change.Source_Line, 5);
}

} // namespace
