/*
 * Writes a project's two XML files into a temporary folder, has the commissioning sheet made from
 * them, then parses the HTML again and compares single cells, so that escaping and layout are
 * checked as a reader of the page would meet them. The later tests leave the sheet and hold images
 * compiled in memory, and the one-sentence summary made from a decoded image, against the build
 * and against fixed texts. Files have to be written before the sheet is asked for, because it is
 * made from what the folder holds at that moment. The table rows and kind texts at the top are
 * shared by most of the tests.
 */
#include "core/base/Text_Format.h"
#include "core/image/Image_Decode.h"
#include "core/image/USaveBincc.h"
#include "core/twin/Commissioning_Sheet.h"
#include "core/twin/Crossing_Summary.h"
#include "core/twin/Image_Route.h"
#include "core/twin/Twin_Compile.h"
#include "support/Image_Fixture.h"
#include "support/Sheet_Html.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// A number means nothing without its kind: "1" with this text is the 11-bit identifier 001, with
// the next one the 29-bit identifier 00000001.
constexpr const char* A = "2.0A 11bits";
constexpr const char* B = "2.0B 29bits";
// Holds the five characters that XML reserves, and begins like a real element: if it reached the
// page unescaped, the parser would find an element named b, which one of the tests looks for.
const std::string Tricky = "<b>&\"x'";
// The same as it stands in CobID_Access.xml.
const std::string Tricky_Xml = "&lt;b&gt;&amp;&quot;x&apos;";

// With Positive at 1 only listed identifiers cross, with 0 the listed ones are dropped. Further
// elements in `more` are put behind Positive as they stand, so they must already be valid XML.
std::string Pargen(bool positive, const std::string& more = "") {
    return ParGen_Document(std::string("<Positive>") + (positive ? "1" : "0") + "</Positive>" +
                           more);
}

// 0x123 is listed twice in device 0's table; the first row (to 0x456) wins.
const std::string D0_Rows = Row("0x123", A, "0x456", A, Tricky_Xml) +
                            Row("1", B, "0x100", A, "engine") + Row("0x123", A, "0x555", A, "late");

// Reads the folder anew at each call, so a test can rewrite a file and ask for a second sheet.
// Name and date are passed in, which keeps the page independent of the clock and of the temporary
// folder's name.
std::string Sheet_Of(const Project_Folder& p, const std::string& name = "Line 4",
                     const std::string& date = "2026-12-14") {
    return Commissioning_Sheet_Html(Read_Sheet_Configuration(p.Path(), name), date);
}

// Expected texts follow two rules. Markup characters are escaped without regard to what they
// already form, so "&amp;" becomes "&amp;amp;". What is no XML text becomes U+FFFD, bytes EF BF
// BD: a malformed sequence gives one per byte here (the surrogate ED A0 80 gives three), while
// U+FFFE, well-formed UTF-8 but not allowed in XML, gives a single one for its three bytes.
TEST(Html_Escape, Escapes_Markup_And_Replaces_What_Is_No_Xml_Text) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain 0x123", "plain 0x123"},
        {Tricky, "&lt;b&gt;&amp;&quot;x&#39;"},
        {"&amp;", "&amp;amp;"},
        {"tab\tline\ncr\r", "tab\tline\ncr\r"},
        {"\xC3\xBC \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xBC \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\x01z", "a\xEF\xBF\xBDz"},
        {"\xFF", "\xEF\xBF\xBD"},
        {"\xC3", "\xEF\xBF\xBD"},                                 // cut short at the end
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // a surrogate
        {"\xEF\xBF\xBE", "\xEF\xBF\xBD"},                         // U+FFFE
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // above U+10FFFF
    };
    // The input is added to the message because the cases have no names of their own.
    for (const auto& c : cases)
        EXPECT_EQ(Html_Escape(c.in), c.out) << c.in;
}

