/*
 * Checks how Read_Settings fills a settings object from Tessavo.xml in the workspace folder and
 * how Save_Setting writes it back. A test either writes raw XML and reads it, or saves an object
 * and reads it into a fresh one. Values missing from the file take their defaults, and a file that
 * cannot be used gives defaults throughout, an error text as return value and a kept copy named
 * Tessavo.xml.bad. A save puts a new file in place of the old one, and does so just when something
 * changed.
 */
#include "core/app/Settings.h"
#include "core/base/UComon.h"
#include "core/base/Xml_Util.h"
#include "support/Failing_Sync.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::HasSubstr;

namespace {

// Each test holds its own workspace and settings: nothing to reset between them.
class Settings : public ::testing::Test {
protected:
    // Read and save find Tessavo.xml through this folder, so it must be set before either is
    // called.
    void SetUp() override { ws.Workspace_Dir = dir.Path(); }
    void Write(const std::string& xml) { Write_Test_File(dir / "Tessavo.xml", xml); }
    // Wraps groups in the usual declaration and root. Tests of a broken or unusual document pass
    // their own text to Write instead.
    static std::string Doc(const std::string& groups) {
        return "<?xml version=\"1.0\"?>\n<Conf_Settings>" + groups + "</Conf_Settings>\n";
    }
    Temp_Dir dir;
    Workspace ws;
    ::Settings s;
};

// Shared by the cases of a missing, malformed, empty and oversized file, which must all end in the
// same state. The leading :: is needed because the fixture has the same name as the settings type
// and hides it here.
void Expect_First_Start_Defaults(const ::Settings& s) {
    EXPECT_EQ(s.Project_Name, "");
    EXPECT_EQ(s.Last_IP_Address, "192.168.2.205");
    EXPECT_EQ(s.Last_Device_IP_Address, (std::array<std::string, 2>{"", ""}));
    EXPECT_EQ(s.Language_Name, "English");
    EXPECT_FALSE(s.Internet_Enabled);
    EXPECT_FALSE(s.Update_Check_Enabled);
    EXPECT_FALSE(s.Jump_Field_Enabled);
    EXPECT_FALSE(s.Auto_Size_Enabled);
    EXPECT_EQ(s.Update_Option, 0);
    EXPECT_FALSE(s.Read_Back);
}

TEST_F(Settings, Missing_File_Gives_The_First_Start_Defaults) {
    Read_Settings(ws, s);
    Expect_First_Start_Defaults(s);
}

// A group that is absent leaves its own values at their defaults and does not disturb the group
// that is there.
TEST_F(Settings, Only_The_Language_Group) {
    Write(Doc("<lastlang><language>Italiano</language></lastlang>"));
    Read_Settings(ws, s);
    EXPECT_EQ(s.Language_Name, "Italiano");
    EXPECT_EQ(s.Project_Name, "");
    EXPECT_EQ(s.Last_IP_Address, "192.168.2.205");
    EXPECT_FALSE(s.Internet_Enabled || s.Update_Check_Enabled || s.Jump_Field_Enabled ||
                 s.Auto_Size_Enabled);
}

// The text is compared as it stands: no trimming, no number parsing, so " 1" and "01" are off.
// CDATA is ordinary text to the reader and counts as 1.
TEST_F(Settings, Flags_Are_True_Only_For_Exactly_1) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true},   {"0", false}, {"true", false}, {" 1", false},
        {"1 ", false}, {"", false},  {"01", false},   {"<![CDATA[1]]>", true},
    };
    for (const auto& [text, on] : cases) {
        const std::string t = text;
        Write(Doc("<lastinternet><enable_internet>" + t + "</enable_internet><enable_update>" + t +
                  "</enable_update><enable_jump_field_tables>" + t +
                  "</enable_jump_field_tables><Double_Click_Auto_Size>" + t +
                  "</Double_Click_Auto_Size></lastinternet>"));
        // The same object serves all cases, so the "0" after the "1" also shows that a read
        // switches a flag off again.
        Read_Settings(ws, s);
        EXPECT_EQ(s.Internet_Enabled, on) << text;
        EXPECT_EQ(s.Update_Check_Enabled, on) << text;
        EXPECT_EQ(s.Jump_Field_Enabled, on) << text;
        EXPECT_EQ(s.Auto_Size_Enabled, on) << text;
    }
}

