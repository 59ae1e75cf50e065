/*
 * Feeds CSV, DBC and candump text to the table readers and compares the rows they give, the line
 * each row came from and the line of a refusal. Refused_Line turns a thrown Table_Read_Error into
 * its line number, and Lines_Of gathers the lines of the rows taken, so positions are checked for
 * both outcomes. The log tests read through streams, one of which asks for a stop in the middle of
 * the read, or hand lines to Log_Reader one at a time. The last test covers the size limit for
 * reading files. The tests share only constants and helpers, so they can run in any order.
 */
#include "core/table/Log_Reader.h"
#include "core/table/Table_Readers.h"

#include "core/base/UComon.h"
#include "support/Lang_Fixture.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <sstream>
#include <stop_token>

using ::testing::HasSubstr;

namespace {

// The exact text of the kind cells for 11-bit and 29-bit identifiers. The DBC and log readers
// write these cells themselves, so a change of wording there must be made here too.
const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

// The line number a reader refuses the text with, or 0 when it takes it.
template <class F> int Refused_Line(F&& read, std::string* what = nullptr) {
    // Only Table_Read_Error is caught; any other exception leaves the helper and fails the test.
    // Lines count from 1, so 0 cannot be mistaken for a refusal.
    try {
        read();
    } catch (const Table_Read_Error& e) {
        // The message is copied only on a refusal. When the text is taken, the caller's string
        // keeps what it held before.
        if (what)
            *what = e.what();
        return e.Line;
    }
    return 0;
}

// The line of every row, as a refusal would name it.
std::vector<int> Lines_Of(const Imported_Rows& rows) {
    std::vector<int> lines;
    for (size_t i = 0; i < rows.Rows.size(); ++i)
        lines.push_back(rows.Line(i));
    return lines;
}

TEST(Csv_Reader, Takes_Columns_In_Any_Order_Separator_Quoting_Bom_And_Line_Ends) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<CobID_Row> rows;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"all five, comma, LF",
         "CobID_Original,Type_CobID_Original,CobID_Modify,Type_CobID_Modify,Mnemonic\n"
         "0x1A,2.0A 11bits,27,2.0A 11bits,Engine\n",
         {{"0x1A", A, "27", A, "Engine"}},
         {2}},
        {"reordered and missing columns, semicolon, CRLF, BOM",
         "\xEF\xBB\xBFMnemonic;CobID_Original;Type_CobID_Original\r\n"
         "a,b;5;2.0B 29bits\r\n\r\n"
         "\"x;\"\"y\"\"\";6;2.0A 11bits\r\n",
         {{"5", B, "5", B, "a,b"}, {"6", A, "6", A, "x;\"y\""}},
         {2, 4}},
        {"quoted line break counts lines; trimmed, any case header; no end of line",
         " cobid_original , MNEMONIC \n"
         "1,\"two\r\nlines\"\n"
         "2,last",
         {{"1", "", "1", "", "two\r\nlines"}, {"2", "", "2", "", "last"}},
         {2, 4}},
        {"fewer fields than columns, a semicolon inside a comma file",
         "CobID_Original,Mnemonic\n7\n8,a;b\n",
         {{"7", "", "7", "", ""}, {"8", "", "8", "", "a;b"}},
         {2, 3}},
        {"header only", "CobID_Original\r\n", {}, {}},
        {"blank lines and a line of empty fields are skipped",
         "CobID_Original,Mnemonic\n\n,\n3,\n",
         {{"3", "", "3", "", ""}},
         {4}},
    };
    for (const Case& c : cases) {
        const Imported_Rows rows = Read_Csv_Rows(c.text);
        EXPECT_EQ(rows.Rows, c.rows) << c.name;
        EXPECT_EQ(Lines_Of(rows), c.lines) << c.name;
    }
}

// Without both new-identifier columns the rows pass unchanged, as a DBC's
// do; a column that is there keeps its empty cells.
TEST(Csv_Reader, Passes_Rows_Unchanged_Only_Without_Both_New_Identifier_Columns) {
    struct Case {
        std::string text;
        CobID_Row row;
    };
    // One new-identifier column is enough to end the copying: the third text has CobID_Modify
    // alone, and the row's new kind stays empty instead of taking the original's. In the last text
    // both columns are there with empty cells, and both stay empty.
    const Case cases[] = {
        {"CobID_Original,Type_CobID_Original\n0x12,2.0A 11bits\n", {"0x12", A, "0x12", A, ""}},
        {"CobID_Original\n0x1234\n", {"0x1234", "", "0x1234", "", ""}},
        {"CobID_Original,Type_CobID_Original,CobID_Modify\n0x12,2.0A 11bits,\n",
         {"0x12", A, "", "", ""}},
        {"CobID_Original,Type_CobID_Original,Type_CobID_Modify\n0x12,2.0A 11bits,\n",
         {"0x12", A, "", "", ""}},
        {"CobID_Original,CobID_Modify,Type_CobID_Original,Type_CobID_Modify\n5,,2.0B 29bits,\n",
         {"5", B, "", "", ""}},
    };
    for (const Case& c : cases) {
        const Imported_Rows rows = Read_Csv_Rows(c.text);
        // Stops the test here when the count is wrong, since the next check indexes the first row.
        ASSERT_EQ(rows.Rows.size(), 1u) << c.text;
        EXPECT_EQ(rows.Rows[0], c.row) << c.text;
    }
}

