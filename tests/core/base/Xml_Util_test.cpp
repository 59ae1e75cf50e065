// The rules every XML file of the program is read and written by: one root
// element and nothing else, a size limit checked before reading, carriage
// returns kept.
#include "core/base/UComon.h"
#include "core/base/Xml_Util.h"
#include "support/Run_Cli.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// Both ways in: from the file and from bytes already read. The error texts.
std::pair<std::string, std::string> Load_Errors(const std::string& path, const std::string& xml) {
    // Both ways get the same bytes, one from the disk and one from memory, so any difference in
    // the results comes from the loading.
    Write_Test_File(path, xml);
    // "no error" stays unless a File_Error replaces it; an exception of another type is not caught
    // here and fails the test.
    std::pair<std::string, std::string> errors{"no error", "no error"};
    try {
        pugi::xml_document doc;
        Xml_Load_File(doc, path);
    } catch (const File_Error& e) {
        errors.first = e.what();
    }
    try {
        pugi::xml_document doc;
        // The path is passed along with the bytes so that the message can name the file, which
        // lets callers compare the two texts as equal.
        Xml_Load_Bytes(doc, xml, path);
    } catch (const File_Error& e) {
        errors.second = e.what();
    }
    return errors;
}

// pugixml itself accepts several top-level elements, so this refusal needs a check beyond a
// successful parse. The last three cases are different: no element at all, twice, and a tag left
// open.
TEST(Xml_Load, Anything_Outside_The_Root_Element_Is_Refused) {
    Temp_Dir dir;
    const std::string path = dir / "ParGen.xml";
    struct Case {
        const char* xml;
        const char* error;
    };
    const Case cases[] = {
        {"<GeneralParameter/><GeneralParameter/>", "content outside the root element at offset"},
        {"<GeneralParameter/>\n<Boud0>1</Boud0>\n", "content outside the root element"},
        {"<GeneralParameter/>text", "content outside the root element"},
        {"<GeneralParameter/>\n  <!--c--> trailing words\n", "content outside the root element"},
        {"text<GeneralParameter/>", "content outside the root element"},
        {"<GeneralParameter/><![CDATA[x]]>", "content outside the root element"},
        // A reference is no blank, even when it stands for one.
        {"<GeneralParameter/>&#32;", "content outside the root element"},
        {"<GeneralParameter/><?xml version=\"1.0\"?>", "content outside the root element"},
        {"<!--c--><?xml version=\"1.0\"?><GeneralParameter/>", "content outside the root element"},
        {"", "No document element found"},
        {"  \n<!-- only a comment -->\n", "No document element found"},
        {"<GeneralParameter>", "at offset"},
    };
    for (const Case& c : cases) {
        const auto [from_file, from_bytes] = Load_Errors(path, c.xml);
        EXPECT_THAT(from_file, HasSubstr(path)) << c.xml;
        EXPECT_THAT(from_file, HasSubstr(c.error)) << c.xml;
        // The table holds only part of each message; the equality covers the rest, including the
        // offset.
        EXPECT_EQ(from_bytes, from_file) << c.xml;
    }
}

TEST(Xml_Load, Declaration_Comments_Instructions_And_Blanks_Around_The_Root_Are_Fine) {
    Temp_Dir dir;
    const std::string path = dir / "CobID_Access.xml";
    const char* const fine[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--a-->\n<r><x>1</x></r>\n<!--b-->\n"
        "<?pi x?>\n \t\r\n",
        "\xEF\xBB\xBF<r><x>1</x></r>\r\n",
        "<!DOCTYPE r>\n<r><x>1</x></r>",
        "<r><x>1</x></r><!--SW_VERSION = 1.001-->",
    };
    for (const char* xml : fine) {
        const auto [from_file, from_bytes] = Load_Errors(path, xml);
        EXPECT_EQ(from_file, "no error") << xml;
        EXPECT_EQ(from_bytes, "no error") << xml;
        // Load_Errors returns texts and drops its documents, so the file it left at path is loaded
        // once more to look at the content.
        pugi::xml_document doc;
        Xml_Load_File(doc, path);
        // The root must be found behind whatever comes before it: a declaration and a comment in
        // the first text, a document type in the third.
        EXPECT_STREQ(Xml_Root(doc).name(), "r");
        EXPECT_STREQ(Xml_Root(doc).child("x").text().get(), "1");
    }
}

