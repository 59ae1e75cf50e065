#include "core/plant/Site_Table.h"

#include "core/platform/File_Write.h"
#include "core/project/Projects.h"
#include "core/table/Table_Readers.h"
#include "support/Plant_Fixture.h"
#include "support/Sync_Seam.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

const Text_Table& Texts() {
    static const Text_Table texts = Default_Texts();
    return texts;
}

const std::string Header =
    "Name,D0_Address,D0_Mask,D0_Gateway,D0_Bit_Rate,D1_Address,D1_Mask,D1_Gateway,D1_Bit_Rate,"
    "Filter,Template\n";

General_Parameters Parameters_Of(const Workspace& ws, const std::string& name) {
    return Read_ParGen_File(Path_Join(Path_Join(ws.Projects_Dir, name), "ParGen.xml"));
}

int Refused_Line(std::string_view csv) {
    try {
        Read_Site_Table(csv);
    } catch (const Table_Read_Error& e) {
        return e.Line;
    }
    return 0;
}

} // namespace

TEST(Site_Table, Creates_And_Updates_Configurations) {
    Temp_Dir dir;
    const Workspace ws = Make_Plant_Workspace(dir.Path(), 1, 30);
    const Site_Import result = Import_Site_Table_Bytes(
        ws,
        Header + "New1,10.1.0.10,255.255.0.0,10.1.0.1,DIP,10.1.0.11,,none,125K,negative,P000\n"
                 "p000,10.0.0.20,,,,,,,,,\n",
        Texts());
    EXPECT_EQ(result.Created, std::vector<std::string>{"New1"});
    // Letter case aside, p000 is P000: updated, not made beside it.
    EXPECT_EQ(result.Updated, std::vector<std::string>{"P000"});
    EXPECT_EQ(Load_Existing_Configuration(ws.Projects_Dir).size(), 2u);

    const General_Parameters made = Parameters_Of(ws, "New1");
    EXPECT_EQ(made.Eth[0].IP, (std::array<std::string, 4>{"10", "1", "0", "10"}));
    EXPECT_EQ(made.Eth[0].SM, (std::array<std::string, 4>{"255", "255", "0", "0"}));
    EXPECT_TRUE(made.Eth[0].Enable_GAT);
    EXPECT_EQ(made.Eth[0].GAT[3], "1");
    EXPECT_TRUE(made.Baud_Dip_C0);
    EXPECT_EQ(made.Boud0, 6); // the template's, under the switches
    EXPECT_FALSE(made.Baud_Dip_C1);
    EXPECT_EQ(made.Boud1, 5); // 125K
    EXPECT_FALSE(made.Eth[1].Enable_GAT);
    EXPECT_EQ(made.Eth[1].SM, Plant_Parameters(0).Eth[1].SM);
    EXPECT_FALSE(made.Positive);
    // The template's tables, byte for byte.
    EXPECT_EQ(Read_Test_File(Path_Join(ws.Projects_Dir, "New1/CobID_Access.xml")),
              Read_Test_File(Path_Join(ws.Projects_Dir, "P000/CobID_Access.xml")));
    EXPECT_TRUE(Folder_Exists(Path_Join(ws.Projects_Dir, "New1/bin")));

    const General_Parameters updated = Parameters_Of(ws, "P000");
    EXPECT_EQ(updated.Eth[0].IP[3], "20");
    General_Parameters expected = Plant_Parameters(0);
    expected.Eth[0].IP[3] = "20";
    EXPECT_EQ(ParGen_Element_Texts(updated), ParGen_Element_Texts(expected));
}