// The grid's captions head columns too, of any set given; a caption heading
// both kind columns names the original's first and the new one's next.
TEST(Csv_Reader, Takes_The_Grids_Captions_A_Repeated_One_In_The_Grids_Order) {
    // Captions stand in the grid's column order. "CobID Type" is both the second and the fourth,
    // so the header text alone cannot tell which kind column is meant.
    const Cell_Captions english{"Original CobID", "CobID Type", "Modify CobID", "CobID Type",
                                "Mnemonic"};
    const Cell_Captions italian{"CobID originale", "Tipo CobID", "CobID modificato", "Tipo CobID",
                                "Mnemonico"};
    const std::vector<Cell_Captions> both{english, italian};
    struct Case {
        std::string text;
        CobID_Row row;
    };
    // The order among the repeated captions decides, not the column they stand next to: in the
    // second text the first "cobid type" gives the original's kind and "COBID TYPE" the new one's.
    // A column already named by its own header is passed over, so in the last text "CobID Type"
    // falls to the new kind and b lands there. Captions of both languages and the fixed names may
    // be mixed in one header.
    const Case cases[] = {
        {"Original CobID,CobID Type,Modify CobID,CobID Type,Mnemonic\n1,a,2,b,m\n",
         {"1", "a", "2", "b", "m"}},
        {"Mnemonic;cobid type;Original CobID;COBID TYPE;Modify CobID\nm;a;1;b;2\n",
         {"1", "a", "2", "b", "m"}},
        {"Tipo CobID,CobID originale,CobID_Modify\na,1,2\n", {"1", "a", "2", "", ""}},
        {"Original CobID,CobID Type\n1,a\n", {"1", "a", "1", "a", ""}},
        {"CobID_Original,Type_CobID_Original,CobID Type\n1,a,b\n", {"1", "a", "", "b", ""}},
    };
    for (const Case& c : cases) {
        const Imported_Rows rows = Read_Csv_Rows(c.text, both);
        ASSERT_EQ(rows.Rows.size(), 1u) << c.text;
        EXPECT_EQ(rows.Rows[0], c.row) << c.text;
    }
    std::string what;
    // A third "CobID Type" has no column left; captions not given are unknown.
    EXPECT_EQ(Refused_Line(
                  [&] { Read_Csv_Rows("Original CobID,CobID Type,CobID Type,CobID Type\n", both); },
                  &what),
              1);
    EXPECT_THAT(what, HasSubstr("column CobID Type named twice"));
    EXPECT_EQ(Refused_Line([&] { Read_Csv_Rows("Original CobID\n1\n", {}); }, &what), 1);
    EXPECT_THAT(what, HasSubstr("unknown column \"Original CobID\""));
    // The refusal names every accepted header once, captions included.
    EXPECT_EQ(Refused_Line([&] { Read_Csv_Rows("Original CobID,Colour\n", both); }, &what), 1);
    // The list starts with the five fixed names, of which only the last is matched here. The
    // English "Mnemonic" equals it and is left out, and each language's kind caption appears once
    // although it heads two columns.
    EXPECT_THAT(what,
                HasSubstr("\"Mnemonic\", \"Original CobID\", \"CobID Type\", \"Modify CobID\", "
                          "\"CobID originale\", \"Tipo CobID\", \"CobID modificato\", "
                          "\"Mnemonico\""));
}

TEST(Csv_Reader, Refuses_A_Bad_Line_With_Its_Number) {
    struct Case {
        std::string text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"", 1, "no header"},
        {"\n1\n", 1, "no header"},
        {"CobID_Original,Colour\n1,red\n", 1,
         "unknown column \"Colour\"; a header names \"CobID_Original\", \"Type_CobID_Original\", "
         "\"CobID_Modify\", \"Type_CobID_Modify\", \"Mnemonic\""},
        {"CobID_Original,Mnemonic,cobid_original\n", 1, "named twice"},
        {"Mnemonic,Type_CobID_Original\nx,y\n", 1, "no CobID_Original column"},
        {"CobID_Original\n1\n2,3\n", 3, "2 fields, the header names 1"},
        {"CobID_Original,Mnemonic\n1,a\n\n,lonely\n", 4, "no CobID_Original"},
        {"CobID_Original,Mnemonic\n1,\"open\n2,b\n", 2, "not closed"},
        {"CobID_Original,Mnemonic\n1,\"a\"b\n", 2, "after a closing quote"},
        {"CobID_Original,Mnemonic\n1,ok\n2,\xC3\x28\n", 3, "not UTF-8"},
        {"CobID_Original,Mnemonic\n1,\xED\xA0\x80\n", 2, "not UTF-8"}, // a surrogate
        {"CobID_Original,Mnemonic\n1,\xC0\xAF\n", 2, "not UTF-8"},     // overlong
        {"CobID_Original,Mnemonic\n1,\xE2\x82\n", 2, "not UTF-8"},     // cut short
    };
    for (const Case& c : cases) {
        std::string what;
        EXPECT_EQ(Refused_Line([&] { Read_Csv_Rows(c.text); }, &what), c.line) << c.text;
        EXPECT_THAT(what, HasSubstr(c.reason)) << c.text;
        // The message carries the same number as the error's Line, so a user who sees only the
        // text can find the place.
        EXPECT_THAT(what, HasSubstr("line " + std::to_string(c.line) + ": ")) << c.text;
    }
    // Multi-byte UTF-8 is taken as it is.
    EXPECT_EQ(Read_Csv_Rows("CobID_Original,Mnemonic\n1,Stra\xC3\x9F"
                            "e \xE2\x82\xAC \xF0\x9F\x9A\x97\n")
                  .Rows.at(0)[Mnemonic],
              "Stra\xC3\x9F"
              "e \xE2\x82\xAC \xF0\x9F\x9A\x97");
}

