/*
 * Writes small language files into a temporary folder and reads them back, to fix how a text table
 * and a version string come out of them. The first fixture calls the reader itself on a table of
 * English defaults and covers line syntax, encodings, size limit and kinds of file. The second
 * goes through the loader, which picks a file by language name, falls back to English and reports
 * the name it ended with. Both keep table, version and folder as members, so tests that load more
 * than once put back the state they depend on.
 */
#include "core/base/UComon.h"
#include "core/lang/Lang_File.h"
#include "core/lang/ULanguage.h"
#include "support/Lang_Fixture.h"
#include "support/Pipe_Watchdog.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

// The table and the version read into are the test's own.
class Lang_File : public ::testing::Test {
protected:
    // The version starts as "NO VER.", which no file here contains, so a file without a version
    // line can be told from one whose version is empty.
    void SetUp() override {
        Load_Default_Texts();
        Language_Version = "NO VER.";
    }
    void Load_Default_Texts() { Lang_Table = Default_Texts(); }
    std::string Txt(int n) const { return Lang_Table.Txt(n); }
    bool Read_Lang_File(const std::string& path) {
        // The leading :: is needed: this member hides the free function of the same name, and a
        // plain call would find only the one-argument member.
        return ::Read_Lang_File(path, Lang_Table, Language_Version);
    }
    // Reads a Windows-1252 file holding `text` over the defaults.
    bool Read(const std::u32string& text, Encoding e = Encoding::Cp1252) {
        // Each call writes the same Test.lng, so a test that reads twice keeps the first text only
        // through what it left in the table.
        const std::string path = dir / "Test.lng";
        Write_Test_File(path, Encode(text, e));
        return Read_Lang_File(path);
    }
    Temp_Dir dir;
    Text_Table Lang_Table;
    std::string Language_Version;
};

// The slot is the one looked at afterwards, which need not be the one the line names: a refused
// line such as "STR 800 = x" is checked by slot 5 being unchanged.
struct Line_Case {
    std::u32string line;
    int slot;
    std::string expected;
};

// One line each, read from a Windows-1252 file; slot 5 holds "Step 5" before.
TEST_F(Lang_File, Text_Line_Rules) {
    // The slot number is cut out by position: it lies between "STR" and the "=", less the one
    // character just before the "=". So "STR12 = Hello" sets 12, "STR 12= Hello" loses its 2 and
    // sets slot 1, and "STR 5= x" has no number left. In the text a remark is cut first, then
    // outer blanks; a pilcrow keeps the blanks next to it and, after a leading one, the next ends
    // the text. A lone pilcrow gives an empty text, while nothing after the "=" leaves the
    // default.
    const Line_Case cases[] = {
        {U"STR 5 = Cancel", 5, "Cancel"},
        {U"STR 5 = a = b", 5, "a = b"},
        {U"STR 5 = \u00B6  Next", 5, "  Next"},
        {U"STR 5 = Next \u00B6", 5, "Next "},
        {U"STR 5 = \u00B6", 5, ""},
        {U"STR 5 = \u00B6 a \u00B6 b", 5, " a "},
        {U"STR 5 = \u00B6 a \u00B6 b \u00B6", 5, " a "},
        {U"STR 5 = Cancel /#/ button", 5, "Cancel"},
        {U"STR 5 = Cancel /#/ \u00B6 x", 5, "Cancel"},
        {U"STR 5 = x /#/ a /#/ b", 5, "x"},
        {U"STR 5 =", 5, "Step 5"},
        {U"STR 5 =   \t", 5, "Step 5"},
        {U"STR 5 = /#/ only a remark", 5, "Step 5"},
        {U"str 5 = x", 5, "Step 5"},
        {U"Str 5 = x", 5, "Step 5"},
        {U"STR 800 = x", 5, "Step 5"},
        {U"STR -1 = x", 5, "Step 5"},
        {U"STR x = y", 5, "Step 5"},
        {U"STR 5 x", 5, "Step 5"},
        {U"STR 5= x", 5, "Step 5"},
        {U"STR 799 = last", 799, "last"},
        {U"STR 0 = first", 0, "first"},
        {U"STR 12 = Hello", 12, "Hello"},
        {U"STR12 = Hello", 12, "Hello"},
        {U"STR 12= Hello", 1, "Hello"},
        {U"STR 12= Hello", 12, "Information"},
        {U"STR 0x5 = hex", 5, "hex"},
        {U"STR $A = hex", 10, "hex"},
        {U"STR   7   = wide", 7, "wide"},
        {U" \t STR 5 = indented", 5, "indented"},
        {U"STR 5 = tab\t", 5, "tab"},
    };
    for (const Line_Case& c : cases) {
        // Without fresh defaults a refused line would show the text of the case before it instead
        // of "Step 5".
        Load_Default_Texts();
        Read(c.line);
        EXPECT_EQ(Txt(c.slot), c.expected) << "line: " << Utf8(c.line);
    }
}

