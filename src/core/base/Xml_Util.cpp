#include "core/base/Xml_Util.h"

#include "core/base/UComon.h"

#include <cerrno>
#include <cstring>
#include <sstream>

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
    Write_File_Atomic(path, out.str());
}
