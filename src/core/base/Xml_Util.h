// How every XML file of the program is read and written.
#pragma once

#include "core/base/File_Stamp.h"

#include <cstdint>
#include <pugixml.hpp>
#include <string>

// Declaration, comments and processing instructions are kept, and an element
// holding only blanks keeps them as its text.
inline constexpr unsigned Xml_Parse_Options = pugi::parse_default | pugi::parse_comments |
                                              pugi::parse_pi | pugi::parse_declaration |
                                              pugi::parse_ws_pcdata_single;

// The comment each project file carries after its root.
inline constexpr const char* Project_File_Version_Comment = "SW_VERSION = 1.001";

// Project and settings files are far smaller; a larger file is refused unread.
inline constexpr uint64_t Xml_Max_File_Size = uint64_t{64} << 20;

// Throws File_Error naming the path and the limit when the file is larger
// than Xml_Max_File_Size. A file that cannot be examined passes: reading it
// reports why.
void Xml_Check_Size(const std::string& path);

// Parses a file with Xml_Parse_Options into a buffer the document owns.
// Throws File_Error with the path when the file is too large (nothing is read),
// is no regular file (a pipe is not waited for), cannot be read, or is not
// well-formed: pugixml's description and offset, or
// content outside the root element (a second element, text, CDATA, a late
// declaration), or no root element at all. When stamp is given, it is set to
// what the file was, from the very bytes parsed.
void Xml_Load_File(pugi::xml_document& doc, const std::string& path, File_Stamp* stamp = nullptr);

// The same for the bytes of a file already read; `path` names it in errors.
void Xml_Load_Bytes(pugi::xml_document& doc, const std::string& bytes, const std::string& path);

// The root of a document: its first element. A declaration, comment or
// processing instruction before it is skipped; its name is not compared.
pugi::xml_node Xml_Root(const pugi::xml_document& doc);

// The text of the first child element `name` of `parent`. Returns false when
// there is no such element or it holds anything but plain text (an element, a
// comment...). The text is returned untrimmed.
bool Xml_Child_Text(pugi::xml_node parent, const char* name, std::string& text);

// How a file is laid out: each element on a line of its own, indented by
// tabs as deep as it stands, or not indented at all. Either way a small edit
// shows in a diff as the lines it changed; the line breaks between elements
// are whitespace that every reader skips.
enum class Xml_Layout { Indented, Lines };

// The document serialised without declaration in that layout, a carriage
// return in a text as "&#13;": the bytes Xml_Save_File writes.
std::string Xml_Text(const pugi::xml_document& doc, Xml_Layout layout);

// Serialises without declaration in that layout and writes the file whole
// (Write_File_Atomic, within `inside`). A carriage return in a text is
// written as "&#13;", so that it comes back as it was and not as a line feed.
// Throws File_Error.
void Xml_Save_File(const pugi::xml_document& doc, const std::string& path, Xml_Layout layout,
                   const std::string& inside);

// The same, except that a file already holding exactly these bytes is left
// as it is: nothing is written, and no wait for the disk.
void Xml_Save_File_If_Changed(const pugi::xml_document& doc, const std::string& path,
                              Xml_Layout layout, const std::string& inside);
