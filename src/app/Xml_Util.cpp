#include "app/Xml_Util.h"

#include "app/UComon.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string_view>

void Xml_Load_File(pugi::xml_document& doc, const std::string& path) {
    // Read straight into the document's own buffer: a large table file is held
    // once, and no second copy is made.
    errno = 0;
    const pugi::xml_parse_result r =
        doc.load_file(path.c_str(), Xml_Parse_Options, pugi::encoding_auto);
    if (r)
        return;
    if (r.status == pugi::status_file_not_found || r.status == pugi::status_io_error) {
        const int err = errno;
        throw File_Error("Cannot read " + path + ": " +
                         (err ? std::string(std::strerror(err)) : std::string(r.description())));
    }
    throw File_Error(path + ": " + r.description() + " at offset " + std::to_string(r.offset));
}

pugi::xml_node Xml_Root(const pugi::xml_document& doc) {
    return doc.document_element();
}

bool Xml_Child_Text(pugi::xml_node parent, const char* name, std::string& text) {
    const pugi::xml_node element = parent.child(name);
    if (!element)
        return false;
    text.clear();
    for (pugi::xml_node n = element.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_pcdata && n.type() != pugi::node_cdata)
            return false;
        text += n.value();
    }
    return true;
}

void Xml_Save_File(const pugi::xml_document& doc, const std::string& path, bool indent) {
    std::ostringstream out;
    unsigned flags = pugi::format_no_declaration;
    if (indent)
        flags |= pugi::format_indent;
    else
        flags |= pugi::format_raw;
    doc.save(out, "\t", flags, pugi::encoding_utf8);
    // pugixml writes a carriage return in element text as it is, and reading
    // turns it into a line feed; as a character reference it comes back. The
    // documents written here hold none in comments or CDATA, where a
    // reference would not be read as one.
    std::string bytes = out.str();
    if (bytes.find('\r') != std::string::npos) {
        std::string escaped;
        for (const char c : bytes)
            escaped += c == '\r' ? std::string_view("&#13;") : std::string_view(&c, 1);
        bytes.swap(escaped);
    }
    Write_File_Atomic(path, bytes);
}
