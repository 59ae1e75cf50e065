/*
 * Builds an HTML page recording how a pair of devices is set up. Sheet_Configuration_Of first
 * gathers the row tables, both compiled images, the lint warnings and the last logged updates into
 * one structure, and Commissioning_Sheet_Html then renders it. Parameters, filter mode and routes
 * are taken from the decoded images, while the row cells come from the tables, so the page sets
 * what was entered beside what the image does with it. Every section appends to the same Page, so
 * the order of calls is the order of the output, and each section must close the elements it
 * opens.
 */
#include "core/twin/Commissioning_Sheet.h"

#include "core/base/Text_Format.h"
#include "core/base/UComon.h"
#include "core/base/Utf8.h"
#include "core/cobid/CobID_File.h"
#include "core/image/Image_Decode.h"
#include "core/twin/Image_Route.h"
#include "core/twin/Twin_Compile.h"

#include <map>

namespace {

// The page under construction.
class Page {
public:
    // For fixed markup and numbers only. Text from a project has to go through Text, Element or
    // Row, or a mnemonic such as A<B would break the page.
    void Raw(std::string_view markup) { html_ += markup; }
    void Text(std::string_view text) { html_ += Html_Escape(text); }
    // <tag>text</tag>
    void Element(const char* tag, std::string_view text) {
        // The tag is written unescaped and used for both ends, so it must be a bare element name;
        // attributes would be repeated in the closing tag.
        html_ += '<';
        html_ += tag;
        html_ += '>';
        Text(text);
        html_ += "</";
        html_ += tag;
        html_ += '>';
    }
    // The cells are views, often of temporary strings that live only until the calling statement
    // ends, so none may be kept after the loop.
    void Row(std::initializer_list<std::string_view> cells, const char* tag = "td") {
        html_ += "<tr>";
        for (const std::string_view c : cells)
            Element(tag, c);
        html_ += "</tr>\n";
    }
    // Moves the text out, so this has to be the last call on a page.
    std::string Take() { return std::move(html_); }
    std::string& Html() { return html_; }

private:
    std::string html_;
};

// No border-collapse: Qt's text layout takes twice as long over full tables
// with it. Qt reads no border-spacing, hence cellspacing="0" on each table.
constexpr char Style[] = R"(body { font-family: sans-serif; font-size: 9pt; color: #000; }
h1 { font-size: 16pt; margin: 0 0 4pt 0; }
h2 { font-size: 12pt; margin: 12pt 0 4pt 0; }
p { margin: 2pt 0; }
table { border-spacing: 0; margin: 2pt 0; }
th, td { border: 1px solid #808080; padding: 1px 4px; text-align: left; vertical-align: top; }
th { background-color: #e8e8e8; }
td.n { text-align: right; }
p.sign { margin-top: 18pt; }
)";

std::string Bit_Rate_Text(const Device_Parameters& p) {
    // The flag overrides the stored rate, which is then not shown at all.
    if (p.Flags & Flag_Baud_Dip)
        return "DIP switches";
    return std::to_string(p.Baud_Rate) + " bit/s";
}

std::string Gateway_Text(const Device_Parameters& p) {
    // The marker for no gateway must be caught first, or it would be printed like a real address.
    if (p.GAT_Address == No_GAT_Address)
        return "none";
    return Dotted_Address(p.GAT_Address);
}

std::string Mode_Text(bool positive) {
    return positive ? "positive implementation: only the listed identifiers cross, each with its "
                      "new identifier"
                    : "negative implementation: the listed identifiers are dropped, every other "
                      "identifier crosses unchanged";
}

std::string Checksum_Text(uint32_t checksum) {
    return std::to_string(checksum) + " (" + Hex(checksum, 8) + ")";
}

std::string Image_Name(int device) {
    return "bank_D" + std::to_string(device) + ".bin";
}

void Parameters(Page& page, const std::array<Decoded_Image, 2>& decoded) {
    const Device_Parameters& p0 = decoded[0].Parameters;
    const Device_Parameters& p1 = decoded[1].Parameters;
    page.Raw("<h2>Communication parameters, as compiled</h2>\n<table id=\"parameters\" "
             "cellspacing=\"0\">\n");
    page.Raw("<thead>");
    page.Row({"", "Device 0", "Device 1"}, "th");
    page.Raw("</thead>\n<tbody>\n");
    page.Row({"CAN bit rate", Bit_Rate_Text(p0), Bit_Rate_Text(p1)});
    page.Row({"IP address", Dotted_Address(p0.IP_Address), Dotted_Address(p1.IP_Address)});
    page.Row({"Subnet mask", Dotted_Address(p0.SM_Address), Dotted_Address(p1.SM_Address)});
    page.Row({"Gateway", Gateway_Text(p0), Gateway_Text(p1)});
    page.Raw("</tbody>\n</table>\n");
    const bool positive0 = p0.Flags & Flag_Positive;
    const bool positive1 = p1.Flags & Flag_Positive;
    page.Raw("<h2>Filter mode</h2>\n<p id=\"filter-mode\">");
    // Each image carries its own mode flag, so the two can differ; one sentence serves both only
    // when they agree.
    if (positive0 == positive1) {
        page.Text(Mode_Text(positive0));
    } else {
        page.Text("device 0: " + Mode_Text(positive0) + "; device 1: " + Mode_Text(positive1));
    }
    page.Raw("</p>\n");
}

// The used rows of one direction, each with what device `device`'s image does
// with its original identifier.
void Rows(Page& page, const CobID_Table& table, const Decoded_Image& image, int device) {
    const Image_Route route(image);
    const std::string from = std::to_string(device);
    const std::string to = std::to_string(1 - device);
    page.Raw("<h2>");
    page.Text("Device " + from + " to device " + to + " (" + CobID_Direction_Names[device] + ", " +
              Image_Name(device) + ")");
    page.Raw("</h2>\n");
    // Rows that give the same original: the first in table order is the
    // first in image order, and wins.
    std::map<uint32_t, int> first_row;
    int used = 0;
    // Rows count from 1 to CobID_Row_Count inclusive, and r is also the number printed in column
    // N.
    for (int r = 1; r <= CobID_Row_Count; ++r) {
        const CobID_Row& cells = table.Row(r);
        if (!Is_Used_Row(cells))
            continue;
        // True at the first used row only, so the table is opened once, and not at all when no row
        // is used.
        if (used++ == 0) {
            page.Raw("<table id=\"rows-d" + from + "\" cellspacing=\"0\">\n<thead>");
            page.Row({"N", "Original", "Kind", "New", "Kind", "Mnemonic", "Route"}, "th");
            page.Raw("</thead>\n<tbody>\n");
        }
        // The cells are encoded as an image entry and decoded again, so the identifier looked up
        // is the one the entry stands for, not a separate reading of the text.
        const Can_Id original = Entry_Can_Id(
            Decode_Entry(Encode_CobID(cells[CobID_Original], cells[Type_CobID_Original])));
        // Asks the whole image, not this row: if an earlier row has the same original, the result
        // is that row's and may differ from the New cell printed here.
        const Route_Result result = route.Route(original);
        std::string route_text = Candump_Id_Text(original);
        route_text += result.Crosses ? " -> " + Candump_Id_Text(result.Out) : " dropped";
        // emplace leaves an existing key alone. If rows 3 and 7 share an original, row 3 stores 3;
        // at row 7 fresh is false, first still holds 3, and "(row 3 wins)" is added.
        const auto [first, fresh] = first_row.emplace(Can_Id_Key(original), r);
        if (!fresh)
            route_text += " (row " + std::to_string(first->second) + " wins)";
        page.Raw("<tr><td class=\"n\">" + std::to_string(r) + "</td>");
        // Number and order of the cells must match the five headings between N and Route.
        for (size_t c = 0; c < CobID_Cell_Count; ++c)
            page.Element("td", cells[c]);
        page.Element("td", route_text);
        page.Raw("</tr>\n");
    }
    // No table was opened here, so the early return must skip the closing tags below.
    if (used == 0) {
        page.Raw("<p id=\"rows-d" + from + "\">No rows used: ");
        page.Text(route.Positive() ? "no identifier crosses." : "every identifier crosses.");
        page.Raw("</p>\n");
        return;
    }
    page.Raw("</tbody>\n</table>\n");
}

} // namespace

std::string Html_Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The loop advances in two ways: the five escaped characters break out of the switch to the
    // increment at the bottom, while the default case moves by a whole sequence and continues.
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default: {
            const size_t n = Utf8_Sequence_Length(text, i);
            // Plain char may be signed; without the cast a byte such as 0xEF could be negative and
            // pass for a control character.
            const unsigned b = static_cast<unsigned char>(c);
            const bool forbidden_control = b < 0x20 && c != '\t' && c != '\n' && c != '\r';
            // U+FFFE and U+FFFF are no XML characters either.
            const bool non_character = n == 3 && b == 0xEF &&
                                       static_cast<unsigned char>(text[i + 1]) == 0xBF &&
                                       static_cast<unsigned char>(text[i + 2]) >= 0xBE;
            // A length of 0 means no valid sequence: one byte is replaced and skipped, so the loop
            // still moves on. The bytes EF BF BE (U+FFFE) have length 3 and become a single
            // replacement.
            if (n == 0 || forbidden_control || non_character) {
                out += Utf8_Replacement;
                i += n == 0 ? 1 : n;
                continue;
            }
            out.append(text.data() + i, n);
            i += n;
            continue;
        }
        }
        ++i;
    }
    return out;
}

