#include "support/Image_Fixture.h"

#include "core/base/UComon.h"
#include "core/image/USaveBincc.h"

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::HasSubstr;

namespace {

TEST(Build_Device_Images, Empty_Configuration_Gives_The_Reference_Image_For_Both_Devices) {
    Project_Folder p;
    // Neither XML file exists here, and that is no error: the parameters take their start values
    // and both tables stay zero.
    const auto results = Build_Device_Images(p.Path());
    EXPECT_TRUE(Same_Bytes(Empty_Configuration_Image(), p.Image(0)));
    EXPECT_TRUE(Same_Bytes(Empty_Configuration_Image(), p.Image(1)));
    EXPECT_EQ(results[0].Path, p.Bin("bank_D0.bin"));
    EXPECT_EQ(results[1].Path, p.Bin("bank_D1.bin"));
    for (const Image_Build_Result& r : results) {
        EXPECT_EQ(r.CobID_Count, 0u);
        // 3566 is the base from which the checksums of the later tests are worked out by adding
        // and subtracting changed bytes.
        EXPECT_EQ(r.Checksum, 3566u);
    }
}

// An 11-bit identifier is shifted left by 18, a 29-bit one gets bit 29 set. Thus 0x123 becomes
// 0x048C0000 and 1 becomes 0x20000001, so the second row sorts first, and its modify value moves
// with it to the same index of the other table.
TEST(Build_Device_Images, Two_Rows_Are_Encoded_Sorted_And_Paired) {
    Project_Folder p;
    p.CobID(CobID_Document(Row("1", "2.0B 29bits", "0x100", "2.0A 11bits") +
                               Row("0x123", "2.0A 11bits", "0x456", "2.0A 11bits"),
                           ""));
    const auto results = Build_Device_Images(p.Path());

    std::string expected = Empty_Configuration_Image();
    Put(expected, 0x0000, {0x00, 0x00, 0x8C, 0x04, 0x01, 0x00, 0x00, 0x20});
    Put(expected, 0x2000, {0x00, 0x00, 0x58, 0x11, 0x00, 0x00, 0x00, 0x04});
    // The row count lies inside the summed block, which is why two rows raise the checksum by 2
    // although the identifiers themselves add nothing.
    Put(expected, 0x41B0, {0x02, 0x00, 0x00, 0x00});
    Put(expected, 0x47FC, {0xF0, 0x0D, 0x00, 0x00}); // 3566 + 2
    EXPECT_TRUE(Same_Bytes(expected, p.Image(0)));
    EXPECT_EQ(results[0].CobID_Count, 2u);
    EXPECT_EQ(results[0].Checksum, 3568u);
    // Device 1's direction is empty.
    EXPECT_TRUE(Same_Bytes(Empty_Configuration_Image(), p.Image(1)));
}

// The parameter fields of Config_Block as a test reads them from the file.
struct Block_Fields {
    // Kept as raw four-byte strings, so a failed comparison concerns the stored bytes and no
    // decoding can hide a wrong byte order.
    std::string Baud, IP, SM, GAT, Flags;
};

// Throws std::out_of_range when the image is shorter than an offset, as with the empty string that
// Image gives for a file that does not exist.
Block_Fields Fields_Of(const std::string& image) {
    return {image.substr(0x4000, 4), image.substr(0x4028, 4), image.substr(0x402C, 4),
            image.substr(0x4030, 4), image.substr(0x41AC, 4)};
}

// Building from the iterator pair keeps zero bytes; a constructor taking a C string would stop at
// the first one.
std::string B(std::initializer_list<uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The rates are stored low byte first: 10000 is 0x2710 and so becomes 10 27 00 00.
const std::string Baud_10000 = B({0x10, 0x27, 0x00, 0x00});
const std::string Baud_62500 = B({0x24, 0xF4, 0x00, 0x00});
const std::string Baud_250000 = B({0x90, 0xD0, 0x03, 0x00});
const std::string Baud_800000 = B({0x00, 0x35, 0x0C, 0x00});
const std::string Baud_1000000 = B({0x40, 0x42, 0x0F, 0x00});
// Address bytes stand in reading order, unlike the rates: C0 A8 02 CD is 192.168.2.205.
const std::string IP_Start = B({0xC0, 0xA8, 0x02, 0xCD});
const std::string SM_Start = B({0xFF, 0xFF, 0xFF, 0x00});
// Four 0xFF bytes are what the image holds when no gateway is in use.
const std::string No_Gateway = B({0xFF, 0xFF, 0xFF, 0xFF});
const std::string Gateway_192_168_0_1 = B({0xC0, 0xA8, 0x00, 0x01});
const std::string Flags_0 = B({0, 0, 0, 0});

// Marks a case without ParGen.xml. This must differ from a document without elements, because the
// rates differ: 250000 with no file, 1000000 when the file lacks the element.
const std::string No_File = "(none)";

struct Fallback_Case {
    const char* name;
    std::string pargen; // the whole document, or No_File
    // Selects which of the two images is inspected, so a case can show that an element of one
    // device leaves the other alone.
    int device;
    Block_Fields expected;
};

// Holds the four gateway bytes of device 0 without the enable element, so that each case can
// append its own enable text or none.
const std::string Gat_Texts = "<Eth_GAT_Address1_D0>192</Eth_GAT_Address1_D0>"
                              "<Eth_GAT_Address2_D0>168</Eth_GAT_Address2_D0>"
                              "<Eth_GAT_Address3_D0>0</Eth_GAT_Address3_D0>"
                              "<Eth_GAT_Address4_D0>1</Eth_GAT_Address4_D0>";

std::string Doc(const std::string& elements) {
    return ParGen_Document(elements);
}

// Rate texts are indexes: 0 gives 10000, $3 (hexadecimal) 62500, 6 gives 250000, 8 gives 800000.
// Texts such as 12, -1, abc or "6 " end at 1000000. Address bytes keep their low eight bits, so
// 300 becomes 0x2C and -1 becomes 0xFF, while unreadable or empty ones keep the start byte. A
// gateway is dropped when its enable element is missing or 0, but kept for "true" or an empty
// text. The flags need exactly "1": the DIP switch adds 1 for its own device, Positive adds 2 for
// both.
const std::vector<Fallback_Case>& Fallback_Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Fallback_Case> cases = {
        {"no file: start values",
         No_File,
         0,
         {Baud_250000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"no file, device 1", No_File, 1, {Baud_250000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"every element missing",
         Doc(""),
         0,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"Boud0 6",
         Doc("<Boud0>6</Boud0>"),
         0,
         {Baud_250000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"Boud0 0",
         Doc("<Boud0>0</Boud0>"),
         0,
         {Baud_10000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"Boud0 $3",
         Doc("<Boud0>$3</Boud0>"),
         0,
         {Baud_62500, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"Boud0 8",
         Doc("<Boud0>8</Boud0>"),
         0,
         {Baud_800000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"Boud0 12",
         Doc("<Boud0>12</Boud0>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"Boud0 -1",
         Doc("<Boud0>-1</Boud0>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"Boud0 abc",
         Doc("<Boud0>abc</Boud0>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"Boud0 with a blank after",
         Doc("<Boud0>6 </Boud0>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"Boud0 holding an element",
         Doc("<Boud0><i/>6</Boud0>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"first Boud0 counts",
         Doc("<Boud0>6</Boud0><Boud0>0</Boud0>"),
         0,
         {Baud_250000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"Boud1 is device 1's",
         Doc("<Boud0>0</Boud0><Boud1>6</Boud1>"),
         1,
         {Baud_250000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"address bytes 300, abc, -1, empty",
         Doc("<Eth_IP_Address1_D0>300</Eth_IP_Address1_D0><Eth_IP_Address2_D0>abc</"
             "Eth_IP_Address2_D0>"
             "<Eth_IP_Address3_D0>-1</Eth_IP_Address3_D0><Eth_IP_Address4_D0></"
             "Eth_IP_Address4_D0>"),
         0,
         {Baud_1000000, B({0x2C, 0xA8, 0xFF, 0xCD}), SM_Start, No_Gateway, Flags_0}},
        {"mask bytes",
         Doc("<Eth_SM_Address3_D0>0x80</Eth_SM_Address3_D0>"
             "<Eth_SM_Address4_D0>x</Eth_SM_Address4_D0>"),
         0,
         {Baud_1000000, IP_Start, B({0xFF, 0xFF, 0x80, 0x00}), No_Gateway, Flags_0}},
        {"gateway used",
         Doc(Gat_Texts + "<Eth_Enable_GAT_D0>1</Eth_Enable_GAT_D0>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, Gateway_192_168_0_1, Flags_0}},
        {"gateway not used",
         Doc(Gat_Texts + "<Eth_Enable_GAT_D0>0</Eth_Enable_GAT_D0>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"gateway enable true keeps it",
         Doc(Gat_Texts + "<Eth_Enable_GAT_D0>true</Eth_Enable_GAT_D0>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, Gateway_192_168_0_1, Flags_0}},
        {"gateway enable empty keeps it",
         Doc(Gat_Texts + "<Eth_Enable_GAT_D0></Eth_Enable_GAT_D0>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, Gateway_192_168_0_1, Flags_0}},
        {"gateway enable missing",
         Doc(Gat_Texts),
         0,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"gateway used, its bytes missing",
         Doc("<Eth_Enable_GAT_D0>1</Eth_Enable_GAT_D0>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, B({0xC0, 0xA8, 0x02, 0x01}), Flags_0}},
        {"device 0's gateway enable is not device 1's",
         Doc(Gat_Texts + "<Eth_Enable_GAT_D0>1</Eth_Enable_GAT_D0>"),
         1,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"DIP switch keeps the bit rate",
         Doc("<Baud_Dip_C0>1</Baud_Dip_C0><Boud0>6</Boud0>"),
         0,
         {Baud_250000, IP_Start, SM_Start, No_Gateway, B({1, 0, 0, 0})}},
        {"DIP switch true is clear",
         Doc("<Baud_Dip_C0>true</Baud_Dip_C0>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"Baud_Dip_C1 is device 1's",
         Doc("<Baud_Dip_C1>1</Baud_Dip_C1>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"Baud_Dip_C1 on device 1",
         Doc("<Baud_Dip_C1>1</Baud_Dip_C1>"),
         1,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, B({1, 0, 0, 0})}},
        {"Positive 1",
         Doc("<Positive>1</Positive>"),
         1,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, B({2, 0, 0, 0})}},
        {"Positive 01",
         Doc("<Positive>01</Positive>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, Flags_0}},
        {"both flags",
         Doc("<Positive>1</Positive><Baud_Dip_C0>1</Baud_Dip_C0>"),
         0,
         {Baud_1000000, IP_Start, SM_Start, No_Gateway, B({3, 0, 0, 0})}},
        {"declaration and comment before the root",
         "<?xml version=\"1.0\"?><!-- by hand --><GeneralParameter><Boud0>6</Boud0>"
         "<Positive>1</Positive></GeneralParameter>",
         0,
         {Baud_250000, IP_Start, SM_Start, No_Gateway, B({2, 0, 0, 0})}},
    };
    return cases;
}

// No identifier file is written, so the cases differ in the parameters alone.
TEST(Build_Device_Images, Parameter_Fallbacks) {
    for (const Fallback_Case& c : Fallback_Cases()) {
        SCOPED_TRACE(c.name);
        // A new folder per case keeps the ParGen.xml of one case from reaching the next, which
        // matters for the cases that need the file to be absent.
        Project_Folder p;
        if (c.pargen != No_File)
            p.ParGen(c.pargen);
        Build_Device_Images(p.Path());
        const Block_Fields got = Fields_Of(p.Image(c.device));
        // EXPECT rather than ASSERT lets one run report each wrong field and still go on to the
        // remaining cases.
        EXPECT_EQ(got.Baud, c.expected.Baud);
        EXPECT_EQ(got.IP, c.expected.IP);
        EXPECT_EQ(got.SM, c.expected.SM);
        EXPECT_EQ(got.GAT, c.expected.GAT);
        EXPECT_EQ(got.Flags, c.expected.Flags);
    }
}

// Gives the two devices different rates, addresses and switches in one project, so a value read
// with the wrong device's suffix shows up in an image. Positive is the one shared element and must
// appear in both flag fields.
TEST(Build_Device_Images, Device_1_Reads_Its_Own_Elements_And_Direction) {
    Project_Folder p;
    p.ParGen(ParGen_Document(
        "<Baud_Dip_C0>0</Baud_Dip_C0><Boud0>6</Boud0><Baud_Dip_C1>1</Baud_Dip_C1><Boud1>7</Boud1>"
        "<Positive>1</Positive>"
        "<Eth_IP_Address1_D0>10</Eth_IP_Address1_D0><Eth_IP_Address2_D0>0</Eth_IP_Address2_D0>"
        "<Eth_IP_Address3_D0>0</Eth_IP_Address3_D0><Eth_IP_Address4_D0>10</Eth_IP_Address4_D0>"
        "<Eth_IP_Address1_D1>10</Eth_IP_Address1_D1><Eth_IP_Address2_D1>0</Eth_IP_Address2_D1>"
        "<Eth_IP_Address3_D1>1</Eth_IP_Address3_D1><Eth_IP_Address4_D1>11</Eth_IP_Address4_D1>"
        "<Eth_SM_Address4_D1>128</Eth_SM_Address4_D1>"
        "<Eth_GAT_Address1_D1>10</Eth_GAT_Address1_D1><Eth_GAT_Address2_D1>0</Eth_GAT_Address2_D1>"
        "<Eth_GAT_Address3_D1>1</Eth_GAT_Address3_D1><Eth_GAT_Address4_D1>1</Eth_GAT_Address4_D1>"
        "<Eth_Enable_GAT_D1>1</Eth_Enable_GAT_D1>"));
    // The first argument fills the table of device 0, the second that of device 1.
    p.CobID(CobID_Document(Row("0x10", "2.0A 11bits", "0x11", "2.0A 11bits"),
                           Row("0x20", "2.0A 11bits", "0x21", "2.0A 11bits") +
                               Row("0x7", "2.0B 29bits", "0x8", "2.0B 29bits")));
    const auto results = Build_Device_Images(p.Path());

    // Nothing is patched at 0x4000: Boud0 is 6, which gives 250000, the rate the reference image
    // already has.
    std::string d0 = Empty_Configuration_Image();
    Put(d0, 0x0000, {0x00, 0x00, 0x40, 0x00}); // 0x10 << 18
    Put(d0, 0x2000, {0x00, 0x00, 0x44, 0x00}); // 0x11 << 18
    Put(d0, 0x4028, {0x0A, 0x00, 0x00, 0x0A});
    // Flags and row count are neighbours, so one patch covers both: 2 for Positive with the DIP
    // switch off, then one row.
    Put(d0, 0x41AC, {0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00});
    // 567 is the byte sum of the start address, 192 + 168 + 2 + 205, and 20 that of 10.0.0.10. The
    // 2 and the 1 are the flags and the row count.
    Put(d0, 0x47FC, {0xCE, 0x0B, 0x00, 0x00}); // 3566 - 567 + 20 + 2 + 1 = 3022
    EXPECT_TRUE(Same_Bytes(d0, p.Image(0)));
    EXPECT_EQ(results[0].Checksum, 3022u);

    std::string d1 = Empty_Configuration_Image();
    Put(d1, 0x0000, {0x00, 0x00, 0x80, 0x00, 0x07, 0x00, 0x00, 0x20}); // 0x20 << 18, 0x7 | bit 29
    Put(d1, 0x2000, {0x00, 0x00, 0x84, 0x00, 0x08, 0x00, 0x00, 0x20});
    Put(d1, 0x4000, {0x20, 0xA1, 0x07, 0x00}); // 500000
    Put(d1, 0x4028, {0x0A, 0x00, 0x01, 0x0B, 0xFF, 0xFF, 0xFF, 0x80, 0x0A, 0x00, 0x01, 0x01});
    // 3 is the DIP switch of device 1 (1) plus the shared Positive (2), followed by the count of
    // two rows.
    Put(d1, 0x41AC, {0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00});
    // 3566 - 355 + 200 - 567 + 22 + 128 - 1020 + 12 + 3 + 2 = 1991
    Put(d1, 0x47FC, {0xC7, 0x07, 0x00, 0x00});
    EXPECT_TRUE(Same_Bytes(d1, p.Image(1)));
    EXPECT_EQ(results[1].CobID_Count, 2u);
}

// Entries compare as unsigned numbers after encoding, so -1, stored as 0xFFFFFFFF, goes last; a
// signed comparison would put it first. 3 and $3 encode alike and must keep their file order. The
// kind is recognised in either letter case and with blanks around it.
TEST(Build_Device_Images, Sort_Is_Stable_On_Unsigned_Entries) {
    Project_Folder p;
    p.CobID(CobID_Document(Row("5", "2.0B 29bits", "1", "2.0A 11bits") +         // 0x20000005
                               Row("0x7FF", "2.0A 11bits", "2", "2.0A 11bits") + // 0x1FFC0000
                               Row("3", "2.0A 11bits", "10", "2.0A 11bits") +    // 0x000C0000
                               Row("-1", "2.0A 11bits", "4", "2.0A 11bits") +    // 0xFFFFFFFF
                               Row("$3", "2.0a 11BITS", "11", "2.0A 11bits") +   // 0x000C0000
                               Row("0", " 2.0b 29bits ", "0x1FFFFFFF", "2.0B 29bits"),
                           ""));
    const auto results = Build_Device_Images(p.Path());
    const std::string img = p.Image(0);
    EXPECT_EQ(results[0].CobID_Count, 6u);
    EXPECT_EQ(img.substr(0, 24), B({0x00, 0x00, 0x0C, 0x00,    // 3, first in the file
                                    0x00, 0x00, 0x0C, 0x00,    // $3, after it
                                    0x00, 0x00, 0xFC, 0x1F,    // 0x7FF
                                    0x00, 0x00, 0x00, 0x20,    // 29-bit 0 (kind in lower case)
                                    0x05, 0x00, 0x00, 0x20,    // 29-bit 5
                                    0xFF, 0xFF, 0xFF, 0xFF})); // -1: bit 29 set, not shifted
    // The modify values follow the order of their originals: 10, 11, 2, the 29-bit 0x1FFFFFFF with
    // bit 29 set, 1 and 4. The 10 before the 11 is what shows that the equal pair was not swapped.
    EXPECT_EQ(img.substr(0x2000, 24),
              B({0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x08, 0x00,
                 0xFF, 0xFF, 0xFF, 0x3F, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x10, 0x00}));
    // The rest of the first table must stay zero, since entries past the count are not filled with
    // leftovers.
    EXPECT_EQ(img.substr(24, 0x2000 - 24), std::string(0x2000 - 24, '\0'));
}

// Forty rows of one identifier: a sort that is not stable would shuffle them
// (a plain sort keeps a handful in order by chance, not forty).
TEST(Build_Device_Images, Equal_Identifiers_Keep_File_Order) {
    Project_Folder p;
    std::string rows;
    // The modify value is the row's position in the file, which makes the otherwise equal rows
    // distinguishable after sorting.
    for (int i = 0; i < 40; ++i)
        rows += Row("0x100", "2.0A 11bits", std::to_string(i), "2.0A 11bits");
    rows += Row("0x001", "2.0A 11bits", "1000", "2.0A 11bits"); // sorts before them all
    p.CobID(CobID_Document(rows, ""));
    const auto results = Build_Device_Images(p.Path());
    // ASSERT, because the index arithmetic below relies on 41 entries being present.
    ASSERT_EQ(results[0].CobID_Count, 41u);
    const std::string img = p.Image(0);
    // Puts a number together from its highest byte down. The cast to uint8_t is needed because a
    // signed char of 0x80 or more would otherwise spread its sign over the upper bits.
    auto entry = [&](size_t offset, size_t i) {
        uint32_t v = 0;
        for (int b = 3; b >= 0; --b)
            v = v << 8 | static_cast<uint8_t>(img[offset + 4 * i + b]);
        return v;
    };
    EXPECT_EQ(entry(0, 0), 0x001u << 18);
    EXPECT_EQ(entry(0x2000, 0), 1000u << 18);
    // Index 0 belongs to the row that moved to the front, so entry i must carry the modify value i
    // - 1.
    for (size_t i = 1; i <= 40; ++i) {
        EXPECT_EQ(entry(0, i), 0x100u << 18) << "entry " << i;
        EXPECT_EQ(entry(0x2000, i), (i - 1) << 18) << "entry " << i;
    }
}

// A node is compiled when it has a CobID_Original that is not blank, whatever the element is
// called. The item has no kind and is then encoded as 11 bits: 0x10 << 18 is 0x00400000. Its
// missing modify cell leaves 0 in the second table.
TEST(Build_Device_Images, Comments_And_Blank_Rows_Are_Not_Compiled) {
    Project_Folder p;
    p.CobID(CobID_Document("<!-- by hand -->" + Row("  ", "2.0B 29bits", "1", "2.0A 11bits") +
                               "<row Type_CobID_Original=\"2.0A 11bits\" CobID_Modify=\"5\"/>" +
                               "<item CobID_Original=\" 0x10\"/>" + "<?note x?>" +
                               Row("", "", "", "", "only a mnemonic") +
                               Row("&#9;&#13;&#10;", "2.0A 11bits", "1", "2.0A 11bits"),
                           ""));
    const auto results = Build_Device_Images(p.Path());
    std::string expected = Empty_Configuration_Image();
    Put(expected, 0x0000, {0x00, 0x00, 0x40, 0x00}); // " 0x10" of the element named item
    Put(expected, 0x41B0, {0x01});
    // One byte is enough: 3566 is 0x0DEE and one row makes it 0x0DEF, so the upper byte does not
    // change.
    Put(expected, 0x47FC, {0xEF});
    EXPECT_TRUE(Same_Bytes(expected, p.Image(0)));
    // The six are the comment, the instruction, the row without a CobID_Original and the three
    // rows whose original is empty or blank, including the one made of character references.
    EXPECT_EQ(results[0].Skipped_Nodes, 6);
}

// The third row repeats two attributes. Its first values count, 4 and the 11-bit kind, giving
// 0x00100000; had the later ones been taken, the entry would be 0x20000005 and sort between the
// other two.
TEST(Build_Device_Images, Attributes_Count_By_Name_In_Any_Order_The_First_Of_A_Name) {
    Project_Folder p;
    p.CobID(CobID_Document(
        "<row Type_CobID_Modify=\"2.0A 11bits\" CobID_Modify=\"3\" "
        "Type_CobID_Original=\"2.0B 29bits\" CobID_Original=\"9\"/>"
        "<row CobID_Original=\"1\" Type_CobID_Original=\"2.0B 29bits\" Mnemonic=\"m\" "
        "CobID_Modify=\"2\" Type_CobID_Modify=\"2.0B 29bits\"/>"
        "<row CobID_Original=\"4\" Type_CobID_Original=\"2.0A 11bits\" CobID_Original=\"5\" "
        "CobID_Modify=\"6\" Type_CobID_Modify=\"2.0A 11bits\" Type_CobID_Original=\"2.0B "
        "29bits\"/>",
        ""));
    Build_Device_Images(p.Path());
    const std::string img = p.Image(0);
    EXPECT_EQ(img.substr(0, 12),
              B({0x00, 0x00, 0x10, 0x00, 0x01, 0x00, 0x00, 0x20, 0x09, 0x00, 0x00, 0x20}));
    // The pairs follow the sorted originals 4, 1, 9, so the modify values read 6, 2, 3, of which
    // just the middle one is a 29-bit identifier.
    EXPECT_EQ(img.substr(0x2000, 12),
              B({0x00, 0x00, 0x18, 0x00, 0x02, 0x00, 0x00, 0x20, 0x00, 0x00, 0x0C, 0x00}));
}

// With Positive at 0 an empty modify cell is not filled from the original; the whole second table
// stays zero although two rows are compiled.
TEST(Build_Device_Images, Negative_Mode_Leaves_Empty_Modify_Cells_At_0) {
    Project_Folder p;
    p.ParGen(ParGen_Document("<Positive>0</Positive>"));
    p.CobID(CobID_Document(Row("0x100", "2.0A 11bits") + Row("0x1", "2.0A 11bits"), ""));
    Build_Device_Images(p.Path());
    const std::string img = p.Image(0);
    EXPECT_EQ(img.substr(0, 8), B({0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x04}));
    EXPECT_EQ(img.substr(0x2000, 0x2000), std::string(0x2000, '\0'));
}

// Originals rise from first, and the modify cell repeats the same number as an 11-bit identifier.
// A count of 0 gives an empty string.
std::string Rows_29_Bit(uint32_t first, uint32_t count) {
    std::string rows;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string id = std::to_string(first + i);
        rows += Row(id, "2.0B 29bits", id, "2.0A 11bits", "frame " + id);
    }
    return rows;
}

TEST(Build_Device_Images, Rows_Fill_Both_Tables_Up_To_2048) {
    Project_Folder p;
    // Device 0: 2048 rows in descending order; device 1: 2050 rows whose last
    // two would sort first if they were compiled.
    std::string d0;
    // Descending rows force the sort to reverse the whole table, so index k ends up holding
    // identifier k.
    for (int i = 2047; i >= 0; --i)
        d0 += Row(std::to_string(i), "2.0A 11bits", std::to_string(i), "2.0B 29bits");
    // Device 1 gets the identifiers 100 to 2147, which fill the table, followed by 1 and 2.
    p.CobID(CobID_Document(d0, Rows_29_Bit(100, 2048) + Rows_29_Bit(1, 2)));
    const auto results = Build_Device_Images(p.Path());

    const std::string img0 = p.Image(0);
    EXPECT_EQ(results[0].CobID_Count, 2048u);
    EXPECT_EQ(img0.substr(0x41B0, 4), B({0x00, 0x08, 0x00, 0x00}));
    for (uint32_t k = 0; k < 2048; ++k) {
        const uint32_t original = k << 18, modify = k | 0x20000000;
        // ASSERT stops at the first wrong entry instead of reporting up to 2048 of them.
        ASSERT_EQ(img0.substr(4 * k, 4),
                  B({static_cast<uint8_t>(original), static_cast<uint8_t>(original >> 8),
                     static_cast<uint8_t>(original >> 16), static_cast<uint8_t>(original >> 24)}))
            << "entry " << k;
        ASSERT_EQ(img0.substr(0x2000 + 4 * k, 4),
                  B({static_cast<uint8_t>(modify), static_cast<uint8_t>(modify >> 8),
                     static_cast<uint8_t>(modify >> 16), static_cast<uint8_t>(modify >> 24)}))
            << "entry " << k;
    }

    const std::string img1 = p.Image(1);
    EXPECT_EQ(results[1].CobID_Count, 2048u);
    // Rows beyond the table's capacity are counted apart from the skipped comments and blank rows.
    EXPECT_EQ(results[1].Ignored_Nodes, 2);
    // Starting at 100 rather than 1 shows that the surplus is cut off in file order before
    // sorting.
    EXPECT_EQ(img1.substr(0, 4), B({100, 0x00, 0x00, 0x20}));
    // 0x1FFC is the last slot, 4 * 2047. It holds 2147, which is 0x863, with bit 29 set.
    EXPECT_EQ(img1.substr(0x1FFC, 4), B({0x63, 0x08, 0x00, 0x20})); // 2147
    EXPECT_EQ(img1.size(), 18432u);
}

TEST(Build_Device_Images, Rebuilding_Unchanged_Files_Gives_The_Same_Bytes) {
    Project_Folder p;
    p.ParGen(ParGen_Document("<Boud0>3</Boud0><Positive>1</Positive>"));
    p.CobID(CobID_Document(Rows_29_Bit(7, 40), Rows_29_Bit(9, 3)));
    // A previous, longer file of the same name is replaced whole.
    Write_Test_File(p.Bin("bank_D0.bin"), std::string(20000, 'x'));
    Build_Device_Images(p.Path());
    const std::string first0 = p.Image(0), first1 = p.Image(1);
    Build_Device_Images(p.Path());
    EXPECT_EQ(first0.size(), 18432u);
    EXPECT_TRUE(Same_Bytes(first0, p.Image(0)));
    EXPECT_TRUE(Same_Bytes(first1, p.Image(1)));
    // The listing also proves that no temporary file remains in bin after two builds.
    EXPECT_EQ(List_Folder(p.Path() + "/bin"),
              (std::vector<std::string>{"bank_D0.bin", "bank_D1.bin"}));
}

TEST(Build_Device_Images, Checksum_Follows_The_Parameters_Not_The_Identifiers) {
    Project_Folder p;
    // Rewrites both files in the same folder and returns device 0's checksum. The row count stays
    // at one, because it is part of the sum and would blur the comparison.
    auto build = [&](const char* ip4, const char* id) {
        p.ParGen(
            ParGen_Document(std::string("<Eth_IP_Address4_D0>") + ip4 + "</Eth_IP_Address4_D0>"));
        p.CobID(CobID_Document(Row(id, "2.0A 11bits", "1", "2.0A 11bits"), ""));
        return Build_Device_Images(p.Path())[0].Checksum;
    };
    const uint32_t base = build("20", "0x10");
    // The sum is over bytes, so raising the last address byte from 20 to 21 raises it by exactly
    // 1.
    EXPECT_EQ(build("21", "0x10"), base + 1);
    EXPECT_EQ(build("20", "0x11"), base);
}

TEST(Build_Device_Images, A_File_That_Cannot_Be_Parsed_Stops_Before_Any_Image) {
    for (const char* file : {"ParGen.xml", "CobID_Access.xml"}) {
        SCOPED_TRACE(file);
        Project_Folder p;
        // The root element is left unclosed, which makes the text unparsable under either file
        // name.
        Write_Test_File(p.Path() + "/" + file, "<GeneralParameter><Boud0>6</Boud0>");
        Write_Test_File(p.Bin("bank_D0.bin"), "previous");
        // Written as try and catch instead of EXPECT_THROW because the message must name the file
        // that failed.
        try {
            Build_Device_Images(p.Path());
            ADD_FAILURE() << "no error";
        } catch (const File_Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(p.Path() + "/" + file));
        }
        EXPECT_EQ(p.Image(0), "previous");
        EXPECT_EQ(List_Folder(p.Path() + "/bin"), std::vector<std::string>{"bank_D0.bin"});
    }
}

TEST(Build_Device_Images, Missing_Direction_Element) {
    Project_Folder p;
    p.CobID("<CobID_Access><Device0_to_Device1>" + Row("1", "2.0A 11bits") +
            "</Device0_to_Device1></CobID_Access>");
    try {
        Build_Device_Images(p.Path());
        ADD_FAILURE() << "no error";
    } catch (const File_Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("Device1_to_Device0"));
        EXPECT_THAT(e.what(), HasSubstr(p.Path() + "/CobID_Access.xml"));
    }
    // Device 0's image, built before device 1's failed, is not written alone.
    Write_Test_File(p.Bin("bank_D0.bin"), "previous");
    EXPECT_THROW(Build_Device_Images(p.Path()), File_Error);
    EXPECT_EQ(p.Image(0), "previous");
    EXPECT_EQ(List_Folder(p.Path() + "/bin"), std::vector<std::string>{"bank_D0.bin"});

    Project_Folder q;
    q.CobID("<CobID_Access><Device1_to_Device0/></CobID_Access>");
    EXPECT_THROW(Build_Device_Images(q.Path()), File_Error);
    EXPECT_TRUE(List_Folder(q.Path() + "/bin").empty());
}

TEST(Build_Device_Images, Write_Failures_Are_Reported_With_Path_And_Reason) {
    Temp_Dir no_bin;
    try {
        Build_Device_Images(no_bin.Path());
        ADD_FAILURE() << "no error";
    } catch (const File_Error& e) {
        EXPECT_THAT(e.what(), HasSubstr(no_bin / "bin/bank_D0.bin"));
        EXPECT_THAT(e.what(), HasSubstr("No such file or directory"));
    }

    // bank_D1.bin is taken by a folder: device 1 fails, and device 0 keeps
    // its old image, as the message says.
    Project_Folder p;
    Write_Test_File(p.Bin("bank_D0.bin"), "previous");
    Write_Test_File(p.Bin("bank_D1.bin/inside"), "x");
    try {
        Build_Device_Images(p.Path());
        ADD_FAILURE() << "no error";
    } catch (const File_Error& e) {
        EXPECT_THAT(e.what(), HasSubstr(p.Bin("bank_D1.bin") + ": Is a directory"));
        EXPECT_THAT(e.what(), HasSubstr("nothing written: " + p.Bin("bank_D0.bin") + " and " +
                                        p.Bin("bank_D1.bin") + " are both as they were"));
    }
    EXPECT_EQ(p.Image(0), "previous");
    EXPECT_EQ(Read_Test_File(p.Bin("bank_D1.bin/inside")), "x");
    EXPECT_EQ(List_Folder(p.Path() + "/bin"),
              (std::vector<std::string>{"bank_D0.bin", "bank_D1.bin"}));
}

} // namespace
