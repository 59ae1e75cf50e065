// The commissioning sheet from ParGen.xml and CobID_Access.xml (input: the two
// files cut by Separator; an empty part is a missing file). Whatever the
// files hold, the page is valid UTF-8 and well-formed XML, lists every used
// row once in table order, with each cell's text back as the file had it
// (markup escaped, only bytes that are no XML text replaced), and writes nothing.
#include "Fuzz_Support.h"

#include "core/base/UComon.h"
#include "core/twin/Commissioning_Sheet.h"

#include <filesystem>
#include <pugixml.hpp>

namespace {

const std::string Separator = "\n@@ CobID_Access.xml @@\n";

bool Valid_Utf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const size_t n = b < 0x80                 ? 1
                         : b >= 0xC2 && b <= 0xDF ? 2
                         : b >= 0xE0 && b <= 0xEF ? 3
                         : b >= 0xF0 && b <= 0xF4 ? 4
                                                  : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

std::string Text_Of(pugi::xml_node node) {
    std::string out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        out += c.type() == pugi::node_pcdata ? std::string(c.value()) : Text_Of(c);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::vector<std::string> parts = Fuzz_Split(data, size, Separator, 2);
    const std::string project = Fuzz_Dir() + "/sheet";
    fs::remove_all(project);
    fs::create_directories(project + "/bin");
    if (!parts[0].empty())
        Fuzz_File("sheet/ParGen.xml", parts[0]);
    if (parts.size() > 1 && !parts[1].empty())
        Fuzz_File("sheet/CobID_Access.xml", parts[1]);

    static Sheet_Configuration configuration;
    try {
        configuration = Read_Sheet_Configuration(project, "fuzz <&> \xFF");
    } catch (const File_Error&) {
        return 0;
    }
    const std::string html = Commissioning_Sheet_Html(configuration, "today");
    FUZZ_CHECK(fs::is_empty(project + "/bin"));
    FUZZ_CHECK(Valid_Utf8(html));
    // The page's text as written: a cell of blanks stays one (whitespace-only text
    // kept), and a carriage return stays one (no line-end folding).
    pugi::xml_document doc;
    const unsigned exact = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    FUZZ_CHECK(doc.load_string(html.c_str(), exact));
    for (int d = 0; d < 2; ++d) {
        const std::string id = "rows-d" + std::to_string(d);
        const pugi::xml_node table =
            doc.find_node([&](pugi::xml_node n) { return id == n.attribute("id").value(); });
        FUZZ_CHECK(table);
        pugi::xml_node tr = table.child("tbody").child("tr");
        const CobID_Table& rows = configuration.Tables[static_cast<size_t>(d)];
        for (int r = 1; r <= CobID_Row_Count; ++r) {
            if (!Is_Used_Row(rows.Row(r)))
                continue;
            FUZZ_CHECK(tr);
            pugi::xml_node td = tr.child("td");
            FUZZ_CHECK(Text_Of(td) == std::to_string(r));
            for (const std::string& cell : rows.Row(r)) {
                td = td.next_sibling("td");
                FUZZ_CHECK(td);
                const std::string shown = Text_Of(td);
                // A cell of XML text comes back as it is.
                if (Html_Escape(cell).find("\xEF\xBF\xBD") == std::string::npos)
                    FUZZ_CHECK(shown == cell);
                FUZZ_CHECK(Valid_Utf8(shown));
            }
            tr = tr.next_sibling("tr");
        }
        FUZZ_CHECK(!tr);
    }
    return 0;
}