// The file is read by the program and handed to the parser; each encoding
// the parser guesses from the first bytes reads as the same bytes in memory do.
TEST(Xml_Load, Every_Encoding_Reads_As_From_Bytes) {
    Temp_Dir dir;
    const std::string path = dir / "ParGen.xml";
    // The length is given because the text contains zero bytes; without it the string would end
    // after the first "<". Nine 16-bit units, the byte order mark included, make 18 bytes.
    const std::string utf16_le("\xFF\xFE<\0r\0>\0\xE9\0<\0/\0r\0>\0", 18);
    const std::string utf16_be("\xFE\xFF\0<\0r\0>\0\xE9\0<\0/\0r\0>", 18);
    const std::string cases[] = {
        "<r>\xC3\xA9</r>",
        "\xEF\xBB\xBF<r>\xC3\xA9</r>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xC3\xA9</r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>",
        "<?xml version=\"1.0\" encoding=\"latin1\"?>\n<r>\xE9</r>\n",
        utf16_le,
        utf16_be,
        "<r/>",
        "<r>",
        "<a>",
        "\xFF\xFE",
        "<",
    };
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml);
        Write_Test_File(path, xml);
        pugi::xml_document from_file, from_bytes;
        std::string file_error = "no error", bytes_error = "no error";
        try {
            Xml_Load_File(from_file, path);
        } catch (const File_Error& e) {
            file_error = e.what();
        }
        try {
            Xml_Load_Bytes(from_bytes, xml, path);
        } catch (const File_Error& e) {
            bytes_error = e.what();
        }
        // The list mixes good and broken texts, so this compares either two times "no error" or
        // two equal messages.
        EXPECT_EQ(file_error, bytes_error);
        // Compared after an error too: both ways must leave the same root behind, whether or not
        // the text was accepted.
        EXPECT_STREQ(Xml_Root(from_file).name(), Xml_Root(from_bytes).name());
        EXPECT_STREQ(Xml_Root(from_file).text().get(), Xml_Root(from_bytes).text().get());
    }
    // The non-ASCII letter arrives as UTF-8 whatever the file's encoding.
    for (const std::string& xml : {cases[3], utf16_le, utf16_be}) {
        Write_Test_File(path, xml);
        pugi::xml_document doc;
        Xml_Load_File(doc, path);
        // The byte E9 in ISO-8859-1 and the unit 00E9 in UTF-16 are the same letter, which takes
        // the two bytes C3 A9 in UTF-8.
        EXPECT_STREQ(Xml_Root(doc).text().get(), "\xC3\xA9");
    }
}

TEST(Xml_Load, A_Missing_File_A_Folder_Or_A_Pipe_Is_Refused_Without_Waiting) {
    Temp_Dir dir;
    const std::string folder = dir / "ParGen.xml";
    fs::create_directory(folder);
    struct Case {
        std::string path, error;
    };
    std::vector<Case> cases = {
        {folder, "it is a folder, not a regular file"},
        {dir / "missing.xml", std::strerror(ENOENT)},
    };
#ifndef _WIN32 // a named pipe in the file system: Linux only
    const std::string fifo = dir / "CobID_Access.xml";
    // Nobody opens the other end of this pipe, so a plain open for reading would block for good.
    // The type has to be found out without such an open.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({fifo, "it is a pipe, not a regular file"});
#endif
    for (const auto& c : cases) {
        try {
            pugi::xml_document doc;
            Xml_Load_File(doc, c.path);
            ADD_FAILURE() << "read " << c.path;
        } catch (const File_Error& e) {
            // The whole message is compared, so each kind of file must get its own reason and
            // nothing more.
            EXPECT_EQ(std::string(e.what()), "Cannot read " + c.path + ": " + c.error);
        }
    }
}

TEST(Xml_Load, A_File_Over_64_MiB_Is_Refused_Before_It_Is_Read) {
    Temp_Dir dir;
    const std::string path = dir / "CobID_Access.xml";
    // Sparse files: a reading of the whole would take seconds and gigabytes.
    for (const uintmax_t size : {Xml_Max_File_Size + 1, uintmax_t{5} << 30}) {
        Write_Test_File(path, "<r/>");
        // The file grows by zero bytes. The two sizes are one byte over the limit and 5 GiB, which
        // is more than 32 bits can hold.
        fs::resize_file(path, size);
        try {
            pugi::xml_document doc;
            Xml_Load_File(doc, path);
            ADD_FAILURE() << "read " << size;
        } catch (const File_Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(path));
            EXPECT_THAT(e.what(), HasSubstr("limit of 64 MiB"));
        }
        EXPECT_EQ(fs::file_size(path), size);
    }
    // The limit itself is allowed.
    fs::resize_file(path, Xml_Max_File_Size);
    // The bound is inclusive: 67108864 bytes pass, one more does not. Only the check is called, so
    // nothing is parsed.
    EXPECT_NO_THROW(Xml_Check_Size(path));
}

