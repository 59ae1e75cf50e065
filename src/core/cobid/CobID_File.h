// CobID_Access.xml and the filter mode taken from ParGen.xml.
#pragma once

#include "core/base/File_Stamp.h"
#include "core/cobid/CobID_Check.h"
#include "core/cobid/CobID_Table.h"

#include <array>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

// A node among a direction's rows that is no element (a comment, a processing
// instruction, text): it takes the row it stands on, blank in the window and
// without an identifier in the image, and so a row of the 2048.
struct Stray_Node {
    int Row = 0; // 1..2048
    pugi::xml_node_type Type = pugi::node_comment;
};

struct CobID_Data {
    CobID_Table Device0_to_Device1;
    CobID_Table Device1_to_Device0;
    bool Positive_Implementation = true;
    // Child nodes beyond 2048 in a direction element, ignored (0 and 1 = direction).
    int Ignored_Nodes[2] = {0, 0};
    // By row, per direction.
    std::vector<Stray_Node> Stray_Nodes[2];
};

// What both files were when Read_CobID_File read them.
struct CobID_Stamps {
    File_Stamp CobID;
    File_Stamp ParGen;
};

// Empties both tables, reads Positive from pargen_path, then both directions.
// Missing files (File_Absent), elements and attributes are not errors.
// Throws File_Error when a file that is there cannot be read or parsed (a
// dangling link, a pipe or a folder included) or a direction element is
// missing; what was filled before the error stays in `data`. stamps, when
// given, are set to what the files were (a missing file: none).
void Read_CobID_File(const std::string& cobid_path, const std::string& pargen_path,
                     CobID_Data& data, CobID_Stamps* stamps = nullptr);

// The same from a document already parsed, leaving Positive_Implementation as
// it is; cobid_path only names the file in errors.
void Read_CobID_Document(const pugi::xml_document& doc, const std::string& cobid_path,
                         CobID_Data& data);

// Whitespace between elements: it carries no meaning, so it takes no row.
bool Is_Layout_Whitespace(const pugi::xml_node& node);

// The first `count` cells of a stored row node, in column order: each the
// value of the first attribute of its name, "" when there is none (also for a
// node that is no element); the cells beyond `count` are "". A reader that
// needs fewer cells touches less of a large document. The texts belong to the
// node's document.
using Stored_Cells = std::array<const char*, CobID_Cell_Count>;
Stored_Cells Stored_Row_Cells(const pugi::xml_node& row, size_t count = CobID_Cell_Count);

// Writes both direction elements with every used row in table order (blank
// rows skipped), whole or not at all, within the workspace of its folder
// (Write_Bound_Of). Throws File_Error.
void Write_CobID_File(const std::string& path, const CobID_Table& d0_to_d1,
                      const CobID_Table& d1_to_d0);
