/*
 * Converts the communication parameters to and from the XML of ParGen.xml. Fields pairs each
 * element name with a pointer into a General_Parameters, and the other functions walk that list,
 * so names, order and storage cannot drift apart. Reading goes from the file to ParGen_Texts,
 * which still tells a missing element from a present one, and then through Window_Parameters,
 * which fills in the defaults. Writing turns each field into text, builds a new document and
 * replaces the file in one step.
 */
#include "core/pargen/ParGen.h"

#include "core/base/UComon.h"
#include "core/base/Write_Bound.h"
#include "core/base/Xml_Util.h"

#include <vector>

namespace {

constexpr char Root_Name[] = "GeneralParameter";

// Exactly one of the three pointers is set, and it tells the element's kind. They point into the
// General_Parameters given to Fields, which must outlive the list.
struct Field_Ref {
    std::string Name;
    bool* Flag = nullptr;
    int* Baud = nullptr;
    std::string* Text = nullptr;
};

// The 31 elements in file order with the fields that hold them; reading and
// writing both walk this one list, and the element positions follow it.
std::vector<Field_Ref> Fields(General_Parameters& gp) {
    std::vector<Field_Ref> f{{"Baud_Dip_C0", &gp.Baud_Dip_C0},
                             {"Boud0", nullptr, &gp.Boud0},
                             {"Baud_Dip_C1", &gp.Baud_Dip_C1},
                             {"Boud1", nullptr, &gp.Boud1},
                             {"Positive", &gp.Positive}};
    // Each device adds 13 entries after the first five, which Address_Element relies on: mask byte
    // 1 of device 1 is at 5 + 13 + 4 = 22. A new or moved entry must be matched by the position
    // constants in the header.
    for (int d = 0; d < 2; ++d) {
        Ethernet_Parameters& eth = gp.Eth[static_cast<size_t>(d)];
        const std::array<std::string, 12> names = Address_Element_Names(d);
        for (size_t i = 0; i < 12; ++i) {
            std::array<std::string, 4>& group = i < 4 ? eth.IP : i < 8 ? eth.SM : eth.GAT;
            f.push_back({names[i], nullptr, nullptr, &group[i % 4]});
        }
        f.push_back({"Eth_Enable_GAT_D" + std::to_string(d), &eth.Enable_GAT});
    }
    return f;
}

std::string Field_Text(const Field_Ref& f) {
    if (f.Flag)
        return *f.Flag ? "1" : "0";
    if (f.Baud)
        return std::to_string(*f.Baud);
    return *f.Text;
}

} // namespace

std::array<std::string, 12> Address_Element_Names(int device) {
    const std::string suffix = "_D" + std::to_string(device);
    std::array<std::string, 12> names;
    for (size_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        names[i] = "Eth_IP_Address" + n + suffix;
        names[i + 4] = "Eth_SM_Address" + n + suffix;
        names[i + 8] = "Eth_GAT_Address" + n + suffix;
    }
    return names;
}

std::array<std::pair<std::string, std::string>, 31>
ParGen_Element_Texts(const General_Parameters& gp) {
    // Fields hands out writable pointers, so it gets a copy; the copy only has to last until the
    // texts are taken.
    General_Parameters copy = gp;
    const std::vector<Field_Ref> fields = Fields(copy);
    std::array<std::pair<std::string, std::string>, 31> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = {fields[i].Name, Field_Text(fields[i])};
    return texts;
}

General_Parameters Unloaded_Window_Parameters() {
    General_Parameters gp;
    gp.Boud0 = gp.Boud1 = Missing_Baud_Index;
    gp.Positive = false;
    gp.Eth[1] = Default_Ethernet(Start_Host_Byte[0]);
    return gp;
}

std::array<std::string, ParGen_Element_Count> ParGen_Element_Names() {
    // Built at each call: a kept copy would be state of the core, and a
    // reading of the file costs far more.
    General_Parameters gp;
    const std::vector<Field_Ref> fields = Fields(gp);
    std::array<std::string, ParGen_Element_Count> names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = fields[i].Name;
    return names;
}

ParGen_Texts ParGen_Texts_Of(const pugi::xml_node& root) {
    ParGen_Texts texts;
    const auto& names = ParGen_Element_Names();
    for (size_t i = 0; i < names.size(); ++i) {
        std::string text;
        if (Xml_Child_Text(root, names[i].c_str(), text))
            texts.Text[i] = std::move(text);
    }
    return texts;
}

std::optional<ParGen_Texts> Read_ParGen_Texts(const std::string& path, File_Stamp* stamp) {
    // Cleared first, so that a missing file does not leave the caller with the stamp of an earlier
    // reading.
    if (stamp)
        *stamp = File_Stamp{};
    if (File_Absent(path))
        return std::nullopt;
    pugi::xml_document doc;
    Xml_Load_File(doc, path, stamp);
    return ParGen_Texts_Of(Xml_Root(doc));
}

General_Parameters Window_Parameters(const std::optional<ParGen_Texts>& texts) {
    General_Parameters gp;
    if (!texts)
        return gp;
    // Set only once a file is known to exist: without a file the bauds stay at index 0 (10K),
    // while a file lacking the element gives index 9 (1000K).
    gp.Boud0 = gp.Boud1 = Missing_Baud_Index;
    const std::vector<Field_Ref> fields = Fields(gp);
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::optional<std::string>& text = texts->Text[i];
        if (!text)
            continue;
        const Field_Ref& f = fields[i];
        // Only the exact text "1" switches a flag on. Texts are untrimmed, so " 1" or "true" reads
        // as off, also for Positive, whose default is on.
        if (f.Flag)
            *f.Flag = *text == "1";
        else if (f.Baud)
            *f.Baud = Text_To_Int(*text, Missing_Baud_Index);
        else
            *f.Text = *text;
    }
    return gp;
}

General_Parameters Read_ParGen_File(const std::string& path, File_Stamp* stamp) {
    return Window_Parameters(Read_ParGen_Texts(path, stamp));
}

std::string ParGen_File_Text(const General_Parameters& gp) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(Root_Name);
    // Appended to the document after the root, so the comment follows the closing root tag.
    doc.append_child(pugi::node_comment).set_value(Project_File_Version_Comment);
    for (const auto& [name, text] : ParGen_Element_Texts(gp))
        root.append_child(name.c_str()).text().set(text.c_str());
    return Xml_Text(doc, Xml_Layout::Indented);
}

void Write_ParGen_File(const std::string& path, const General_Parameters& gp) {
    Write_File_Atomic(path, ParGen_File_Text(gp), Write_Bound_Of(Folder_Of(path)));
}
