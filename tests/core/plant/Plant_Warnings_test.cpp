/*
 * Checks the warnings that arise from comparing the rows of a site: shared addresses, names that
 * differ just in letter case, and configurations that are unreadable, failing or out of date. Most
 * tests use hand-made rows and need no files; the last one reads a generated workspace. The
 * expected lists also fix the order of the warnings, which must not depend on the order of the
 * rows.
 */
#include "core/plant/Plant_Warnings.h"

#include "core/plant/Plant_Survey.h"
#include "support/Plant_Fixture.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Sets just the name and the two addresses. The first test depends on the remaining defaults of
// Plant_Row raising no warning by themselves.
Plant_Row Row(const std::string& name, const std::string& a0, const std::string& a1) {
    Plant_Row row;
    row.Name = name;
    row.Devices[0].Address = a0;
    row.Devices[1].Address = a1;
    return row;
}

std::vector<std::string> Texts_Of(const std::vector<Plant_Row>& rows) {
    const Text_Table texts = Default_Texts();
    std::vector<std::string> out;
    for (const Site_Warning& w : Site_Warnings(rows))
        out.push_back(Site_Warning_Text(w, texts));
    return out;
}

} // namespace

TEST(Site_Warnings, A_Sound_Site_Has_None) {
    EXPECT_TRUE(
        Site_Warnings({Row("A", "1.0.0.1", "1.0.0.2"), Row("B", "1.0.0.3", "1.0.0.4")}).empty());
    // Both devices of one pair at one address is the lint's warning, not the site's.
    EXPECT_TRUE(Site_Warnings({Row("A", "1.0.0.1", "1.0.0.1")}).empty());
}

// Warnings come grouped by kind: shared address, letter case, unreadable, failing, out of date.
// Broken has a failure text as well as Readable set to false, yet gets one warning, for being
// unreadable. Stale has one outdated image of two and is also named once.
TEST(Site_Warnings, Each_Names_Both_Configurations) {
    std::vector<Plant_Row> rows{
        Row("Line1", "1.0.0.1", "1.0.0.2"), Row("line1", "1.0.0.5", "1.0.0.6"),
        Row("Ship", "1.0.0.9", "1.0.0.1"),  Row("Stale", "1.0.0.7", "1.0.0.8"),
        Row("Fails", "2.0.0.1", "2.0.0.2"), Row("Broken", "", "")};
    rows[3].Devices[1].Image = Image_State::Out_Of_Date;
    rows[4].Failure = "Error in IP Address 1";
    rows[5].Readable = false;
    rows[5].Failure = "CobID_Access.xml: bad";
    EXPECT_EQ(Texts_Of(rows),
              (std::vector<std::string>{
                  "1.0.0.1 is the address of device 0 of Line1 and of device 1 of Ship",
                  "Line1 and line1 differ only in letter case: they clash on Windows",
                  "Broken cannot be read: CobID_Access.xml: bad",
                  "Fails fails its checks: Error in IP Address 1",
                  "Stale: the images in bin are out of date"}));
    // Rows come from the workers in any order; the warnings do not follow it.
    const std::vector<std::string> forward = Texts_Of(rows);
    std::reverse(rows.begin(), rows.end());
    EXPECT_EQ(Texts_Of(rows), forward);
}

// Each pair of users gets a warning of its own, so three users give AB, AC and BC. The address may
// belong to either device, as C has it on device 1.
TEST(Site_Warnings, Three_Users_Of_One_Address_Give_Every_Pair) {
    const std::vector<Site_Warning> w =
        Site_Warnings({Row("A", "9.9.9.9", "1.1.1.1"), Row("B", "9.9.9.9", "1.1.1.2"),
                       Row("C", "1.1.1.3", "9.9.9.9")});
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].First + w[0].Second, "AB");
    EXPECT_EQ(w[1].First + w[1].Second, "AC");
    EXPECT_EQ(w[2].First + w[2].Second, "BC");
}

TEST(Site_Warnings, On_A_Generated_Workspace) {
    Temp_Dir dir;
    const Workspace ws = Make_Plant_Workspace(dir.Path(), 3, 4);
    // P002 given P000's device 0 address, and its images left as they were.
    General_Parameters gp = Plant_Parameters(2);
    // The new address also goes into P002's image, so this one change causes two warnings: the
    // clash with P000 and the outdated images.
    gp.Eth[0].IP = Plant_Parameters(0).Eth[0].IP;
    Write_ParGen_File(Path_Join(ws.Projects_Dir, "P002/ParGen.xml"), gp);
    const std::vector<Site_Warning> w = Site_Warnings(Read_Plant(ws.Projects_Dir, Default_Texts()));
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].What, Site_Warning::Kind::Same_Address);
    EXPECT_EQ(w[0].First + "," + w[0].Second, "P000,P002");
    EXPECT_EQ(w[1].What, Site_Warning::Kind::Stale_Images);
    EXPECT_EQ(w[1].First, "P002");
}