TEST(Commissioning_Sheet, Texts_From_The_Files_Come_Back_Exactly_And_Never_As_Markup) {
    // Device 0's table gets the three shared rows and a fourth whose mnemonic holds a control
    // character and a byte that is no UTF-8. These go into the XML file raw, so reading the
    // project must get past them as well as writing the page.
    Project_Folder p;
    p.ParGen(Pargen(true));
    p.CobID(CobID_Document(D0_Rows + Row("0x7FF", A, "0x7FF", A, "bad \x01 byte \xFF"), ""));
    const std::string name = "Hall <7> & \"Q'";
    const Sheet_Html sheet(Sheet_Of(p, name, "14 <Dec>"));
    // Stops the test if the page is not well-formed, since the lookups below would then search an
    // incomplete tree and fail with misleading messages.
    ASSERT_TRUE(sheet.Parsed()) << sheet.Parse_Error();
    EXPECT_THAT(sheet.Row_Of("heading", "Configuration"), ElementsAre(name));
    EXPECT_THAT(sheet.Row_Of("heading", "Date"), ElementsAre("14 <Dec>"));
    // The title is a second place where the name is written, apart from the heading table, and
    // needs its own escaping.
    EXPECT_EQ(Sheet_Html::Text(sheet.Document().child("html").child("head").child("title")),
              "Commissioning sheet: " + name);
    const auto rows = sheet.Rows("rows-d0");
    ASSERT_EQ(rows.size(), 4u);
    // Cell 5 is the mnemonic. The text is compared after two rounds of unescaping, once from the
    // project file and once from the page, so a doubled or a missing escape shows up here.
    EXPECT_EQ(rows[0][5], Tricky);
    EXPECT_EQ(rows[3][5], "bad \xEF\xBF\xBD byte \xEF\xBF\xBD");
    // Nothing from the files became an element.
    EXPECT_FALSE(
        sheet.Document().find_node([](pugi::xml_node n) { return !strcmp(n.name(), "b"); }));
}

TEST(Commissioning_Sheet, Is_Self_Contained) {
    Project_Folder p;
    // A mnemonic that looks like the address of a picture must stay plain cell text. The checks
    // below therefore look at element and attribute names and not for addresses in the text.
    p.CobID(CobID_Document(D0_Rows, Row("0x10", A, "0x20", A, "http://example.invalid/x.png")));
    const std::string html = Sheet_Of(p);
    const Sheet_Html sheet(html);
    ASSERT_TRUE(sheet.Parsed()) << sheet.Parse_Error();
    EXPECT_THAT(html, StartsWith("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\""));
    EXPECT_THAT(html, HasSubstr("<meta charset=\"utf-8\"/>"));
    // No script, no frame, no picture, no link, no stylesheet from elsewhere.
    std::vector<std::string> outside;
    // find_node stops at the first node its predicate accepts. This one refuses each node after
    // looking at it, so the search becomes a walk over the whole tree, and a failure lists the
    // offending names together.
    sheet.Document().find_node([&](pugi::xml_node n) {
        for (const char* name : {"script", "link", "img", "iframe", "object", "embed", "base"})
            if (!strcmp(n.name(), name))
                outside.push_back(name);
        // Comparing two characters with "on" catches the event handler attributes, onclick or
        // onload for instance, without a list of them.
        for (pugi::xml_attribute a : n.attributes())
            if (!strcmp(a.name(), "src") || !strcmp(a.name(), "href") ||
                !strncmp(a.name(), "on", 2))
                outside.push_back(a.name());
        return false;
    });
    EXPECT_THAT(outside, ::testing::IsEmpty());
    const std::string style =
        Sheet_Html::Text(sheet.Document().child("html").child("head").child("style"));
    // Shows that the style text was found at all; on an empty string the two negative checks after
    // it would pass without testing anything.
    EXPECT_THAT(style, HasSubstr("table"));
    EXPECT_THAT(style, ::testing::Not(HasSubstr("url(")));
    EXPECT_THAT(style, ::testing::Not(HasSubstr("@import")));
}