// An element that is there but empty replaces the default, so the address becomes "" and not
// 192.168.2.205. Text of nothing but blanks has to be kept as well, which pugixml drops under its
// default parse options.
TEST_F(Settings, Texts_Are_Taken_Untrimmed_And_Empty_Stays_Empty) {
    Write(Doc("<lastproj><projectname> My Conf </projectname></lastproj>"
              "<lastipadd><ipaddress></ipaddress></lastipadd>"
              "<lastlang><language>  </language></lastlang>"));
    Read_Settings(ws, s);
    EXPECT_EQ(s.Project_Name, " My Conf ");
    EXPECT_EQ(s.Last_IP_Address, "");
    EXPECT_EQ(s.Language_Name, "  ");
}

// English is the default, so it stands for "not found" here. The first group settles the matter
// even if it lacks the value: a second lastlang is not searched. A value with a child element or a
// comment is refused whole instead of giving the text before it, B.
TEST_F(Settings, Lookup_Rules) {
    struct Case {
        const char* why;
        std::string file;
        std::string language;
    } const cases[] = {
        {"first value element counts",
         Doc("<lastlang><language>A</language><language>B</language></lastlang>"), "A"},
        {"first group counts",
         Doc("<lastlang><other/></lastlang><lastlang><language>B</language></lastlang>"),
         "English"},
        {"names match with case", Doc("<lastlang><Language>B</Language></lastlang>"), "English"},
        {"group under the wrong parent", Doc("<x><lastlang><language>B</language></lastlang></x>"),
         "English"},
        {"root name not compared", "<Other><lastlang><language>B</language></lastlang></Other>",
         "B"},
        {"comment and declaration before the root",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- saved --><Conf_Settings><lastlang>"
         "<language>B</language></lastlang></Conf_Settings>",
         "B"},
        {"value holding an element", Doc("<lastlang><language>B<i>x</i></language></lastlang>"),
         "English"},
        {"value holding a comment", Doc("<lastlang><language>B<!-- c --></language></lastlang>"),
         "English"},
        {"entities decoded", Doc("<lastlang><language>A&amp;B</language></lastlang>"), "A&B"},
    };
    for (const Case& c : cases) {
        Write(c.file);
        Read_Settings(ws, s);
        EXPECT_EQ(s.Language_Name, c.language) << c.why;
    }
}

// 2, -1 and 0 come back as stored; a number outside the range, a word or an empty text falls back
// to 0.
TEST_F(Settings, Update_Choices_Come_Back) {
    const std::pair<const char*, int> cases[] = {{"2", 2},  {"-1", -1}, {"0", 0}, {"3", 0},
                                                 {"-2", 0}, {"x", 0},   {"", 0}};
    for (const auto& [text, option] : cases) {
        // 99 is no valid choice, so a read that left the field untouched would show up even where
        // 0 is expected.
        s.Update_Option = 99;
        Write(Doc(std::string("<lastipadd><updateoption>") + text +
                  "</updateoption><readback>1</readback></lastipadd>"));
        Read_Settings(ws, s);
        EXPECT_EQ(s.Update_Option, option) << text;
        // readback follows the bad value in the same group, so one unusable value must not stop
        // the reading of the rest.
        EXPECT_TRUE(s.Read_Back);
    }
}