TEST(Site_Table, Nothing_Is_Written_When_One_Line_Fails_Its_Checks) {
    Temp_Dir dir;
    const Workspace ws = Make_Plant_Workspace(dir.Path(), 1, 3);
    const std::string before = Read_Test_File(Path_Join(ws.Projects_Dir, "P000/ParGen.xml"));
    for (const std::string& bad_line :
         {std::string("B,10.0.0.256,,,,,,,,,\n"), std::string("B,,,10.0.0.x,,,,,,,\n"),
          std::string("B,,,,,,255.255.255.-1,,,,\n"), std::string("B,,,,,,,,,,Nowhere\n")}) {
        EXPECT_THROW(
            Import_Site_Table_Bytes(
                ws, Header + "A,10.9.0.1,,,,,,,,,\nP000,10.0.0.99,,,,,,,,,\n" + bad_line, Texts()),
            Table_Read_Error)
            << bad_line;
        EXPECT_EQ(Load_Existing_Configuration(ws.Projects_Dir), std::vector<std::string>{"P000"});
        EXPECT_EQ(Read_Test_File(Path_Join(ws.Projects_Dir, "P000/ParGen.xml")), before);
    }
    try {
        Import_Site_Table_Bytes(ws, Header + "A,,,,,,,,,,\nB,10.0.0.256,,,,,,,,,\n", Texts());
        FAIL();
    } catch (const Table_Read_Error& e) {
        EXPECT_EQ(e.Line, 3);
        // Worded as the communication window words it.
        EXPECT_NE(std::string(e.what()).find(Texts().Txt(445)), std::string::npos) << e.what();
    }
}

// The disk's flushes: the first two go well (a whole file written and its
// folder synced, were files written one after the other), then they fail.
static int Syncs = 0;
static int Third_Sync_Fails(int fd) {
    if (++Syncs <= 2)
        return System_Sync_To_Disk(fd);
    errno = EIO;
    return -1;
}

// A write that fails part-way leaves the workspace as it was: no new
// configuration, no changed file, no temporary file.
TEST(Site_Table, Nothing_Is_Left_When_The_Write_Fails) {
    Temp_Dir dir;
    const Workspace ws = Make_Plant_Workspace(dir.Path(), 2, 3);
    const std::string p0 = Read_Test_File(Path_Join(ws.Projects_Dir, "P000/ParGen.xml"));
    const std::string p1 = Read_Test_File(Path_Join(ws.Projects_Dir, "P001/ParGen.xml"));
    {
        Syncs = 0;
        const Sync_Call previous = Set_Sync_Call(&Third_Sync_Fails);
        EXPECT_THROW(Import_Site_Table_Bytes(ws,
                                             Header + "P000,10.0.0.99,,,,,,,,,\n"
                                                      "New1,10.9.0.1,,,,,,,,,P000\n"
                                                      "P001,10.0.0.98,,,,,,,,,\n",
                                             Texts()),
                     File_Error);
        Set_Sync_Call(previous);
    }
    EXPECT_EQ(Load_Existing_Configuration(ws.Projects_Dir),
              (std::vector<std::string>{"P000", "P001"}));
    EXPECT_EQ(Read_Test_File(Path_Join(ws.Projects_Dir, "P000/ParGen.xml")), p0);
    EXPECT_EQ(Read_Test_File(Path_Join(ws.Projects_Dir, "P001/ParGen.xml")), p1);
    for (const char* name : {"P000", "P001"})
        for (const std::string& file : List_Folder(Path_Join(ws.Projects_Dir, name)))
            EXPECT_EQ(file.find(".tmp-"), std::string::npos) << name << "/" << file;
}