// The same table is shown under both filter modes, because the route column depends on the mode as
// well as on the row. A row whose identifier was already listed gets the route of the first one,
// with a note naming the row that wins.
TEST(Commissioning_Sheet, Lists_Each_Used_Row_With_Its_Route_In_Both_Modes) {
    struct Mode_Case {
        bool positive;
        // Only the beginning of the mode's text, also used as the trace for a failing case.
        const char* mode_start;
        std::vector<std::string> routes;
        // Stands where the rows of device 1 would be, since its table is empty. Its meaning turns
        // round with the mode: an empty list lets nothing cross in positive mode and everything in
        // negative mode.
        const char* empty_table;
    } cases[] = {
        {true,
         "positive implementation",
         {"123 -> 456", "00000001 -> 100", "123 -> 456 (row 1 wins)"},
         "No rows used: no identifier crosses."},
        {false,
         "negative implementation",
         {"123 dropped", "00000001 dropped", "123 dropped (row 1 wins)"},
         "No rows used: every identifier crosses."},
    };
    for (const Mode_Case& c : cases) {
        SCOPED_TRACE(c.mode_start);
        Project_Folder p;
        p.ParGen(Pargen(c.positive));
        // A blank row between used ones keeps its number out of the sheet.
        p.CobID(CobID_Document(Row("0x123", A, "0x456", A, Tricky_Xml) + Row("1", B, "0x100", A) +
                                   Row("", "", "", "", "blank") + Row("0x123", A, "0x555", A),
                               ""));
        const Sheet_Html sheet(Sheet_Of(p));
        ASSERT_TRUE(sheet.Parsed()) << sheet.Parse_Error();
        EXPECT_THAT(sheet.Text("filter-mode"), StartsWith(c.mode_start));
        // Four rows are written and three come back. The numbers stay those of the file, 1, 2 and
        // 4, so that a row on the sheet can be found again in the table.
        const auto rows = sheet.Rows("rows-d0");
        ASSERT_EQ(rows.size(), 3u);
        const std::vector<std::string> numbers{"1", "2", "4"};
        for (size_t i = 0; i < rows.size(); ++i) {
            // Row number, the four identifier and kind texts, the mnemonic, then the route; the
            // size is asserted before cells are read by index.
            ASSERT_EQ(rows[i].size(), 7u);
            EXPECT_EQ(rows[i][0], numbers[i]);
            EXPECT_EQ(rows[i][6], c.routes[i]);
        }
        // Identifiers stand as typed in the file, "1" and "0x100", while the route writes them the
        // candump way: eight digits for 29 bits, three for 11, giving 00000001 -> 100.
        EXPECT_THAT(rows[1], ElementsAre("2", "1", B, "0x100", A, "", c.routes[1]));
        EXPECT_EQ(sheet.Text("rows-d1"), c.empty_table);
    }
}

// The cells must show what goes into the images, which can differ from the text of a single
// element: a DIP switch setting takes the place of a bit rate, and an enable text decides whether
// an address is used.
TEST(Commissioning_Sheet, Shows_The_Parameters_As_Compiled) {
    Project_Folder p;
    // Device 1 takes its bit rate from the DIP switches; device 0's gateway is
    // compiled because its enable text is not "0", though the window shows it unticked.
    p.ParGen(Pargen(true, "<Boud0>7</Boud0><Baud_Dip_C1>1</Baud_Dip_C1><Boud1>2</Boud1>"
                          "<Eth_IP_Address1_D0>10</Eth_IP_Address1_D0>"
                          "<Eth_IP_Address2_D0>0</Eth_IP_Address2_D0>"
                          "<Eth_IP_Address3_D0>0</Eth_IP_Address3_D0>"
                          "<Eth_IP_Address4_D0>5</Eth_IP_Address4_D0>"
                          "<Eth_GAT_Address1_D0>10</Eth_GAT_Address1_D0>"
                          "<Eth_GAT_Address2_D0>0</Eth_GAT_Address2_D0>"
                          "<Eth_GAT_Address3_D0>0</Eth_GAT_Address3_D0>"
                          "<Eth_GAT_Address4_D0>1</Eth_GAT_Address4_D0>"
                          "<Eth_Enable_GAT_D0>yes</Eth_Enable_GAT_D0>"));
    const Sheet_Html sheet(Sheet_Of(p));
    ASSERT_TRUE(sheet.Parsed()) << sheet.Parse_Error();
    // Boud0 at 7 is shown as 500000 bit/s. For device 1 the value 2 in Boud1 must not appear,
    // because Baud_Dip_C1 is 1.
    EXPECT_THAT(sheet.Row_Of("parameters", "CAN bit rate"),
                ElementsAre("500000 bit/s", "DIP switches"));
    EXPECT_THAT(sheet.Row_Of("parameters", "IP address"), ElementsAre("10.0.0.5", "192.168.2.205"));
    EXPECT_THAT(sheet.Row_Of("parameters", "Subnet mask"),
                ElementsAre("255.255.255.0", "255.255.255.0"));
    // Device 1 shows "none" instead of an address, so a gateway that is not in use cannot be
    // mistaken for one that is.
    EXPECT_THAT(sheet.Row_Of("parameters", "Gateway"), ElementsAre("10.0.0.1", "none"));
}

