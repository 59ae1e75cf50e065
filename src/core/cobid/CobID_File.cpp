#include "core/cobid/CobID_File.h"

#include "core/base/UComon.h"
#include "core/base/Write_Bound.h"
#include "core/base/Xml_Util.h"
#include "core/pargen/ParGen.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char Root_Name[] = "CobID_Access";
constexpr char Row_Name[] = "row";

// Every other child node takes the next row; cells come from its attributes.
int Read_Direction(const pugi::xml_node& direction, CobID_Table& table,
                   std::vector<Stray_Node>& stray) {
    int row = 0;
    int ignored = 0;
    for (pugi::xml_node node = direction.first_child(); node; node = node.next_sibling()) {
        if (Is_Layout_Whitespace(node))
            continue;
        if (row == CobID_Row_Count) {
            ++ignored;
            continue;
        }
        const Stored_Cells stored = Stored_Row_Cells(node);
        CobID_Row& cells = table.Row(++row);
        if (node.type() != pugi::node_element)
            stray.push_back({row, node.type()});
        for (size_t c = 0; c < CobID_Cell_Count; ++c)
            cells[c] = stored[c];
    }
    return ignored;
}

// Every cell empty. The strings keep their buffers: the next reading fills
// them again without allocating.
void Empty_Table(CobID_Table& table) {
    for (CobID_Row& row : table.Rows)
        for (std::string& cell : row)
            cell.clear();
}

void Empty_Data(CobID_Data& data) {
    Empty_Table(data.Device0_to_Device1);
    Empty_Table(data.Device1_to_Device0);
    for (int d = 0; d < 2; ++d) {
        data.Ignored_Nodes[d] = 0;
        data.Stray_Nodes[d].clear();
    }
}

void Append_Direction(pugi::xml_node root, const char* name, const CobID_Table& table) {
    pugi::xml_node direction = root.append_child(name);
    for (const CobID_Row& cells : table.Rows) {
        // Blank rows are dropped so the rows below them are never lost.
        if (!Is_Used_Row(cells))
            continue;
        pugi::xml_node row = direction.append_child(Row_Name);
        for (size_t c = 0; c < CobID_Cell_Count; ++c)
            row.append_attribute(CobID_Cell_Names[c]).set_value(cells[c].c_str());
    }
}

// Equal names: the library's comparison, which looks at many bytes a step
// (a loop of ours took five instructions a byte of names 12 to 19 long).
bool Same_Name(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

} // namespace

bool Is_Layout_Whitespace(const pugi::xml_node& node) {
    if (node.type() != pugi::node_pcdata)
        return false;
    for (const char* p = node.value(); *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
            return false;
    return true;
}

Stored_Cells Stored_Row_Cells(const pugi::xml_node& row, size_t count) {
    Stored_Cells cells;
    cells.fill("");
    count = std::min(count, cells.size());
    // Rows as the window writes them hold the cells first and in this order:
    // one name comparison per cell. (A missing attribute's name is "".)
    size_t in_order = 0;
    for (pugi::xml_attribute a = row.first_attribute();
         in_order < count && Same_Name(a.name(), CobID_Cell_Names[in_order]);
         a = a.next_attribute())
        cells[in_order++] = a.value();
    if (in_order == count)
        return cells;
    // Any other row, written by hand: the first attribute of each name counts.
    std::array<bool, CobID_Cell_Count> found{};
    for (pugi::xml_attribute a = row.first_attribute(); a; a = a.next_attribute())
        for (size_t c = 0; c < count; ++c)
            if (!found[c] && Same_Name(a.name(), CobID_Cell_Names[c])) {
                cells[c] = a.value();
                found[c] = true;
                break;
            }
    return cells;
}

void Read_CobID_File(const std::string& cobid_path, const std::string& pargen_path,
                     CobID_Data& data, CobID_Stamps* stamps) {
    Empty_Data(data);
    if (stamps)
        *stamps = CobID_Stamps{};
    // Stays on when ParGen.xml cannot be parsed.
    data.Positive_Implementation = true;
    data.Positive_Implementation =
        Read_ParGen_File(pargen_path, stamps ? &stamps->ParGen : nullptr).Positive;
    if (File_Absent(cobid_path))
        return;
    pugi::xml_document doc;
    Xml_Load_File(doc, cobid_path, stamps ? &stamps->CobID : nullptr);
    Read_CobID_Document(doc, cobid_path, data);
}

void Read_CobID_Document(const pugi::xml_document& doc, const std::string& cobid_path,
                         CobID_Data& data) {
    Empty_Data(data);
    const pugi::xml_node root = Xml_Root(doc);
    CobID_Table* tables[2] = {&data.Device0_to_Device1, &data.Device1_to_Device0};
    for (int d = 0; d < 2; ++d) {
        const pugi::xml_node direction = root.child(CobID_Direction_Names[d]);
        if (!direction)
            throw File_Error(cobid_path + ": element " + CobID_Direction_Names[d] + " not found");
        data.Ignored_Nodes[d] = Read_Direction(direction, *tables[d], data.Stray_Nodes[d]);
    }
}

void Write_CobID_File(const std::string& path, const CobID_Table& d0_to_d1,
                      const CobID_Table& d1_to_d0) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(Root_Name);
    doc.append_child(pugi::node_comment).set_value(Project_File_Version_Comment);
    Append_Direction(root, CobID_Direction_Names[0], d0_to_d1);
    Append_Direction(root, CobID_Direction_Names[1], d1_to_d0);
    Xml_Save_File(doc, path, Xml_Layout::Lines, Write_Bound_Of(Folder_Of(path)));
}
