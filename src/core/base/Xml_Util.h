// How every XML file of the program is read and written.
#pragma once

#include <pugixml.hpp>
#include <string>

// Declaration, comments and processing instructions are kept, and an element
// holding only blanks keeps them as its text.
inline constexpr unsigned Xml_Parse_Options = pugi::parse_default | pugi::parse_comments |
                                              pugi::parse_pi | pugi::parse_declaration |
                                              pugi::parse_ws_pcdata_single;

// Parses a file with Xml_Parse_Options into a buffer the document owns.
// Throws File_Error with pugixml's description (and the offset) when the file
// cannot be read or is not well-formed.
void Xml_Load_File(pugi::xml_document& doc, const std::string& path);

// The root of a document: its first element. A declaration, comment or
// processing instruction before it is skipped; its name is not compared.
pugi::xml_node Xml_Root(const pugi::xml_document& doc);

// The text of the first child element `name` of `parent`. Returns false when
// there is no such element or it holds anything but plain text (an element, a
// comment...). The text is returned untrimmed.
bool Xml_Child_Text(pugi::xml_node parent, const char* name, std::string& text);

// Serialises without declaration, tab indentation, and writes the file whole
// (Write_File_Atomic). Throws File_Error.
void Xml_Save_File(const pugi::xml_document& doc, const std::string& path, bool indent = true);