TEST_F(Lang_File, Later_Line_For_A_Slot_Wins_And_Others_Stay_English) {
    Read(U"STR 101 = Nuova\r\nSTR 101 = Crea\r\n");
    EXPECT_EQ(Txt(101), "Crea");
    EXPECT_EQ(Txt(100), "Create New Configuration");
}

TEST_F(Lang_File, Every_Line_End_Splits_Lines) {
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        Load_Default_Texts();
        // The doubled line end makes an empty line before slot 3, which must be passed over. With
        // "\r\n" the pair also has to count as one end, not as two kinds.
        const std::string body =
            std::string("STR 1 = one") + eol + "STR 2 = two" + eol + eol + "STR 3 = three";
        Write_Test_File(dir / "Eol.lng", body);
        Read_Lang_File(dir / "Eol.lng");
        // The line end is printed as a number because the raw character would garble the message:
        // 13 for "\r\n" and "\r", 10 for "\n".
        EXPECT_EQ(Txt(1), "one") << "eol " << int(eol[0]);
        EXPECT_EQ(Txt(2), "two") << "eol " << int(eol[0]);
        EXPECT_EQ(Txt(3), "three") << "eol " << int(eol[0]);
    }
}

TEST_F(Lang_File, Version_Lines) {
    struct Case {
        std::u32string text;
        std::string version;
    } const cases[] = {
        {U"//VERSION 1.002", "1.002"},
        {U"//version 2.0", "2.0"},
        {U"  //Version\t 3.1 beta  ", "3.1 beta"},
        {U"//VERSION 1\n//VERSION 2", "1"},
        {U"//VERSION1.5", "1.5"},
        {U"//VERSION", ""},
        {U"// VERSION 4", "NO VER."},
        {U"STR 5 = x", "NO VER."},
    };
    for (const Case& c : cases) {
        // Reset for each case, since the last two expect the value from before the read to
        // survive.
        Language_Version = "NO VER.";
        const bool found = Read(c.text);
        EXPECT_EQ(Language_Version, c.version) << Utf8(c.text);
        // The result tells whether a version line was found, not whether it held anything:
        // "//VERSION" alone gives an empty version and still true. Of two version lines the first
        // counts, the opposite of text lines, where the last one wins.
        EXPECT_EQ(found, c.version != "NO VER.") << Utf8(c.text);
    }
}

TEST_F(Lang_File, Version_Only_File_Leaves_Every_Text_English) {
    // The whole table is compared, so a stray write to any slot would show, not just one to a slot
    // picked by hand.
    const Text_Table before = Lang_Table;
    Read(U"//VERSION 9.9\n");
    EXPECT_EQ(Lang_Table, before);
    EXPECT_EQ(Language_Version, "9.9");
}

// The same translation in every encoding a file may come in; the slot field
// is counted in characters, so "STR 5 \u00E9= x" reads slot 5.
TEST_F(Lang_File, Byte_Order_Marks_Select_The_Encoding) {
    // Each line puts a non-ASCII character where a different step handles it: in the version, in
    // the text, in the slot field and between pilcrows. The pilcrow is itself non-ASCII, so it can
    // only be recognised once the bytes have been decoded.
    const std::u32string text = U"//VERSION \u00E9t\u00E9\r\n"
                                U"STR 5 = Gr\u00F6\u00DFe \u20AC\r\n"
                                U"STR 6 \u00E9= x\r\n"
                                U"STR 7 = \u00B6 \u00C0 \u00B6\r\n";
    // Windows-1252 has no byte order mark, so it stands for the case where none is found.
    for (Encoding e :
         {Encoding::Utf8_Bom, Encoding::Utf16_Le, Encoding::Utf16_Be, Encoding::Cp1252}) {
        Load_Default_Texts();
        Language_Version = "NO VER.";
        Read(text, e);
        EXPECT_EQ(Language_Version, "\u00E9t\u00E9") << Encoding_Name(e);
        EXPECT_EQ(Txt(5), "Gr\u00F6\u00DFe \u20AC") << Encoding_Name(e);
        EXPECT_EQ(Txt(6), "x") << Encoding_Name(e);
        EXPECT_EQ(Txt(7), " \u00C0 ") << Encoding_Name(e);
    }
}

