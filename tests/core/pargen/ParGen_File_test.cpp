/*
 * Exercises reading and writing of a ParGen.xml file through real files in a temporary folder.
 * Most tests build a document as a string, write it to disk, read it back into a
 * General_Parameters and compare that either field by field or as a map from element name to text.
 * Two tables carry the expectations: the 31 element names in file order, and the texts that stand
 * in for a file that is not there. Elements missing from an existing file follow the same table
 * except for the two Boud values. Later tests cover the writer's layout and escaping, and the
 * lower-level texts that keep an unset element apart from an empty one.
 */
#include "core/base/UComon.h"
#include "core/pargen/ParGen.h"
#include "support/Test_Support.h"

#include <pugixml.hpp>

#include <map>

namespace {

// A ParGen.xml holding the given elements (name, raw inner XML) in that order.
std::string ParGen_Xml(const std::vector<std::pair<std::string, std::string>>& elements,
                       const std::string& before_root = "") {
    // The inner text is pasted in unescaped, so a case can pass entities, CDATA or child elements,
    // and must escape "&" and "<" itself when it wants them as text. The comment after the root is
    // part of each document built here, so these reads also show that a trailing comment is
    // accepted.
    std::string xml = before_root + "<GeneralParameter>\n";
    for (const auto& [name, inner] : elements)
        xml += "  <" + name + ">" + inner + "</" + name + ">\n";
    return xml + "</GeneralParameter>\n<!--SW_VERSION = 1.001-->\n";
}

// Every field's text as it would be written, by element name.
std::map<std::string, std::string> Texts(const General_Parameters& gp) {
    // The map sorts by name and so loses the file order; tests that care about order compare
    // against Element_Order instead. In exchange, two parameter sets can be compared with one
    // EXPECT_EQ that covers all the fields and prints the differing texts.
    std::map<std::string, std::string> m;
    for (const auto& [name, text] : ParGen_Element_Texts(gp))
        m[name] = text;
    return m;
}

// Five common elements come first, then 13 for each device: four parts each of IP, SM and GAT, and
// the enable flag. That makes 5 + 2 * 13 = 31. The order matters, because the writer's output and
// the element positions are both compared with this list.
const std::vector<std::string> Element_Order{"Baud_Dip_C0",
                                             "Boud0",
                                             "Baud_Dip_C1",
                                             "Boud1",
                                             "Positive",
                                             "Eth_IP_Address1_D0",
                                             "Eth_IP_Address2_D0",
                                             "Eth_IP_Address3_D0",
                                             "Eth_IP_Address4_D0",
                                             "Eth_SM_Address1_D0",
                                             "Eth_SM_Address2_D0",
                                             "Eth_SM_Address3_D0",
                                             "Eth_SM_Address4_D0",
                                             "Eth_GAT_Address1_D0",
                                             "Eth_GAT_Address2_D0",
                                             "Eth_GAT_Address3_D0",
                                             "Eth_GAT_Address4_D0",
                                             "Eth_Enable_GAT_D0",
                                             "Eth_IP_Address1_D1",
                                             "Eth_IP_Address2_D1",
                                             "Eth_IP_Address3_D1",
                                             "Eth_IP_Address4_D1",
                                             "Eth_SM_Address1_D1",
                                             "Eth_SM_Address2_D1",
                                             "Eth_SM_Address3_D1",
                                             "Eth_SM_Address4_D1",
                                             "Eth_GAT_Address1_D1",
                                             "Eth_GAT_Address2_D1",
                                             "Eth_GAT_Address3_D1",
                                             "Eth_GAT_Address4_D1",
                                             "Eth_Enable_GAT_D1"};

// The two devices differ here in one text alone, the last part of the IP address: 10 for device 0
// and 11 for device 1. Positive is the one flag that defaults to "1".
const std::map<std::string, std::string> File_Missing_Defaults{{"Baud_Dip_C0", "0"},
                                                               {"Boud0", "0"},
                                                               {"Baud_Dip_C1", "0"},
                                                               {"Boud1", "0"},
                                                               {"Positive", "1"},
                                                               {"Eth_IP_Address1_D0", "192"},
                                                               {"Eth_IP_Address2_D0", "168"},
                                                               {"Eth_IP_Address3_D0", "0"},
                                                               {"Eth_IP_Address4_D0", "10"},
                                                               {"Eth_SM_Address1_D0", "255"},
                                                               {"Eth_SM_Address2_D0", "255"},
                                                               {"Eth_SM_Address3_D0", "255"},
                                                               {"Eth_SM_Address4_D0", "0"},
                                                               {"Eth_GAT_Address1_D0", "192"},
                                                               {"Eth_GAT_Address2_D0", "168"},
                                                               {"Eth_GAT_Address3_D0", "0"},
                                                               {"Eth_GAT_Address4_D0", "1"},
                                                               {"Eth_Enable_GAT_D0", "0"},
                                                               {"Eth_IP_Address1_D1", "192"},
                                                               {"Eth_IP_Address2_D1", "168"},
                                                               {"Eth_IP_Address3_D1", "0"},
                                                               {"Eth_IP_Address4_D1", "11"},
                                                               {"Eth_SM_Address1_D1", "255"},
                                                               {"Eth_SM_Address2_D1", "255"},
                                                               {"Eth_SM_Address3_D1", "255"},
                                                               {"Eth_SM_Address4_D1", "0"},
                                                               {"Eth_GAT_Address1_D1", "192"},
                                                               {"Eth_GAT_Address2_D1", "168"},
                                                               {"Eth_GAT_Address3_D1", "0"},
                                                               {"Eth_GAT_Address4_D1", "1"},
                                                               {"Eth_Enable_GAT_D1", "0"}};

// Works on a copy, so the shared table stays as it is. The difference between the two cases is the
// Boud index: "0" when there is no file at all, "9" when the file is there but lacks the element.
std::map<std::string, std::string> Element_Missing_Defaults() {
    auto m = File_Missing_Defaults;
    m["Boud0"] = m["Boud1"] = "9";
    return m;
}

// A missing file is not an error: the read must return normally with usable values. The typed
// checks after the map comparison pin the fields themselves, not just how they are turned into
// text.
TEST(ParGen_File, No_File_Gives_The_Last_Column_Defaults) {
    Temp_Dir dir;
    const General_Parameters gp = Read_ParGen_File(dir / "ParGen.xml");
    EXPECT_EQ(Texts(gp), File_Missing_Defaults);
    EXPECT_EQ(gp.Boud0, 0);
    EXPECT_EQ(gp.Boud1, 0);
    EXPECT_TRUE(gp.Positive);
}

// The file exists and parses but has no children, so the Boud values must be 9 here and not the 0
// of the test above.
TEST(ParGen_File, An_Empty_Root_Gives_Every_Missing_Element_Default) {
    Temp_Dir dir;
    Write_Test_File(dir / "ParGen.xml", "<GeneralParameter/>");
    EXPECT_EQ(Texts(Read_ParGen_File(dir / "ParGen.xml")), Element_Missing_Defaults());
}

// Guards against one missing element resetting its neighbours, or making the reader fall back to
// defaults as a whole. Each of the 31 rounds overwrites the same file.
TEST(ParGen_File, Each_Missing_Element_Takes_Only_Its_Own_Default) {
    Temp_Dir dir;
    // A file holding every element with a non-default text, less one element at a time.
    std::map<std::string, std::string> full;
    // Picks a text that differs from the element's default, since otherwise a wrongly applied
    // default would go unseen. Address parts get "7", the Boud elements "3" and the flags "1";
    // rfind(prefix, 0) == 0 means "starts with".
    for (const std::string& name : Element_Order)
        full[name] = name.rfind("Eth_", 0) == 0 && name.find("Enable") == std::string::npos
                         ? "7"
                         : (name.rfind("Boud", 0) == 0 ? "3" : "1");
    // Positive has the default "1", so the flag text chosen in the loop would hide a mistake here;
    // "0" is its non-default text.
    full["Positive"] = "0";
    const auto missing_defaults = Element_Missing_Defaults();
    for (const std::string& left_out : Element_Order) {
        std::vector<std::pair<std::string, std::string>> elements;
        for (const std::string& name : Element_Order)
            if (name != left_out)
                elements.emplace_back(name, full[name]);
        Write_Test_File(dir / "ParGen.xml", ParGen_Xml(elements));
        // Starts from the full set and swaps in a single default. Without Boud1, for example, the
        // expected map has "9" for Boud1 and still "3" for Boud0.
        auto expected = full;
        expected[left_out] = missing_defaults.at(left_out);
        EXPECT_EQ(Texts(Read_ParGen_File(dir / "ParGen.xml")), expected) << "without " << left_out;
    }
}

// Gives each address part a text found nowhere else, so that two swapped fields cannot cancel out.
// For group SM, i = 3 and d = 1, the element Eth_SM_Address3_D1 holds "SM3d1" and must arrive in
// Eth[1].SM[2]. The texts are no numbers, which also shows that the reader does not check them.
TEST(ParGen_File, Every_Element_Lands_In_Its_Own_Field) {
    Temp_Dir dir;
    std::vector<std::pair<std::string, std::string>> elements{
        {"Baud_Dip_C0", "0"}, {"Boud0", "1"}, {"Baud_Dip_C1", "1"}, {"Boud1", "2"}};
    const char* const groups[] = {"IP", "SM", "GAT"};
    for (int d = 0; d < 2; ++d) {
        for (const char* g : groups)
            for (int i = 1; i <= 4; ++i)
                elements.emplace_back("Eth_" + std::string(g) + "_Address" + std::to_string(i) +
                                          "_D" + std::to_string(d),
                                      std::string(g) + std::to_string(i) + "d" + std::to_string(d));
        // The flag is set for device 1 alone, so reading one device's flag into the other would
        // fail the test.
        elements.emplace_back("Eth_Enable_GAT_D" + std::to_string(d), d == 1 ? "1" : "0");
    }
    Write_Test_File(dir / "ParGen.xml", ParGen_Xml(elements));
    const General_Parameters gp = Read_ParGen_File(dir / "ParGen.xml");
    EXPECT_FALSE(gp.Baud_Dip_C0);
    EXPECT_EQ(gp.Boud0, 1);
    EXPECT_TRUE(gp.Baud_Dip_C1);
    EXPECT_EQ(gp.Boud1, 2);
    for (int d = 0; d < 2; ++d) {
        const Ethernet_Parameters& eth = gp.Eth[static_cast<size_t>(d)];
        for (size_t i = 0; i < 4; ++i) {
            // Element names count address parts from 1 while the arrays count from 0, hence the i
            // + 1.
            const std::string suffix = std::to_string(i + 1) + "d" + std::to_string(d);
            EXPECT_EQ(eth.IP[i], "IP" + suffix);
            EXPECT_EQ(eth.SM[i], "SM" + suffix);
            EXPECT_EQ(eth.GAT[i], "GAT" + suffix);
        }
        EXPECT_EQ(eth.Enable_GAT, d == 1);
    }
}

// Three sets of rules show in the table. A flag is true for exactly "1": blanks, "01" or "true"
// make it false, and a Positive that is present but empty is false although a missing one is true.
// A Boud text may have leading blanks and a 0x prefix, but a trailing blank, letters or an empty
// text give 9. An address part is kept character for character, including "010" and the empty
// text, after XML entities and CDATA are resolved.
TEST(ParGen_File, Reading_Rules_Per_Element_Text) {
    Temp_Dir dir;
    struct Case {
        const char* element;
        const char* inner;  // raw XML inside the element
        const char* result; // the field's text as written back
    };
    const Case cases[] = {
        {"Baud_Dip_C0", "1", "1"},
        {"Baud_Dip_C0", "true", "0"},
        {"Baud_Dip_C0", "01", "0"},
        {"Baud_Dip_C0", " 1", "0"},
        {"Baud_Dip_C0", "1 ", "0"},
        {"Baud_Dip_C0", "", "0"},
        {"Positive", "0", "0"},
        {"Positive", "", "0"},
        {"Positive", "yes", "0"},
        {"Positive", "1", "1"},
        {"Eth_Enable_GAT_D1", "1", "1"},
        {"Eth_Enable_GAT_D1", "TRUE", "0"},
        {"Boud0", "4", "4"},
        {"Boud0", "0x5", "5"},
        {"Boud0", "  8", "8"},
        {"Boud0", "abc", "9"},
        {"Boud0", "", "9"},
        {"Boud0", "3 ", "9"},
        {"Boud1", "abc", "9"},
        {"Boud1", "", "9"},
        {"Boud1", "12", "12"},
        {"Eth_IP_Address1_D0", "010", "010"},
        {"Eth_IP_Address1_D0", "", ""},
        {"Eth_IP_Address1_D0", "x", "x"},
        {"Eth_IP_Address1_D0", " 1 ", " 1 "},
        {"Eth_IP_Address1_D0", "a&amp;b&lt;", "a&b<"},
        {"Eth_SM_Address4_D1", "999", "999"},
        {"Eth_GAT_Address3_D0", "<![CDATA[5]]>", "5"},
    };
    // The document holds just the element under test, so nothing else in the file can influence
    // the result. The result is looked up by the element's own name, and the message names the raw
    // text because many cases share an element.
    for (const Case& c : cases) {
        Write_Test_File(dir / "ParGen.xml", ParGen_Xml({{c.element, c.inner}}));
        EXPECT_EQ(Texts(Read_ParGen_File(dir / "ParGen.xml")).at(c.element), c.result)
            << c.element << " holding '" << c.inner << "'";
    }
}

// Text next to or inside other markup is not picked out. "4<!--c-->" yields the default "10" and
// not "4", and a 3 wrapped in a child element yields 9.
TEST(ParGen_File, An_Element_Holding_Markup_Counts_As_Missing) {
    Temp_Dir dir;
    Write_Test_File(dir / "ParGen.xml",
                    ParGen_Xml({{"Boud0", "<x>3</x>"}, {"Eth_IP_Address4_D0", "4<!--c-->"}}));
    const General_Parameters gp = Read_ParGen_File(dir / "ParGen.xml");
    EXPECT_EQ(gp.Boud0, 9);
    EXPECT_EQ(gp.Eth[0].IP[3], "10");
}

// The duplicates carry different values so that the winner can be told: Boud1 has 2 before 5 and
// must be 2, Positive has 0 before 1 and must be false. The unknown element must neither raise an
// error nor stop the elements after it from being read, and Boud0, absent here, still gets 9.
TEST(ParGen_File, First_Of_Two_Elements_Counts_And_Order_Does_Not_Matter) {
    Temp_Dir dir;
    Write_Test_File(dir / "ParGen.xml", ParGen_Xml({{"Eth_IP_Address4_D1", "44"},
                                                    {"Unknown", "z"},
                                                    {"Boud1", "2"},
                                                    {"Boud1", "5"},
                                                    {"Positive", "0"},
                                                    {"Positive", "1"},
                                                    {"Baud_Dip_C0", "1"}}));
    const General_Parameters gp = Read_ParGen_File(dir / "ParGen.xml");
    EXPECT_EQ(gp.Eth[1].IP[3], "44");
    EXPECT_EQ(gp.Boud1, 2);
    EXPECT_FALSE(gp.Positive);
    EXPECT_TRUE(gp.Baud_Dip_C0);
    EXPECT_EQ(gp.Boud0, 9);
}

// Declarations, comments and processing instructions are nodes too, so a reader that simply took
// the first node of the document could mistake one of them for the root. Both values differ from
// their defaults (9 and true), so a root that was missed would show.
TEST(ParGen_File, The_Root_Is_The_First_Element_Whatever_Precedes_It_Or_Its_Name) {
    Temp_Dir dir;
    const char* const preambles[] = {
        "",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
        "<!-- written by hand -->\n",
        "<?xml-stylesheet href=\"a.xsl\"?>",
        "<?xml version=\"1.0\"?><!--a--><?pi x?>\n",
    };
    for (const char* pre : preambles) {
        Write_Test_File(dir / "ParGen.xml", ParGen_Xml({{"Boud0", "6"}, {"Positive", "0"}}, pre));
        const General_Parameters gp = Read_ParGen_File(dir / "ParGen.xml");
        EXPECT_EQ(gp.Boud0, 6) << "preamble: " << pre;
        EXPECT_FALSE(gp.Positive) << "preamble: " << pre;
    }
    // The root's name plays no part: the same child below "Other" is read as usual.
    Write_Test_File(dir / "ParGen.xml", "<Other><Boud0>2</Boud0></Other>");
    EXPECT_EQ(Read_ParGen_File(dir / "ParGen.xml").Boud0, 2);
    // Only the root's own children count.
    Write_Test_File(dir / "ParGen.xml", "<G><Deep><Boud0>2</Boud0></Deep></G>");
    EXPECT_EQ(Read_ParGen_File(dir / "ParGen.xml").Boud0, 9);
}

// An existing but empty file must throw, unlike a file that is missing, which gives defaults. The
// list also holds an unclosed root, mismatched tags, plain text, a second root element, and stray
// text after the root.
TEST(ParGen_File, A_Broken_File_Throws_The_Parser_Text) {
    Temp_Dir dir;
    const char* const broken[] = {
        "<GeneralParameter><Boud0>1</Boud0>",
        "<GeneralParameter><Boud0>1</Boud1></GeneralParameter>",
        "not xml at all",
        "",
        "<GeneralParameter><Boud0>1</Boud0></GeneralParameter><GeneralParameter/>",
        "<GeneralParameter><Boud0>1</Boud0></GeneralParameter>\n2\n",
    };
    for (const char* bytes : broken) {
        Write_Test_File(dir / "ParGen.xml", bytes);
        try {
            // The return value is of no interest, as the call has to throw. ADD_FAILURE records
            // the miss without leaving the test, so the remaining broken inputs are still tried.
            // The message must contain the file name so that a user can tell which file is meant.
            Read_ParGen_File(dir / "ParGen.xml");
            ADD_FAILURE() << "no error for: " << bytes;
        } catch (const File_Error& e) {
            EXPECT_NE(std::string(e.what()).find("ParGen.xml"), std::string::npos) << e.what();
        }
    }
}

// Shared input for the writer tests. It holds texts that a number conversion, trimming or missing
// escaping would change: a leading zero, an empty text, surrounding blanks, a hex form, a negative
// number and the XML special characters. Positive and both Boud values differ from the defaults,
// so a field the writer dropped would be noticed on reading.
General_Parameters Unusual_Parameters() {
    General_Parameters gp;
    gp.Baud_Dip_C0 = true;
    gp.Boud0 = 7;
    gp.Baud_Dip_C1 = false;
    gp.Boud1 = 3;
    gp.Positive = false;
    gp.Eth[0].IP = {"010", "", " 1 ", "x"};
    gp.Eth[0].SM = {"255", "0x10", "-1", "a<b&c>\"d'"};
    gp.Eth[0].GAT = {"999", "x", "", "1"};
    gp.Eth[0].Enable_GAT = false;
    gp.Eth[1].IP = {"10", "20", "30", "40"};
    gp.Eth[1].SM = {"1", "2", "3", "4"};
    gp.Eth[1].GAT = {"5", "6", "7", "8"};
    gp.Eth[1].Enable_GAT = true;
    return gp;
}

// Comparing the two text maps covers all the elements at once. The direct checks on "010" and on
// the empty GAT part would still catch a loss if the conversion to text treated both sides alike.
TEST(ParGen_File, Write_Then_Read_Gives_Back_Every_Text) {
    Temp_Dir dir;
    const General_Parameters gp = Unusual_Parameters();
    Write_ParGen_File(dir / "ParGen.xml", gp);
    const General_Parameters back = Read_ParGen_File(dir / "ParGen.xml");
    EXPECT_EQ(Texts(back), Texts(gp));
    EXPECT_EQ(back.Eth[0].IP[0], "010");
    EXPECT_EQ(back.Eth[0].GAT, (std::array<std::string, 4>{"999", "x", "", "1"}));
}

// XML parsers turn a raw carriage return, alone or before a line feed, into a line feed. The
// writer therefore has to store it in an escaped form, or the text comes back changed.
TEST(ParGen_File, Carriage_Returns_Survive_A_Write_And_A_Read) {
    Temp_Dir dir;
    General_Parameters gp = Unusual_Parameters();
    // Written raw, "\r\r\n\n" would be read as three line feeds instead of four characters, and
    // "2\r\n3" as "2\n3". The part that is a lone "\r" also checks that a text of nothing but
    // white space is kept.
    gp.Eth[0].IP = {"1\r", "\r", "2\r\n3", "\r\r\n\n"};
    gp.Eth[1].GAT[3] = "a\rb";
    Write_ParGen_File(dir / "ParGen.xml", gp);
    // Shows that the escaping happens in the file itself, and that the round trip below does not
    // depend on a lenient reader.
    EXPECT_EQ(Read_Test_File(dir / "ParGen.xml").find('\r'), std::string::npos);
    const General_Parameters back = Read_ParGen_File(dir / "ParGen.xml");
    EXPECT_EQ(back.Eth[0].IP, gp.Eth[0].IP);
    EXPECT_EQ(Texts(back), Texts(gp));
}

// Parses the output with pugixml directly and not with Read_ParGen_File, so that a mistake shared
// by the reader and the writer cannot hide. The file written beforehand shows that writing
// replaces the old content instead of merging into it.
TEST(ParGen_File, Written_Document_Has_Root_Comment_And_31_Elements_In_Order) {
    Temp_Dir dir;
    // Something of the old file that must not survive.
    Write_Test_File(dir / "ParGen.xml", "<GeneralParameter><Extra>1</Extra></GeneralParameter>");
    Write_ParGen_File(dir / "ParGen.xml", Unusual_Parameters());
    const std::string bytes = Read_Test_File(dir / "ParGen.xml");
    // The root tag must be the very first bytes, so neither an XML declaration nor a byte order
    // mark may come before it.
    EXPECT_EQ(bytes.rfind("<GeneralParameter>", 0), 0u) << bytes;
    EXPECT_EQ(bytes.find("Extra"), std::string::npos);

    pugi::xml_document doc;
    // parse_full keeps comments, declarations and processing instructions as nodes, so that extra
    // ones would be found. White space between the elements makes no nodes, which lets the sibling
    // steps below go straight from one element to the next.
    ASSERT_TRUE(doc.load_string(bytes.c_str(), pugi::parse_full & ~pugi::parse_ws_pcdata));
    pugi::xml_node root = doc.first_child();
    EXPECT_STREQ(root.name(), "GeneralParameter");
    pugi::xml_node comment = root.next_sibling();
    EXPECT_EQ(comment.type(), pugi::node_comment);
    EXPECT_STREQ(comment.value(), "SW_VERSION = 1.001");
    // The version comment has to be the last node of the document, and the root carries no
    // attributes.
    EXPECT_FALSE(comment.next_sibling());
    EXPECT_FALSE(root.first_attribute());

    std::vector<std::string> names;
    std::map<std::string, std::string> texts;
    for (pugi::xml_node e = root.first_child(); e; e = e.next_sibling()) {
        // Stops at the first child that is not an element, such as a comment or loose text. Names
        // go into a vector because their order is compared, and texts into a map because they are
        // looked up by name.
        ASSERT_EQ(e.type(), pugi::node_element);
        names.push_back(e.name());
        texts[e.name()] = e.text().get();
    }
    EXPECT_EQ(names, Element_Order);
    EXPECT_EQ(texts["Baud_Dip_C0"], "1");
    EXPECT_EQ(texts["Boud0"], "7");
    EXPECT_EQ(texts["Positive"], "0");
    EXPECT_EQ(texts["Eth_Enable_GAT_D0"], "0");
    EXPECT_EQ(texts["Eth_GAT_Address1_D0"], "999");
    EXPECT_EQ(texts["Eth_Enable_GAT_D1"], "1");
    // The parser has resolved the escapes here, so the comparison is with the original characters.
    EXPECT_EQ(texts["Eth_SM_Address4_D0"], "a<b&c>\"d'");
}

// The writer does not create the parent folder. The empty listing shows that neither the folder
// nor a temporary file stays behind after the failure.
TEST(ParGen_File, Writing_Into_A_Missing_Folder_Fails_And_Leaves_Nothing) {
    Temp_Dir dir;
    EXPECT_THROW(Write_ParGen_File(dir / "gone/ParGen.xml", General_Parameters{}), File_Error);
    EXPECT_TRUE(List_Folder(dir.Path()).empty());
}

} // namespace

