/*
 * Builds a small plant on disk, renders its rows as an HTML report and parses that report as XML
 * to check the table cells and the warnings list. Two generated configurations get a third one
 * that has a name full of markup characters, no images, and the addresses of the first. The one
 * report thus shows escaping, empty checksum cells and an address clash.
 */
#include "core/plant/Plant_Report.h"

#include "core/plant/Plant_Survey.h"
#include "support/Plant_Fixture.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

TEST(Plant_Report, Every_Pair_With_Its_Addresses_And_Checksums) {
    Temp_Dir dir;
    const Workspace ws = Make_Plant_Workspace(dir.Path(), 2, 5);
    // A name markup would change, as the system allows one (Windows refuses "<",
    // ">" and '"' in names, but takes "&" and an entity).
#ifdef _WIN32
    const std::string name = "&lt;Hall & 1&gt;";
#else
    const std::string name = "<Hall & \"1\">";
#endif
    // Number 0 gives this pair the same addresses as the first generated one, and the last
    // argument leaves its images unbuilt.
    Make_Plant_Configuration(ws.Projects_Dir, name, 0, 1, false);
    const Text_Table texts = Default_Texts();
    const std::vector<Plant_Row> rows = Read_Plant(ws.Projects_Dir, texts);
    const std::string html = Plant_Report_Html(rows, texts, "2027-01-05");
    pugi::xml_document doc;
    // pugixml rejects tags that do not match, so a "<" from the name written without escaping
    // would already fail here. An unescaped entity, as in the Windows name, would still parse but
    // come back as a different text, which the name comparison below catches.
    ASSERT_TRUE(doc.load_string(html.c_str())) << html;
    const pugi::xml_node body = doc.child("html").child("body");
    const pugi::xpath_node_set trs = body.select_nodes("table[@id='pairs']/tbody/tr");
    ASSERT_EQ(trs.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const pugi::xml_node tr = trs[i].node();
        const Plant_Row& r = rows[i];
        EXPECT_EQ(std::string(tr.child("td").text().get()), r.Name);
        EXPECT_EQ(std::string(tr.child("td").next_sibling().text().get()), r.Devices[0].Address);
        // XPath counts from 1, so this is the seventh cell. It shows the checksum of device 0 in
        // decimal with the eight-digit hex form in brackets, and stays empty for a pair without an
        // image.
        const std::string text = tr.select_node("td[7]").node().text().get();
        EXPECT_EQ(text, r.Devices[0].Built ? std::to_string(r.Devices[0].Checksum) + " (" +
                                                 Hex(r.Devices[0].Checksum, 8) + ")"
                                           : "");
    }
    // Both pairs that reuse configuration 0's addresses are named.
    const std::string warnings =
        body.select_node("ul[@id='warnings']").node().first_child().text().get();
    EXPECT_NE(warnings.find(name), std::string::npos) << warnings;
}