TEST(Site_Table, Export_Reads_Back_Unchanged) {
    Temp_Dir dir;
    const Workspace ws = Make_Plant_Workspace(dir.Path(), 3, 2);
    Import_Site_Table_Bytes(ws, Header + "\"Hall, west\",,,none,DIP,,,,1000K,negative,\n", Texts());
    const std::string csv = Site_Table_Csv(ws.Projects_Dir);
    EXPECT_NE(csv.find("\r\n\"Hall, west\",192.168.0.10,255.255.255.0,none,DIP,"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\r\nP001,10.0.1.10,255.255.255.0,none,250K,10.0.1.11,"), std::string::npos)
        << csv;
    std::vector<std::string> before;
    for (const std::string& name : Load_Existing_Configuration(ws.Projects_Dir))
        before.push_back(Read_Test_File(Path_Join(Path_Join(ws.Projects_Dir, name), "ParGen.xml")));
    const Site_Import again = Import_Site_Table_Bytes(ws, csv, Texts());
    EXPECT_EQ(again.Created.size(), 0u);
    EXPECT_EQ(again.Updated.size(), 4u);
    std::vector<std::string> after;
    for (const std::string& name : Load_Existing_Configuration(ws.Projects_Dir))
        after.push_back(Read_Test_File(Path_Join(Path_Join(ws.Projects_Dir, name), "ParGen.xml")));
    EXPECT_EQ(after, before);
}

TEST(Site_Table, Refused_Lines) {
    struct Case {
        std::string Csv;
        int Line;
    };
    const Case cases[] = {
        {"", 1},
        {"Address\nA\n", 1},                    // unknown column
        {"Name,name\nA,B\n", 1},                // named twice
        {"D0_Address\n1.2.3.4\n", 1},           // no Name
        {"Name\nA,B\n", 2},                     // more fields than named
        {"Name,D0_Address\n\"\",1.2.3.4\n", 2}, // no name
        {"Name\nA\n\nB\nb\n", 5},               // twice, letter case aside
        {"Name\n..\n", 2},
        {"Name\nx/y\n", 2},
        {"Name\n.hidden\n", 2},
        {"Name,D0_Address\nA,1.2.3\n", 2},
        {"Name,D1_Mask\nA,1.2.3.4.5\n", 2},
        {"Name,D0_Gateway\nA,never\n", 2},
        {"Name,D0_Bit_Rate\nA,300K\n", 2},
        {"Name,Filter\nA,both\n", 2},
        {"Name,Template\nA,../x\n", 2},
        {"Name\n\"A\n", 2},   // a quote never closed
        {"Name\nA\xFF\n", 2}, // not UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refused_Line(c.Csv), c.Line) << c.Csv;
}

TEST(Site_Table, Accepted_Shapes) {
    // Any order and subset of the columns, ';' and CRLF, blanks around cells,
    // names matched without letter case, a UTF-8 mark.
    const std::vector<Site_Line> lines =
        Read_Site_Table("\xEF\xBB\xBF"
                        "filter ; NAME;d1_bit_rate\r\n Negative ; Pump ; 62.5k \r\n\r\n;Fan\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Line, 2);
    EXPECT_EQ(lines[0].Cells[Site_Name], "Pump");
    EXPECT_EQ(lines[0].Cells[Site_Filter], "Negative");
    EXPECT_EQ(lines[0].Cells[Site_D1_Bit_Rate], "62.5k");
    EXPECT_EQ(lines[1].Line, 4);
    EXPECT_EQ(lines[1].Cells[Site_Name], "Fan");
    const General_Parameters gp = Apply_Site_Line(General_Parameters{}, lines[0]);
    EXPECT_FALSE(gp.Positive);
    EXPECT_EQ(gp.Boud1, 3);
}

TEST(Site_Table, Size_Limit_At_The_Bound) {
    Temp_Dir dir;
    const Workspace ws = Make_Workspace(dir.Path());
    Make_Folder(ws.Projects_Dir, Folder_Access::Shared);
    std::string csv = "Name\nA\n";
    csv += std::string(Max_Site_Table_Bytes - csv.size(), '\n');
    Write_Test_File(dir / "site.csv", csv);
    EXPECT_EQ(Import_Site_Table(ws, dir / "site.csv", Texts()).Created,
              std::vector<std::string>{"A"});
    Write_Test_File(dir / "site.csv", "Name\nB\n" + csv);
    EXPECT_THROW(Import_Site_Table(ws, dir / "site.csv", Texts()), File_Error);
    EXPECT_FALSE(Folder_Exists(Path_Join(ws.Projects_Dir, "B")));
}
