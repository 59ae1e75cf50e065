#include "core/table/Table_Edit.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_Check.h"
#include "core/lang/ULanguage.h"

#include <gmock/gmock.h>

namespace {

const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

Imported_Rows Rows_Of(std::vector<CobID_Row> rows) {
    Imported_Rows out;
    for (size_t i = 0; i < rows.size(); ++i)
        out.Lines.push_back(static_cast<int>(i) + 10); // distinct from the row numbers
    // Moved last, since the loop above still needs the number of rows.
    out.Rows = std::move(rows);
    return out;
}

// A table whose rows 1..used hold identifiers 0x400 + r: 11-bit up to 0x7FF, then 29-bit.
CobID_Table Table_With(int used) {
    CobID_Table t;
    // Row 1023 holds 0x7FF and row 1024 holds 0x800, the first of the 29-bit kind.
    for (int r = 1; r <= used; ++r)
        t.Row(r) = {std::to_string(0x400 + r), 0x400 + r <= 0x7FF ? A : B, "1", A, ""};
    return t;
}

TEST(Append_Rows, Appends_After_The_Last_Used_Row_And_Skips_Identifiers_Already_Listed) {
    CobID_Table t;
    t.Row(1) = {"26", A, "26", A, "first"};
    t.Row(3) = {"0x1FFFFFFF", B, "1", A, ""};    // a gap at row 2 stays
    // A type without an identifier does not make a row used, so row 3 is the last used one and the
    // first appended row overwrites this one.
    t.Row(4) = {"", "junk", "", "", "not used"}; // past the last used row
    const Imported_Rows rows = Rows_Of({
        {"0x1A", A, "0x1A", A, "same as row 1 in hex"},
        {"$1a", B, "0x1A", B, "same value, other kind: new"},
        {" 536870911", B, "5", A, "same as row 3 in decimal"},
        {"0x7", A, "7", A, "new"},
        {"7", A, "7", A, "same as the row before"},
    });
    // 0x1A is 26 and 536870911 is 0x1FFFFFFF, so the first and third rows repeat table rows. The
    // last repeats the import's own fourth row, so rows taken during the same call count as listed
    // too.
    const Table_Change c = Append_Rows(t, rows, 0, true);
    ASSERT_EQ(c.Result, Table_Change::Status::Done);
    EXPECT_EQ(c.Added, 2);
    EXPECT_EQ(c.Skipped, 3);
    // The gap is not filled, although the row is free.
    EXPECT_TRUE(t.Row(2)[CobID_Original].empty());
    EXPECT_EQ(t.Row(4), rows.Rows[1]);
    EXPECT_EQ(t.Row(5), rows.Rows[3]);
    EXPECT_FALSE(Is_Used_Row(t.Row(6)));
}

TEST(Append_Rows, No_Room_Changes_Nothing_And_Gives_The_Counts) {
    // Room is counted behind the last used row: 2048 - 2045 = 3, although rows 2041 to 2044 are
    // empty. Needed is 5 and not 6, because the repeated 0x401 is skipped and takes no room.
    CobID_Table t = Table_With(2040);
    t.Row(2045) = {"0x401", A, "1", A, "dup of row 1: makes rows 2041-2044 unusable"};
    const CobID_Table before = t;
    std::vector<CobID_Row> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back({std::to_string(i), A, "0", A, ""});
    rows.push_back({"0x401", A, "0", A, "already listed"});
    const Table_Change c = Append_Rows(t, Rows_Of(rows), 1, true);
    EXPECT_EQ(c.Result, Table_Change::Status::No_Room);
    EXPECT_EQ(c.Needed, 5);
    EXPECT_EQ(c.Free, 3);
    EXPECT_EQ(c.Skipped, 1);
    EXPECT_EQ(c.Added, 0);
    EXPECT_EQ(t.Rows, before.Rows);
    // Exactly as many as are free fits.
    rows.resize(3);
    EXPECT_EQ(Append_Rows(t, Rows_Of(rows), 1, true).Result, Table_Change::Status::Done);
    // Identifiers 0, 1 and 2 went to rows 2046, 2047 and 2048. The duplicate the table already
    // held at row 2045 did not stand in the way.
    EXPECT_EQ(t.Row(2048)[CobID_Original], "2");
}

TEST(Append_Rows, A_Row_Failing_The_Checks_Refuses_All_With_Its_Source_Line) {
    struct Case {
        CobID_Row bad;
        bool positive;
        int text; // the check's text, direction 1 (549..554)
    };
    // The cases are an identifier past the largest of its kind, an unknown kind, an empty Modify
    // cell in positive implementation and a word in place of a number, which gets the same text as
    // a value out of range.
    const Case cases[] = {
        {{"0x800", A, "1", A, ""}, true, 550},  {{"0x20000000", B, "1", A, ""}, false, 551},
        {{"5", "2.0C", "1", A, ""}, true, 549}, {{"5", A, "", "", ""}, true, 552},
        {{"five", A, "1", A, ""}, true, 550},
    };
    for (const Case& c : cases) {
        CobID_Table t = Table_With(2);
        // The first good row of the import would land here, so this cell shows whether anything
        // was written before the bad row was found.
        t.Row(3) = {"", "kept cell", "", "", ""};
        const CobID_Table before = t;
        const Table_Change r = Append_Rows(
            t, Rows_Of({{"1", A, "1", A, ""}, c.bad, {"2", A, "2", A, ""}}), 1, c.positive);
        EXPECT_EQ(r.Result, Table_Change::Status::Refused) << c.bad[0];
        EXPECT_EQ(r.Failure.Text, c.text) << c.bad[0];
        // Two rows are used and the bad one is second in the import, so it would have become row
        // 4. Its source line is 10 + 1 = 11 by the numbering of Rows_Of.
        EXPECT_EQ(r.Failure.Row, 4) << c.bad[0];
        EXPECT_EQ(r.Source_Line, 11) << c.bad[0];
        EXPECT_EQ(t.Rows, before.Rows) << c.bad[0];
    }
    // A row that failed before the import is named by its row, with no line.
    CobID_Table t = Table_With(1);
    // The table's own row is now the bad one, so the import is refused although its row is good.
    // Text 543 is for direction 0 what 549 is for direction 1 above.
    t.Row(1)[Type_CobID_Original] = "";
    const Table_Change r = Append_Rows(t, Rows_Of({{"1", A, "1", A, ""}}), 0, true);
    EXPECT_EQ(r.Result, Table_Change::Status::Refused);
    EXPECT_EQ(r.Failure.Row, 1);
    EXPECT_EQ(r.Failure.Text, 543);
    EXPECT_EQ(r.Source_Line, 0);
}

// Cells shaped as the readers write them take a shorter way: every row must
// get the verdict the checks give it and be a duplicate when its identifier is.
TEST(Append_Rows, Reader_Shaped_Cells_Get_The_Same_Verdicts_And_Duplicates) {
    // These cells sit on the edges of the reader's shape: the largest value of each kind and one
    // past it, a capital X, a kind in another case, no digits after 0x, a trailing blank, more
    // than eight digits and a letter that is no hex digit.
    const CobID_Row rows[] = {
        {"0x7FF", A, "0x7FF", A, ""},           {"0x800", A, "0x800", A, ""},
        {"0x1FFFFFFF", B, "0x1FFFFFFF", B, ""}, {"0x20000000", B, "0x1", A, ""},
        {"0x123", A, "0x800", A, ""},           {"0x123", A, "0x1FFFFFFF", A, ""},
        {"0X123", A, "0x123", A, ""},           {"0x123", "2.0a 11bits", "0x123", A, ""},
        {"0x123", A, "0x123", "2.0C", ""},      {"0x", A, "0x1", A, ""},
        {"0x123 ", A, "0x123", A, ""},          {"0x00000000123", A, "0x1", A, ""},
        {"0xFFFFFFFF", B, "0x1", A, ""},        {"0x1g3", A, "0x1", A, ""},
        {"0x00000abc", B, "0xabc", B, ""},
    };
    for (const CobID_Row& row : rows)
        for (const bool positive : {true, false}) {
            SCOPED_TRACE(row[0] + " / " + row[1] + " / " + row[2] + " / " + row[3] +
                         (positive ? " positive" : " negative"));
            CobID_Table t;
            const Table_Change c = Append_Rows(t, Rows_Of({row}), 1, positive);
            // The expected verdict comes from the check itself, so a row added to the list needs
            // no result written beside it. It is asked about as row 1 because the table is empty
            // and the row would go there.
            const std::optional<CobID_Failure> expected = Check_CobID_Row(row, 1, 1, positive);
            if (expected) {
                EXPECT_EQ(c.Result, Table_Change::Status::Refused);
                EXPECT_EQ(c.Failure.Text, expected->Text);
                EXPECT_EQ(c.Failure.Row, 1);
            } else {
                EXPECT_EQ(c.Result, Table_Change::Status::Done);
                EXPECT_EQ(c.Added, 1);
            }
        }
    CobID_Table t;
    t.Row(1) = {"291", A, "291", A, ""};
    t.Row(2) = {"0x00000abc", B, "0xABC", B, ""};
    // 0x123 is 291 and 0xABC is 2748, so five of these rows repeat rows 1 and 2 in another
    // spelling. The 29-bit 0x123 is the one new row, as the kind is part of the comparison.
    const Table_Change c = Append_Rows(t,
                                       Rows_Of({
                                           {"0x123", A, "0x123", A, "291 again"},
                                           {"0x0123", A, "0x123", A, "and again"},
                                           {" 0x123", A, "0x123", A, "and again"},
                                           {"0x123", B, "0x123", B, "other kind: new"},
                                           {"2748", B, "0x1", A, "row 2 in decimal"},
                                           {"0xABC", B, "0x1", A, "row 2 in upper case"},
                                       }),
                                       0, true);
    ASSERT_EQ(c.Result, Table_Change::Status::Done);
    EXPECT_EQ(c.Added, 1);
    EXPECT_EQ(c.Skipped, 5);
    EXPECT_EQ(t.Row(3)[Mnemonic], "other kind: new");
}

// A DBC's rows moved in take a shorter way: into an empty table their own
// vector may become the table's rows. Each case must end as the same rows
// copied in end, and as expected.
TEST(Append_Rows, A_Readers_Rows_End_As_The_Same_Rows_Read_Plainly) {
    struct Case {
        const char* name;
        std::string dbc;
        std::vector<CobID_Row> table; // rows from 1
        bool positive;
        Table_Change::Status result;
        int added, skipped, source_line;
    };
    const CobID_Row junk{"", "kept cell", "", "", ""};
    // Nearly a table long: its rows' vector has room for a whole table and
    // becomes the table's, cells past the rows kept.
    std::string long_dbc = "BO_ 7 Early: 8 X\r\n";
    for (int m = 0; m < 1700; ++m)
        long_dbc += "BO_ " + std::to_string(m) + " M" + std::to_string(m) + ": 8 X\r\n";
    std::vector<CobID_Row> junk_past(1900);
    // Indexes 1750 and 1899 are rows 1751 and 1900, both past the 1700 rows filled. A table that
    // simply took over the reader's vector would lose these cells.
    junk_past[1750] = junk;
    junk_past[1899] = junk;
    // 2147483939 is 0x80000123: bit 31 marks a 29-bit identifier, so it is 0x123 of the other kind
    // and no duplicate of 291. 2748 has that bit clear and is thus an 11-bit 0xABC, above 0x7FF,
    // which gets the last case refused.
    const Case cases[] = {
        {"nearly a table long into an empty table", long_dbc, junk_past, true,
         Table_Change::Status::Done, 1700, 1, 0},
        {"into an empty table, cells past it kept, a duplicate skipped",
         "BO_ 291 A: 8 X\r\nBO_ 291 Again: 8 X\r\n\r\nBO_ 2147483939 Ext: 8 X\r\n",
         {{}, {}, junk},
         true,
         Table_Change::Status::Done,
         2,
         1,
         0},
        {"negative, a skipped row between kept ones",
         "BO_ 1 A: 8 X\nBO_ 1 B: 8 X\nBO_ 2 C: 8 X\n",
         {junk},
         false,
         Table_Change::Status::Done,
         2,
         1,
         0},
        {"after used rows written another way",
         "BO_ 291 A: 8 X\r\nBO_ 292 B: 8 X\r\n",
         {{"291", A, "1", A, ""}, {}, junk},
         true,
         Table_Change::Status::Done,
         1,
         1,
         0},
        {"an 11-bit id above 7FF refused with its line after CRLF lines",
         "\r\nBO_ 1 A: 8 X\r\n\r\n BO_ 2748 TooBig: 8 X\r\n",
         {},
         true,
         Table_Change::Status::Refused,
         0,
         0,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CobID_Table shortcut, plain;
        // Index r is row r + 1. Both tables must start out the same for the comparison to mean
        // anything.
        for (size_t r = 0; r < c.table.size(); ++r)
            shortcut.Rows[r] = plain.Rows[r] = c.table[r];
        Imported_Rows read = Read_Dbc_Rows(c.dbc);
        Imported_Rows plain_rows;
        // Only the cells and line numbers are carried over, so Append_Rows has to read these rows
        // from their text. The copy must come before the move below, which gives the reader's rows
        // away.
        plain_rows.Rows = read.Rows;
        for (size_t i = 0; i < read.Rows.size(); ++i)
            plain_rows.Lines.push_back(read.Line(i));
        const Table_Change a = Append_Rows(shortcut, std::move(read), 0, c.positive);
        const Table_Change b = Append_Rows(plain, plain_rows, 0, c.positive);
        EXPECT_EQ(a.Result, c.result);
        EXPECT_EQ(a.Added, c.added);
        EXPECT_EQ(a.Skipped, c.skipped);
        EXPECT_EQ(a.Source_Line, c.source_line);
        EXPECT_EQ(b.Result, a.Result);
        EXPECT_EQ(b.Added, a.Added);
        EXPECT_EQ(b.Skipped, a.Skipped);
        EXPECT_EQ(b.Source_Line, a.Source_Line);
        EXPECT_EQ(b.Failure.Text, a.Failure.Text);
        EXPECT_EQ(b.Failure.Row, a.Failure.Row);
        // Whichever vector ends up as the table's, it must have the full row count, since later
        // calls reach rows up to 2048.
        ASSERT_EQ(shortcut.Rows.size(), static_cast<size_t>(CobID_Row_Count));
        // Compares whole tables, so the cells kept behind the added rows are covered as well.
        EXPECT_EQ(shortcut.Rows, plain.Rows);
    }
    // The second case's rows, as the reader writes them.
    CobID_Table t;
    t.Row(3) = junk;
    Append_Rows(t, Read_Dbc_Rows(cases[1].dbc), 0, true);
    EXPECT_EQ(t.Row(1), (CobID_Row{"0x123", A, "0x123", A, "A"}));
    EXPECT_EQ(t.Row(2), (CobID_Row{"0x00000123", B, "0x00000123", B, "Ext"}));
    EXPECT_EQ(t.Row(3), junk);
    EXPECT_FALSE(Is_Used_Row(t.Row(4)));
}

TEST(Export_Csv, Writes_The_Used_Rows_With_Quoting_And_Reads_Back_The_Same) {
    CobID_Table t;
    t.Row(1) = {"0x123", A, "291", A, "plain"};
    // An identifier of blanks alone leaves the row unused, so its mnemonic does not reach the
    // file.
    t.Row(2) = {"  ", "", "", "", "unused: left out"};
    t.Row(3) = {"7", B, "", "", "comma, \"quote\"; semi\r\nand lines"};
    t.Row(5) = {"0x1FFFFFFF", B, "0x1", B, " spaced "};
    t.Row(2048) = {"2047", A, "0", A, ""};
    const std::string csv = Export_Csv(t);
    // Cells are quoted for a comma, a quote or a line break, and inner quotes are doubled. The
    // blanks around "spaced" need no quotes and still come back.
    EXPECT_EQ(csv, "CobID_Original,Type_CobID_Original,CobID_Modify,Type_CobID_Modify,Mnemonic\r\n"
                   "0x123,2.0A 11bits,291,2.0A 11bits,plain\r\n"
                   "7,2.0B 29bits,,,\"comma, \"\"quote\"\"; semi\r\nand lines\"\r\n"
                   "0x1FFFFFFF,2.0B 29bits,0x1,2.0B 29bits, spaced \r\n"
                   "2047,2.0A 11bits,0,2.0A 11bits,\r\n");
    CobID_Table back;
    // Read back as negative implementation because the row with identifier 7 has empty Modify
    // cells, which positive implementation would refuse.
    const Table_Change c = Append_Rows(back, Read_Csv_Rows(csv), 0, false);
    ASSERT_EQ(c.Result, Table_Change::Status::Done);
    EXPECT_EQ(c.Added, 4);
    // The export leaves no gaps, so rows 1, 3, 5 and 2048 come back as rows 1 to 4. That is also
    // why the second export equals the first.
    const std::vector<int> used{1, 3, 5, 2048};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(back.Row(i + 1), t.Row(used[static_cast<size_t>(i)]));
    EXPECT_FALSE(Is_Used_Row(back.Row(5)));
    EXPECT_EQ(Export_Csv(back), csv);
}

TEST(Add_Range, Appends_One_Row_Per_Identifier_With_The_Offset) {
    CobID_Table t = Table_With(1); // 0x401
    // Four identifiers, of which 0x401 is row 1 already, so three are added. The offset gives the
    // new identifier: 0x3FF + 0x100 = 0x4FF.
    Table_Change c = Add_Range(t, 0x3FF, 0x402, CobID_Kind::Bits_11, 0x100, 0, true);
    ASSERT_EQ(c.Result, Table_Change::Status::Done);
    EXPECT_EQ(c.Added, 3);
    EXPECT_EQ(c.Skipped, 1);
    EXPECT_EQ(t.Row(2), (CobID_Row{"0x3FF", A, "0x4FF", A, ""}));
    EXPECT_EQ(t.Row(3), (CobID_Row{"0x400", A, "0x500", A, ""}));
    EXPECT_EQ(t.Row(4), (CobID_Row{"0x402", A, "0x502", A, ""}));
    // Pass unchanged, 29-bit, up to the last identifier, a negative offset.
    c = Add_Range(t, 0x1FFFFFFE, 0x1FFFFFFF, CobID_Kind::Bits_29, 0, 0, true);
    EXPECT_EQ(c.Added, 2);
    EXPECT_EQ(t.Row(6), (CobID_Row{"0x1FFFFFFF", B, "0x1FFFFFFF", B, ""}));
    // 10 - 10 = 0 is the lowest new identifier that passes. It lands in row 7, behind the two rows
    // just added.
    c = Add_Range(t, 10, 10, CobID_Kind::Bits_29, -10, 0, true);
    EXPECT_EQ(t.Row(7), (CobID_Row{"0x0000000A", B, "0x00000000", B, ""}));
}

TEST(Add_Range, Refuses_A_Range_That_Does_Not_Fit_Or_Fails_The_Checks) {
    // The 2000 rows hold 0x401 to 0xBD0, which leaves 2048 - 2000 = 48 free.
    CobID_Table t = Table_With(2000);
    const CobID_Table before = t;
    Table_Change c = Add_Range(t, 0, 99, CobID_Kind::Bits_29, 0, 0, true);
    EXPECT_EQ(c.Result, Table_Change::Status::No_Room);
    EXPECT_EQ(c.Needed, 100);
    EXPECT_EQ(c.Free, 48);
    // A range far larger than a table is counted, never made.
    c = Add_Range(t, 0, 0x1FFFFFFF, CobID_Kind::Bits_29, 0, 0, true);
    EXPECT_EQ(c.Result, Table_Change::Status::No_Room);
    // 1024 + 2000 - 2047 = 977 rows are of the 29-bit kind; the other 1023 are 11-bit and do not
    // count against this range.
    EXPECT_EQ(c.Skipped, 0x400 + 2000 - 0x7FF); // 0x800 up are listed as 29-bit
    EXPECT_EQ(c.Needed, 0x20000000 - c.Skipped);
    c = Add_Range(t, 0, 0x7FF, CobID_Kind::Bits_11, 0, 0, true);
    EXPECT_EQ(c.Result, Table_Change::Status::No_Room);
    EXPECT_EQ(c.Skipped, 0x7FF - 0x400); // 0x401..0x7FF are listed
    EXPECT_EQ(c.Needed, 2048 - c.Skipped);
    // The offset takes the new identifier out of 11 bits at the 3rd item.
    c = Add_Range(t, 0x7FD, 0x7FF, CobID_Kind::Bits_11, 2, 0, true);
    // These are rows 1021 to 1023, counted as skipped even though 0x7FE + 2 would leave the 11
    // bits.
    EXPECT_EQ(c.Skipped, 3);
    // 0x10 + 0x7EE = 0x7FE and 0x11 gives 0x7FF, both allowed, but 0x12 gives 0x800. Source_Line
    // is then the item's place in the range, counted from 1.
    c = Add_Range(t, 0x10, 0x12, CobID_Kind::Bits_11, 0x7EE, 0, true);
    EXPECT_EQ(c.Result, Table_Change::Status::Refused);
    EXPECT_EQ(c.Failure.Text, 547);
    EXPECT_EQ(c.Source_Line, 3);
    // 0x10 - 0x11 = -1: a new identifier below zero is refused and must not wrap round to a large
    // one.
    c = Add_Range(t, 0x10, 0x10, CobID_Kind::Bits_11, -0x11, 0, true);
    EXPECT_EQ(c.Result, Table_Change::Status::Refused);
    EXPECT_EQ(t.Rows, before.Rows);
    // Bounds in the wrong order or past the largest identifier of the kind throw, whereas a bad
    // offset comes back as Refused. 0x7FF and 0x1FFFFFFF are the last bounds taken.
    EXPECT_THROW(Add_Range(t, 5, 4, CobID_Kind::Bits_11, 0, 0, true), std::invalid_argument);
    EXPECT_THROW(Add_Range(t, 0, 0x800, CobID_Kind::Bits_11, 0, 0, true), std::invalid_argument);
    EXPECT_THROW(Add_Range(t, 0, 0x20000000, CobID_Kind::Bits_29, 0, 0, true),
                 std::invalid_argument);
}

} // namespace