TEST(Csv_Reader, Reads_Utf16_Of_Either_Order_Tab_Separated) {
    const std::u32string text =
        U"CobID_Original\tType_CobID_Original\tCobID_Modify\tType_CobID_Modify\tMnemonic\r\n"
        U"0x123\t2.0A 11bits\t0x124\t2.0A 11bits\tMot\u00f6r \u20ac \U0001F697\r\n"
        U"\r\n"
        U"\"0x1FFFFFFF\"\t2.0B 29bits\t1\t2.0B 29bits\t\"a,b;\tc\r\nd\"\r\n";
    const std::vector<CobID_Row> rows{
        {"0x123", A, "0x124", A, "Mot\xC3\xB6r \xE2\x82\xAC \xF0\x9F\x9A\x97"},
        {"0x1FFFFFFF", B, "1", B, "a,b;\tc\r\nd"},
    };
    for (const bool big : {false, true}) {
        const Imported_Rows read = Read_Csv_Rows(Utf16(text, big));
        EXPECT_EQ(read.Rows, rows) << big;
        EXPECT_EQ(Lines_Of(read), (std::vector<int>{2, 4})) << big;
    }
    // A refusal names the line as in the text; a surrogate without its pair
    // and a last odd byte read as U+FFFD, as in a language file.
    std::string what;
    EXPECT_EQ(
        Refused_Line([&] { Read_Csv_Rows(Utf16(U"CobID_Original\tMnemonic\n1\n2\t3\t4\n", true)); },
                     &what),
        3);
    EXPECT_THAT(what, HasSubstr("3 fields, the header names 2"));
    const Imported_Rows odd =
        Read_Csv_Rows(Utf16(U"Mnemonic\tCobID_Original\n\xD800x\t1\nx\t", false) + "\x41");
    ASSERT_EQ(odd.Rows.size(), 2u);
    EXPECT_EQ(odd.Rows[0][Mnemonic], "\xEF\xBF\xBDx");
    EXPECT_EQ(odd.Rows[1][CobID_Original], "\xEF\xBF\xBD");
    // Tab in UTF-8 too; the first of the three separators in the header wins.
    EXPECT_EQ(Read_Csv_Rows("CobID_Original\tMnemonic\n5\ta,b;c\n").Rows.at(0)[Mnemonic], "a,b;c");
    EXPECT_EQ(Read_Csv_Rows("CobID_Original;Mnemonic\n5;a\tb\n").Rows.at(0)[Mnemonic], "a\tb");
    // A tab inside quotes does not choose the separator, so the comma does. The tab is trimmed
    // from the quoted name as well, or the column would be unknown.
    EXPECT_EQ(Read_Csv_Rows("\"CobID_Original\t\",Mnemonic\n5,a\tb\n").Rows.at(0)[Mnemonic],
              "a\tb");
}

// Each bound of UTF-8, the last byte sequence refused and the first taken:
// overlong forms of every length, the surrogates, and the last code point.
// A DBC's message names hold to the same rule.
TEST(Csv_Reader, Takes_Utf8_Exactly_Within_Each_Bound) {
    struct Case {
        const char* bytes;
        bool taken;
    };
    // The lead byte alone does not settle a sequence: E0, ED, F0 and F4 are each taken with one
    // second byte and refused with another. ED 9F BF is U+D7FF and valid, while ED A0 80 would be
    // the first surrogate.
    const Case cases[] = {
        {"\xC1\xBF", false},         // U+007F in two bytes
        {"\xC2\x80", true},          // U+0080
        {"\xE0\x9F\xBF", false},     // U+07FF in three bytes
        {"\xE0\xA0\x80", true},      // U+0800
        {"\xF0\x8F\xBF\xBF", false}, // U+FFFF in four bytes
        {"\xF0\x90\x80\x80", true},  // U+10000
        {"\xED\x9F\xBF", true},      // U+D7FF
        {"\xED\xA0\x80", false},     // U+D800
        {"\xED\xBF\xBF", false},     // U+DFFF
        {"\xEE\x80\x80", true},      // U+E000
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xF4\x90\x80\x80", false}, // U+110000
    };
    for (const Case& c : cases) {
        const std::string text = std::string("x") + c.bytes;
        const int csv_line =
            Refused_Line([&] { Read_Csv_Rows("CobID_Original,Mnemonic\n1," + text); });
        const int dbc_line = Refused_Line([&] { Read_Dbc_Rows("BO_ 1 " + text + ": 8 X"); });
        EXPECT_EQ(csv_line, c.taken ? 0 : 2) << text;
        EXPECT_EQ(dbc_line, c.taken ? 0 : 1) << text;
        if (c.taken) {
            EXPECT_EQ(Read_Csv_Rows("CobID_Original,Mnemonic\n1," + text).Rows.at(0)[Mnemonic],
                      text);
            EXPECT_EQ(Read_Dbc_Rows("BO_ 1 " + text + ": 8 X").Rows.at(0)[Mnemonic], text);
        }
    }
}

TEST(Dbc_Reader, Gives_One_Passing_Row_Per_Message) {
    const std::string dbc = "VERSION \"\"\r\n"
                            "NS_ :\r\n\tBO_TX_BU_\r\n"
                            "BU_: ECU1 ECU2\r\n"
                            "\r\n"
                            "BO_ 291 EngineData: 8 ECU1\r\n"
                            " SG_ Rpm : 0|16@1+ (1,0) [0|8000] \"rpm\" ECU2\r\n"
                            "BO_   2147484453\tGear_Box :8   ECU2  \r\n"
                            "BO_ 3221225472 VECTOR__INDEPENDENT_SIG_MSG: 0 NoNode\r\n"
                            "   BO_ 0 Zero:0 X\n"
                            "CM_ BO_ 291 \"BO_ 5 NotAMessage: 8 X\";\n"
                            "BO_TX_BU_ 291 : ECU1,ECU2;\n"
                            "BA_ \"GenMsgCycleTime\" BO_ 291 100;\n"
                            "BO_ 4294967295 Last: 8 X"; // bit 31: 29-bit, masked
    const Imported_Rows rows = Read_Dbc_Rows(dbc);
    const std::vector<CobID_Row> expected{
        {"0x123", A, "0x123", A, "EngineData"},
        {"0x00000325", B, "0x00000325", B, "Gear_Box"},
        {"0x000", A, "0x000", A, "Zero"},
        {"0x1FFFFFFF", B, "0x1FFFFFFF", B, "Last"},
    };
    EXPECT_EQ(rows.Rows, expected);
    EXPECT_EQ(Lines_Of(rows), (std::vector<int>{6, 8, 10, 14}));
}

