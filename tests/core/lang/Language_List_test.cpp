/*
 * Fills temporary folders with files, then checks which languages are offered, what a file is
 * called as a language and which flag picture belongs to it. The plain list holds only what
 * qualifies in the folder; the offered list is built for choosing and contains English even
 * without a file. Names with ".lng" come out of both, and Language_Of turns one into the bare name
 * that Flag_Picture takes.
 */
#include "core/lang/Lang_File.h"
#include "support/Test_Support.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(Language_List, Offers_Writable_Plain_Lng_Files_Sorted_Without_Case) {
    Temp_Dir dir;
    // The ending must be ".lng" exactly, so "English.LNG" and "x.lng.bak" stay out.
    for (const char* name : {"c.lng", "B.lng", "a.lng", "Deutsch.lng", "notes.txt", "x.lng.bak",
                             "English.LNG", "ReadOnly.lng", ".lng"})
        Write_Test_File(dir / name, "STR 0 = x\n");
    fs::permissions(dir / "ReadOnly.lng", fs::perms::owner_read | fs::perms::group_read,
                    fs::perm_options::replace);
    fs::create_directory(dir / "Folder.lng");
#ifndef _WIN32 // symbolic links: wine makes none
    // The target is itself on the list, so the link is left out for being a link.
    fs::create_symlink(dir / "a.lng", dir / "Link.lng");
#endif

    const std::vector<std::string> list = Language_List(dir.Path());
    // Plain byte order would put "B.lng" and "Deutsch.lng" before "a.lng".
    std::vector<std::string> expected = {"a.lng", "B.lng", "c.lng", "Deutsch.lng"};
    // The hidden ".lng" is offered too; where it sorts depends on the locale.
    std::vector<std::string> rest;
    // The hidden name is taken out first, so that the order of the others can be compared exactly.
    bool hidden = false;
    for (const std::string& n : list) {
        if (n == ".lng")
            hidden = true;
        else
            rest.push_back(n);
    }
    EXPECT_TRUE(hidden);
    EXPECT_EQ(rest, expected);
}

TEST(Language_List, Missing_Or_Empty_Folder_Gives_No_Languages) {
    Temp_Dir dir;
    EXPECT_TRUE(Language_List(dir.Path()).empty());
    EXPECT_TRUE(Language_List(dir / "LANGUAGE").empty());
}

TEST(Offered_Languages, English_Is_Always_Offered_Once_In_Its_Sorted_Place) {
    struct Case {
        const char* what;
        std::vector<const char*> files;
        std::vector<std::string> offered;
    };
    // English is sorted in, not put first: "dansk.lng" comes before it and "espanol.lng" after.
    // Where English.lng exists it must not appear twice.
    const Case cases[] = {
        {"only Italiano", {"Italiano.lng"}, {"English.lng", "Italiano.lng"}},
        {"no file at all", {}, {"English.lng"}},
        {"English among others",
         {"zulu.lng", "English.lng", "Deutsch.lng"},
         {"Deutsch.lng", "English.lng", "zulu.lng"}},
        {"sorted without case",
         {"espanol.lng", "dansk.lng", "Finnish.lng"},
         {"dansk.lng", "English.lng", "espanol.lng", "Finnish.lng"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Temp_Dir dir;
        for (const char* name : c.files)
            Write_Test_File(dir / name, "STR 0 = x\n");
        EXPECT_EQ(Offered_Languages(dir.Path()), c.offered);
    }
    // A read-only English file is not in the plain list, yet English is offered.
    Temp_Dir dir;
    Write_Test_File(dir / "English.lng", "STR 0 = x\n");
    fs::permissions(dir / "English.lng", fs::perms::owner_read, fs::perm_options::replace);
    // An empty list here shows that the English offered next is added by name, not found in the
    // folder.
    EXPECT_TRUE(Language_List(dir.Path()).empty());
    EXPECT_EQ(Offered_Languages(dir.Path()), std::vector<std::string>{"English.lng"});
    EXPECT_EQ(Offered_Languages((dir / "missing").c_str()),
              std::vector<std::string>{"English.lng"});
}

TEST(Language_Of, Drops_The_Last_Four_Characters) {
    // Four characters are dropped whatever they are, without a look for ".lng". They are not
    // bytes: the fourth name loses four two-byte letters and keeps "ab". A name shorter than four
    // gives an empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"English.lng", "English"},
        {".lng", ""},
        {"\u00C9sperant\u00F6.lng", "\u00C9sperant\u00F6"},
        {"ab\u00E9\u00E8\u00E0\u00F9", "ab"},
        {"abc", ""},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(Language_Of(file), name) << file;
}

TEST(Flag_Picture, Own_Flag_Then_Default_Flag_Then_None) {
    Temp_Dir dir;
    // The files are added one at a time so that each step of the fallback is seen alone: no
    // picture, the default, then the language's own. Deutsch still gets the default at the end.
    EXPECT_EQ(Flag_Picture(dir.Path(), "Italiano"), "");
    Write_Test_File(dir / "DefaultFlag.bmp", "BM");
    EXPECT_EQ(Flag_Picture(dir.Path(), "Italiano"), dir / "DefaultFlag.bmp");
    Write_Test_File(dir / "Italiano.bmp", "BM");
    EXPECT_EQ(Flag_Picture(dir.Path(), "Italiano"), dir / "Italiano.bmp");
    EXPECT_EQ(Flag_Picture(dir.Path(), "Deutsch"), dir / "DefaultFlag.bmp");
}

} // namespace