TEST(Commissioning_Sheet, Shows_The_Lint_Warnings_Or_None) {
    Project_Folder p;
    p.ParGen(Pargen(true));
    // The shared rows bring two warnings: row 2 is a 29-bit identifier with the value 1, and rows
    // 1 and 3 both list 0x123.
    p.CobID(CobID_Document(D0_Rows, ""));
    Sheet_Html sheet(Sheet_Of(p));
    ASSERT_TRUE(sheet.Parsed()) << sheet.Parse_Error();
    std::vector<std::string> warnings;
    for (pugi::xml_node li : sheet.By_Id("warnings").children("li"))
        warnings.push_back(Sheet_Html::Text(li));
    // The order counts too: the remark on the single row 2 comes before the one on the pair of
    // rows 1 and 3.
    EXPECT_THAT(warnings,
                ElementsAre("Device0_to_Device1 row 2: CobID_Original 0x00000001 (29-bit) is 0x7FF "
                            "or below, which 11 bits hold: usually an 11-bit identifier is meant",
                            "Device0_to_Device1 rows 1 and 3: duplicate 0x123 (11-bit)"));

    // Replaces the tables in the same folder; the filter mode from ParGen stays. The list must
    // then say "None." in words, so that an empty space is not read as a check that was left out.
    p.CobID(CobID_Document(Row("0x10", A, "0x20", A), ""));
    const Sheet_Html clean(Sheet_Of(p));
    EXPECT_EQ(clean.Text("warnings"), "None.");
}

TEST(Commissioning_Sheet, Checksums_And_Counts_Are_Those_Of_The_Build_And_Nothing_Is_Written) {
    Project_Folder p;
    p.ParGen(Pargen(true, "<Boud0>7</Boud0>"));
    p.CobID(CobID_Document(D0_Rows, Row("0x10", A, "0x20", A)));
    // Has to come before the build. The folder check that follows shows that making a sheet leaves
    // no image behind, and the sheet cannot have taken its numbers from images already built.
    const std::string html = Sheet_Of(p);
    EXPECT_THAT(List_Folder(p.Path() + "/bin"), ::testing::IsEmpty());
    const auto built = Build_Device_Images(p.Path());
    const Sheet_Html sheet(html);
    ASSERT_TRUE(sheet.Parsed()) << sheet.Parse_Error();
    for (int d = 0; d < 2; ++d) {
        const std::string name = "bank_D" + std::to_string(d) + ".bin";
        // The longest text, "4294967295 (0xFFFFFFFF)", takes 23 characters and the closing zero,
        // so nothing is cut off.
        char checksum[64];
        std::snprintf(checksum, sizeof checksum, "%u (0x%08X)", built[d].Checksum,
                      built[d].Checksum);
        EXPECT_THAT(sheet.Row_Of("images", name),
                    ElementsAre(std::to_string(built[d].CobID_Count), checksum));
    }
    // Fixed numbers, so that the comparison above cannot pass on two equal but wrong counts. The
    // second row for 0x123 is counted: duplicates stay in the image and are settled when a frame
    // is routed.
    EXPECT_EQ(built[0].CobID_Count, 3u);
    EXPECT_EQ(built[1].CobID_Count, 1u);
}