// Identifiers are written without printf: every digit count, every hex
// digit and both kinds must read as printf writes them.
TEST(Identifier_Text, Writes_Every_Digit_Count_As_Printf_Does) {
    std::vector<uint32_t> values{0, 1, 9, 0xA, 0xF, 0x7FF, 0xFFF, 0x1000, 0x1FFFFFFF, 0xFFFFFFFF};
    // Starts at 9 and moves it up one hex digit per pass, until the shift drops it off the top and
    // v becomes 0. Each pass adds the value, the value plus one, which turns the 9 into an A in
    // the first pass, and a number that repeats the digit, such as 0x99999999.
    for (uint32_t v = 0x9; v != 0; v <<= 4)
        values.insert(values.end(), {v, v + 1, v * 0x11111111u & 0xFFFFFFFFu});
    // Turns the eight digits round by one place per pass. With the XOR, each place shows every
    // digit from 8 to F once over the eight passes: 0x88888888 first, then 0x9B9F9B9F.
    for (uint32_t v = 0x01234567u, k = 0; k < 8; ++k, v = v << 4 | v >> 28)
        values.push_back(v ^ 0x89ABCDEFu);
    for (const uint32_t v : values) {
        char expected[16];
        // The width is a minimum, so a value above 0xFFF keeps all its digits even when written as
        // 11-bit: 0x1000 and not 0x000. The longest text, 0x and eight digits, fits the buffer
        // with its ending zero.
        std::snprintf(expected, sizeof expected, "0x%03X", v);
        EXPECT_EQ(Identifier_Text(v, CobID_Kind::Bits_11), expected) << v;
        std::snprintf(expected, sizeof expected, "0x%08X", v);
        EXPECT_EQ(Identifier_Text(v, CobID_Kind::Bits_29), expected) << v;
    }
}

// A message's row is made in one of three shapes (29-bit, 11-bit of three
// digits, longer): each gives its cells in full, names short and long.
TEST(Dbc_Reader, Makes_Rows_Of_Every_Identifier_Shape) {
    const std::string long_name = "A_Message_Name_Longer_Than_Sixteen";
    const Imported_Rows rows = Read_Dbc_Rows("BO_ 2164261119 Ext: 8 X\n" // 0x810000FF
                                             "BO_ 2047 " +
                                             long_name +
                                             ": 8 X\n"
                                             "BO_ 4096 Wide: 8 X\n"
                                             "BO_ 3735928559 " +
                                             long_name + ": 8 X\n");
    // The id 3735928559 is 0xDEADBEEF; bit 31 makes it 29-bit and the mask leaves 0x1EADBEEF. The
    // id 4096 has bit 31 clear, so it stays 11-bit although it is above 0x7FF, and it is passed on
    // as 0x1000 rather than refused.
    const std::vector<CobID_Row> expected{
        {"0x010000FF", B, "0x010000FF", B, "Ext"},
        {"0x7FF", A, "0x7FF", A, long_name},
        {"0x1000", A, "0x1000", A, "Wide"},
        {"0x1EADBEEF", B, "0x1EADBEEF", B, long_name},
    };
    EXPECT_EQ(rows.Rows, expected);
}

// Messages are numbered from their offsets: lines of every length and end put
// them at every position, next to look-alikes that are no message; the last
// line, without its end, stands at the very end of the bytes.
TEST(Dbc_Reader, Numbers_Messages_At_Any_Position_In_A_Long_File) {
    std::string dbc;
    std::vector<int> lines;
    int line = 1;
    for (int m = 0; m < 300; ++m) {
        // Writes one to five filler lines whose length changes with m and k, ending in LF and CRLF
        // by turns. The loop itself advances line, so the count must stay in step with what is
        // appended.
        for (int k = 0; k <= m % 5; ++k, ++line)
            dbc += " SG_ " + std::string(static_cast<size_t>((m * 7 + k * 3) % 41), 'B') +
                   (k % 2 ? "\r\n" : "\n");
        // The quotes in these lines are balanced. An open one would turn the message after it into
        // part of a string, and its row would be missing.
        const char* const look_alikes[] = {"CM_ BO_ 1 \"BO_ 2 X: 8 Y\";", "BO_TX_BU_ 1 : A;",
                                           "xBO_ 3 X: 8 Y", "BA_ \"B\" BO_ 1 2;"};
        dbc += std::string(look_alikes[m % 4]) + "\n";
        ++line;
        dbc += std::string(static_cast<size_t>(m % 3), m % 2 ? '\t' : ' ') + "BO_ " +
               std::to_string(m) + " M" + std::to_string(m) + ": 8 ECU\n";
        // Here line is the number of the message just written, and after the step that of the next
        // line. For m = 0 there is a filler on 1, a look-alike on 2 and the message on 3; for m =
        // 1 the message is on 7.
        lines.push_back(line++);
    }
    const Imported_Rows rows = Read_Dbc_Rows(dbc);
    ASSERT_EQ(rows.Rows.size(), 300u);
    EXPECT_EQ(Lines_Of(rows), lines);
    EXPECT_EQ(rows.Rows[299][Mnemonic], "M299");
    // The padding line moves the final message by one byte per pass, so it ends at 64 successive
    // lengths of text. The padding takes number line, even when it is empty, and the message line
    // + 1. The same line without its sender must be refused under that number.
    for (size_t pad = 0; pad < 64; ++pad) {
        const std::string padded = dbc + std::string(pad, 'B') + "\n";
        EXPECT_EQ(Lines_Of(Read_Dbc_Rows(padded + "BO_ 5 Last: 8 X")).back(), line + 1) << pad;
        EXPECT_EQ(Refused_Line([&] { Read_Dbc_Rows(padded + "BO_ 5 Last: 8"); }), line + 1) << pad;
    }
}