Sheet_Configuration Sheet_Configuration_Of(const Project_Files& files, const std::string& name) {
    Sheet_Configuration c;
    c.Name = name;
    CobID_Data data;
    // Without a document, data keeps its initial state, and both the lint and the tables work on
    // that.
    if (files.CobID)
        Read_CobID_Document(*files.CobID, Path_Join(files.Dir, "CobID_Access.xml"), data);
    c.Images = Compile_Project_Images(files);
    // Must run before the tables are moved out of data below.
    c.Warnings = Lint_Configuration(data, Lint_Parameters_Of(files.ParGen));
    c.Tables[0] = std::move(data.Device0_to_Device1);
    c.Tables[1] = std::move(data.Device1_to_Device0);
    for (int d = 0; d < 2; ++d)
        c.Last_Updates[static_cast<size_t>(d)] = Read_Last_Update(files.Dir, d);
    return c;
}

// Reads the project from disk first; a caller that already holds the files can use
// Sheet_Configuration_Of directly.
Sheet_Configuration Read_Sheet_Configuration(const std::string& project_dir,
                                             const std::string& name) {
    return Sheet_Configuration_Of(Read_Project_Files(project_dir), name);
}

std::string Commissioning_Sheet_Html(const Sheet_Configuration& configuration,
                                     const std::string& date) {
    const std::array<Decoded_Image, 2> decoded{Decode_Device_Image(configuration.Images[0].Image),
                                               Decode_Device_Image(configuration.Images[1].Image)};
    Page page;
    // Only spares repeated growth; a longer page still fits.
    page.Html().reserve(256 * 1024);
    // The namespace and the closed empty elements let the page be parsed as XML too, which is why
    // Html_Escape also replaces characters XML forbids.
    page.Raw("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n"
             "<head>\n<meta charset=\"utf-8\"/>\n<title>");
    page.Text("Commissioning sheet: " + configuration.Name);
    page.Raw("</title>\n<style>\n");
    page.Raw(Style);
    page.Raw("</style>\n</head>\n<body>\n<h1>Commissioning sheet</h1>\n");
    page.Raw("<table id=\"heading\" cellspacing=\"0\">\n<tbody>\n");
    page.Row({"Configuration", configuration.Name});
    page.Row({"Date", date});
    page.Row({"Program", std::string(SW_Code) + " " + Program_Version});
    page.Raw("</tbody>\n</table>\n");

    Parameters(page, decoded);

    // Table d and image d belong together: both describe frames going from device d to the other
    // one.
    for (int d = 0; d < 2; ++d)
        Rows(page, configuration.Tables[static_cast<size_t>(d)], decoded[static_cast<size_t>(d)],
             d);

    page.Raw("<h2>Warnings</h2>\n");
    if (configuration.Warnings.empty()) {
        page.Raw("<p id=\"warnings\">None.</p>\n");
    } else {
        page.Raw("<ul id=\"warnings\">\n");
        for (const Lint_Warning& w : configuration.Warnings) {
            page.Element("li", w.Text);
            page.Raw("\n");
        }
        page.Raw("</ul>\n");
    }

    page.Raw("<h2>Device images</h2>\n<table id=\"images\" cellspacing=\"0\">\n<thead>");
    page.Row({"Image", "CobID_Count", "Checksum"}, "th");
    page.Raw("</thead>\n<tbody>\n");
    for (int d = 0; d < 2; ++d) {
        const Compiled_Image& image = configuration.Images[static_cast<size_t>(d)];
        page.Row({Image_Name(d), std::to_string(image.CobID_Count), Checksum_Text(image.Checksum)});
    }
    page.Raw("</tbody>\n</table>\n");

    // What the logs say reached each device, so that the sheet records it.
    page.Raw("<h2>Last updates</h2>\n<table id=\"updates\" cellspacing=\"0\">\n<thead>");
    page.Row({"Device", "Time", "Address", "Result"}, "th");
    page.Raw("</thead>\n<tbody>\n");
    for (int d = 0; d < 2; ++d) {
        const Last_Update& u = configuration.Last_Updates[static_cast<size_t>(d)];
        const std::string device = "Device " + std::to_string(d);
        // A device without a logged update still gets its row, with blanks to fill the four
        // columns.
        if (u.Known)
            page.Row({device, u.Time, u.Address, u.Result});
        else
            page.Row({device, "none logged", "", ""});
    }
    page.Raw("</tbody>\n</table>\n");

    page.Raw("<p class=\"sign\">Commissioned by: ______________________________ "
             "Signature: ______________________________ Date: ______________</p>\n");
    page.Raw("</body>\n</html>\n");
    return page.Take();
}
