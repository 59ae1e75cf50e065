// plant, plant-import, plant-export, build --all and report --plant on
// generated workspaces.
#include "support/Plant_Fixture.h"
#include "support/Run_Cli.h"
#include "support/Sheet_Html.h"
#include "support/Test_Support.h"

#include "core/project/Projects.h"
#include "core/twin/Twin_Compile.h"
#include "core/update/Update_Log.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class Plant : public ::testing::Test {
protected:
    // Three configurations, P000 to P002, with eight rows each and images that are current.
    // Configuration N has the addresses 10.0.N.10 and 10.0.N.11.
    void SetUp() override { ws = Make_Plant_Workspace(dir.Path(), 3, 8); }
    std::string Project(const std::string& name) const { return Path_Join(ws.Projects_Dir, name); }
    // P002 given P000's device 1 address, its images left as they were.
    void Clash() {
        General_Parameters gp = Plant_Parameters(2);
        gp.Eth[1].IP = Plant_Parameters(0).Eth[1].IP;
        Write_ParGen_File(Path_Join(Project("P002"), "ParGen.xml"), gp);
    }
    Temp_Dir dir;
    Workspace ws;
};

// A sheet may hold fewer columns than plant-export writes; masks and gateways are absent here.
const std::string Header = "Name,D0_Address,D1_Address,D0_Bit_Rate,Filter,Template\n";

} // namespace

TEST_F(Plant, Lists_Every_Configuration_And_No_Warning) {
    const Cli_Result r = Run_Tessavo_Cli({"plant", dir.Path()});
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_THAT(r.Out, HasSubstr("P001                 10.0.1.10       10.0.1.11       250K/500K   "
                                 "positive 8/8         current"));
    EXPECT_THAT(r.Out, Not(HasSubstr("warning")));
    // One line for each of the three configurations and one more; a further line of any kind fails
    // this.
    EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 4);
}

TEST_F(Plant, Warns_Naming_Both_Configurations) {
    Clash();
#ifndef _WIN32 // Windows takes p001 for P001: the clash warned of cannot be made there
    Make_Plant_Configuration(ws.Projects_Dir, "p001", 9, 1, false);
#endif
    const Cli_Result r = Run_Tessavo_Cli({"plant", dir.Path()});
    // Warnings alone make the exit code 1. The list is printed all the same.
    ASSERT_EQ(r.Exit_Code, 1) << r.Err;
    EXPECT_THAT(r.Out, HasSubstr("warning: 10.0.0.11 is the address of device 1 of P000 and of "
                                 "device 1 of P002\n"));
#ifndef _WIN32
    EXPECT_THAT(r.Out, HasSubstr("warning: P001 and p001 differ only in letter case"));
#endif
    EXPECT_THAT(r.Out, HasSubstr("warning: P002: the images in bin are out of date\n"));
    EXPECT_THAT(r.Out, HasSubstr("out_of_date"));
}

TEST_F(Plant, Json_Holds_Rows_And_Warnings) {
    Clash();
    // The result holds quotation marks, which must come out escaped in the JSON.
    Append_Update_Entry(Project("P000"), 0,
                        {"2027-01-05T06:10:00+00:00", "10.0.0.10", "x", {}, "done \"ok\"", ""});
    const Cli_Result r = Run_Tessavo_Cli({"plant", dir.Path(), "--json"});
    ASSERT_EQ(r.Exit_Code, 1) << r.Err;
    // rfind with position 0 can match at the start alone, so this asks that the output begins with
    // the text.
    EXPECT_EQ(r.Out.rfind("{\"configurations\":[{\"name\":\"P000\",\"readable\":true,", 0), 0u)
        << r.Out;
    EXPECT_THAT(r.Out, HasSubstr("\"address\":\"10.0.0.10\",\"bit_rate\":\"250K\",\"used_rows\":8,"
                                 "\"image\":\"current\""));
    EXPECT_THAT(r.Out, HasSubstr("\"last_update\":{\"time\":\"2027-01-05T06:10:00+00:00\","
                                 "\"address\":\"10.0.0.10\",\"result\":\"done \\\"ok\\\"\"}"));
    EXPECT_THAT(r.Out, HasSubstr("{\"kind\":\"same_address\",\"first\":\"P000\",\"second\":"
                                 "\"P002\","));
    // A warning about a single configuration keeps the second name as an empty string.
    EXPECT_THAT(r.Out, HasSubstr("{\"kind\":\"out_of_date\",\"first\":\"P002\",\"second\":\"\","));
    EXPECT_EQ(r.Out.back(), '\n');
}