// Every field differs from its neighbours or its default where it can, so a value saved under the
// wrong name shows in the layout. Flags are written as 1 or 0, the option as a signed number.
TEST_F(Settings, Save_Writes_The_Whole_Layout_In_Order) {
    s.Project_Name = "Line A";
    s.Last_IP_Address = "10.0.0.7";
    s.Last_Device_IP_Address = {"10.0.0.1", "10.0.0.7"};
    s.Update_Option = -1;
    s.Read_Back = true;
    s.Language_Name = "Italiano";
    s.Internet_Enabled = true;
    s.Update_Check_Enabled = false;
    s.Jump_Field_Enabled = true;
    s.Auto_Size_Enabled = false;
    Save_Setting(ws, s);

    pugi::xml_document doc;
    Xml_Load_File(doc, dir / "Tessavo.xml");
    const pugi::xml_node root = Xml_Root(doc);
    EXPECT_STREQ(root.name(), "Conf_Settings");
    std::string layout;
    // Flattens the document into one string of the form group(name=value;), which fixes names,
    // order and values in a single comparison. The walk takes whatever nodes it meets, so an
    // additional element would appear as well.
    for (pugi::xml_node g = root.first_child(); g; g = g.next_sibling()) {
        layout += std::string(g.name()) + "(";
        for (pugi::xml_node v = g.first_child(); v; v = v.next_sibling())
            layout += std::string(v.name()) + "=" + v.text().get() + ";";
        layout += ")";
    }
    EXPECT_EQ(layout, "lastproj(projectname=Line A;)"
                      "lastipadd(ipaddress=10.0.0.7;updateoption=-1;readback=1;"
                      "ipaddress_d0=10.0.0.1;ipaddress_d1=10.0.0.7;)"
                      "lastlang(language=Italiano;)"
                      "lastinternet(enable_internet=1;enable_update=0;"
                      "enable_jump_field_tables=1;Double_Click_Auto_Size=0;)");
}

// The texts carry what is easily lost: outer blanks, markup characters, letters beyond ASCII, and
// an empty address whose default is not empty.
TEST_F(Settings, Round_Trip_Keeps_Every_Value) {
    s.Project_Name = " spaced <&> \u00E9 ";
    s.Last_IP_Address = "";
    s.Last_Device_IP_Address = {" 10 . 1 . 2 . 3 ", ""};
    s.Update_Option = 2;
    s.Read_Back = true;
    s.Language_Name = "Fran\u00E7ais";
    s.Internet_Enabled = true;
    s.Update_Check_Enabled = true;
    s.Jump_Field_Enabled = false;
    s.Auto_Size_Enabled = true;
    Save_Setting(ws, s);
    // Without a fresh object the old values would still be in place and the checks would pass even
    // if the read did nothing.
    s = ::Settings{};
    Read_Settings(ws, s);
    EXPECT_EQ(s.Project_Name, " spaced <&> \u00E9 ");
    EXPECT_EQ(s.Last_IP_Address, "");
    EXPECT_EQ(s.Last_Device_IP_Address, (std::array<std::string, 2>{" 10 . 1 . 2 . 3 ", ""}));
    EXPECT_EQ(s.Update_Option, 2);
    EXPECT_TRUE(s.Read_Back);
    EXPECT_EQ(s.Language_Name, "Fran\u00E7ais");
    EXPECT_TRUE(s.Internet_Enabled);
    EXPECT_TRUE(s.Update_Check_Enabled);
    EXPECT_FALSE(s.Jump_Field_Enabled);
    EXPECT_TRUE(s.Auto_Size_Enabled);
}

TEST_F(Settings, Each_Device_Has_Its_Own_Address_And_None_Until_One_Was_Used) {
    struct Case {
        const char* why;
        std::string lastipadd;
        std::string last, d0, d1;
    } const cases[] = {
        {"both devices",
         "<ipaddress>10.0.0.9</ipaddress><ipaddress_d0>10.0.0.1</ipaddress_d0>"
         "<ipaddress_d1>10.0.0.2</ipaddress_d1>",
         "10.0.0.9", "10.0.0.1", "10.0.0.2"},
        {"a file without them", "<ipaddress>10.0.0.9</ipaddress>", "10.0.0.9", "", ""},
        {"only device 1", "<ipaddress>10.0.0.9</ipaddress><ipaddress_d1>10.0.0.2</ipaddress_d1>",
         "10.0.0.9", "", "10.0.0.2"},
        {"no address at all", "<readback>1</readback>", "192.168.2.205", "", ""},
        {"empty stays empty", "<ipaddress>10.0.0.9</ipaddress><ipaddress_d0></ipaddress_d0>",
         "10.0.0.9", "", ""},
        {"names match with case",
         "<ipaddress>10.0.0.9</ipaddress><ipaddress_D0>1.1.1.1</ipaddress_D0>", "10.0.0.9", "", ""},
    };
    for (const Case& c : cases) {
        Write(Doc("<lastipadd>" + c.lastipadd + "</lastipadd>"));
        // The first case fills both device addresses, so the second, which has neither, also shows
        // that a read clears what an earlier one left.
        Read_Settings(ws, s);
        EXPECT_EQ(s.Last_IP_Address, c.last) << c.why;
        EXPECT_EQ(s.Last_Device_IP_Address, (std::array<std::string, 2>{c.d0, c.d1})) << c.why;
    }
}

