/*
 * Tests the check of the address bytes typed for two devices. Address_Byte_Valid judges one text;
 * Check_Addresses goes through the bytes in window order and returns 0 or the text number of the
 * first bad one. The tests take valid parameters, spoil bytes, mostly through Field, and compare
 * that number. Field i of device d has the number 442 + 12 * d + i.
 */
#include "core/pargen/ParGen.h"
#include "core/pargen/ParGen_Check.h"
#include "support/Test_Support.h"

namespace {

// The rules are those of a number reader, not of a digit check: a leading blank, a sign, leading
// zeros and a 0x prefix pass, while a trailing blank, a leading tab and an exponent fail. The
// value must then lie in 0 to 255.
TEST(Address_Byte_Valid, Table_Of_Texts) {
    const std::pair<const char*, bool> cases[] = {
        {"0", true},    {"255", true},   {"256", false}, {"-1", false}, {"010", true},
        {"0xFF", true}, {"$100", false}, {" 7", true},   {"7 ", false}, {"", false},
        {"abc", false}, {"x", false},    {"1.5", false}, {"+3", true},  {"-0", true},
        {"999", false}, {"\t7", false},  {"1e2", false}, {"0x", false}, {"00255", true},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(Address_Byte_Valid(text), valid) << "text: '" << text << "'";
}

// Both gateways used and every byte valid.
General_Parameters All_Valid() {
    General_Parameters gp;
    gp.Eth[0].Enable_GAT = true;
    gp.Eth[1].Enable_GAT = true;
    return gp;
}

// index / 4 picks the group and index % 4 the byte in it: index 9 is GAT[1]. The result refers
// into gp, so gp must outlive it.
std::string& Field(General_Parameters& gp, int device, int index) {
    Ethernet_Parameters& eth = gp.Eth[static_cast<size_t>(device)];
    std::array<std::string, 4>& group = index < 4 ? eth.IP : index < 8 ? eth.SM : eth.GAT;
    return group[static_cast<size_t>(index % 4)];
}

TEST(Check_Addresses, All_Valid_With_Both_Gateways_Passes) {
    EXPECT_EQ(Check_Addresses(All_Valid()), 0);
    EXPECT_EQ(Check_Addresses(General_Parameters{}), 0);
}

TEST(Check_Addresses, Each_Field_Has_Its_Own_Text) {
    // Window order: IP 1-4, mask 1-4, gateway 1-4 of device 0, then device 1.
    int expected = 442;
    // expected grows once per field, not per bad text, and runs on from 453 for the last field of
    // device 0 to 454 for the first of device 1.
    for (int d = 0; d < 2; ++d)
        for (int i = 0; i < 12; ++i, ++expected)
            for (const char* bad : {"256", "", "abc", "-1"}) {
                General_Parameters gp = All_Valid();
                Field(gp, d, i) = bad;
                EXPECT_EQ(Check_Addresses(gp), expected)
                    << "device " << d << " field " << i << " holding '" << bad << "'";
            }
}

TEST(Check_Addresses, The_First_Failing_Field_Wins) {
    struct Case {
        std::vector<std::tuple<int, int, const char*>> bad; // device, field, text
        int text;
    };
    // {1, 5} gives 442 + 12 + 5 = 459. Where the later field is listed first, as in {1, 0} before
    // {0, 11}, the answer is still 453: window order decides, not the order of the damage.
    const Case cases[] = {
        {{{0, 2, "256"}, {1, 0, "abc"}}, 444},
        {{{0, 3, "300"}}, 445},
        {{{1, 5, ""}}, 459},
        {{{1, 10, "256"}}, 464},
        {{{1, 0, "x"}, {0, 11, "x"}}, 453},
        {{{0, 7, "x"}, {0, 1, "x"}}, 443},
        {{{1, 11, "x"}, {1, 4, "x"}}, 458},
    };
    for (const Case& c : cases) {
        General_Parameters gp = All_Valid();
        for (const auto& [d, i, text] : c.bad)
            Field(gp, d, i) = text;
        EXPECT_EQ(Check_Addresses(gp), c.text);
    }
}

TEST(Check_Addresses, Gateway_Bytes_Of_An_Unused_Gateway_Are_Not_Tested) {
    for (int d = 0; d < 2; ++d) {
        General_Parameters gp = All_Valid();
        gp.Eth[static_cast<size_t>(d)].Enable_GAT = false;
        gp.Eth[static_cast<size_t>(d)].GAT = {"999", "x", "", "1"};
        EXPECT_EQ(Check_Addresses(gp), 0) << "device " << d;
        // The same bytes with the gateway used fail at the first one.
        gp.Eth[static_cast<size_t>(d)].Enable_GAT = true;
        // The first gateway byte is field 8, so device 0 gives 450 and device 1 gives 462.
        EXPECT_EQ(Check_Addresses(gp), 450 + 12 * d) << "device " << d;
    }
}

TEST(Check_Addresses, An_Unused_Gateway_Is_Saved_As_Typed) {
    Temp_Dir dir;
    General_Parameters gp;
    gp.Eth[0].GAT = {"999", "x", "", "1"};
    ASSERT_EQ(Check_Addresses(gp), 0);
    Write_ParGen_File(dir / "ParGen.xml", gp);
    const General_Parameters back = Read_ParGen_File(dir / "ParGen.xml");
    EXPECT_EQ(back.Eth[0].GAT, gp.Eth[0].GAT);
    EXPECT_FALSE(back.Eth[0].Enable_GAT);
}

} // namespace