TEST(Commissioning_Sheet, Lists_Each_Devices_Last_Update_From_Its_Log) {
    Project_Folder p;
    p.ParGen(Pargen(true));
    // Without any update the row is still there, with "none logged" in the first cell and two
    // empty ones, which keeps three cells in each row.
    const Sheet_Html none(Sheet_Of(p));
    ASSERT_TRUE(none.Parsed()) << none.Parse_Error();
    EXPECT_THAT(none.Row_Of("updates", "Device 0"), ElementsAre("none logged", "", ""));
    EXPECT_THAT(none.Row_Of("updates", "Device 1"), ElementsAre("none logged", "", ""));

    // No build has run in this project, so the folder is made here before the first entry is
    // appended; create_directories accepts one that already exists.
    std::filesystem::create_directories(p.Path() + "/bin");
    // The earlier entry tells of a failure and must not appear: the sheet shows the last update
    // only.
    Append_Update_Entry(p.Path(), 1,
                        {"2027-01-05T06:10:00+01:00",
                         "10.0.0.11",
                         "\"u\" 10.0.0.11 2007",
                         {Program_End::Kind::Exited, 3},
                         "The updater ended with code 3.",
                         "x"});
    // Differs from the first in time, address, outcome and message, so a cell taken from the wrong
    // entry would be noticed. The message also carries markup characters, as log texts are escaped
    // like the rest.
    Append_Update_Entry(p.Path(), 1,
                        {"2027-01-05T06:20:00+01:00",
                         "10.0.0.12",
                         "\"u\" 10.0.0.12 2007",
                         {Program_End::Kind::Exited, 0},
                         "The updater finished <ok> & done.",
                         ""});
    const Sheet_Html sheet(Sheet_Of(p));
    ASSERT_TRUE(sheet.Parsed()) << sheet.Parse_Error();
    // Both entries belong to device 1, so the row for device 0 must stay as it was.
    EXPECT_THAT(sheet.Row_Of("updates", "Device 0"), ElementsAre("none logged", "", ""));
    EXPECT_THAT(
        sheet.Row_Of("updates", "Device 1"),
        ElementsAre("2027-01-05T06:20:00+01:00", "10.0.0.12", "The updater finished <ok> & done."));
}

// Both tables full: every row is listed, routed as the image routes it.
TEST(Commissioning_Sheet, Full_Tables_List_Every_Row_With_Its_Route) {
    Project_Folder p;
    p.ParGen(Pargen(true));
    std::string rows[2];
    // The 2048 rows of device 0 use up the whole 11-bit range, each value leading to its mirror
    // image: row 1 is 000 -> 7FF, row 2048 is 7FF -> 000. Device 1 goes from 29 to 11 bits,
    // beginning with 00010000 -> 000. No identifier is repeated, so no route carries a note about
    // a winning row.
    for (int r = 0; r < 2048; ++r) {
        rows[0] += Row(std::to_string(r), A, std::to_string(2047 - r), A, "m" + std::to_string(r));
        rows[1] += Row(std::to_string(0x10000 + r), B, std::to_string(r), A);
    }
    p.CobID(CobID_Document(rows[0], rows[1]));
    const Sheet_Html sheet(Sheet_Of(p));
    ASSERT_TRUE(sheet.Parsed()) << sheet.Parse_Error();
    const auto d0 = sheet.Rows("rows-d0");
    const auto d1 = sheet.Rows("rows-d1");
    ASSERT_EQ(d0.size(), 2048u);
    ASSERT_EQ(d1.size(), 2048u);
    // Unsigned, because Can_Id is filled in braces, where an int variable would be a narrowing
    // conversion.
    for (uint32_t r = 0; r < 2048; ++r) {
        const std::string route0 =
            Candump_Id_Text({r, false}) + " -> " + Candump_Id_Text({2047 - r, false});
        const std::string route1 =
            Candump_Id_Text({0x10000 + r, true}) + " -> " + Candump_Id_Text({r, false});
        // Asserted, so that one wrong route ends the test instead of reporting thousands of rows.
        ASSERT_EQ(d0[r][6], route0) << "row " << r + 1;
        ASSERT_EQ(d1[r][6], route1) << "row " << r + 1;
        ASSERT_EQ(d0[r][5], "m" + std::to_string(r));
    }
    EXPECT_THAT(sheet.Row_Of("images", "bank_D0.bin")[0], "2048");
    EXPECT_THAT(sheet.Row_Of("images", "bank_D1.bin")[0], "2048");
}