namespace {

// The positions the image build reads by are those of the names in file order.
TEST(ParGen_Texts, Element_Positions_Follow_The_File_Order) {
    // The element names are compared as a whole first, so the index helpers below are checked
    // against an order already known to match the file. A helper that was off by one would make
    // callers read a neighbouring element without any error.
    const auto& names = ParGen_Element_Names();
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), Element_Order);
    for (int d = 0; d < 2; ++d) {
        const std::string D = "_D" + std::to_string(d);
        EXPECT_EQ(names[Baud_Dip_Element(d)], "Baud_Dip_C" + std::to_string(d));
        EXPECT_EQ(names[Boud_Element(d)], "Boud" + std::to_string(d));
        EXPECT_EQ(names[Enable_GAT_Element(d)], "Eth_Enable_GAT" + D);
        const auto address = Address_Element_Names(d);
        // There are 12 address parts for each device, three groups of four. Address_Element and
        // Address_Element_Names must agree on what the index f means, which is what this loop
        // checks.
        for (size_t f = 0; f < 12; ++f)
            EXPECT_EQ(names[Address_Element(d, f)], address[f]);
    }
    EXPECT_EQ(names[Positive_Element], "Positive");
}

// This level separates three cases: no file gives an empty optional, an element that is missing or
// holds markup gives an empty entry, and otherwise the entry has the raw text. Nothing is trimmed
// or converted, so " 3" keeps its blank until Window_Parameters turns it into 3.
TEST(ParGen_Texts, Keeps_The_Texts_As_Stored_And_Marks_What_Is_Not_Text) {
    Temp_Dir dir;
    EXPECT_FALSE(Read_ParGen_Texts(dir / "ParGen.xml").has_value());
    Write_Test_File(dir / "ParGen.xml", ParGen_Xml({{"Boud0", " 3"},
                                                    {"Positive", "<x/>"},
                                                    {"Eth_Enable_GAT_D1", "2"},
                                                    {"Eth_IP_Address4_D1", "$FF"}}));
    const std::optional<ParGen_Texts> texts = Read_ParGen_Texts(dir / "ParGen.xml");
    ASSERT_TRUE(texts.has_value());
    // Walks all positions, so a text stored at a wrong index fails twice: once where it is missing
    // and once where it should not be. Address_Element(1, 3) is the fourth IP part of device 1.
    // Positive holds markup and therefore belongs to the empty entries.
    for (size_t i = 0; i < ParGen_Element_Count; ++i) {
        const std::optional<std::string>& t = texts->Text[i];
        if (i == Boud_Element(0))
            EXPECT_EQ(t, " 3");
        else if (i == Enable_GAT_Element(1))
            EXPECT_EQ(t, "2");
        else if (i == Address_Element(1, 3))
            EXPECT_EQ(t, "$FF");
        else
            EXPECT_FALSE(t.has_value()) << ParGen_Element_Names()[i];
    }
    // The window's view of the same texts: the gateway is ticked only for "1".
    const General_Parameters gp = Window_Parameters(texts);
    // The conversion applies the reading rules on top of the raw texts: Positive, unset because of
    // its markup, becomes true by default, while "2" is a text but not "1" and leaves the gateway
    // off.
    EXPECT_EQ(gp.Boud0, 3);
    EXPECT_EQ(gp.Boud1, Missing_Baud_Index);
    EXPECT_TRUE(gp.Positive);
    EXPECT_FALSE(gp.Eth[1].Enable_GAT);
    EXPECT_EQ(gp.Eth[1].IP[3], "$FF");
}

