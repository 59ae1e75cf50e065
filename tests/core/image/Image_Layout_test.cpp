/*
 * Checks the device image in both directions: sorting and encoding the CobID table entries, then
 * decoding single entries and a whole image. The main decoding tests start from an 18432-byte
 * image written out byte by byte, so their expected values can be worked out on paper. One test
 * expects that image to decode without any problem. The next overwrites a few bytes in a fresh
 * copy for each case and looks for the matching problem text.
 */
#include "support/Image_Fixture.h"

#include "core/image/Image_Decode.h"
#include "core/image/Image_Layout.h"

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::HasSubstr;

namespace {

// The order a comparison sort that keeps equal entries in place gives.
std::vector<CobID_Pair> Stable_Sorted(std::vector<CobID_Pair> pairs) {
    // Only Original takes part in the comparison. Modify must stay out of it, because it holds the
    // table position that shows whether ties kept their order.
    std::stable_sort(pairs.begin(), pairs.end(), [](const CobID_Pair& a, const CobID_Pair& b) {
        return a.Original < b.Original;
    });
    return pairs;
}

TEST(Sort_CobID_Pairs, Orders_By_The_Unsigned_Entry_And_Keeps_Equal_Ones_In_Table_Order) {
    // Modify numbers each pair by its place in the table, so any reordering
    // of equal entries shows.
    const auto numbered = [](std::vector<uint32_t> originals) {
        std::vector<CobID_Pair> pairs;
        // The size is read before the push, so Modify counts from 0: {5, 5} becomes (5, 0), (5,
        // 1).
        for (uint32_t o : originals)
            pairs.push_back({o, static_cast<uint32_t>(pairs.size())});
        return pairs;
    };
    // 0x80000000 next to 0x7FFFFFFF fails if the key is compared as signed, and 0x01020304 next to
    // 0x04030201 fails if its bytes are weighed in the wrong order. The empty and one-entry tables
    // are the smallest inputs.
    std::vector<std::vector<CobID_Pair>> cases = {
        {},
        numbered({7}),
        numbered({3, 1, 2}),
        numbered({5, 5, 5, 5}),
        numbered({0x80000000, 0x7FFFFFFF, 0xFFFFFFFF, 0, 0x80000000}),
        numbered({0x00040000, 0x20000001, 0x00040000, 0x1FFC0000, 0x20000001, 0x00000100}),
        numbered({0x01020304, 0x04030201, 0x01020304, 0x01000000, 0x00000001}),
    };
    // A full table: many equal entries, every byte of the key in play.
    std::vector<uint32_t> full;
    uint32_t x = 12345;
    for (size_t i = 0; i < Table_Entry_Count; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same in every run. Each
        // third entry, from i = 0 on, has two of its four bytes cleared, which makes ties
        // likelier.
        x = x * 1103515245u + 12345u;
        full.push_back(i % 3 ? x : x & 0xFF00FF00u);
    }
    cases.push_back(numbered(full));
    for (const std::vector<CobID_Pair>& pairs : cases) {
        SCOPED_TRACE(pairs.size());
        std::vector<CobID_Pair> sorted = pairs;
        Sort_CobID_Pairs(sorted);
        const std::vector<CobID_Pair> expected = Stable_Sorted(pairs);
        // Stops the test on a length mismatch, since the loop below indexes both vectors with one
        // counter.
        ASSERT_EQ(sorted.size(), expected.size());
        for (size_t i = 0; i < sorted.size(); ++i) {
            EXPECT_EQ(sorted[i].Original, expected[i].Original) << i;
            EXPECT_EQ(sorted[i].Modify, expected[i].Modify) << i;
        }
    }
}

struct Encode_Case {
    const char* value;
    const char* kind;
    uint32_t entry;
};

// An 11-bit identifier sits 18 bits up: 0x123 << 18 is 0x048C0000. A 29-bit one stays low with bit
// 29 set, so 1 becomes 0x20000001. The kind is matched without regard to case or outer blanks, and
// a text that does not match, such as "2.0B 29bit", counts as 11-bit. A value may start with
// blanks, but a trailing blank gives 0. Too large a value is not refused: 0x800 << 18 lands on bit
// 29, and 0x4000 << 18 leaves the 32 bits and gives 0.
const Encode_Case encode_cases[] = {
    {"0x123", "2.0A 11bits", 0x048C0000},
    {"2047", "2.0A 11bits", 0x1FFC0000},
    {"$7FF", "2.0A 11BITS", 0x1FFC0000},
    {"1", "2.0B 29bits", 0x20000001},
    {"0x1FFFFFFF", "2.0B 29bits", 0x3FFFFFFF},
    {"1", "  2.0b 29bits ", 0x20000001},
    {"1", "", 0x00040000},
    {"1", "2.0B 29bit", 0x00040000},
    {"", "2.0B 29bits", 0x20000000},
    {"", "", 0},
    {"abc", "2.0A 11bits", 0},
    {"0x123 ", "2.0A 11bits", 0},
    {"  0x10", "2.0A 11bits", 0x00400000},
    {"0x800", "2.0A 11bits", 0x20000000},
    {"0x20000000", "2.0A 11bits", 0x20000000},
    {"0x4000", "2.0A 11bits", 0},
    {"-1", "2.0A 11bits", 0xFFFFFFFF},
    {"0x40000000", "2.0B 29bits", 0x60000000},
};

TEST(Encode_CobID, Table_Of_Cases) {
    for (const Encode_Case& c : encode_cases)
        EXPECT_EQ(Encode_CobID(c.value, c.kind), c.entry)
            << "value '" << c.value << "' kind '" << c.kind << "'";
}

// clean is false when the raw entry has a bit set outside the kind bit and the identifier.
struct Entry_Case {
    uint32_t raw;
    bool is_29;
    uint32_t id;
    bool clean;
};

TEST(Decode_Entry, Table_Of_Cases) {
    // 0x048C0001 still gives 0x123, because bits 18 to 28 are intact, but the stray bit 0 makes it
    // unclean. In 0x80040000 bit 29 is clear, so it reads as 11-bit identifier 1 with bit 31 left
    // over.
    const Entry_Case cases[] = {
        {0x048C0000, false, 0x123, true},      {0x1FFC0000, false, 0x7FF, true},
        {0x00000000, false, 0, true},          {0x20000001, true, 1, true},
        {0x3FFFFFFF, true, 0x1FFFFFFF, true},  {0x048C0001, false, 0x123, false},
        {0xFFFFFFFF, true, 0x1FFFFFFF, false}, {0x80040000, false, 1, false},
    };
    for (const Entry_Case& c : cases) {
        const Decoded_Entry e = Decode_Entry(c.raw);
        EXPECT_EQ(e.Is_29_Bit, c.is_29) << std::hex << c.raw;
        EXPECT_EQ(e.Identifier, c.id) << std::hex << c.raw;
        EXPECT_EQ(e.Clean, c.clean) << std::hex << c.raw;
    }
}

// Bytes past the end of the string stay 0. The string must not be longer than the image, as the
// copy does not check the room left.
Device_Image To_Image(const std::string& bytes) {
    Device_Image image{};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

// The two-row image, by hand: 11-bit 0x123 -> 0x456, 29-bit 1 -> 11-bit 0x100,
// device at 10.1.2.3, mask 255.255.0.0, gateway 10.1.0.1, 500000 bit/s, both flags.
std::string Two_Row_Image() {
    std::string img(18432, '\0');
    // Original entries start at 0, their Modify entries at 0x2000 in the same row order, and the
    // parameter block at 0x4000. Numbers are little-endian: 00 00 8C 04 is 0x048C0000, and 20 A1
    // 07 00 is 500000.
    Put(img, 0x0000, {0x00, 0x00, 0x8C, 0x04, 0x01, 0x00, 0x00, 0x20});
    Put(img, 0x2000, {0x00, 0x00, 0x58, 0x11, 0x00, 0x00, 0x00, 0x04});
    Put(img, 0x4000, {0x20, 0xA1, 0x07, 0x00, 0x90, 0xD0, 0x03, 0x00, 0x80, 0x25, 0x00, 0x00});
    Put(img, 0x4028, {10, 1, 2, 3, 255, 255, 0, 0, 10, 1, 0, 1});
    Put(img, 0x4034, {0x10, 0x27, 0x11, 0x27, 0x11, 0x27});
    // Flags 3, then CobID_Count 2, then two fixed fields holding 409600 and 417792.
    Put(img, 0x41AC,
        {0x03, 0, 0, 0, 0x02, 0, 0, 0, 0x00, 0x40, 0x06, 0x00, 0x00, 0x60, 0x06, 0x00});
    // 200 + 355 + 165 + 16 + 510 + 12 + 55 + 112 + 3 + 2 + 70 + 102
    Put(img, 0x47FC, {0x42, 0x06, 0x00, 0x00});
    // The sum 1602 (0x0642) takes in bytes of the parameter block only. The table bytes add
    // nothing to it, so changing a row leaves the checksum matching.
    return img;
}

TEST(Decode_Device_Image, Reads_Every_Field_Of_A_Sound_Image) {
    const Decoded_Image d = Decode_Device_Image(To_Image(Two_Row_Image()));
    EXPECT_EQ(d.Parameters.Baud_Rate, 500000u);
    EXPECT_EQ(d.Parameters.IP_Address, (std::array<uint8_t, 4>{10, 1, 2, 3}));
    EXPECT_EQ(d.Parameters.SM_Address, (std::array<uint8_t, 4>{255, 255, 0, 0}));
    EXPECT_EQ(d.Parameters.GAT_Address, (std::array<uint8_t, 4>{10, 1, 0, 1}));
    EXPECT_EQ(d.Parameters.Flags, 3u);
    EXPECT_EQ(d.CobID_Count, 2u);
    EXPECT_EQ(d.Stored_Checksum, 1602u);
    EXPECT_EQ(d.Computed_Checksum, 1602u);
    ASSERT_EQ(d.Pairs.size(), 2u);
    EXPECT_FALSE(d.Pairs[0].first.Is_29_Bit);
    EXPECT_EQ(d.Pairs[0].first.Identifier, 0x123u);
    EXPECT_EQ(d.Pairs[0].second.Identifier, 0x456u);
    EXPECT_TRUE(d.Pairs[1].first.Is_29_Bit);
    EXPECT_EQ(d.Pairs[1].first.Identifier, 1u);
    EXPECT_EQ(Entry_Kind_Text(d.Pairs[1].second), "2.0A 11bits");
    EXPECT_EQ(d.Pairs[1].second.Identifier, 0x100u);
    EXPECT_TRUE(Image_Problems(d).empty());
    EXPECT_TRUE(Image_Problems(Decode_Device_Image(To_Image(Empty_Configuration_Image()))).empty());
}

struct Tamper_Case {
    size_t offset;
    // The list only refers to its bytes, which live as long as the braced case that created them,
    // so it should be used through that case and not stored elsewhere.
    std::initializer_list<uint8_t> bytes;
    const char* problem;
};

TEST(Decode_Device_Image, Names_Each_Departure_From_What_The_Compiler_Writes) {
    // Each case replaces bytes of the sound image. At 0x41B0 the bytes 01 10 make the count
    // 0x1001, which is 4097. Clearing the second Original at 0x0004 puts 0 after 0x048C0000 and
    // breaks the order. Offset 0x2010 is the Modify entry of row 4, beyond the two rows in use.
    const Tamper_Case cases[] = {
        {0x47FC, {0x43}, "checksum mismatch: stored 1603, computed 1602"},
        {0x4008, {0x81}, "fixed field at 0x008 holds 9601, expected 9600"},
        {0x4036, {0x12}, "fixed field at 0x036 holds 10002, expected 10001"},
        {0x41B8, {0x00, 0x00, 0x00, 0x00}, "fixed field at 0x1B8 holds 0, expected 417792"},
        {0x4100, {0x01}, "1 reserved byte(s) of the parameter block are not 0, the first at 0x100"},
        {0x47FB, {0x01}, "reserved byte(s) of the parameter block are not 0, the first at 0x7FB"},
        {0x41AC, {0x07}, "Flags 0x00000007 has bits other than 0 and 1 set"},
        {0x41B0, {0x01, 0x10}, "CobID_Count 4097 exceeds 2048"},
        {0x0000, {0x01}, "1 entry(ies) in use carry bits outside their identifier"},
        {0x0004, {0x00, 0x00, 0x00, 0x00}, "not in ascending order"},
        {0x2010, {0x01}, "1 table row(s) beyond CobID_Count are not 0"},
    };
    for (const Tamper_Case& c : cases) {
        std::string img = Two_Row_Image();
        Put(img, c.offset, c.bytes);
        const Decoded_Image d = Decode_Device_Image(To_Image(img));
        // Contains is needed because one change can raise several problems: 0x81 at 0x4008 alters
        // the fixed field and also lifts the computed sum to 1603.
        EXPECT_THAT(Image_Problems(d), ::testing::Contains(HasSubstr(c.problem)))
            << "tampered at 0x" << std::hex << c.offset;
        // Holds even for the case whose stored count is 4097: the count must not drive the number
        // of pairs past the table.
        EXPECT_LE(d.Pairs.size(), 2048u);
    }
}

} // namespace