// Names and numbers of each length around sixteen, at the end of the bytes or
// not: the whole name, the id past its leading zeros, and the UTF-8 verdict
// at the name's last byte.
TEST(Dbc_Reader, Reads_Names_And_Numbers_Of_Any_Length_Near_Sixteen) {
    for (size_t length = 1; length <= 20; ++length)
        for (const char* const end : {": 8 X\n", ":8 X", " : 8 X\r\n"}) {
            // The name is exactly length bytes, with a different last character so that a name cut
            // short by one is noticed. The digits are length zeros before 291, up to 23 in all,
            // and must still give 0x123.
            const std::string name = std::string(length - 1, 'N') + "e";
            const std::string digits = std::string(length, '0') + "291";
            const Imported_Rows rows = Read_Dbc_Rows("BO_ " + digits + " " + name + end);
            ASSERT_EQ(rows.Rows.size(), 1u) << length << end;
            EXPECT_EQ(rows.Rows[0][Mnemonic], name) << length << end;
            EXPECT_EQ(rows.Rows[0][CobID_Original], "0x123") << length << end;
            // Good and bad UTF-8 at the name's last byte.
            const std::string good = std::string(length - 1, 'N') + "\xC3\x9F";
            EXPECT_EQ(Read_Dbc_Rows("BO_ 1 " + good + end).Rows.at(0)[Mnemonic], good) << length;
            const std::string bad = std::string(length - 1, 'N') + "\xC3";
            std::string what;
            EXPECT_EQ(Refused_Line([&] { Read_Dbc_Rows("\nBO_ 1 " + bad + end); }, &what), 2)
                << length << end;
            EXPECT_THAT(what, HasSubstr("UTF-8")) << length << end;
        }
    // A length of many digits, an id just past 32 bits after leading zeros.
    EXPECT_EQ(Read_Dbc_Rows("BO_ 1 L: 0000000000000000008 X").Rows.size(), 1u);
    // The number is 2 to the power of 32, one more than an id can hold. Leading zeros neither hide
    // the overflow nor cause one, as the case before the loop's end shows with 291.
    EXPECT_EQ(Refused_Line([] { Read_Dbc_Rows("BO_ 00000000000000004294967296 L: 8 X"); }), 1);
    EXPECT_EQ(Refused_Line([] { Read_Dbc_Rows("BO_ 1 L: 8\n"); }), 1);
}

// Ids of every digit count up to ten, with every digit, inside and just past
// 32 bits, far from the end of the bytes and at it.
TEST(Dbc_Reader, Reads_Ids_Of_Every_Digit_Count) {
    for (const char* const end : {": 8 ECU1 with a long sender name\n", ": 8 X"}) {
        // Held in 64 bits so that the ten-digit value does not wrap before it is compared with the
        // 32-bit limit.
        uint64_t id = 0;
        for (int digits = 1; digits <= 10; ++digits) {
            // The digits appended are 7, 4, 1, 8, 5, 2, 9, 6, 3 and 0, so each digit occurs once.
            // The nine-digit id 741852963 still fits 32 bits, and the ten-digit 7418529630 is the
            // one refused.
            id = id * 10 + static_cast<uint64_t>((digits * 7) % 10);
            const std::string line = "BO_ " + std::to_string(id) + " M" + end;
            if (id > 0xFFFFFFFFu) {
                EXPECT_EQ(Refused_Line([&] { Read_Dbc_Rows(line); }), 1) << line;
                continue;
            }
            const Imported_Rows rows = Read_Dbc_Rows(line);
            ASSERT_EQ(rows.Rows.size(), 1u) << line;
            const bool extended = (id & 0x80000000u) != 0;
            const uint32_t value = static_cast<uint32_t>(extended ? id & 0x1FFFFFFFu : id);
            const CobID_Kind kind = extended ? CobID_Kind::Bits_29 : CobID_Kind::Bits_11;
            EXPECT_EQ(rows.Rows[0][CobID_Original], Identifier_Text(value, kind)) << line;
        }
        for (const char* const edge : {"4294967295", "0000000009", "9999999999", "4294967296"}) {
            const std::string line = "BO_ " + std::string(edge) + " M" + end;
            // Comparing as text gives the numeric order because all the edges have ten digits. An
            // edge of another length would need a comparison by value.
            if (std::string(edge) > "4294967295") {
                EXPECT_EQ(Refused_Line([&] { Read_Dbc_Rows(line); }), 1) << line;
            } else {
                EXPECT_EQ(Read_Dbc_Rows(line).Rows.size(), 1u) << line;
            }
        }
        EXPECT_EQ(Read_Dbc_Rows(std::string("BO_ 0000000009 M") + end).Rows.at(0)[CobID_Original],
                  "0x009");
    }
}

TEST(Dbc_Reader, Refuses_A_Malformed_Message_Line_With_Its_Number) {
    struct Case {
        std::string line;
        const char* reason;
    };
    // Each part of the message line is required, and the reason names the one that fails. The id
    // must be digits only, up to the blank. The very long id is also past 64 bits, so a sum that
    // wraps must not let it in. A CR before the line feed belongs to the line end and does not
    // pass for a sender.
    const Case cases[] = {
        {"BO_ x12 Name: 8 X", "message id"},
        {"BO_ 12x Name: 8 X", "message id"},
        {"BO_ 4294967296 Name: 8 X", "message id"},
        {"BO_ 99999999999999999999999 Name: 8 X", "message id"},
        {"BO_ 12", "message name"},
        {"BO_ 12 Name 8 X", "':'"},
        {"BO_ 12 Name: X", "length"},
        {"BO_ 12 Name: 8", "sender"},
        {"BO_ 12 Name: 8 \r", "sender"},
        {"BO_ 12 N\xFF: 8 X", "UTF-8"},
    };
    for (const Case& c : cases) {
        std::string what;
        EXPECT_EQ(Refused_Line([&] { Read_Dbc_Rows("VERSION \"\"\n\n" + c.line + "\n"); }, &what),
                  3)
            << c.line;
        EXPECT_THAT(what, HasSubstr(c.reason)) << c.line;
    }
}

