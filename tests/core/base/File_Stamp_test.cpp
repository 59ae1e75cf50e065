// Whether a file is still what a window read: what counts as a change.
#include "core/base/File_Stamp.h"
#include "core/base/Xml_Util.h"
#include "support/Test_Support.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

const std::string Bytes = "<CobID_Access><Device0_to_Device1/></CobID_Access>";

class File_Stamp_Test : public ::testing::Test {
public: // the cases below change the file through the fixture
    // The stamp of the file as the XML reader takes it.
    File_Stamp Read_Stamp() const {
        pugi::xml_document doc;
        File_Stamp stamp;
        Xml_Load_File(doc, path, &stamp);
        return stamp;
    }
    // Puts bytes in place as the program's writers do: a new file renamed over it.
    void Replace(const std::string& bytes) const {
        Write_Test_File(dir / "new", bytes);
        fs::rename(dir / "new", path);
    }
    Temp_Dir dir;
    const std::string path = dir / "CobID_Access.xml";
};

TEST_F(File_Stamp_Test, The_Reader_Stamps_The_Bytes_It_Parsed) {
    Write_Test_File(path, Bytes);
    const File_Stamp stamp = Read_Stamp();
    EXPECT_TRUE(stamp.Exists);
    EXPECT_EQ(stamp.Size, Bytes.size());
    EXPECT_NE(stamp.Modified, 0);
    EXPECT_EQ(stamp.Hash, std::hash<std::string_view>{}(Bytes));
    EXPECT_FALSE(File_Changed(path, stamp));
    // A file that does not parse leaves the stamp as it was.
    Write_Test_File(path, "<a>");
    File_Stamp kept;
    pugi::xml_document doc;
    EXPECT_THROW(Xml_Load_File(doc, path, &kept), File_Error);
    EXPECT_FALSE(kept.Exists);
}

TEST_F(File_Stamp_Test, Changes_Behind_The_Reader) {
    struct Case {
        const char* what;
        std::function<void(const File_Stamp_Test&)> change;
        bool changed;
    };
    const std::string same_size = "<CobID_Access><Device1_to_Device0/></CobID_Access>";
    ASSERT_EQ(same_size.size(), Bytes.size());
    const Case cases[] = {
        {"nothing", [](const File_Stamp_Test&) {}, false},
        {"the same bytes written again", [](const File_Stamp_Test& t) { t.Replace(Bytes); }, false},
        {"touched",
         [](const File_Stamp_Test& t) {
             fs::last_write_time(t.path, fs::last_write_time(t.path) + std::chrono::hours(1));
         },
         false},
        {"other bytes of the same size", [&](const File_Stamp_Test& t) { t.Replace(same_size); },
         true},
        {"other bytes of the same size, in place",
         [&](const File_Stamp_Test& t) {
             const auto time = fs::last_write_time(t.path);
             Write_Test_File(t.path, same_size);
             fs::last_write_time(t.path, time + std::chrono::seconds(1));
         },
         true},
        {"a byte more", [](const File_Stamp_Test& t) { t.Replace(Bytes + " "); }, true},
        {"a byte less", [](const File_Stamp_Test& t) { t.Replace(Bytes.substr(1)); }, true},
        {"removed", [](const File_Stamp_Test& t) { fs::remove(t.path); }, true},
        {"a folder now",
         [](const File_Stamp_Test& t) {
             fs::remove(t.path);
             fs::create_directory(t.path);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        Write_Test_File(path, Bytes);
        const File_Stamp stamp = Read_Stamp();
        c.change(*this);
        EXPECT_EQ(File_Changed(path, stamp), c.changed);
    }
}

#ifndef _WIN32 // symbolic links: wine makes none
TEST_F(File_Stamp_Test, A_File_That_Appears_Where_None_Was_Read_Is_A_Change) {
    const File_Stamp none;
    EXPECT_FALSE(File_Changed(path, none));
    Write_Test_File(path, "");
    EXPECT_TRUE(File_Changed(path, none));
    fs::remove(path);
    // Even a link that leads nowhere: a write there would go through it.
    fs::create_symlink(dir / "nowhere", path);
    EXPECT_TRUE(File_Changed(path, none));
}
#endif

} // namespace