// An unfinished document must throw and not come back as an empty optional, which would look the
// same as a file that does not exist.
TEST(ParGen_Texts, A_File_That_Cannot_Be_Parsed_Is_Reported_With_Its_Path) {
    Temp_Dir dir;
    Write_Test_File(dir / "ParGen.xml", "<GeneralParameter><Boud0>");
    try {
        Read_ParGen_Texts(dir / "ParGen.xml");
        FAIL() << "no File_Error";
    } catch (const File_Error& e) {
        EXPECT_NE(std::string(e.what()).find("ParGen.xml"), std::string::npos) << e.what();
    }
}

} // namespace

// The line breaks and tabs between elements are layout and must not change any value. The test
// strips them and expects both forms to read alike.
TEST(ParGen_File, Written_One_Element_A_Line_And_Read_As_The_One_Line_Form) {
    Temp_Dir dir;
    Write_ParGen_File(dir / "ParGen.xml", Unusual_Parameters());
    const std::string lines = Read_Test_File(dir / "ParGen.xml");
    // Every element of the root on a line of its own: a changed field is one changed line.
    for (const std::string& name : Element_Order)
        EXPECT_NE(lines.find("\n\t<" + name), std::string::npos) << name;
    std::string one_line;
    // Drops each line feed and a tab that directly follows one, so "\n\t<Boud0>" becomes
    // "<Boud0>". Blanks stay, as the text " 1 " needs its own. None of the values in
    // Unusual_Parameters holds a line feed or a tab, so only layout is removed.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] != '\n' && !(lines[i] == '\t' && i > 0 && lines[i - 1] == '\n'))
            one_line += lines[i];
    ASSERT_EQ(one_line.find('\n'), std::string::npos);
    Write_Test_File(dir / "One_Line.xml", one_line);
    EXPECT_EQ(Texts(Read_ParGen_File(dir / "One_Line.xml")), Texts(Unusual_Parameters()));
    EXPECT_EQ(Texts(Read_ParGen_File(dir / "ParGen.xml")), Texts(Unusual_Parameters()));
}
