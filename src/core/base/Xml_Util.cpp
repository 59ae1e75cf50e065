#include "core/base/Xml_Util.h"

#include "core/base/File_Head.h"
#include "core/base/UComon.h"

#include "core/platform/File_Read.h"

#include <cstring>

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

void Check_Size(const std::string& path, const File_Info& info) {
    if (info.Size > Xml_Max_File_Size)
        throw File_Error("Cannot read " + path + ": the file is larger than the limit of " +
                         std::to_string(Xml_Max_File_Size >> 20) + " MiB (" +
                         std::to_string(info.Size) + " bytes)");
}

[[noreturn]] void Read_Failure(const std::string& path, std::error_code err,
                               pugi::xml_parse_status status) {
    pugi::xml_parse_result r;
    r.status = status;
    throw File_Error("Cannot read " + path + ": " +
                     (err ? err.message() : std::string(r.description())));
}

// Whether pugixml's guess of the encoding is UTF-8 whatever follows: no byte
// order mark but UTF-8's, and no declaration (which may name Latin-1).
bool Surely_Utf8(const char* bytes, size_t size) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return size < 4 || (b[0] == '<' && b[1] != 0 && b[1] != '?') ||
           (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF);
}

} // namespace

void Xml_Check_Size(const std::string& path) {
    File_Info info;
    if (File_Status(path, info) || info.Kind != File_Kind::Regular)
        return;
    Check_Size(path, info);
}

void Xml_Load_File(pugi::xml_document& doc, const std::string& path, File_Stamp* stamp) {
    // Opened, looked at and read once, straight into the document's own buffer:
    // a large table file is held once, and no second copy is made. Not blocking,
    // should a pipe have taken the name.
    Read_File file;
    if (const std::error_code e = file.Open(path)) {
        File_Info link;
        if (e == std::errc::no_such_file_or_directory && !Link_Status(path, link) &&
            link.Kind == File_Kind::Link)
            throw File_Error("Cannot read " + path + ": it is a symbolic link to nothing");
        Read_Failure(path, e, pugi::status_file_not_found);
    }
    File_Info info;
    if (const std::error_code e = file.Status(info))
        Read_Failure(path, e, pugi::status_io_error);
    if (info.Kind != File_Kind::Regular)
        Not_Regular(path, info.Kind);
    Check_Size(path, info);
    // The size on record, and a byte more for the terminator the parser wants.
    const size_t size = static_cast<size_t>(info.Size);
    char* const bytes = static_cast<char*>(pugi::get_memory_allocation_function()(size + 1));
    if (!bytes) {
        pugi::xml_parse_result r;
        r.status = pugi::status_out_of_memory;
        Check_Parse_Result(r, path);
    }
    size_t done = 0;
    while (done < size) {
        size_t n = 0;
        const std::error_code e = file.Read(bytes + done, size - done, n);
        if (e || n == 0) {
            pugi::get_memory_deallocation_function()(bytes);
            Read_Failure(path, e, pugi::status_io_error);
        }
        done += n;
    }
    // Taken before the parser, which works in the buffer, changes the bytes.
    const File_Stamp read = stamp ? Stamp_Of(info, std::string_view(bytes, size)) : File_Stamp{};
    pugi::xml_parse_result r;
    if (Surely_Utf8(bytes, size)) {
        // As pugixml reads a file itself: the buffer terminated, and parsed in place.
        bytes[size] = 0;
        r = doc.load_buffer_inplace_own(bytes, size + 1, Load_Options, pugi::encoding_utf8);
    } else {
        // Converted or copied after the guess from the file's first bytes.
        r = doc.load_buffer(bytes, size, Load_Options, pugi::encoding_auto);
        pugi::get_memory_deallocation_function()(bytes);
    }
    Check_Parse_Result(r, path);
    Check_One_Root(doc, path);
    if (stamp)
        *stamp = read;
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

std::string Xml_Text(const pugi::xml_document& doc, Xml_Layout layout) {
    Cr_Escaping_Writer out;
    // An element holding only text stays on its line either way.
    doc.save(out, layout == Xml_Layout::Indented ? "\t" : "",
             pugi::format_no_declaration | pugi::format_indent, pugi::encoding_utf8);
    return std::move(out.Text);
}

void Xml_Save_File(const pugi::xml_document& doc, const std::string& path, Xml_Layout layout,
                   const std::string& inside) {
    Write_File_Atomic(path, Xml_Text(doc, layout), inside);
}

void Xml_Save_File_If_Changed(const pugi::xml_document& doc, const std::string& path,
                              Xml_Layout layout, const std::string& inside) {
    const std::string text = Xml_Text(doc, layout);
    try {
        const File_Head head = Read_File_Head(path, text.size());
        if (head.Size == text.size() && head.Bytes == text)
            return;
    } catch (const File_Error&) {
        // Missing or unreadable: the write says why, if it fails too.
    }
    Write_File_Atomic(path, text, inside);
}