TEST_F(Settings, Malformed_File_Gives_Defaults_And_Is_Kept_Aside) {
    // The text ends before its group and root are closed, so the project name could be found but
    // must not be used.
    const std::string broken = "<Conf_Settings><lastproj><projectname>Mine</projectname>";
    Write(broken);
    Read_Settings(ws, s);
    Expect_First_Start_Defaults(s);
    EXPECT_EQ(Read_Test_File(dir / "Tessavo.xml.bad"), broken);

    // The user goes on with defaults and saves over the broken file. The copy must outlive that
    // save, as it is then the last trace of the old settings.
    s.Language_Name = "Deutsch";
    Save_Setting(ws, s);
    EXPECT_EQ(Read_Test_File(dir / "Tessavo.xml.bad"), broken);
    pugi::xml_document doc;
    EXPECT_NO_THROW(Xml_Load_File(doc, dir / "Tessavo.xml"));

    // The same broken bytes again are not copied twice; other ones are kept as well.
    Write(broken);
    // The number is added when the plain name is taken by other bytes, so earlier copies are not
    // overwritten and repeated starts with one broken file do not pile up copies.
    Read_Settings(ws, s);
    EXPECT_FALSE(File_Exists(dir / "Tessavo.xml.bad.1"));
    Write("not xml at all");
    Read_Settings(ws, s);
    EXPECT_EQ(Read_Test_File(dir / "Tessavo.xml.bad"), broken);
    EXPECT_EQ(Read_Test_File(dir / "Tessavo.xml.bad.1"), "not xml at all");
}

// The part up to the end of the root is well formed and holds a language, yet English comes back:
// the file is refused as a whole, not read as far as it goes.
TEST_F(Settings, Content_After_The_Root_Counts_As_Malformed) {
    for (const std::string trailing : {"<Conf_Settings/>", "words"}) {
        const std::string file = Doc("<lastlang><language>Mine</language></lastlang>") + trailing;
        Write(file);
        const std::string error = Read_Settings(ws, s);
        EXPECT_THAT(error, HasSubstr(dir / "Tessavo.xml"));
        EXPECT_THAT(error, HasSubstr("content outside the root element"));
        EXPECT_EQ(s.Language_Name, "English");
        EXPECT_EQ(Read_Test_File(dir / "Tessavo.xml.bad"), file);
        // With the first copy still there, the second file would be kept as Tessavo.xml.bad.1 and
        // the check of the plain name would fail.
        std::filesystem::remove(dir / "Tessavo.xml.bad");
    }
}

TEST_F(Settings, A_File_Over_64_MiB_Is_Not_Read_And_Is_Kept_Through_The_Next_Save) {
    const std::string path = dir / "Tessavo.xml";
    Write(Doc("<lastlang><language>Mine</language></lastlang>"));
    // Sparse: nothing of it is on the disk, and reading it whole would take seconds.
    const uintmax_t size = uintmax_t{5} << 30;
    // The file grows to 5 GiB, over the limit of 64 MiB, behind a valid beginning, so it is the
    // size that must lead to the refusal. The shift needs the wide type, since the result does not
    // fit 32 bits.
    std::filesystem::resize_file(path, size);
    const std::string error = Read_Settings(ws, s);
    EXPECT_THAT(error, HasSubstr(path));
    EXPECT_THAT(error, HasSubstr("limit of 64 MiB"));
    Expect_First_Start_Defaults(s);
    EXPECT_EQ(std::filesystem::file_size(path), size);
    // The same file under the kept name, once however often it is met.
    EXPECT_TRUE(std::filesystem::equivalent(path, dir / "Tessavo.xml.bad"));
    // A second read finds the kept name already standing for this file and adds no
    // Tessavo.xml.bad.1.
    Read_Settings(ws, s);
    EXPECT_EQ(List_Folder(dir.Path()),
              (std::vector<std::string>{"Tessavo.xml", "Tessavo.xml.bad"}));

    // Both names lead to one file, so a save that wrote into it would cut the kept one too. Its
    // size is still 5 GiB afterwards because the save puts a new file under the first name.
    Save_Setting(ws, s);
    EXPECT_EQ(Read_Settings(ws, s), "");
    EXPECT_EQ(std::filesystem::file_size(dir / "Tessavo.xml.bad"), size);
}

