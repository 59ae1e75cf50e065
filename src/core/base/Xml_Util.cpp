#include "core/base/Xml_Util.h"

#include "core/base/File_Head.h"
#include "core/base/UComon.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Fragment mode keeps text and CDATA outside the root element as nodes (the
// document mode drops such text unseen), so that they can be refused.
constexpr unsigned Load_Options = Xml_Parse_Options | pugi::parse_fragment;

std::string At_Offset(ptrdiff_t offset) {
    return offset >= 0 ? " at offset " + std::to_string(offset) : std::string();
}

void Check_Parse_Result(const pugi::xml_parse_result& r, const std::string& path) {
    if (!r)
        throw File_Error(path + ": " + r.description() + At_Offset(r.offset));
}

// Outside the root only a first declaration, comments and processing
// instructions may stand (blanks between them are not kept as nodes).
void Check_One_Root(const pugi::xml_document& doc, const std::string& path) {
    bool root_seen = false;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        const pugi::xml_node_type type = n.type();
        if (type == pugi::node_comment || type == pugi::node_pi)
            continue;
        if (type == pugi::node_declaration && n == doc.first_child())
            continue;
        if (type == pugi::node_element && !root_seen) {
            root_seen = true;
            continue;
        }
        throw File_Error(path + ": content outside the root element" + At_Offset(n.offset_debug()));
    }
    if (!root_seen)
        throw File_Error(path + ": No document element found");
}

// Passes the serialised text on with every carriage return as a character
// reference: raw, the reader would turn it into a line feed. Attribute values
// come with theirs escaped already; comments and CDATA written here hold none.
class Cr_Escaping_Writer final : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override {
        const char* p = static_cast<const char*>(data);
        const char* const end = p + size;
        while (p != end) {
            const void* cr = std::memchr(p, '\r', static_cast<size_t>(end - p));
            if (!cr) {
                Text.append(p, end);
                return;
            }
            Text.append(p, static_cast<const char*>(cr));
            Text += "&#13;";
            p = static_cast<const char*>(cr) + 1;
        }
    }
    std::string Text;
};

} // namespace

void Xml_Check_Size(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    if (static_cast<uint64_t>(st.st_size) > Xml_Max_File_Size)
        throw File_Error("Cannot read " + path + ": the file is larger than the limit of " +
                         std::to_string(Xml_Max_File_Size >> 20) + " MiB (" +
                         std::to_string(st.st_size) + " bytes)");
}

void Xml_Load_File(pugi::xml_document& doc, const std::string& path) {
    Xml_Check_Size(path);
    // Read straight into the document's own buffer: a large table file is held
    // once, and no second copy is made.
    errno = 0;
    const pugi::xml_parse_result r = doc.load_file(path.c_str(), Load_Options, pugi::encoding_auto);
    if (r.status == pugi::status_file_not_found || r.status == pugi::status_io_error) {
        const int err = errno;
        throw File_Error("Cannot read " + path + ": " +
                         (err ? std::string(std::strerror(err)) : std::string(r.description())));
    }
    Check_Parse_Result(r, path);
    Check_One_Root(doc, path);
}

void Xml_Load_Bytes(pugi::xml_document& doc, const std::string& bytes, const std::string& path) {
    Check_Parse_Result(
        doc.load_buffer(bytes.data(), bytes.size(), Load_Options, pugi::encoding_auto), path);
    Check_One_Root(doc, path);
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

namespace {

std::string Xml_Text(const pugi::xml_document& doc, bool indent) {
    Cr_Escaping_Writer out;
    unsigned flags = pugi::format_no_declaration;
    if (indent)
        flags |= pugi::format_indent;
    else
        flags |= pugi::format_raw;
    doc.save(out, "\t", flags, pugi::encoding_utf8);
    return std::move(out.Text);
}

} // namespace

void Xml_Save_File(const pugi::xml_document& doc, const std::string& path, bool indent) {
    Write_File_Atomic(path, Xml_Text(doc, indent));
}

void Xml_Save_File_If_Changed(const pugi::xml_document& doc, const std::string& path, bool indent) {
    const std::string text = Xml_Text(doc, indent);
    try {
        const File_Head head = Read_File_Head(path, text.size());
        if (head.Size == text.size() && head.Bytes == text)
            return;
    } catch (const File_Error&) {
        // Missing or unreadable: the write says why, if it fails too.
    }
    Write_File_Atomic(path, text);
}