TEST_F(Plant, Build_All_Builds_What_Passes_And_Says_Why_Not) {
    Clash();
    General_Parameters bad = Plant_Parameters(1);
    // 256 does not fit in a byte of the subnet mask, so P001 fails its checks before anything is
    // built.
    bad.Eth[0].SM[0] = "256";
    Write_ParGen_File(Path_Join(Project("P001"), "ParGen.xml"), bad);
    // Read before the run, to show that a configuration that fails keeps its old image.
    const std::string before = Read_Test_File(Path_Join(Project("P001"), "bin/bank_D0.bin"));
    const Cli_Result r = Run_Tessavo_Cli({"build", "--all", dir.Path()});
    EXPECT_EQ(r.Exit_Code, 1) << r.Err;
    EXPECT_THAT(r.Out, HasSubstr("P000: built, checksums 0x"));
    EXPECT_THAT(r.Out, HasSubstr("P001: not built: "));
    // P002 comes after the failing one and is still built: one failure does not end the run.
    EXPECT_THAT(r.Out, HasSubstr("P002: built"));
    EXPECT_EQ(Read_Test_File(Path_Join(Project("P001"), "bin/bank_D0.bin")), before);
    // P002's images are current now; P001's stale ones and the clash remain.
    const Cli_Result p = Run_Tessavo_Cli({"plant", dir.Path()});
    EXPECT_THAT(p.Out, Not(HasSubstr("P002: the images")));
    EXPECT_THAT(p.Out, HasSubstr("P001 fails its checks"));

    // Mends P001 but leaves the shared address of P002 in place. The exit code is now 0, so a
    // clash of addresses is a warning of plant and no obstacle to build --all.
    Write_ParGen_File(Path_Join(Project("P001"), "ParGen.xml"), Plant_Parameters(1));
    EXPECT_EQ(Run_Tessavo_Cli({"build", "--all", dir.Path()}).Exit_Code, 0);
}

TEST_F(Plant, Import_Creates_And_Updates_All_Or_Nothing) {
    Write_Test_File(dir / "bad.csv",
                    Header + "New,10.5.0.1,10.5.0.2,,,P000\nP000,10.0.0.300,,,,\n");
    Cli_Result r = Run_Tessavo_Cli({"plant-import", dir.Path(), dir / "bad.csv"});
    EXPECT_EQ(r.Exit_Code, 1);
    EXPECT_THAT(r.Err, HasSubstr("line 3: P000: "));
    EXPECT_THAT(r.Err, HasSubstr("nothing written"));
    EXPECT_FALSE(Folder_Exists(Project("New")));

    Write_Test_File(dir / "site.csv",
                    Header + "New,10.5.0.1,10.5.0.2,DIP,negative,P000\nP000,10.0.0.30,,,,\n");
    // New takes what its cells leave out from the template P000, the 500K of device 1 for example.
    // P000 exists and has no template; its empty cells leave the present values alone.
    r = Run_Tessavo_Cli({"plant-import", dir.Path(), dir / "site.csv"});
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "created New\nupdated P000\n");
    // The table comes from the template too, byte for byte.
    EXPECT_EQ(Read_Test_File(Path_Join(Project("New"), "CobID_Access.xml")),
              Read_Test_File(Path_Join(Project("P000"), "CobID_Access.xml")));
    const Cli_Result p = Run_Tessavo_Cli({"plant", dir.Path()});
    // A created configuration has no images yet, whereas the changed P000 has old ones, hence
    // not_built here and out of date below.
    EXPECT_THAT(p.Out, HasSubstr("New                  10.5.0.1        10.5.0.2        DIP/500K    "
                                 "negative 8/8         not_built"));
    EXPECT_THAT(p.Out, HasSubstr("P000: the images in bin are out of date"));
}