// U+1F600 takes two UTF-16 units, D83D and DE00. They must be joined into one character before
// being written as UTF-8; converted one by one they would give two broken ones.
TEST_F(Lang_File, Utf16_Beyond_The_Basic_Plane_Keeps_Its_Character) {
    for (Encoding e : {Encoding::Utf16_Le, Encoding::Utf16_Be}) {
        Load_Default_Texts();
        Read(U"STR 5 = \U0001F600 ok", e);
        EXPECT_EQ(Txt(5), "\U0001F600 ok") << Encoding_Name(e);
    }
}

TEST_F(Lang_File, Utf8_Without_Mark_Is_Read_As_Windows_1252) {
    // In UTF-8 the letter is the bytes C3 A8. Read one byte at a time as Windows-1252 they become
    // U+00C3 and U+00A8, the two characters expected below.
    Read(U"STR 5 = \u00E8", Encoding::Utf8_Plain);
    EXPECT_EQ(Txt(5), "\u00C3\u00A8");
    // The second byte of an o-umlaut is the pilcrow there, and ends the text.
    Read(U"STR 6 = Gr\u00F6\u00DFe", Encoding::Utf8_Plain);
    EXPECT_EQ(Txt(6), "Gr\u00C3");
}

TEST_F(Lang_File, Windows_1252_Gaps_Map_To_C1_Controls) {
    // Windows-1252 assigns nothing to 81, 8D, 8F, 90 and 9D; each becomes the control character of
    // the same number instead of being dropped or replaced. 80 and 9F are assigned and give the
    // euro sign and U+0178, which shows that the range is not simply passed through.
    Write_Test_File(dir / "C1.lng", std::string("STR 5 = a\x81\x8D\x8F\x90\x9D\x80\x9F b"));
    Read_Lang_File(dir / "C1.lng");
    EXPECT_EQ(Txt(5), "a\u0081\u008D\u008F\u0090\u009D\u20AC\u0178 b");
}

TEST_F(Lang_File, Broken_Utf8_And_Lone_Surrogates_Become_Replacement_Characters) {
    // C3 opens a two-byte sequence, but 28 is "(" and cannot continue it. Only the C3 is replaced
    // and the "(" is kept; FF is valid nowhere in UTF-8.
    Write_Test_File(dir / "Bad8.lng", std::string("\xEF\xBB\xBFSTR 5 = a\xC3\x28z\xFF"));
    Read_Lang_File(dir / "Bad8.lng");
    EXPECT_EQ(Txt(5), "a\uFFFD(z\uFFFD");

    // The length 22 is given because the text is full of zero bytes, and without it the string
    // would end at the first. The literal is split before the 6, since "\06" would be read as a
    // single octal escape. The last units are D800, a high surrogate without its partner, and "q",
    // which must survive it.
    Write_Test_File(dir / "Bad16.lng", std::string("\xFF\xFES\0T\0R\0 \0"
                                                   "6\0 \0=\0 \0\x00\xD8q\0",
                                                   22));
    Read_Lang_File(dir / "Bad16.lng");
    EXPECT_EQ(Txt(6), "\uFFFDq");
}

TEST_F(Lang_File, Lines_That_Break_The_Format_Do_Not_Stop_The_Rest) {
    // 99999999999 does not fit a 32-bit int; it must neither wrap round to some slot nor end the
    // read, as slot 4 comes after it.
    Read(U"; remark\nSTR = nothing\nSTR\n=\nSTR 99999999999 = big\nSTR 4 = four\n");
    EXPECT_EQ(Txt(4), "four");
    EXPECT_EQ(Txt(5), "Step 5");
}

TEST_F(Lang_File, Missing_File_Throws_And_Leaves_The_Table) {
    const Text_Table before = Lang_Table;
    // At this level a missing file is an error; Load_Language, tested further down, answers it
    // with English instead.
    EXPECT_THROW(Read_Lang_File(dir / "None.lng"), File_Error);
    EXPECT_EQ(Lang_Table, before);
}

