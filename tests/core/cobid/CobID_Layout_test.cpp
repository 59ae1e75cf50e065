// The file in the one-line form of earlier versions, in the form written now
// (one row a line) and with other whitespace around and inside the rows reads
// the same, and compiles to the same images.
#include "core/cobid/CobID_File.h"
#include "core/image/USaveBincc.h"
#include "support/Image_Fixture.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Layout {
    const char* Name;
    std::string Between; // between elements
    std::string Inside;  // between a row's attributes
    std::string Content; // inside a row element, when not empty
};

const Layout Layouts[] = {
    {"one line, as written before", "", " ", ""},
    {"one row a line", "\n", " ", ""},
    {"CRLF and tabs", "\r\n\t", " ", ""},
    {"blanks inside the rows", "\n  ", "\n\t  ", ""},
    {"rows holding whitespace", "\n", " ", " \r\n\t "},
};

std::string Row_In(const Layout& l, const std::vector<std::string>& cells) {
    static const char* names[] = {"CobID_Original", "Type_CobID_Original", "CobID_Modify",
                                  "Type_CobID_Modify", "Mnemonic"};
    std::string xml = "<row";
    for (size_t c = 0; c < cells.size(); ++c)
        xml += l.Inside + names[c] + "=\"" + cells[c] + "\"";
    return xml + (l.Content.empty() ? l.Inside + "/>" : ">" + l.Content + "</row>");
}

// Two rows in device 0's table, and one or none in device 1's.
std::string Document_In(const Layout& l, bool d1_rows) {
    const std::string& b = l.Between;
    std::string d0 = b + Row_In(l, {"0x100", "2.0A 11bits", "0x200", "2.0A 11bits", "first"}) + b +
                     Row_In(l, {"0x1ABCDEF0", "2.0B 29bits", "", "", "second"}) + b;
    // Alone in an element, the whitespace is kept by the parser as its text.
    std::string d1 = d1_rows ? b + Row_In(l, {"0x7FF", "2.0A 11bits", "", "", ""}) + b : b;
    return "<CobID_Access>" + b + "<Device0_to_Device1>" + d0 + "</Device0_to_Device1>" + b +
           "<Device1_to_Device0>" + d1 + "</Device1_to_Device0>" + b + "</CobID_Access>" + b +
           "<!--SW_VERSION = 1.001-->" + b;
}

} // namespace

TEST(CobID_Layout, Every_Layout_Reads_And_Compiles_As_The_One_Line_Form) {
    for (const bool d1_rows : {true, false}) {
        Project_Folder reference;
        reference.ParGen(ParGen_Document("<Positive>0</Positive>"));
        reference.CobID(Document_In(Layouts[0], d1_rows));
        CobID_Data expected;
        Read_CobID_File(reference.Path() + "/CobID_Access.xml", "", expected);
        ASSERT_EQ(expected.Device0_to_Device1.Row(2)[Mnemonic], "second");
        Build_Device_Images(reference.Path());
        for (const Layout& l : Layouts) {
            SCOPED_TRACE(std::string(l.Name) + (d1_rows ? "" : ", device 1 without rows"));
            Project_Folder p;
            p.ParGen(ParGen_Document("<Positive>0</Positive>"));
            p.CobID(Document_In(l, d1_rows));
            CobID_Data data;
            Read_CobID_File(p.Path() + "/CobID_Access.xml", "", data);
            EXPECT_EQ(data.Device0_to_Device1.Rows, expected.Device0_to_Device1.Rows);
            EXPECT_EQ(data.Device1_to_Device0.Rows, expected.Device1_to_Device0.Rows);
            EXPECT_TRUE(data.Stray_Nodes[0].empty() && data.Stray_Nodes[1].empty());
            const auto built = Build_Device_Images(p.Path());
            for (int d = 0; d < 2; ++d) {
                EXPECT_EQ(built[static_cast<size_t>(d)].Skipped_Nodes, 0);
                EXPECT_TRUE(Same_Bytes(reference.Image(d), p.Image(d))) << "device " << d;
            }
        }
    }
}

TEST(CobID_Layout, The_Written_File_Compiles_As_The_One_Line_Form) {
    Project_Folder old_form, new_form;
    old_form.CobID(Document_In(Layouts[0], true));
    CobID_Data data;
    Read_CobID_File(old_form.Path() + "/CobID_Access.xml", "", data);
    Write_CobID_File(new_form.Path() + "/CobID_Access.xml", data.Device0_to_Device1,
                     data.Device1_to_Device0);
    ASSERT_NE(Read_Test_File(new_form.Path() + "/CobID_Access.xml").find(">\n<row "),
              std::string::npos);
    Build_Device_Images(old_form.Path());
    Build_Device_Images(new_form.Path());
    for (int d = 0; d < 2; ++d)
        EXPECT_TRUE(Same_Bytes(old_form.Image(d), new_form.Image(d))) << "device " << d;
    // An empty table is written without a line break inside its element, which
    // would otherwise stand as its one child node.
    Write_CobID_File(new_form.Path() + "/CobID_Access.xml", data.Device0_to_Device1, CobID_Table{});
    EXPECT_NE(Read_Test_File(new_form.Path() + "/CobID_Access.xml").find("<Device1_to_Device0 />"),
              std::string::npos);
    const auto built = Build_Device_Images(new_form.Path());
    EXPECT_EQ(built[1].Skipped_Nodes, 0);
    EXPECT_EQ(built[1].CobID_Count, 0u);
}
