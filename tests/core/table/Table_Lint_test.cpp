#include "core/table/Table_Lint.h"

#include "core/base/UComon.h"
#include "core/base/Xml_Util.h"

#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>

using ::testing::ElementsAre;

namespace {

const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

std::vector<std::string> Texts(const std::vector<Lint_Warning>& warnings) {
    std::vector<std::string> out;
    for (const Lint_Warning& w : warnings)
        out.push_back(w.Text);
    return out;
}

// Parameters without a warning of their own: positive, distinct addresses, no gateway.
Lint_Parameters Quiet(bool positive = true) {
    Lint_Parameters p;
    p.Values.Positive = positive;
    p.ParGen_Exists = true;
    p.Has_Positive = true;
    return p;
}

TEST(Lint, A_Clean_Configuration_Has_No_Warning) {
    CobID_Table t;
    t.Row(1) = {"1", A, "2", A, ""};
    t.Row(2) = {"1", B, "2", B, "same value, other kind"};
    t.Row(3) = {"2", A, "1", A, "swapped: no collision"};
    t.Row(4) = {"3", A, "3", A, ""};
    t.Row(6) = {"4", A, "3", B, "the same new value of the other kind"};
    EXPECT_THAT(Texts(Lint_Configuration(t, t, Quiet())), ElementsAre());
    // The windows' start values, without ParGen.xml, are quiet as well.
    EXPECT_THAT(Texts(Lint_Configuration(t, CobID_Table{}, Lint_Parameters{})), ElementsAre());
}

TEST(Lint, Duplicates_In_Any_Notation_Name_Both_Rows) {
    CobID_Table d0, d1;
    d0.Row(3) = {"0x123", A, "1", A, ""};
    d0.Row(17) = {" 291", "2.0a 11BITS", "2", A, ""};
    d0.Row(18) = {"$123", A, "3", A, ""};
    d1.Row(1) = {"0x1FFFFFFF", B, "", "", ""};
    d1.Row(2048) = {"536870911", B, "", "", ""};
    d1.Row(5) = {"0x7FF", "bad kind", "", "", "left to the checks"};
    d1.Row(6) = {"0x7FF", "bad kind", "", "", ""};
    const auto w = Lint_Configuration(d0, d1, Quiet(false));
    // Negative: the filled Modify cells of d0 are reported too.
    EXPECT_THAT(Texts(w),
                ElementsAre("Device0_to_Device1 row 3: Modify cells are ignored in negative "
                            "implementation",
                            "Device0_to_Device1 rows 3 and 17: duplicate 0x123 (11-bit)",
                            "Device0_to_Device1 row 17: Modify cells are ignored in negative "
                            "implementation",
                            "Device0_to_Device1 rows 3 and 18: duplicate 0x123 (11-bit)",
                            "Device0_to_Device1 row 18: Modify cells are ignored in negative "
                            "implementation",
                            "Device1_to_Device0 rows 1 and 2048: duplicate 0x1FFFFFFF (29-bit)"));
    EXPECT_EQ(w[1].Direction, 0);
    EXPECT_EQ(w[1].Row, 17);
    EXPECT_EQ(w[5].Direction, 1);
    EXPECT_EQ(w[5].Row, 2048);
}

TEST(Lint, Collisions_Only_In_Positive_Implementation) {
    CobID_Table t;
    t.Row(2) = {"0x100", A, "0x10", B, ""};
    t.Row(4) = {"0x100", A, "16", B, "a duplicate, not a collision"};
    t.Row(9) = {"0x101", A, "0x010", B, ""};
    t.Row(10) = {"0x102", A, "0x10", A, "other kind"};
    EXPECT_THAT(Texts(Lint_Configuration(CobID_Table{}, t, Quiet())),
                ElementsAre("Device1_to_Device0 rows 2 and 4: duplicate 0x100 (11-bit)",
                            "Device1_to_Device0 rows 2 and 9: collision, both become 0x00000010 "
                            "(29-bit)"));
    // Negative: no collision; Modify cells of rows 2, 4, 9, 10 are ignored.
    const auto negative = Lint_Configuration(CobID_Table{}, t, Quiet(false));
    ASSERT_EQ(negative.size(), 5u);
    EXPECT_EQ(negative[4].Row, 10);
    EXPECT_EQ(negative[4].Text, "Device1_to_Device0 row 10: Modify cells are ignored in negative "
                                "implementation");
}

TEST(Lint, Filter_Mode_Differs_When_ParGen_Has_No_Positive_Element_And_Rows_Are_Used) {
    Temp_Dir dir;
    const std::string pargen = dir / "ParGen.xml";
    CobID_Table used;
    used.Row(7) = {"1", A, "1", A, ""};
    const std::string warning =
        "ParGen.xml has no Positive element: the windows show positive implementation, but the "
        "images are built as negative, so the listed identifiers are discarded, not passed";
    struct Case {
        const char* file; // nullptr: none
        bool used_rows;
        bool warns;
    };
    const Case cases[] = {
        {"<GeneralParameter><Boud0>3</Boud0></GeneralParameter>", true, true},
        {"<GeneralParameter><Boud0>3</Boud0></GeneralParameter>", false, false},
        {"<GeneralParameter><Positive>1</Positive></GeneralParameter>", true, false},
        {"<GeneralParameter><Positive>0</Positive></GeneralParameter>", true, false},
        {nullptr, true, false},
    };
    for (const Case& c : cases) {
        std::remove(pargen.c_str());
        if (c.file)
            Write_Test_File(pargen, c.file);
        const Lint_Parameters p = Read_Lint_Parameters(pargen);
        const auto texts =
            Texts(Lint_Configuration(CobID_Table{}, c.used_rows ? used : CobID_Table{}, p));
        EXPECT_EQ(std::count(texts.begin(), texts.end(), warning), c.warns ? 1 : 0)
            << (c.file ? c.file : "no file");
    }
    Write_Test_File(pargen, "<GeneralParameter><Positive>");
    EXPECT_THROW(Read_Lint_Parameters(pargen), File_Error);
}

TEST(Lint, Parameter_Warnings_Same_Address_Gateway_Outside_Subnet_Dip_Switches) {
    struct Case {
        const char* name;
        void (*change)(General_Parameters&);
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"same IP in another notation",
         [](General_Parameters& gp) {
             gp.Eth[1].IP = {"0xC0", "168", "000", "10"};
         },
         {"Device 0 and Device 1: the same IP address 192.168.0.10"}},
        {"an invalid byte is left to the checks",
         [](General_Parameters& gp) {
             gp.Eth[1].IP = {"192", "168", "0", "266"};
         },
         {}},
        {"used gateway outside the subnet",
         [](General_Parameters& gp) {
             gp.Eth[1].Enable_GAT = true;
             gp.Eth[1].GAT = {"192", "168", "1", "1"};
         },
         {"Device 1: gateway 192.168.1.1 is outside the subnet 192.168.0.0 mask 255.255.255.0"}},
        {"a wider mask takes it in",
         [](General_Parameters& gp) {
             gp.Eth[1].Enable_GAT = true;
             gp.Eth[1].GAT = {"192", "168", "1", "1"};
             gp.Eth[1].SM = {"255", "255", "254", "0"};
         },
         {}},
        {"an unused gateway is not looked at",
         [](General_Parameters& gp) {
             gp.Eth[0].GAT = {"10", "0", "0", "1"};
         },
         {}},
        {"DIP switches of both devices",
         [](General_Parameters& gp) {
             gp.Baud_Dip_C0 = true;
             gp.Boud0 = 7;
             gp.Baud_Dip_C1 = true;
             gp.Boud1 = 3;
         },
         {"Device 0: the DIP switches are ticked, so the bit rate 500K is not used",
          "Device 1: the DIP switches are ticked, so the bit rate 62.5K is not used"}},
        {"DIP switches with no rate in the list",
         [](General_Parameters& gp) {
             gp.Baud_Dip_C1 = true;
             gp.Boud1 = 10;
         },
         {}},
    };
    for (const Case& c : cases) {
        Lint_Parameters p = Quiet();
        c.change(p.Values);
        const auto w = Lint_Configuration(CobID_Table{}, CobID_Table{}, p);
        EXPECT_EQ(Texts(w), c.texts) << c.name;
        for (const Lint_Warning& one : w)
            EXPECT_EQ(one.Direction, -1) << c.name;
    }
}

} // namespace

