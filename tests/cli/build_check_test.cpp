// build runs the rules of check before it writes anything: a configuration
// that check refuses never becomes an image.
#include "support/Image_Fixture.h"
#include "support/Run_Cli.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sys/stat.h>

using ::testing::HasSubstr;

namespace {

std::string Pargen_Note(const Project_Folder& p) {
    return "note: " + p.Path() +
           "/ParGen.xml does not exist: both images carry the start values 250000 bit/s, "
           "address 192.168.2.205, mask 255.255.255.0, no gateway, negative filter\n";
}

const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

struct Refused_Case {
    const char* what;
    std::string pargen; // elements
    std::string d0, d1; // rows
    std::string message;
};

const Refused_Case Refused_Cases[] = {
    {"0x800 as an 11-bit identifier", "", Row("1", A, "1", A) + Row("0x800", A, "1", A), "",
     "Error in row 2 [From Device 0 to Device 1]!! Original CobID must be between 0 and 2047"},
    {"address byte 300", "<Eth_IP_Address2_D1>300</Eth_IP_Address2_D1>", Row("1", A, "1", A), "",
     "Error Ethernet Device 1!! IP Address 2 must be between 0 and 255"},
    // The window leaves the box unticked for "true", but the image keeps the gateway.
    {"gateway byte 300 kept by an enable text other than 0",
     "<Eth_Enable_GAT_D0>true</Eth_Enable_GAT_D0><Eth_GAT_Address4_D0>300</Eth_GAT_Address4_D0>",
     "", "", "Error Ethernet Device 0!! GATEWAY IP 4 must be between 0 and 255"},
    {"the address rules come before the tables", "<Eth_SM_Address1_D0>abc</Eth_SM_Address1_D0>",
     Row("0x800", A, "1", A), "",
     "Error Ethernet Device 0!! SUBNET Mask 1 must be between 0 and 255"},
    {"second table, modify kind missing below a blank row", "", Row("1", A, "1", A),
     Row("&#9;", "junk") + Row("7", B, "7", ""),
     "Error in row 2 [From Device 1 to Device 0]!! Modify CobID Type must be selected"},
};

TEST(Build_Check, A_Configuration_That_Breaks_A_Rule_Is_Refused_And_No_Image_Changes) {
    const std::string good_pargen = ParGen_Document("<Boud0>7</Boud0><Positive>1</Positive>");
    const std::string good_cobid = CobID_Document(Row("0x7FF", A, "5", B), Row("3", A, "4", A));
    for (const Refused_Case& c : Refused_Cases) {
        SCOPED_TRACE(c.what);
        Project_Folder p;
        const std::string bad_pargen = ParGen_Document(c.pargen);
        const std::string bad_cobid = CobID_Document(c.d0, c.d1);

        // check words the failure; build gives the same words on stderr.
        p.ParGen(bad_pargen);
        p.CobID(bad_cobid);
        const Cli_Result check = Run_Tessavo_Cli({"check", p.Path()});
        EXPECT_EQ(check.Exit_Code, 1);
        EXPECT_EQ(check.Out, c.message + "\n");
        const Cli_Result first = Run_Tessavo_Cli({"build", p.Path()});
        EXPECT_EQ(first.Exit_Code, 1);
        EXPECT_EQ(first.Err, c.message + "\n");
        EXPECT_EQ(first.Out, "");
        EXPECT_TRUE(List_Folder(p.Path() + "/bin").empty());

        // Images of an earlier good build stay byte for byte.
        p.ParGen(good_pargen);
        p.CobID(good_cobid);
        ASSERT_EQ(Run_Tessavo_Cli({"build", p.Path()}).Exit_Code, 0);
        const std::string image0 = p.Image(0), image1 = p.Image(1);
        ASSERT_EQ(image0.size(), 18432u);
        p.ParGen(bad_pargen);
        p.CobID(bad_cobid);
        const Cli_Result again = Run_Tessavo_Cli({"build", p.Path()});
        EXPECT_EQ(again.Exit_Code, 1);
        EXPECT_EQ(again.Err, c.message + "\n");
        EXPECT_TRUE(Same_Bytes(image0, p.Image(0)));
        EXPECT_TRUE(Same_Bytes(image1, p.Image(1)));
        EXPECT_EQ(List_Folder(p.Path() + "/bin"),
                  (std::vector<std::string>{"bank_D0.bin", "bank_D1.bin"}));
    }
}

// Control characters around a kind or in a blank cell are trimmed alike by
// check and build: a tab after "2.0b 29bits" is still the 29-bit kind.
TEST(Build_Check, Kinds_And_Blank_Rows_Are_Trimmed_Alike_By_Check_And_Build) {
    Project_Folder p;
    p.CobID(
        CobID_Document(Row("0x1FFFFFFF", "2.0b 29bits&#9;", "0x800", "&#9;2.0B 29BITS&#13;&#10;"),
                       Row("&#9;", "junk") + Row("5", "2.0a 11bits&#9;", "6", A)));
    const Cli_Result check = Run_Tessavo_Cli({"check", p.Path()});
    EXPECT_EQ(check.Exit_Code, 0) << check.Out << check.Err;
    EXPECT_EQ(check.Out, "OK\n");

    const Cli_Result build = Run_Tessavo_Cli({"build", p.Path()});
    ASSERT_EQ(build.Exit_Code, 0) << build.Err;
    EXPECT_THAT(build.Out, HasSubstr("bank_D0.bin  CobID_Count 1  Checksum 3567"));
    EXPECT_THAT(build.Out, HasSubstr("bank_D1.bin  CobID_Count 1  Checksum 3567"));
    EXPECT_EQ(build.Err, Pargen_Note(p) + "warning: " + p.Bin("bank_D1.bin") +
                             ": 1 comment(s) or blank row(s) skipped\n");

    std::string d0 = Empty_Configuration_Image();
    Put(d0, 0x0000, {0xFF, 0xFF, 0xFF, 0x3F}); // 0x1FFFFFFF with the 29-bit mark
    Put(d0, 0x2000, {0x00, 0x08, 0x00, 0x20}); // 0x800, 29-bit, not shifted
    Put(d0, 0x41B0, {0x01});
    Put(d0, 0x47FC, {0xEF});
    EXPECT_TRUE(Same_Bytes(d0, p.Image(0)));
    std::string d1 = Empty_Configuration_Image();
    Put(d1, 0x0000, {0x00, 0x00, 0x14, 0x00}); // 5 << 18: the tab-only row is not compiled
    Put(d1, 0x2000, {0x00, 0x00, 0x18, 0x00}); // 6 << 18
    Put(d1, 0x41B0, {0x01});
    Put(d1, 0x47FC, {0xEF});
    EXPECT_TRUE(Same_Bytes(d1, p.Image(1)));
}

// A file really absent still builds, as the start values, but no longer
// silently: a lost ParGen.xml would turn a positive list into a block list.
TEST(Build_Check, Missing_Files_Still_Build_The_Start_Images_And_Say_So) {
    struct Case {
        bool pargen, cobid;
    };
    for (const Case c :
         {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "ParGen.xml " << c.pargen << ", CobID " << c.cobid);
        Project_Folder p;
        if (c.pargen)
            p.ParGen(ParGen_Document(""));
        if (c.cobid)
            p.CobID(CobID_Document("", ""));
        const Cli_Result r = Run_Tessavo_Cli({"build", p.Path()});
        EXPECT_EQ(r.Exit_Code, 0) << r.Err;
        EXPECT_EQ(r.Err, (c.pargen ? "" : Pargen_Note(p)) +
                             (c.cobid ? ""
                                      : "note: " + p.Path() + "/CobID_Access.xml" +
                                            " does not exist: both identifier tables are "
                                            "empty\n"));
        if (!c.pargen) {
            EXPECT_TRUE(Same_Bytes(Empty_Configuration_Image(), p.Image(0)));
            EXPECT_TRUE(Same_Bytes(Empty_Configuration_Image(), p.Image(1)));
        }
    }
}

// A dangling link, a pipe or a folder in a file's place is no missing file:
// every verb that reads it refuses it, and no image is built from start values.
#ifndef _WIN32 // a link to nothing and a FIFO: Linux only
TEST(Build_Check, What_Is_Not_A_File_Is_A_Read_Error_Not_Missing) {
    namespace fs = std::filesystem;
    struct Kind {
        const char* what;
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Kind kinds[] = {
        {"dangling link", [](const std::string& f) { fs::create_symlink("gone.xml", f); },
         "a symbolic link to nothing"},
        {"pipe", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "a pipe"},
        {"folder", [](const std::string& f) { fs::create_directory(f); }, "a folder"},
    };
    const std::string pargen = ParGen_Document("<Positive>1</Positive>");
    const std::string cobid = CobID_Document(Row("5", A, "6", A), "");
    for (const char* name : {"ParGen.xml", "CobID_Access.xml"}) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(name) + " as a " + k.what);
            Project_Folder p;
            p.ParGen(pargen);
            p.CobID(cobid);
            ASSERT_EQ(Run_Tessavo_Cli({"build", p.Path()}).Exit_Code, 0);
            const std::string image0 = p.Image(0), image1 = p.Image(1);
            const std::string file = p.Path() + "/" + name;
            fs::remove(file);
            k.make(file);
            for (const char* verb : {"check", "build", "show", "lint", "report"}) {
                SCOPED_TRACE(verb);
                const Cli_Result r = Run_Tessavo_Cli({verb, p.Path()});
                EXPECT_EQ(r.Exit_Code, 2) << r.Out;
                EXPECT_THAT(r.Err, HasSubstr(file));
                EXPECT_THAT(r.Err, HasSubstr(k.reason));
            }
            EXPECT_TRUE(Same_Bytes(image0, p.Image(0)));
            EXPECT_TRUE(Same_Bytes(image1, p.Image(1)));
        }
    }
}
#endif

} // namespace