// Where a message's line is found and numbered: after CRLF and a lone CR, with
// blanks before "BO_", "BO_" later on a line, a first line that is a message,
// and a last line without its end.
TEST(Dbc_Reader, Numbers_The_Line_Of_A_Message_And_Of_A_Refusal_Wherever_It_Stands) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> lines; // of the rows taken
        int refused;            // line of the refusal, 0 when none
    };
    const Case cases[] = {
        {"first line, CRLF after", "BO_ 1 A: 8 X\r\n\r\nBO_ 2 B: 8 X\r\n", {1, 3}, 0},
        {"blanks and tabs before", "\r\n \t BO_ 1 A: 8 X\r\n\tBO_ 2 B: 8 X", {2, 3}, 0},
        {"a lone CR ends no line", "VERSION \"\"\rBO_ 1 A: 8 X\nBO_ 2 B: 8 X\n", {2}, 0},
        {"a comment's line that opens with it",
         "CM_ \"text\r\nBO_ 1 InComment: 8 X\";\r\nBO_ 2 B: 8 X\r\n",
         {3},
         0},
        {"not at a line start", "CM_ BO_ 1 \"x\";\r\nx BO_ 2 Y: 8 X\r\nBO_ 3 C: 8 X", {3}, 0},
        {"BO_ without a blank after it", "BO_\r\nBO_TX_BU_ 1 : A;\r\nBO_ 4 D: 8 X\r\n", {3}, 0},
        {"error after CRLF lines",
         "VERSION \"\"\r\n\r\nBO_ 1 A: 8 X\r\n\r\n BO_ 2 B: 8\r\n",
         {},
         5},
        {"error on the last line without its end", "\r\n\n\r\n\tBO_ 7 Cut:", {}, 4},
        {"error on the first line", "BO_ 99999999999 A: 8 X\n", {}, 1},
        {"no line end at all", "BO_ 6 Only: 8 X", {1}, 0},
    };
    for (const Case& c : cases) {
        // A refusal throws, so the good messages before the bad line are not returned and the case
        // lists no rows.
        if (c.refused) {
            EXPECT_EQ(Refused_Line([&] { Read_Dbc_Rows(c.text); }), c.refused) << c.name;
            continue;
        }
        EXPECT_EQ(Lines_Of(Read_Dbc_Rows(c.text)), c.lines) << c.name;
    }
}

// A quoted string runs to its closing quote across lines: a comment's line
// that reads like a message, well formed or not, is no message.
TEST(Dbc_Reader, Reads_No_Message_Inside_A_Quoted_String) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> lines; // of the rows taken
    };
    const Case cases[] = {
        {"a well-formed message line in a comment",
         "BO_ 291 Engine: 8 ECU1\nCM_ BO_ 291 \"Carries the speed.\n"
         "BO_ 512 Phantom: 8 ECU1\n\";\nBO_ 300 After: 8 ECU1\n",
         {1, 5}},
        {"a malformed one",
         "CM_ \"First line\r\n  BO_ is the keyword of a message\";\r\n"
         "BO_ 1 A: 8 X\r\n",
         {3}},
        {"an escaped quote does not close",
         "CM_ \"say \\\"hi\\\"\nBO_ 2 In: 8 X\n\";\nBO_ 3 Out: 8 X",
         {4}},
        {"an escaped backslash before the closing quote",
         "CM_ \"C:\\\\dir\\\\\"\nBO_ 4 Out: 8 X\n",
         {2}},
        {"a backslash outside a string escapes nothing",
         "BA_ x\\\"y\nBO_ 6 In: 8 X\n\";\nBO_ 7 Out: 8 X\n",
         {4}},
        {"strings closed on their line",
         "BO_ 1 A: 8 X\n SG_ S : 0|8@1+ (1,0) [0|1] \"V\" X\nBA_ \"\" 1;\nBO_ 2 B: 8 X\n",
         {1, 4}},
        {"a quote on a message line opens a string",
         "BO_ 1 A: 8 X \"\nBO_ 2 In: 8 X\n\"\nBO_ 3 C: 8 X",
         {1, 4}},
        // Counted quotes before the first backslash, walked after it, counted again.
        {"strings before and after a backslash",
         "BO_ 1 A: 8 X\nCM_ \"a\nBO_ 2 In: 8 X\n\";\nBO_ 3 C: 8 X\nCM_ \"\\\\\\\"\n"
         "BO_ 4 In: 8 X\n\";\nBO_ 5 D: 8 X\nCM_ \"\nBO_ 6 In: 8 X\n\";\nBO_ 7 E: 8 X\n",
         {1, 5, 9, 13}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines_Of(Read_Dbc_Rows(c.text)), c.lines) << c.name;
    // The "Seen" comment: no row 0x200.
    EXPECT_EQ(Read_Dbc_Rows(cases[0].text).Rows,
              (std::vector<CobID_Row>{{"0x123", A, "0x123", A, "Engine"},
                                      {"0x12C", A, "0x12C", A, "After"}}));
}