// A file of exactly the limit, its last line a text line: read to the end.
TEST_F(Lang_File, A_File_Of_Four_MiB_Is_Read_To_The_End) {
    const std::string last = "\r\nSTR 5 = fine";
    std::string body = "//VERSION 4\r\n";
    // The filler is what remains of the limit after the first and last lines: 4194304 - 13 - 14 =
    // 4194277 semicolons. They form one long line that sets nothing, so slot 5 proves that the
    // final bytes were reached.
    body += std::string(Lang_File_Limit - body.size() - last.size(), ';') + last;
    // Also pins the limit itself to 4194304 bytes, the number the refusal message quotes in the
    // next test.
    ASSERT_EQ(body.size(), 4u << 20);
    Write_Test_File(dir / "Max.lng", body);
    EXPECT_TRUE(Read_Lang_File(dir / "Max.lng"));
    EXPECT_EQ(Txt(5), "fine");
    EXPECT_EQ(Language_Version, "4");
}

TEST_F(Lang_File, A_File_Over_Four_MiB_Is_Refused_And_Changes_Nothing) {
    // Big.lng opens with valid lines, so a reader that applied lines before noticing the size
    // would already have changed slot 5 and the version.
    const Text_Table before = Lang_Table;
    Write_Test_File(dir / "Big.lng",
                    "//VERSION 9\r\nSTR 5 = too much\r\n" + std::string(Lang_File_Limit, ';'));
    // 50 MB, sparse: refused by its size, nothing of it read.
    Write_Test_File(dir / "Huge.lng", "STR 5 = too much\r\n");
    std::filesystem::resize_file(dir / "Huge.lng", 50'000'000);
    for (const std::string name : {"Big.lng", "Huge.lng"}) {
        const auto start = std::chrono::steady_clock::now();
        try {
            Read_Lang_File(dir / name);
            ADD_FAILURE() << name << " was read";
        } catch (const File_Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(dir / name));
            EXPECT_THAT(e.what(), HasSubstr("more than a language file may hold (4194304 bytes)"));
        }
        // The time covers the attempt and its refusal; the bound is wide enough for a slow
        // machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << name;
        EXPECT_EQ(Lang_Table, before);
        EXPECT_EQ(Language_Version, "NO VER.");
    }
}

