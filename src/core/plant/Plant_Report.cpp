/*
 * Builds the plant page as one string, from top to bottom: head and style, one table line for each
 * row, then the warnings found across all rows together. It reads no files; everything shown comes
 * from the rows, the text table and the given date. Text that comes from data passes through
 * Html_Escape, in Cells or where it is added, which keeps the page well-formed whatever a
 * configuration is called.
 */
#include "core/plant/Plant_Report.h"

#include "core/base/Text_Format.h"
#include "core/base/UComon.h"
#include "core/plant/Plant_Texts.h"
#include "core/twin/Commissioning_Sheet.h"

namespace {

constexpr char Style[] = R"(body { font-family: sans-serif; font-size: 9pt; color: #000; }
h1 { font-size: 16pt; margin: 0 0 4pt 0; }
h2 { font-size: 12pt; margin: 12pt 0 4pt 0; }
table { border-spacing: 0; margin: 2pt 0; }
th, td { border: 1px solid #808080; padding: 1px 4px; text-align: left; vertical-align: top; }
th { background-color: #e8e8e8; }
)";

// Escapes the cell texts itself, so callers pass them raw; escaping them beforehand would show the
// entities on the page. tag goes in as it is.
void Cells(std::string& html, std::initializer_list<std::string> cells, const char* tag) {
    html += "<tr>";
    for (const std::string& c : cells)
        html += std::string("<") + tag + ">" + Html_Escape(c) + "</" + tag + ">";
    html += "</tr>\n";
}

// Decimal first, then the same number in hex. Built is 0 when there is no image file, and the cell
// then stays empty.
std::string Checksum_Of(const Plant_Device& d) {
    return d.Built ? std::to_string(d.Checksum) + " (" + Hex(d.Checksum, 8) + ")" : "";
}

} // namespace

std::string Image_State_Text(Image_State state, const Text_Table& texts) {
    switch (state) {
    case Image_State::Not_Built:
        return texts.Txt(Txt_Plant_Not_Built);
    case Image_State::Current:
        return texts.Txt(Txt_Plant_Current);
    case Image_State::Out_Of_Date:
        return texts.Txt(Txt_Plant_Out_Of_Date);
    // Leaves the switch for the return below, which also gives any value outside the enumeration a
    // text.
    case Image_State::Unknown:
        break;
    }
    return texts.Txt(Txt_Plant_Unknown);
}

std::string Plant_Report_Html(const std::vector<Plant_Row>& rows, const Text_Table& texts,
                              const std::string& date) {
    std::string html;
    html.reserve(512 + rows.size() * 600);
    html += "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n"
            "<head>\n<meta charset=\"utf-8\"/>\n<title>Plant</title>\n<style>\n";
    // Goes in unescaped, so the style text must stay free of "<" and "&", or the page no longer
    // parses as XML.
    html += Style;
    html += "</style>\n</head>\n<body>\n<h1>Plant</h1>\n<p>";
    html += Html_Escape(date + "  " + SW_Code + " " + Program_Version);
    html += "</p>\n<table id=\"pairs\" cellspacing=\"0\">\n<thead>";
    // These nine headings and the nine cells of each row below must keep the same order and
    // number.
    Cells(html,
          {"Configuration", "Device 0", "Device 1", "Bit rates", "Filter", "Image D0",
           "Checksum D0", "Image D1", "Checksum D1"},
          "th");
    html += "</thead>\n<tbody>\n";
    for (const Plant_Row& r : rows) {
        const Plant_Device& d0 = r.Devices[0];
        const Plant_Device& d1 = r.Devices[1];
        Cells(html,
              {r.Name, d0.Address, d1.Address, d0.Bit_Rate + " / " + d1.Bit_Rate,
               texts.Txt(r.Positive ? Txt_Plant_Positive : Txt_Plant_Negative),
               Image_State_Text(d0.Image, texts), Checksum_Of(d0),
               Image_State_Text(d1.Image, texts), Checksum_Of(d1)},
              "td");
    }
    html += "</tbody>\n</table>\n<h2>Warnings</h2>\n";
    const std::vector<Site_Warning> warnings = Site_Warnings(rows);
    // Both branches write an element with the id "warnings", so it can be found on the page even
    // when there are none.
    if (warnings.empty()) {
        html += "<p id=\"warnings\">None.</p>\n";
    } else {
        html += "<ul id=\"warnings\">\n";
        for (const Site_Warning& w : warnings)
            html += "<li>" + Html_Escape(Site_Warning_Text(w, texts)) + "</li>\n";
        html += "</ul>\n";
    }
    html += "</body>\n</html>\n";
    return html;
}