TEST(Dbc_Reader, Refuses_A_String_Never_Closed_At_The_Line_Where_It_Opens) {
    struct Case {
        const char* name;
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"a comment", "BO_ 1 A: 8 X\nCM_ BO_ 1 \"never closed;\nBO_ 2 B: 8 X\n", 2},
        {"its last quote escaped", "CM_ \"ends in \\\";\r\nBO_ 1 A: 8 X\r\n", 1},
        {"a lone quote at the end", "BO_ 1 A: 8 X\n\n\"", 3},
        {"after a backslash", "CM_ \"\\\\\";\nBO_ 1 A: 8 X\nCM_ \"open\n", 3},
    };
    for (const Case& c : cases) {
        std::string what;
        EXPECT_EQ(Refused_Line([&] { Read_Dbc_Rows(c.text); }, &what), c.line) << c.name;
        EXPECT_THAT(what, HasSubstr("a quoted string is not closed")) << c.name;
    }
    // A malformed message before the string is named first.
    EXPECT_EQ(Refused_Line([&] { Read_Dbc_Rows("BO_ 1 A\nCM_ \"open\n"); }), 1);
}

TEST(Log_Reader, Counts_Each_Identifier_Once_Eleven_Bit_First_Then_Ascending) {
    // The number of digits decides the kind: 0000001a is 29-bit although its value would fit 11
    // bits. Upper and lower case count as one identifier. Remote frames count as well, as does the
    // ## form, here with nine data bytes. The blank line and the error frame give no row.
    std::istringstream log("(1436509052.249713) vcan0 7FF#0102\n"
                           "(1436509052.250000) vcan0 12345678#R\r\n"
                           "\n"
                           "(1436509052.260000) can1 123##1112233445566778899\n"
                           "(1436509052.270000) vcan0 0000001a#\n"
                           "(1436509052.280000) vcan0 123#R2 T\n"
                           "(1436509052.290000) vcan0 001#DEADBEEF\n"
                           "(1436509052.300000) vcan0 7ff#\n"
                           "(1436509052.310000) vcan0 20000080#0000000000000000\n" // error frame
                           "(1.2) vcan0 0000001A#11");
    const Imported_Rows rows = Read_Log_Rows(log, Log_Format::Candump);
    const std::vector<CobID_Row> expected{
        {"0x001", A, "0x001", A, "seen 1 times"},
        {"0x123", A, "0x123", A, "seen 2 times"},
        {"0x7FF", A, "0x7FF", A, "seen 2 times"},
        {"0x0000001A", B, "0x0000001A", B, "seen 2 times"},
        {"0x12345678", B, "0x12345678", B, "seen 1 times"},
    };
    EXPECT_EQ(rows.Rows, expected);
    EXPECT_EQ(Lines_Of(rows), (std::vector<int>{7, 4, 1, 5, 2}));
}

TEST(Log_Reader, Keeps_Only_The_Named_Interface) {
    const std::string log = "(1.000001) can0 100#00\n"
                            "(1.000002) can1 200#00\n"
                            "(1.000003) can10 300#00\n"
                            "(1.000004) can1 200#01\n";
    std::istringstream in(log);
    // The name must match whole: can10 begins with can1 and is still left out. Of four frames, the
    // two of can1 remain and make one row.
    const Imported_Rows rows = Read_Log_Rows(in, Log_Format::Candump, "can1");
    ASSERT_EQ(rows.Rows.size(), 1u);
    EXPECT_EQ(rows.Rows[0], (CobID_Row{"0x200", A, "0x200", A, "seen 2 times"}));
    // A bad line of another interface is refused all the same.
    std::istringstream bad("(1.1) can0 100#0\n");
    EXPECT_EQ(Refused_Line([&] { Read_Log_Rows(bad, Log_Format::Candump, "can1"); }), 1);
}

TEST(Log_Reader, Refuses_A_Bad_Line_With_Its_Number) {
    struct Case {
        std::string line;
        const char* reason;
    };
    // An identifier has exactly 3 or 8 digits, and each length has its own bound. Data come in
    // pairs of digits, at most 8 bytes after a single #. After ## the first digit is the flags, so
    // 0ABC leaves the three digits ABC and is no whole number of bytes.
    const Case cases[] = {
        {"vcan0 123#00", "time stamp"},
        {"(1436509052) vcan0 123#00", "time stamp"},
        {"(1.) vcan0 123#00", "time stamp"},
        {"(1.5 vcan0 123#00", "time stamp"},
        {"(1.5)vcan0 123#00", "interface"},
        {"(1.5) vcan0", "no frame"},
        {"(1.5) vcan0 12#00", "3 or 8 hex digits"},
        {"(1.5) vcan0 1234#00", "3 or 8 hex digits"},
        {"(1.5) vcan0 12G#00", "3 or 8 hex digits"},
        {"(1.5) vcan0 123", "3 or 8 hex digits"},
        {"(1.5) vcan0 800#00", "above 7FF"},
        {"(1.5) vcan0 40000000#00", "above 1FFFFFFF"},
        {"(1.5) vcan0 123#0", "whole bytes"},
        {"(1.5) vcan0 123#001122334455667788", "at most 8"},
        {"(1.5) vcan0 123##", "flags digit"},
        {"(1.5) vcan0 123##0ABC", "whole bytes"},
        {"(1.5) vcan0 123#00zz", "right after"},
    };
    for (const Case& c : cases) {
        std::istringstream in("(1.5) vcan0 100#00\n" + c.line + "\n");
        std::string what;
        EXPECT_EQ(Refused_Line([&] { Read_Log_Rows(in, Log_Format::Candump); }, &what), 2)
            << c.line;
        EXPECT_THAT(what, HasSubstr(c.reason)) << c.line;
    }
}