#ifndef _WIN32 // a FIFO and /dev/zero: Linux only
// Opening a pipe that has no writer blocks, and /dev/zero never ends while reporting size 0, so a
// size check alone would not stop it. The refusal has to come from the kind of file.
TEST_F(Lang_File, A_Pipe_Or_A_Device_Is_Refused_At_Once) {
    const Text_Table before = Lang_Table;
    const Pipe_Watchdog pipe(dir / "Pipe.lng");
    for (const std::string& path : {pipe.Path(), std::string("/dev/zero")}) {
        const auto start = std::chrono::steady_clock::now();
        try {
            Read_Lang_File(path);
            ADD_FAILURE() << path << " was read";
        } catch (const File_Error& e) {
            // The message is matched in two pieces because the words between them name the kind,
            // which differs for the two paths.
            EXPECT_THAT(e.what(), HasSubstr(path + ": it is a"));
            EXPECT_THAT(e.what(), HasSubstr("not a regular file"));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << path;
        EXPECT_EQ(Lang_Table, before);
    }
    // The refusal must come before the pipe is opened, not after a failed read.
    EXPECT_FALSE(pipe.Opened());
}
#endif

// --- Load_Language -------------------------------------------------------

class Load_Language_Test : public ::testing::Test {
protected:
    // Unlike the fixture above, this loads no defaults and sets no version: the English texts and
    // the "NO VER." seen below come from Load_Language itself.
    void SetUp() override { Language_Dir = dir.Path(); }
    void Load_Language() {
        ::Load_Language(Language_Dir, Language_Name, Lang_Table, Language_Version);
    }
    std::string Txt(int n) const { return Lang_Table.Txt(n); }
    void Lng(const std::string& name, const std::string& body) {
        Write_Test_File(dir / (name + ".lng"), body);
    }
    Temp_Dir dir;
    std::string Language_Dir;
    // Goes in as the language wanted and comes back as the one used: "Klingon" without a file
    // returns as "English".
    std::string Language_Name;
    Text_Table Lang_Table;
    std::string Language_Version;
};

TEST_F(Load_Language_Test, Named_Language_Over_The_Defaults) {
    Lng("Italiano", "//VERSION 1.2\nSTR 15 = Nuova Configurazione\n");
    Language_Name = "Italiano";
    Load_Language();
    EXPECT_EQ(Language_Name, "Italiano");
    EXPECT_EQ(Language_Version, "1.2");
    EXPECT_EQ(Txt(15), "Nuova Configurazione");
    EXPECT_EQ(Txt(16), "Open Configuration");
    ASSERT_EQ(Lang_Table.size(), 800u);
}

TEST_F(Load_Language_Test, Missing_Language_Falls_Back_To_English_File) {
    Lng("English", "//VERSION 7\nSTR 0 = Start\n");
    Language_Name = "Klingon";
    Load_Language();
    EXPECT_EQ(Language_Name, "English");
    EXPECT_EQ(Language_Version, "7");
    EXPECT_EQ(Txt(0), "Start");
}

TEST_F(Load_Language_Test, Nothing_To_Read_Leaves_Built_In_English) {
    // There is no English.lng here either, so both the named file and the fallback are missing. An
    // empty name takes the same path.
    for (const char* name : {"Klingon", ""}) {
        Language_Name = name;
        Load_Language();
        EXPECT_EQ(Language_Name, "English");
        EXPECT_EQ(Language_Version, "NO VER.");
        EXPECT_EQ(Txt(0), "Begin");
    }
}

TEST_F(Load_Language_Test, Missing_Language_Folder_Leaves_Built_In_English) {
    Language_Dir = dir / "gone";
    Language_Name = "Italiano";
    Load_Language();
    EXPECT_EQ(Language_Name, "English");
    EXPECT_EQ(Txt(18), "Error! Project not Valid");
}

TEST_F(Load_Language_Test, Each_Load_Starts_From_The_Defaults) {
    Lng("Italiano", "//VERSION 1\nSTR 101 = Crea\n");
    // Deutsch has neither a version line nor slot 101, so anything left over from Italiano would
    // show in one of them.
    Lng("Deutsch", "STR 100 = Neu\n");
    Language_Name = "Italiano";
    Load_Language();
    Language_Name = "Deutsch";
    Load_Language();
    EXPECT_EQ(Txt(100), "Neu");
    EXPECT_EQ(Txt(101), "Create New Configuration");
    EXPECT_EQ(Language_Version, "NO VER.");
}

TEST_F(Load_Language_Test, Read_Only_File_Is_Still_Loaded) {
    Lng("Italiano", "STR 0 = Inizio\n");
    // Language_List leaves a read-only file out, but a language already chosen must still load
    // from one.
    std::filesystem::permissions(dir / "Italiano.lng", std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    Language_Name = "Italiano";
    Load_Language();
    EXPECT_EQ(Txt(0), "Inizio");
}

TEST_F(Load_Language_Test, Oversized_File_Throws_And_Leaves_English) {
    Lng("Italiano", "//VERSION 1\nSTR 15 = Nuova\n");
    // Growing the file pads it with zero bytes to one past the limit; its first lines remain valid
    // and would change slot 15 if applied.
    std::filesystem::resize_file(dir / "Italiano.lng", Lang_File_Limit + 1);
    Language_Name = "Italiano";
    // The defaults have to be in the table before the file is tried: the exception leaves the
    // caller with the table as it then stands, which must be complete English.
    EXPECT_THROW(Load_Language(), File_Error);
    ASSERT_EQ(Lang_Table.size(), 800u);
    EXPECT_EQ(Txt(15), "New Configuration");
    EXPECT_EQ(Language_Version, "NO VER.");
}

#ifndef _WIN32 // a link to /proc/self/mem: Linux only
TEST_F(Load_Language_Test, Unreadable_File_Throws_And_Leaves_English) {
    // A file whose reading fails even for root: the process's own memory at 0.
    if (!File_Exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc";
    // To a check of kind and size this is a regular file of 0 bytes, so it gets past both refusals
    // and fails only in the read.
    std::filesystem::create_symlink("/proc/self/mem", dir / "Italiano.lng");
    Language_Name = "Italiano";
    EXPECT_THROW(Load_Language(), File_Error);
    ASSERT_EQ(Lang_Table.size(), 800u);
    EXPECT_EQ(Txt(15), "New Configuration");
    EXPECT_EQ(Language_Version, "NO VER.");
}
#endif

} // namespace