namespace {

// A comment or processing instruction among the rows takes a row of the 2048,
// in the window and in the image: named in its place among the table's warnings.
TEST(Lint, Nodes_Among_The_Rows_That_Are_No_Row_Are_Named_With_Their_Row) {
    const std::string row_a = "<row CobID_Original=\"0x10\" Type_CobID_Original=\"" + A + "\"/>";
    pugi::xml_document doc;
    Xml_Load_Bytes(doc,
                   "<CobID_Access><Device0_to_Device1>" + row_a + "<!-- hand-edited -->" + row_a +
                       "</Device0_to_Device1><Device1_to_Device0>\n\t" + row_a +
                       "\n\t<?note kept?>\n\ttext\n</Device1_to_Device0></CobID_Access>",
                   "CobID_Access.xml");
    CobID_Data data;
    Read_CobID_Document(doc, "CobID_Access.xml", data);
    EXPECT_THAT(Texts(Lint_Configuration(data, Quiet())),
                ElementsAre("Device0_to_Device1 row 2: a comment stands among the rows and takes "
                            "one of the 2048, in the window and in the image",
                            "Device0_to_Device1 rows 1 and 3: duplicate 0x010 (11-bit)",
                            "Device1_to_Device0 row 2: a processing instruction stands among the "
                            "rows and takes one of the 2048, in the window and in the image",
                            "Device1_to_Device0 row 3: text stands among the rows and takes one "
                            "of the 2048, in the window and in the image"));
    const auto w = Lint_Configuration(data, Quiet());
    EXPECT_EQ(w[0].Direction, 0);
    EXPECT_EQ(w[0].Row, 2);
    EXPECT_EQ(w[2].Direction, 1);
    EXPECT_EQ(w[2].Row, 2);
    // Without the file's nodes the same tables say nothing of them.
    EXPECT_EQ(Lint_Configuration(data.Device0_to_Device1, data.Device1_to_Device0, Quiet()).size(),
              1u);
}

} // namespace