// Three ways to an image must agree to the last byte: compiling the project in memory, building it
// into files, and compiling tables that were read beforehand.
TEST(Twin_Compile, Compiles_Byte_For_Byte_What_The_Build_Writes) {
    Project_Folder p;
    p.ParGen(Pargen(true, "<Boud1>3</Boud1>"));
    // The XML comment between the rows, and the blanks and changed letter case in the added row,
    // are there because each way must treat such input alike.
    p.CobID(CobID_Document(D0_Rows + "<!-- a note -->" + Row(" 0x7 ", "2.0b 29BITS ", "0x8", A),
                           Row("0x10", A, "0x20", A)));
    // Compiled before the build runs, so the result cannot have been read from the files it is
    // compared with.
    const auto in_memory = Compile_Project_Images(p.Path());
    Build_Device_Images(p.Path());
    CobID_Data tables;
    Read_CobID_File(p.Path() + "/CobID_Access.xml", p.Path() + "/ParGen.xml", tables);
    const auto pargen = Read_ParGen_Texts(p.Path() + "/ParGen.xml");
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        const std::string built = p.Image(d);
        const auto& image = in_memory[static_cast<size_t>(d)].Image;
        EXPECT_TRUE(Same_Bytes(built, std::string(image.begin(), image.end())));
        // The parameters are passed as a pointer to the texts just read; the next test passes a
        // null pointer to stand for a project without ParGen.xml.
        const Compiled_Image from_table = Compile_Table_Image(
            &*pargen, d == 0 ? tables.Device0_to_Device1 : tables.Device1_to_Device0, d);
        EXPECT_TRUE(
            Same_Bytes(built, std::string(from_table.Image.begin(), from_table.Image.end())));
    }
}

TEST(Twin_Compile, A_Table_In_Memory_Compiles_Its_Edits_And_Ignores_Blank_Rows) {
    CobID_Table table;
    // Rows are numbered from 1. Rows 2 to 4 are left untouched and must neither count nor end the
    // table, so the entry in row 5 is still compiled.
    table.Row(1) = {"0x123", A, "0x456", A, ""};
    table.Row(5) = {"0x124", A, "0x457", A, "after a gap"};
    const Compiled_Image image = Compile_Table_Image(nullptr, table, 1);
    EXPECT_EQ(image.CobID_Count, 2u);
    const Image_Route route(Decode_Device_Image(image.Image));
    EXPECT_FALSE(route.Positive()) << "no ParGen.xml: the image is built negative";
    // In a negative image being listed means being dropped. 0x124 comes from the row after the
    // gap, which shows that it reached the image, and 0x125 is listed nowhere.
    EXPECT_FALSE(route.Route({0x124, false}).Crosses);
    EXPECT_TRUE(route.Route({0x125, false}).Crosses);
}

// One filter table and the sentence expected for it. A row holds original identifier, its kind,
// replacement and its kind; the last two may be empty where the filter is negative.
struct Summary_Case {
    bool positive;
    std::vector<std::array<const char*, 4>> rows;
    // The most identifiers named one by one. Three with a limit of 3 are all named; with a limit
    // of 2 the third becomes "and 1 more".
    size_t max_listed;
    // The sentence up to the checksum, which the test adds from the image itself, so the cases
    // need not be changed when the image's contents do.
    const char* expected_start;
};

