// The command line's build checks and compiles the tables in one walk: it must
// refuse, fail and build exactly as Project_Failure and Build_Device_Images do.
#include "support/Image_Fixture.h"

#include "core/base/UComon.h"
#include "core/image/USaveBincc.h"
#include "core/lang/ULanguage.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <string>

using ::testing::HasSubstr;

namespace {

struct Case {
    const char* name;
    std::string pargen;  // "": no ParGen.xml
    std::string cobid;   // "": no CobID_Access.xml
    // Compared as a part of the message, so a case needs to state just the row and table that
    // matter to it.
    const char* refusal; // what the refusal says; "": the project builds
};

// 2047 becomes "0x7FF". The buffer holds the longest result for a 32-bit value, ten characters and
// the closing zero.
std::string Hex_Text(unsigned v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

// count rows of the kind, the originals descending.
std::string Rows(int count, const std::string& kind) {
    std::string rows;
    // Rows(3, kind) gives the originals 3, 2, 1 with the modify cells 0x0, 0x1, 0x2. Even at 2048
    // rows the last modify cell is 0x7FF, the highest value an 11-bit cell may hold.
    for (int i = 0; i < count; ++i)
        rows += Row(std::to_string(count - i), kind, Hex_Text(static_cast<unsigned>(i)),
                    "2.0A 11bits", "frame " + std::to_string(i));
    return rows;
}

// The build alone would store 300 as 0x2C without complaint, so a refusal shows that the check
// took part.
const std::string Wrong_Address = "<Eth_IP_Address1_D0>300</Eth_IP_Address1_D0>";

// Row numbers in the messages count nodes, with comments and blank rows included: a comment and a
// blank row put the item at row 3. The limit of 2048 uses the same count, so a comment, 2046 rows
// and the bad row make that row number 2048, whereas after 2048 good rows it is number 2049 and
// goes unseen.
const Case Cases[] = {
    {"no files", "", "", ""},
    {"rows both ways", "", CobID_Document(Rows(3, "2.0A 11bits"), Rows(5, "2.0B 29bits")), ""},
    // A comment and an instruction take a row and a place; the lone line
    // break of the second table takes a place only.
    {"nodes that are no rows", "",
     CobID_Document("<!-- by hand -->" + Row("  ", "2.0B 29bits", "1", "2.0A 11bits") +
                        "<?note x?>" + Row("7", "2.0A 11bits", "8", "2.0A 11bits"),
                    "\n"),
     ""},
    {"a node that is no row element still counts", "",
     CobID_Document("<!-- by hand -->" + Row("  ", "2.0B 29bits", "1", "2.0A 11bits") +
                        "<item CobID_Original=\" 0x10\"/>",
                    ""),
     "Error in row 3 [From Device 0 to Device 1]!! Original CobID Type must be selected"},
    {"a bad row of the second table", "",
     CobID_Document(Rows(2, "2.0A 11bits"), Rows(2, "2.0A 11bits") + Row("0x800", "2.0A 11bits")),
     "Error in row 3 [From Device 1 to Device 0]"},
    {"the first table's failure comes first", "",
     CobID_Document(Row("1", "no kind"), Row("0x800", "2.0A 11bits")),
     "Error in row 1 [From Device 0 to Device 1]"},
    {"a bad modify cell in positive mode", "",
     CobID_Document(Row("1", "2.0A 11bits", "x", "2.0A 11bits"), ""),
     "Error in row 1 [From Device 0 to Device 1]!! Modify CobID must be between 0 and 2047"},
    {"the same cell in negative mode builds", ParGen_Document("<Positive>0</Positive>"),
     CobID_Document(Row("1", "2.0A 11bits", "x", "2.0A 11bits"), ""), ""},
    {"an address failure wins over a row's", ParGen_Document(Wrong_Address),
     CobID_Document(Row("0x800", "2.0A 11bits"), ""), "I"},
    {"rows past 2048 are neither checked nor compiled", "",
     CobID_Document(Rows(2048, "2.0B 29bits") + Row("0x800", "2.0A 11bits"), ""), ""},
    {"the 2048th row is checked", "",
     CobID_Document("<!--a-->" + Rows(2046, "2.0B 29bits") + Row("0x800", "2.0A 11bits"), ""),
     "Error in row 2048 [From Device 0 to Device 1]"},
};

TEST(Check_And_Compile, Refuses_And_Builds_As_The_Checks_And_The_Build_Apart) {
    const Text_Table texts = Default_Texts();
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        Project_Folder p;
        if (!c.pargen.empty())
            p.ParGen(c.pargen);
        if (!c.cobid.empty())
            p.CobID(c.cobid);
        // Read once and handed to all three functions, so a difference between them cannot come
        // from reading the files.
        const Project_Files files = Read_Project_Files(p.Path());
        const std::string failure = Project_Failure(files, texts);
        // The texts are handed over as a function here, whereas Project_Failure takes the table
        // itself.
        const Checked_Build walked = Check_And_Compile(files, [&texts] { return texts; });
        EXPECT_EQ(walked.Failure, failure);
        // True when refusal is not the empty string. Such a case ends after the message checks, as
        // there are no images to compare.
        if (*c.refusal) {
            EXPECT_THAT(failure, HasSubstr(c.refusal));
            // A refusal as short as "I" can match a row's message too. Both texts must therefore
            // agree on whether they speak of a row, which proves that the address failure came
            // first.
            EXPECT_EQ(failure.find("Error in row") == std::string::npos,
                      std::string(c.refusal).find("Error in row") == std::string::npos);
            continue;
        }
        ASSERT_EQ(failure, "");
        const auto built = Build_Device_Images(files);
        // Must be read before Write_Device_Images runs, because it writes to the same two paths
        // and would replace the bytes to compare with.
        const std::string images[2] = {p.Image(0), p.Image(1)};
        const auto written = Write_Device_Images(p.Path(), walked.Images);
        for (size_t d = 0; d < 2; ++d) {
            EXPECT_TRUE(Same_Bytes(images[d], p.Image(static_cast<int>(d)))) << "device " << d;
            EXPECT_EQ(written[d].Path, built[d].Path);
            EXPECT_EQ(written[d].CobID_Count, built[d].CobID_Count);
            EXPECT_EQ(written[d].Checksum, built[d].Checksum);
            EXPECT_EQ(written[d].Skipped_Nodes, built[d].Skipped_Nodes);
            EXPECT_EQ(written[d].Ignored_Nodes, built[d].Ignored_Nodes);
        }
    }
}

// The project also has a wrong address and an identifier beyond 11 bits. Neither may be reported,
// since the missing direction ends the run before the checks.
TEST(Check_And_Compile, A_Missing_Direction_Is_The_Same_Error_Before_Any_Check) {
    Project_Folder p;
    p.ParGen(ParGen_Document(Wrong_Address));
    p.CobID("<CobID_Access><Device0_to_Device1>" + Row("0x800", "2.0A 11bits") +
            "</Device0_to_Device1></CobID_Access>");
    // Stands outside the try blocks: reading must succeed, and the missing direction is noticed
    // later.
    const Project_Files files = Read_Project_Files(p.Path());
    std::string expected;
    try {
        Project_Failure(files, Default_Texts());
    } catch (const File_Error& e) {
        expected = e.what();
    }
    // Also catches a Project_Failure that does not throw, because expected would then still be
    // empty.
    EXPECT_THAT(expected, HasSubstr("Device1_to_Device0"));
    try {
        Check_And_Compile(files, Default_Texts);
        ADD_FAILURE() << "no error";
    } catch (const File_Error& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }
}

} // namespace
