#include "core/update/Update_Log.h"

#include "core/platform/File_System.h"

#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace {

Update_Entry Entry(int n) {
    return {"2027-01-05T06:1" + std::to_string(n % 10) + ":00+01:00",
            "192.168.0." + std::to_string(n),
            "192.168.0.10 2007 FW FR NO NO \"/w/MASTER/x.sim\" \"/w/P/bin/bank_D0.bin\"",
            {Program_End::Kind::Exited, n % 3},
            "The update ended with code " + std::to_string(n % 3) + ".",
            "line one\nline\ttwo\\\r\n"};
}

size_t Line_Count(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST(Update_Log, Line_Reads_Back_With_Every_Field) {
    for (const Program_End end : {Program_End{Program_End::Kind::Exited, -7},
                                  Program_End{Program_End::Kind::Signalled, 9}, Program_End{}}) {
        Update_Entry entry = Entry(4);
        entry.End = end;
        const std::string line = Update_Log_Line(entry);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const std::optional<Update_Entry> back = Parse_Update_Log_Line(line);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Time, entry.Time);
        EXPECT_EQ(back->Address, entry.Address);
        EXPECT_EQ(back->Command_Line, entry.Command_Line);
        EXPECT_EQ(back->End.How, end.How);
        EXPECT_EQ(back->End.Value, end.Value);
        EXPECT_EQ(back->Result, entry.Result);
        EXPECT_EQ(back->Output, entry.Output);
    }
}

TEST(Update_Log, Output_Keeps_Its_End_Within_The_Bound) {
    Update_Entry entry = Entry(1);
    // A two-byte character across the cut is not split.
    entry.Output = "\xC3\xA9" + std::string(Update_Output_Max_Bytes - 1, 'a') + "END";
    const std::optional<Update_Entry> back = Parse_Update_Log_Line(Update_Log_Line(entry));
    ASSERT_TRUE(back);
    EXPECT_LE(back->Output.size(), Update_Output_Max_Bytes);
    EXPECT_TRUE(back->Output.ends_with("END"));
    EXPECT_NE(static_cast<unsigned char>(back->Output[0]) & 0xC0, 0x80);

    entry.Output = std::string(Update_Output_Max_Bytes, 'b');
    EXPECT_EQ(Parse_Update_Log_Line(Update_Log_Line(entry))->Output, entry.Output);
}

// What the window gathers while the updater runs: its last bytes, at the
// bound exactly, and never from inside a character.
TEST(Update_Log, Gathered_Output_Keeps_Its_Last_Bytes_Up_To_The_Bound) {
    const size_t bound = Update_Output_Max_Bytes;
    std::string kept;
    Keep_Output_Tail(kept, std::string(bound - 1, 'a'));
    Keep_Output_Tail(kept, "b");
    EXPECT_EQ(kept.size(), bound);
    EXPECT_EQ(kept.back(), 'b');
    Keep_Output_Tail(kept, "c");
    EXPECT_EQ(kept.size(), bound);
    EXPECT_EQ(kept.substr(bound - 2), "bc");
    EXPECT_EQ(kept.front(), 'a');

    // One past the bound would cut "é" (2 bytes) in two: it goes whole.
    kept = "\xC3\xA9" + std::string(bound - 2, 'x');
    Keep_Output_Tail(kept, "y");
    EXPECT_EQ(kept, std::string(bound - 2, 'x') + "y");
}

TEST(Update_Log, Damaged_Lines_Are_Refused) {
    const std::string good = Update_Log_Line(Entry(2));
    for (const std::string& bad :
         {std::string(""), std::string("garbage"), "2" + good.substr(1), good + "\textra",
          good.substr(0, good.rfind('\t')), good + "\\", good + "\\q",
          std::string("1\tt\ta\tc\texit x\tr\to"), std::string("1\tt\ta\tc\tgone\tr\to")})
        EXPECT_FALSE(Parse_Update_Log_Line(bad)) << bad;
}

