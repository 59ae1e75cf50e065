/*
 * Checks the diff command on two kinds of input: a pair of device images and a pair of
 * configuration folders. Images are made by running build on a throwaway project and are then
 * written under names of the test's choice, while folders are compared as they are, with no build
 * before. The exit code follows the usual rule of such tools: 0 for no difference, 1 for some, 2
 * when the inputs cannot be compared.
 */
#include "core/image/Image_Layout.h"
#include "support/Image_Fixture.h"
#include "support/Run_Cli.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// Gives back the bytes of device 0's image, so the result does not depend on the project folder
// that ends with this function. The second table stays empty.
std::string Build_Image(const std::string& pargen, const std::string& d0_rows) {
    Project_Folder p;
    p.ParGen(ParGen_Document(pargen));
    p.CobID(CobID_Document(d0_rows, ""));
    const Cli_Result b = Run_Tessavo_Cli({"build", p.Path()});
    // EXPECT and not ASSERT: a fatal assertion returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_EQ(b.Exit_Code, 0) << b.Err;
    return p.Image(0);
}

TEST(Diff_Cli, An_Image_Against_Itself_Is_The_Same) {
    Temp_Dir t;
    Write_Test_File(t / "a.bin", Build_Image("<Positive>1</Positive>",
                                             Row("0x123", "2.0A 11bits", "0x456", "2.0A 11bits")));
    const Cli_Result r = Run_Tessavo_Cli({"diff", t / "a.bin", t / "a.bin"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // The checksum line is printed even when nothing differs. Images of equal content give it
    // alone.
    EXPECT_EQ(r.Out, "Checksum: old 3359 (0x00000D1F), new 3359 (0x00000D1F)\n");
}

TEST(Diff_Cli, Lists_Fields_Then_Pairs_Then_Checksums) {
    Temp_Dir t;
    Write_Test_File(t / "old.bin",
                    Build_Image("<Positive>1</Positive><Boud0>6</Boud0>",
                                Row("0x123", "2.0A 11bits", "0x456", "2.0A 11bits") +
                                    Row("0x124", "2.0A 11bits", "0x124", "2.0A 11bits") +
                                    Row("1", "2.0B 29bits", "0x100", "2.0A 11bits")));
    Write_Test_File(t / "new.bin",
                    Build_Image("<Positive>1</Positive><Boud0>7</Boud0>"
                                "<Eth_IP_Address4_D0>7</Eth_IP_Address4_D0>",
                                Row("0x123", "2.0A 11bits", "0x457", "2.0A 11bits") +
                                    Row("1", "2.0B 29bits", "0x100", "2.0A 11bits") +
                                    Row("0x7FF", "2.0A 11bits", "0x1FFFFFFF", "2.0B 29bits") +
                                    Row("2", "2.0B 29bits", "3", "2.0B 29bits")));
    // Rows are matched by their original identifier: 123 is in both with another target, so
    // changed; 124 is gone; 7FF and 29-bit 2 are new; 29-bit 1 is equal and not listed. An 11-bit
    // identifier prints with three digits, a 29-bit one with eight.
    const Cli_Result r = Run_Tessavo_Cli({"diff", t / "old.bin", t / "new.bin"});
    EXPECT_EQ(r.Exit_Code, 1) << r.Err;
    // The checksum follows from the fields: the bit rate takes it from 355 to 200, the last
    // address byte from 205 to 7, and the count adds 1, so 3571 - 155 - 198 + 1 = 3219.
    EXPECT_EQ(r.Out, "Baud_Rate: 250000 -> 500000\n"
                     "IP_Address: 192.168.2.205 -> 192.168.2.7\n"
                     "CobID_Count: 3 -> 4\n"
                     "added    7FF -> 1FFFFFFF\n"
                     "added    00000002 -> 00000003\n"
                     "removed  124 -> 124\n"
                     "changed  123 -> 457  (was 123 -> 456)\n"
                     "Checksum: old 3571 (0x00000DF3), new 3219 (0x00000C93)\n");
}

TEST(Diff_Cli, Refuses_Unreadable_Or_Invalid_Images) {
    Temp_Dir t;
    const std::string good = Build_Image("", "");
    // Also makes sure that the index 0x4100 below lies inside the image.
    ASSERT_EQ(good.size(), Device_Image_Size);
    std::string bad = good;
    bad[0x4100] = 1; // a reserved byte
    Write_Test_File(t / "good.bin", good);
    Write_Test_File(t / "bad.bin", bad);
    Write_Test_File(t / "long.bin", good + "x");
    for (const char* name : {"bad.bin", "long.bin", "missing.bin"}) {
        const Cli_Result r = Run_Tessavo_Cli({"diff", t / "good.bin", t / name});
        // A file of the wrong size gives 2 here and not the 1 that dump gives, because 1 already
        // means that the images differ.
        EXPECT_EQ(r.Exit_Code, 2) << name;
        EXPECT_EQ(r.Out, "") << name;
        EXPECT_THAT(r.Err, HasSubstr(name));
    }
    EXPECT_EQ(Run_Tessavo_Cli({"diff", t / "good.bin"}).Exit_Code, 2);
}

} // namespace

TEST(Diff_Cli, Two_Configuration_Folders_Give_Parameters_Then_Rows_Per_Table) {
    Project_Folder a, b;
    a.ParGen(ParGen_Document("<Positive>1</Positive><Boud0>6</Boud0>"));
    b.ParGen(ParGen_Document("<Positive>1</Positive><Boud0>7</Boud0>"));
    a.CobID(CobID_Document(Row("0x123", "2.0A 11bits", "0x456", "2.0A 11bits", "motor") +
                               Row("0x124", "2.0A 11bits", "0x124", "2.0A 11bits"),
                           Row("0x1", "2.0B 29bits", "0x1", "2.0B 29bits")));
    b.CobID(CobID_Document(Row("0x123", "2.0A 11bits", "0x457", "2.0A 11bits", "motor") +
                               Row("0x125", "2.0A 11bits", "0x125", "2.0A 11bits"),
                           Row("0x1", "2.0B 29bits", "0x1", "2.0B 29bits")));
    // Folders are compared by their XML: Boud0 shows the codes 6 and 7 where images show bit/s,
    // and rows carry their kinds and mnemonics. The table of device 1 is equal and gives no line.
    Cli_Result r = Run_Tessavo_Cli({"diff", a.Path(), b.Path()});
    EXPECT_EQ(r.Exit_Code, 1) << r.Err;
    EXPECT_EQ(r.Out, "Boud0: 6 -> 7\n"
                     "Device0_to_Device1: added    0x125 2.0A 11bits -> 0x125 2.0A 11bits\n"
                     "Device0_to_Device1: removed  0x124 2.0A 11bits -> 0x124 2.0A 11bits\n"
                     "Device0_to_Device1: changed  0x123 2.0A 11bits -> 0x457 2.0A 11bits  motor"
                     "  (was 0x123 2.0A 11bits -> 0x456 2.0A 11bits  motor)\n");
    r = Run_Tessavo_Cli({"diff", a.Path(), a.Path()});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // Unlike two images, equal folders print nothing, not even a checksum.
    EXPECT_EQ(r.Out, "");

    // A folder beside an image, or a configuration that cannot be read: 2.
    Write_Test_File(b.Path() + "/CobID_Access.xml", "<CobID_Access>");
    r = Run_Tessavo_Cli({"diff", a.Path(), b.Path()});
    EXPECT_EQ(r.Exit_Code, 2);
    EXPECT_THAT(r.Err, HasSubstr("CobID_Access.xml"));
    // Here a.Path() is sound, so the mix of a folder and an image is the cause; the message must
    // name that.
    r = Run_Tessavo_Cli({"diff", a.Path(), a.Bin("bank_D0.bin")});
    EXPECT_EQ(r.Exit_Code, 2);
    EXPECT_THAT(r.Err, HasSubstr("is a folder"));
}