TEST_F(Plant, Export_Then_Import_Changes_Nothing) {
    const std::string before = Read_Test_File(Path_Join(Project("P001"), "ParGen.xml"));
    Cli_Result r = Run_Tessavo_Cli({"plant-export", dir.Path(), "--output", dir / "out.csv"});
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    // With --output the sheet goes to the file and nothing to stdout.
    EXPECT_EQ(r.Out, "");
    EXPECT_THAT(Read_Test_File(dir / "out.csv"),
                HasSubstr("\r\nP001,10.0.1.10,255.255.255.0,none,250K,10.0.1.11,255.255.255.0,none,"
                          "500K,positive,\r\n"));
    r = Run_Tessavo_Cli({"plant-import", dir.Path(), dir / "out.csv"});
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    // Rows are reported as updated even where their values are the same.
    EXPECT_EQ(r.Out, "updated P000\nupdated P001\nupdated P002\n");
    EXPECT_EQ(Read_Test_File(Path_Join(Project("P001"), "ParGen.xml")), before);
    // Exit 0 means no warnings, so the images still count as current after the import.
    EXPECT_EQ(Run_Tessavo_Cli({"plant", dir.Path()}).Exit_Code, 0);
}

TEST_F(Plant, Report_Is_One_Page_Of_Every_Pair) {
    const Cli_Result r = Run_Tessavo_Cli({"report", "--plant", dir.Path()});
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    const Sheet_Html page(r.Out);
    ASSERT_TRUE(page.Parsed()) << page.Parse_Error();
    const auto rows = page.Rows("pairs");
    // Stops the test unless all three rows are there, as rows[2] is read next.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][0], "P002");
    EXPECT_EQ(rows[2][1], "10.0.2.10");
    EXPECT_EQ(rows[2][5], "current");
    // The expected checksum is compiled from the project's files here, not written down as a
    // number, so it follows changes of the generated workspace.
    const std::array<Compiled_Image, 2> images = Compile_Project_Images(Project("P002"));
    EXPECT_EQ(rows[2][6],
              std::to_string(images[0].Checksum) + " (" + Hex(images[0].Checksum, 8) + ")");
    EXPECT_EQ(page.Text("warnings"), "None.");
    EXPECT_EQ(
        Run_Tessavo_Cli({"report", "--plant", dir.Path(), "--output", dir / "p.html"}).Exit_Code,
        0);
    // A second run must give the same bytes as the first, so the page can hold nothing that
    // changes from run to run, such as the time it was made.
    EXPECT_EQ(Read_Test_File(dir / "p.html"), r.Out);
}

TEST_F(Plant, Bad_Arguments) {
    // Covers arguments that are missing, too many or unknown, and paths that do not lead to a
    // workspace or a sheet. All give 2, which keeps them apart from the 1 of warnings and refused
    // sheets.
    const std::vector<std::vector<std::string>> cases{
        {"plant"},
        {"plant", dir.Path(), dir.Path()},
        {"plant", dir.Path(), "--csv"},
        {"plant", dir / "PROJECTS"}, // no PROJECTS in it
        {"plant-import", dir.Path()},
        {"plant-import", dir.Path(), dir / "missing.csv"},
        {"build", "--all"},
        {"report", "--plant"},
        {"plant-export", dir.Path(), "--output"},
    };
    for (const auto& args : cases)
        EXPECT_EQ(Run_Tessavo_Cli(args).Exit_Code, 2) << args.at(0) << " " << args.size();
}