TEST(Update_Log, Append_Then_Read_The_Last_Entry) {
    Temp_Dir dir;
    EXPECT_FALSE(Read_Last_Update(dir.Path(), 0).Known);
    Append_Update_Entry(dir.Path(), 0, Entry(1));
    Append_Update_Entry(dir.Path(), 0, Entry(2));
    Append_Update_Entry(dir.Path(), 1, Entry(7));
    const Last_Update d0 = Read_Last_Update(dir.Path(), 0);
    ASSERT_TRUE(d0.Known);
    EXPECT_EQ(d0.Address, "192.168.0.2");
    EXPECT_EQ(d0.Time, Entry(2).Time);
    EXPECT_EQ(d0.Result, Entry(2).Result);
    EXPECT_EQ(Read_Last_Update(dir.Path(), 1).Address, "192.168.0.7");
    EXPECT_EQ(Line_Count(Read_Test_File(dir / "bin/update_D0.log")), 2u);
}

TEST(Update_Log, Oldest_Entries_Go_At_The_Entry_Bound) {
    Temp_Dir dir;
    for (size_t n = 1; n <= Update_Log_Max_Entries; ++n)
        Append_Update_Entry(dir.Path(), 0, Entry(static_cast<int>(n)));
    std::string text = Read_Test_File(dir / "bin/update_D0.log");
    EXPECT_EQ(Line_Count(text), Update_Log_Max_Entries);
    EXPECT_NE(text.find("192.168.0.1\t"), std::string::npos);
    Append_Update_Entry(dir.Path(), 0, Entry(99));
    text = Read_Test_File(dir / "bin/update_D0.log");
    EXPECT_EQ(Line_Count(text), Update_Log_Max_Entries);
    EXPECT_EQ(text.find("192.168.0.1\t"), std::string::npos);
    EXPECT_NE(text.find("192.168.0.2\t"), std::string::npos);
}

TEST(Update_Log, Oldest_Entries_Go_At_The_Byte_Bound) {
    Temp_Dir dir;
    Update_Entry big = Entry(1);
    big.Output = std::string(Update_Output_Max_Bytes, 'x');
    for (int n = 0; n < 12; ++n)
        Append_Update_Entry(dir.Path(), 1, big);
    const std::string text = Read_Test_File(dir / "bin/update_D1.log");
    EXPECT_LE(text.size(), Update_Log_Max_Bytes);
    const size_t line = Update_Log_Line(big).size() + 1;
    EXPECT_EQ(Line_Count(text), Update_Log_Max_Bytes / line);
}

TEST(Update_Log, Damaged_Log_Gives_Unknown_And_Keeps_Its_Good_Entries) {
    Temp_Dir dir;
    Write_Test_File(dir / "bin/update_D0.log",
                    Update_Log_Line(Entry(3)) + "\n\x01\xFFnot an entry\n1\tbroken\n");
    // The last readable entry is the last one shown.
    EXPECT_EQ(Read_Last_Update(dir.Path(), 0).Address, "192.168.0.3");
    Append_Update_Entry(dir.Path(), 0, Entry(4));
    EXPECT_EQ(Read_Test_File(dir / "bin/update_D0.log"),
              Update_Log_Line(Entry(3)) + "\n" + Update_Log_Line(Entry(4)) + "\n");

    Write_Test_File(dir / "bin/update_D1.log", "\x01\xFFnot an entry\n");
    EXPECT_FALSE(Read_Last_Update(dir.Path(), 1).Known);
    Write_Test_File(dir / "bin/update_D1.log",
                    std::string(Update_Log_Max_Bytes + 1, '\n') + Update_Log_Line(Entry(5)));
    EXPECT_FALSE(Read_Last_Update(dir.Path(), 1).Known);
}

TEST(Update_Log, A_Log_That_Is_A_Folder_Gives_Unknown) {
    Temp_Dir dir;
    Write_Test_File(dir / "bin/update_D0.log/x", "");
    EXPECT_FALSE(Read_Last_Update(dir.Path(), 0).Known);
    EXPECT_THROW(Append_Update_Entry(dir.Path(), 0, Entry(1)), File_Error);
}

TEST(Update_Log, Time_Is_Iso_8601_With_Offset) {
    const std::string t = Iso_Local_Time(1800000000);
    EXPECT_TRUE(std::regex_match(t, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
        << t;
}