// An XML parser turns a literal CR or CRLF into LF, so a carriage return survives just when it is
// saved as a character reference. The three fields put it at the end, in the middle and at the
// start of a text.
TEST_F(Settings, Carriage_Returns_Survive_A_Save_And_A_Reload) {
    const std::string texts[] = {"a\rb", "crlf\r\nend", "\r", "\r\r\n\n", " cr at the end\r"};
    for (const std::string& t : texts) {
        s.Project_Name = t;
        s.Last_IP_Address = "ip" + t;
        s.Language_Name = t + "lang";
        Save_Setting(ws, s);
        // The raw byte must be absent from the whole file, line ends included.
        EXPECT_EQ(Read_Test_File(dir / "Tessavo.xml").find('\r'), std::string::npos);
        s = ::Settings{};
        EXPECT_EQ(Read_Settings(ws, s), "");
        EXPECT_EQ(s.Project_Name, t);
        EXPECT_EQ(s.Last_IP_Address, "ip" + t);
        EXPECT_EQ(s.Language_Name, t + "lang");
    }
}

// Unlike a missing file, one of zero bytes exists and fails to parse, so it leaves a copy too.
TEST_F(Settings, Empty_File_Counts_As_Malformed) {
    Write("");
    Read_Settings(ws, s);
    Expect_First_Start_Defaults(s);
    EXPECT_TRUE(File_Exists(dir / "Tessavo.xml.bad"));
}

TEST_F(Settings, Failed_Save_Throws_And_Keeps_The_Old_File) {
    Write(Doc("<lastlang><language>Old</language></lastlang>"));
    const std::string before = Read_Test_File(dir / "Tessavo.xml");
    {
        // A disk that fails to store the new bytes, even for root.
        Failing_Sync sync;
        // The object holds English while the file says Old, so there is something to write. With
        // equal bytes the save would skip the write and nothing would be thrown.
        EXPECT_THROW(Save_Setting(ws, s), File_Error);
    }
    EXPECT_EQ(Read_Test_File(dir / "Tessavo.xml"), before);
    // The listing also shows that the failed attempt left no half-written file behind.
    EXPECT_EQ(List_Folder(dir.Path()), std::vector<std::string>{"Tessavo.xml"});

    // Save does not create the workspace folder; a missing one is reported by the same exception.
    ws.Workspace_Dir = dir / "missing";
    EXPECT_THROW(Save_Setting(ws, s), File_Error);
}

} // namespace

namespace {

// The number that tells one file from another under the same name. It stays the same when a file
// is left alone and changes when a new file takes its place, which a comparison of bytes cannot
// show.
uint64_t Inode_Of(const std::string& path) {
    File_Info info;
    EXPECT_FALSE(File_Status(path, info)) << path;
    return info.Node;
}

// A closing that changes nothing leaves the file alone (a rewrite would put a
// new file in its place); a change is written as before.
TEST_F(Settings, Unchanged_Settings_Are_Not_Rewritten) {
    s.Language_Name = "Italiano";
    Save_Setting(ws, s);
    const std::string path = dir / "Tessavo.xml";
    const uint64_t first = Inode_Of(path);
    const std::string bytes = Read_Test_File(path);
    // Nothing changed since the first save, so the file must be the same one and not merely an
    // equal one.
    Save_Setting(ws, s);
    EXPECT_EQ(Inode_Of(path), first);
    EXPECT_EQ(Read_Test_File(path), bytes);

    s.Language_Name = "English";
    Save_Setting(ws, s);
    EXPECT_NE(Inode_Of(path), first);
    ::Settings back;
    // Reads into a separate object, so English has to come from the file and not from s; the file
    // held Italiano before.
    Read_Settings(ws, back);
    EXPECT_EQ(back.Language_Name, "English");
    // The same bytes behind a write that would fail: nothing to fail.
    {
        Failing_Sync sync;
        // The counterpart of the failed save above: the same fault stays without effect because no
        // write is attempted.
        EXPECT_NO_THROW(Save_Setting(ws, s));
    }
}

} // namespace