TEST(Xml_Save, A_Carriage_Return_Comes_Back_As_It_Was_And_Nothing_Else_Changes) {
    Temp_Dir dir;
    const std::string path = dir / "Tessavo.xml";
    // XML parsers turn both "\r\n" and a lone "\r" into "\n", so a raw carriage return would come
    // back changed. The texts have it alone, doubled, and before a line feed; two have none.
    const std::string texts[] = {"a\rb", "crlf\r\nend", "\r", "\r\r\n\n", "lf\nonly", "tab\t"};
    for (const Xml_Layout layout : {Xml_Layout::Indented, Xml_Layout::Lines}) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("r");
        for (const std::string& t : texts) {
            pugi::xml_node e = root.append_child("e");
            e.text().set(t.c_str());
            e.append_attribute("a").set_value(t.c_str());
        }
        Xml_Save_File(doc, path, layout, "");
        const std::string bytes = Read_Test_File(path);
        // No raw carriage return may reach the file; "a\rb" has to be written as a&#13;b, in the
        // attribute as in the text.
        EXPECT_EQ(bytes.find('\r'), std::string::npos) << bytes;
        EXPECT_THAT(bytes, HasSubstr("<e a=\"a&#13;b\">a&#13;b</e>"));

        pugi::xml_document back;
        Xml_Load_File(back, path);
        size_t i = 0;
        for (pugi::xml_node e : Xml_Root(back).children("e")) {
            EXPECT_EQ(std::string(e.text().get()), texts[i]) << "layout " << int(layout);
            EXPECT_EQ(std::string(e.attribute("a").value()), texts[i]) << "layout " << int(layout);
            ++i;
        }
        // Without this count, a file that came back with no elements would pass, since the loop
        // above would not run.
        EXPECT_EQ(i, std::size(texts));
    }
    // Without a carriage return the bytes are pugixml's own.
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("r");
    root.append_child("e").text().set("a & <b> \"c\"\n\td");
    doc.append_child(pugi::node_comment).set_value("SW_VERSION = 1.001");
    std::ostringstream expected;
    // The expected bytes come from pugixml directly, with the same tab indent, for a text with
    // markup characters, a line feed and a tab.
    doc.save(expected, "\t", pugi::format_no_declaration | pugi::format_indent,
             pugi::encoding_utf8);
    Xml_Save_File(doc, path, Xml_Layout::Indented, "");
    EXPECT_EQ(Read_Test_File(path), expected.str());
}

// ------------------------------------------------ the project files through the CLI

TEST(Xml_Load, The_Cli_Refuses_A_Malformed_Or_Too_Large_Project_File_And_Changes_Nothing) {
    struct Case {
        const char* file;
        std::string xml;
        uintmax_t size; // 0: as written
        const char* error;
    };
    const Case cases[] = {
        {"ParGen.xml", "<GeneralParameter/>\n<Boud0>3</Boud0>\n", 0,
         "content outside the root element"},
        {"CobID_Access.xml",
         "<CobID_Access><Device0_to_Device1/><Device1_to_Device0/></CobID_Access>trailing", 0,
         "content outside the root element"},
        {"ParGen.xml", "<GeneralParameter/>", Xml_Max_File_Size + 1, "limit of 64 MiB"},
        {"CobID_Access.xml", "<CobID_Access/>", uintmax_t{5} << 30, "limit of 64 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.error);
        Temp_Dir dir;
        // Present and empty, so that an image written by build would show up in the listing at the
        // end.
        fs::create_directory(dir / "bin");
        const std::string path = dir / c.file;
        Write_Test_File(path, c.xml);
        if (c.size)
            fs::resize_file(path, c.size);
        // Taken after the resize; comparing sizes later avoids reading a file of up to 5 GiB.
        const uintmax_t size = fs::file_size(path);
        // Both commands have to read the project first; build is the one that would go on to
        // write.
        for (const char* verb : {"show", "build"}) {
            const Cli_Result r = Run_Tessavo_Cli({verb, dir.Path()});
            EXPECT_NE(r.Exit_Code, 0) << verb;
            // Only one of the project files exists in each case; the path in the message shows
            // that the error is about that one, not about a file that is absent.
            EXPECT_THAT(r.Err, HasSubstr(path)) << verb;
            EXPECT_THAT(r.Err, HasSubstr(c.error)) << verb;
        }
        EXPECT_EQ(fs::file_size(path), size);
        EXPECT_TRUE(List_Folder(dir / "bin").empty());
    }
}

} // namespace
