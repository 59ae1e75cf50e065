// The commissioning sheet read back as XML, for the tests of its rows and texts.
#pragma once

#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <vector>

class Sheet_Html {
public:
    explicit Sheet_Html(const std::string& html) : parsed_(doc_.load_string(html.c_str())) {}

    // Well-formed: the page is XHTML.
    bool Parsed() const { return parsed_; }
    std::string Parse_Error() const { return parsed_.description(); }
    const pugi::xml_document& Document() const { return doc_; }

    pugi::xml_node By_Id(const char* id) const {
        return doc_.find_node(
            [id](pugi::xml_node n) { return !std::strcmp(n.attribute("id").value(), id); });
    }
    // Every character of text under a node, in document order.
    static std::string Text(pugi::xml_node node) {
        std::string out;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
            out += c.type() == pugi::node_pcdata ? std::string(c.value()) : Text(c);
        return out;
    }
    std::string Text(const char* id) const { return Text(By_Id(id)); }
    // The cell texts of each body row of the table with this id.
    std::vector<std::vector<std::string>> Rows(const char* id) const {
        std::vector<std::vector<std::string>> rows;
        for (pugi::xml_node tr : By_Id(id).child("tbody").children("tr")) {
            rows.emplace_back();
            for (pugi::xml_node td : tr.children("td"))
                rows.back().push_back(Text(td));
        }
        return rows;
    }
    // The row of a two-or-more-column table whose first cell is `label`, without that cell.
    std::vector<std::string> Row_Of(const char* id, const std::string& label) const {
        for (std::vector<std::string>& row : Rows(id))
            if (!row.empty() && row[0] == label)
                return {row.begin() + 1, row.end()};
        return {};
    }

private:
    pugi::xml_document doc_;
    pugi::xml_parse_result parsed_;
};