// The count is of distinct identifiers: four rows with 0x123 twice give "3 identifiers cross",
// with the target of the first row. They are named in the image's order, 11-bit before 29-bit, so
// 00000001 comes last although its row is the second.
TEST(Crossing_Summary, Names_What_Crosses_Or_Is_Dropped_And_The_Checksum) {
    const Summary_Case cases[] = {
        {true, {}, 5, "positive filter, no identifier crosses; checksum "},
        {false, {}, 5, "negative filter, every identifier crosses unchanged; checksum "},
        {true,
         {{"0x123", A, "0x456", A}},
         5,
         "positive filter, 1 identifier crosses: 123 -> 456; checksum "},
        {true,
         {{"0x123", A, "0x456", A},
          {"1", B, "0x100", A},
          {"0x123", A, "0x555", A},
          {"0x7FF", A, "0x7FF", A}},
         5,
         "positive filter, 3 identifiers cross: 123 -> 456, 7FF -> 7FF, 00000001 -> 100; "
         "checksum "},
        // Exactly as many as may be listed, then one more.
        {true,
         {{"0x123", A, "0x456", A}, {"1", B, "0x100", A}, {"0x7FF", A, "0x7FF", A}},
         3,
         "positive filter, 3 identifiers cross: 123 -> 456, 7FF -> 7FF, 00000001 -> 100; "
         "checksum "},
        {true,
         {{"0x123", A, "0x456", A}, {"1", B, "0x100", A}, {"0x7FF", A, "0x7FF", A}},
         2,
         "positive filter, 3 identifiers cross: 123 -> 456, 7FF -> 7FF and 1 more; checksum "},
        {false,
         {{"0x124", A, "", ""}, {"0x124", A, "", ""}, {"0x1ABCDEF0", B, "", ""}},
         5,
         "negative filter, every identifier crosses unchanged but 2 dropped: 124, 1ABCDEF0; "
         "checksum "},
        {false,
         {{"0x124", A, "", ""}},
         5,
         "negative filter, every identifier crosses unchanged but 1 dropped: 124; checksum "},
    };
    for (const Summary_Case& c : cases) {
        SCOPED_TRACE(c.expected_start);
        std::vector<CobID_Pair> pairs;
        for (const auto& r : c.rows)
            pairs.push_back({Encode_CobID(r[0], r[1]), Encode_CobID(r[2], r[3])});
        // Rows have to be sorted before the image is composed, as the compiler does it. The sort
        // is stable, which keeps the first row of a duplicate in front.
        Sort_CobID_Pairs(pairs);
        Device_Parameters parameters;
        parameters.Flags = c.positive ? Flag_Positive : 0;
        const Decoded_Image image = Decode_Device_Image(Compose_Device_Image(parameters, pairs));
        char checksum[64];
        std::snprintf(checksum, sizeof checksum, "%u (0x%08X)", image.Stored_Checksum,
                      image.Stored_Checksum);
        EXPECT_EQ(Crossing_Summary(image, c.max_listed, Default_Texts()),
                  c.expected_start + std::string(checksum));
    }
}

TEST(Crossing_Summary, Takes_Its_Words_From_The_Texts_Given) {
    std::vector<CobID_Pair> pairs;
    // Three originals lead to one target. That makes no duplicate, as only the original identifier
    // is looked up, so the sentence counts 3.
    for (const char* id : {"0x123", "0x124", "0x125"})
        pairs.push_back({Encode_CobID(id, A), Encode_CobID("0x456", A)});
    Sort_CobID_Pairs(pairs);
    Device_Parameters parameters;
    parameters.Flags = Flag_Positive;
    const Decoded_Image image = Decode_Device_Image(Compose_Device_Image(parameters, pairs));
    Text_Table texts = Default_Texts();
    // The texts fit into one another. With a limit of 1, text 46 makes "123 -> 456 e altri 2",
    // text 42 puts the count 3 and that list into its sentence, and text 47 puts the checksum
    // before the result. Having %3 ahead of %1, and no %2, shows that places are filled by number
    // and that one may be left out.
    texts[42] = "filtro positivo, passano %1: %2";
    texts[46] = "%1 e altri %2";
    texts[47] = "[%3] %1";
    EXPECT_EQ(Crossing_Summary(image, 1, texts), "[" + Hex(image.Stored_Checksum, 8) +
                                                     "] filtro positivo, passano 3: 123 -> 456 e "
                                                     "altri 2");
}

} // namespace
