#include "core/lang/ULanguage.h"
#include "support/Test_Support.h"

namespace {

// The table is the test's own: empty until the built-in texts are put in it.
class Default_Texts : public ::testing::Test {
protected:
    // The leading :: is required: the fixture class has the same name as the function and would be
    // found first.
    void Load_Default_Texts() { Lang_Table = ::Default_Texts(); }
    std::string Txt(int n) const { return Lang_Table.Txt(n); }
    Text_Table Lang_Table;
};

// The slots that carry an English text; every other slot is a single blank.
bool Has_Default(int n) {
    const std::pair<int, int> ranges[] = {{0, 28},    {30, 48},   {100, 110}, {165, 197},
                                          {200, 209}, {300, 321}, {400, 472}, {500, 599},
                                          {600, 637}, {639, 669}, {700, 728}, {740, 766}};
    for (const auto& [first, last] : ranges)
        if (n >= first && n <= last)
            return true;
    return false;
}

TEST_F(Default_Texts, Fill_Exactly_800_Slots_With_Blanks_Between_The_Groups) {
    Load_Default_Texts();
    ASSERT_EQ(Lang_Table.size(), 800u);
    for (int n = 0; n < 800; ++n) {
        if (Has_Default(n)) {
            EXPECT_NE(Txt(n), " ") << "slot " << n;
            // A lookup outside the table gives an empty text, so empty must be told apart from the
            // single blank of an unused slot.
            EXPECT_FALSE(Txt(n).empty()) << "slot " << n;
        } else {
            EXPECT_EQ(Txt(n), " ") << "slot " << n;
        }
    }
}

TEST_F(Default_Texts, Keep_Their_Exact_Wording_And_End_Blanks) {
    Load_Default_Texts();
    // Blanks at the ends are part of the texts, because callers join them with numbers and names;
    // trimming "Page " or " to " would run the words together.
    const std::pair<int, const char*> cases[] = {
        {0, "Begin"},
        {9, "None Configuration Opened "},
        {10, "Use Step1 to open or create new configuration"},
        {11, "Opened Configuration of the Converter : "},
        {18, "Error! Project not Valid"},
        {24, "Open an exists configuration"},
        {28, "Update the actual Firmware and/or Configuration in the device 1"},
        {110, "Cancel the New Configuration"},
        {202, "List of Avaliable Configurations"},
        {304, "Selected Language : "},
        {305, "Page "},
        {306, " / "},
        {316, "Do you want to change the Language from "},
        {317, " to "},
        {318, "?"},
        {404, " Device 0 "},
        {407, " Device 1 "},
        {410, " Options "},
        {421, " Ethernet Device 0 "},
        {425, " Ethernet Device 1 "},
        {466, "Do you want to exit without saving changes?"},
        {542, "Error in row "},
        {543, " [From Device 0 to Device 1]!! Original CobID Type must be selected"},
        {548, " [From Device 0 to Device 1]!! Modify CobID must be between 0x00000000 and "
              "0x1FFFFFFF"},
        {554, " [From Device 1 to Device 0]!! Modify CobID must be between 0x00000000 and "
              "0x1FFFFFFF"},
        {556, "Are you sure rewrite all CobIDs in tabel?"},
        {557, "Are you sure to delete the Row number "},
        {613, "Find all Quorix Devices"},
        {637, "Error!!! Check the Ip Address"},
        {700, "Row Already used. Do you want to overwrite the values?"},
        {702, "Error!!! Copy a valid row before Paste it"},
    };
    for (const auto& [slot, text] : cases)
        EXPECT_EQ(Txt(slot), text) << "slot " << slot;
}

TEST_F(Default_Texts, Lookup_Outside_The_Table_Gives_Empty_Text) {
    // Nothing is loaded yet, so even slot 0 lies outside. After loading, -1 and 800 are the
    // nearest numbers on either side of the valid 0 to 799.
    EXPECT_EQ(Txt(0), "");
    Load_Default_Texts();
    EXPECT_EQ(Txt(-1), "");
    EXPECT_EQ(Txt(800), "");
}

} // namespace