TEST(Log_Reader, Streams_Lines_Across_Chunks_And_Refuses_A_Line_Too_Long) {
    // 40000 lines of about 30 bytes cross many 64 KiB reads at every offset.
    std::string log;
    // Odd and even passes alternate between an 11-bit and a 29-bit identifier, 20000 of each, with
    // 0 to 8 data bytes. A line lost or counted twice where two reads meet would change a count.
    for (int i = 0; i < 40000; ++i)
        log += "(1.000000) vcan0 " + std::string(i % 2 ? "1FF" : "00000ABC") + "#" +
               std::string(static_cast<size_t>(i % 9) * 2, 'e') + "\n";
    std::istringstream in(log);
    const Imported_Rows rows = Read_Log_Rows(in, Log_Format::Candump);
    ASSERT_EQ(rows.Rows.size(), 2u);
    EXPECT_EQ(rows.Rows[0][Mnemonic], "seen 20000 times");
    EXPECT_EQ(rows.Rows[1][Mnemonic], "seen 20000 times");

    // The extra text stands after the frame and a blank, so only the length is at fault. The x's
    // alone are as many as the limit, which takes the whole line past it.
    std::istringstream long_line("(1.0) vcan0 100#00\n(1.0) vcan0 100#00 " +
                                 std::string(Candump_Line_Max, 'x') + "\n");
    std::string what;
    EXPECT_EQ(Refused_Line([&] { Read_Log_Rows(long_line, Log_Format::Candump); }, &what), 2);
    EXPECT_THAT(what, HasSubstr("longer than"));
}

// A log whose reader asks for the stop once the first block has been handed out.
class Stopping_Log : public std::stringbuf {
public:
    Stopping_Log(const std::string& text, std::stop_source& stop)
        : std::stringbuf(text), stop_(stop) {}
    // The bytes given out so far, which tells the test how much was read after the stop was asked
    // for.
    std::streamsize Handed_Out = 0;

protected:
    // A block read from a std::istream reaches the buffer through this virtual function, so the
    // reader needs no change to be watched. Reading one character at a time would not pass here
    // and would not raise the stop.
    std::streamsize xsgetn(char* s, std::streamsize n) override {
        const std::streamsize got = std::stringbuf::xsgetn(s, n);
        Handed_Out += got;
        // Asked for after the copy, so the reader still receives this block in full. Later calls
        // change nothing, as a stop can be requested only once.
        stop_.request_stop();
        return got;
    }

private:
    // Only a reference is kept, so the stop source must outlive the buffer.
    std::stop_source& stop_;
};

TEST(Log_Reader, A_Stop_Asked_For_Ends_A_Long_Log_Within_A_Block) {
    std::string log;
    // Each line has 25 bytes, 500000 in all, several times the 64 KiB allowed below. A reader that
    // ignored the stop would go well past that bound.
    for (int i = 0; i < 20000; ++i)
        log += "(1.000000) can0 123#1122\n";
    std::stop_source before;
    before.request_stop();
    std::istringstream untouched(log);
    EXPECT_THROW(Read_Log_Rows(untouched, Log_Format::Candump, "", before.get_token()),
                 Read_Stopped);
    // With the stop already asked for, not one byte may be taken from the stream.
    EXPECT_EQ(untouched.tellg(), 0);

    std::stop_source during;
    Stopping_Log buffer(log, during);
    std::istream in(&buffer);
    EXPECT_THROW(Read_Log_Rows(in, Log_Format::Candump, "", during.get_token()), Read_Stopped);
    EXPECT_GT(buffer.Handed_Out, 0);
    // At most 65536 bytes may be handed out: the block in progress when the stop came, and no
    // second one.
    EXPECT_LE(buffer.Handed_Out, std::streamsize{1} << 16);
    // Not asked for, the same log reads whole.
    std::istringstream whole(log);
    // The stop source is a temporary and is gone when the call ends. It is never asked to stop, so
    // its token changes nothing and all 20000 lines are counted.
    EXPECT_EQ(Read_Log_Rows(whole, Log_Format::Candump, "", std::stop_source().get_token())
                  .Rows.at(0)[Mnemonic],
              "seen 20000 times");
}

TEST(Log_Reader, Stops_At_More_Distinct_Identifiers_Than_A_Table_Can_Take) {
    Log_Reader reader(Log_Format::Candump);
    char line[64];
    size_t i = 0;
    // Takes the reader exactly to its limit with the identifiers 0 up to the limit minus 1, each
    // written with eight digits and so 29-bit. None of these lines may be refused.
    for (; i < Max_Log_Distinct_29; ++i) {
        std::snprintf(line, sizeof line, "(1.0) can0 %08zX#", i);
        reader.Add_Line(line, static_cast<int>(i + 1));
    }
    std::snprintf(line, sizeof line, "(1.0) can0 %08zX#", i - 1);
    reader.Add_Line(line, static_cast<int>(i + 1)); // one already seen still counts
    std::snprintf(line, sizeof line, "(1.0) can0 %08zX#", i);
    // The first identifier beyond the limit is refused. The number 9999 is not the count of lines
    // added, which shows that the error carries the number the caller passed.
    EXPECT_EQ(Refused_Line([&] { reader.Add_Line(line, 9999); }), 9999);
}

TEST(Table_Files, Read_File_Limited_Refuses_A_Larger_File_Unread) {
    Temp_Dir dir;
    Write_Test_File(dir / "small.csv", "12345");
    // The limit is inclusive: five bytes pass with a limit of 5 and are refused with 4. A missing
    // file and a directory end in the same File_Error, so a caller has one exception to handle.
    EXPECT_EQ(Read_File_Limited(dir / "small.csv", 5), "12345");
    EXPECT_THROW(Read_File_Limited(dir / "small.csv", 4), File_Error);
    EXPECT_THROW(Read_File_Limited(dir / "missing.csv", 100), File_Error);
    EXPECT_THROW(Read_File_Limited(dir.Path(), 100), File_Error);
    // The variant that returns bytes keeps the same limit and the same error.
    EXPECT_EQ(Read_File_Bytes_Limited(dir / "small.csv", 5).View(), "12345");
    EXPECT_THROW(Read_File_Bytes_Limited(dir / "small.csv", 4), File_Error);
    EXPECT_THROW(Read_File_Bytes_Limited(dir / "missing.csv", 100), File_Error);
}

} // namespace
