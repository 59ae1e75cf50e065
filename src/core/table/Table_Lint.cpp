#include "core/table/Table_Lint.h"

#include "core/base/UComon.h"
#include "core/pargen/ParGen_Check.h"
#include "core/table/Table_Readers.h"

#include <map>
#include <optional>

namespace {

struct Identifier {
    uint32_t Id;
    CobID_Kind Kind;
    bool operator<(const Identifier& o) const { return Kind != o.Kind ? Kind < o.Kind : Id < o.Id; }
    bool operator==(const Identifier& o) const { return Id == o.Id && Kind == o.Kind; }
};

// The identifier of two cells when they hold one of their kind; the checks
// report the others.
std::optional<Identifier> Identifier_Of(const std::string& id_cell, const std::string& kind_cell) {
    const CobID_Kind kind = Kind_Of(kind_cell);
    const int32_t id = Text_To_Int(Trim(std::string_view(id_cell)), -1);
    if (kind == CobID_Kind::None || id < 0 ||
        static_cast<uint32_t>(id) > (kind == CobID_Kind::Bits_29 ? 0x1FFFFFFFu : 0x7FFu))
        return std::nullopt;
    return Identifier{static_cast<uint32_t>(id), kind};
}

std::string Describe(const Identifier& id) {
    return Identifier_Text(id.Id, id.Kind) +
           (id.Kind == CobID_Kind::Bits_29 ? " (29-bit)" : " (11-bit)");
}

const char* Stray_Kind(pugi::xml_node_type type) {
    switch (type) {
    case pugi::node_comment:
        return "a comment";
    case pugi::node_pi:
        return "a processing instruction";
    default:
        return "text";
    }
}

void Lint_Table(const CobID_Table& table, int direction, bool positive,
                const std::vector<Stray_Node>& stray, std::vector<Lint_Warning>& out) {
    const std::string name = CobID_Direction_Names[direction];
    auto pair = [&](int a, int b, const std::string& what) {
        out.push_back(
            {direction, b,
             name + " rows " + std::to_string(a) + " and " + std::to_string(b) + ": " + what});
    };
    std::map<Identifier, int> first_row;
    // New identifier -> the first row giving it, and that row's original.
    std::map<Identifier, std::pair<int, Identifier>> first_target;
    auto next_stray = stray.begin();
    for (int r = 1; r <= CobID_Row_Count; ++r) {
        for (; next_stray != stray.end() && next_stray->Row == r; ++next_stray)
            out.push_back({direction, r,
                           name + " row " + std::to_string(r) + ": " +
                               Stray_Kind(next_stray->Type) +
                               " stands among the rows and takes one of the 2048, in the "
                               "window and in the image"});
        const CobID_Row& row = table.Row(r);
        if (!Is_Used_Row(row))
            continue;
        const auto original = Identifier_Of(row[CobID_Original], row[Type_CobID_Original]);
        if (original) {
            const auto [it, fresh] = first_row.emplace(*original, r);
            if (!fresh)
                pair(it->second, r, "duplicate " + Describe(*original));
        }
        if (!positive) {
            if (!Trim(std::string_view(row[CobID_Modify])).empty() ||
                !Trim(std::string_view(row[Type_CobID_Modify])).empty())
                out.push_back({direction, r,
                               name + " row " + std::to_string(r) +
                                   ": Modify cells are ignored in negative implementation"});
            continue;
        }
        const auto target = Identifier_Of(row[CobID_Modify], row[Type_CobID_Modify]);
        if (!original || !target)
            continue;
        const auto [it, fresh] = first_target.emplace(*target, std::make_pair(r, *original));
        if (!fresh && !(it->second.second == *original))
            pair(it->second.first, r, "collision, both become " + Describe(*target));
    }
}

// The four bytes of an address when each is valid.
std::optional<uint32_t> Address(const std::array<std::string, 4>& bytes) {
    uint32_t value = 0;
    for (const std::string& b : bytes) {
        if (!Address_Byte_Valid(b))
            return std::nullopt;
        value = value << 8 | static_cast<uint32_t>(Text_To_Int(b, 0));
    }
    return value;
}

std::string Dotted(uint32_t a) {
    return std::to_string(a >> 24) + "." + std::to_string(a >> 16 & 255) + "." +
           std::to_string(a >> 8 & 255) + "." + std::to_string(a & 255);
}

void Lint_Parameters_Of(const General_Parameters& gp, std::vector<Lint_Warning>& out) {
    const auto ip0 = Address(gp.Eth[0].IP);
    const auto ip1 = Address(gp.Eth[1].IP);
    if (ip0 && ip1 && *ip0 == *ip1)
        out.push_back({-1, 0, "Device 0 and Device 1: the same IP address " + Dotted(*ip0)});
    for (int d = 0; d < 2; ++d) {
        const Ethernet_Parameters& eth = gp.Eth[static_cast<size_t>(d)];
        const std::string device = "Device " + std::to_string(d);
        const auto ip = Address(eth.IP);
        const auto mask = Address(eth.SM);
        const auto gateway = Address(eth.GAT);
        if (eth.Enable_GAT && ip && mask && gateway && (*ip & *mask) != (*gateway & *mask))
            out.push_back({-1, 0,
                           device + ": gateway " + Dotted(*gateway) + " is outside the subnet " +
                               Dotted(*ip & *mask) + " mask " + Dotted(*mask)});
    }
    const bool dip[2] = {gp.Baud_Dip_C0, gp.Baud_Dip_C1};
    const int baud[2] = {gp.Boud0, gp.Boud1};
    for (int d = 0; d < 2; ++d)
        if (dip[d] && baud[d] >= 0 && baud[d] < static_cast<int>(Baud_Rate_Table.size()))
            out.push_back(
                {-1, 0,
                 "Device " + std::to_string(d) + ": the DIP switches are ticked, so the bit rate " +
                     Baud_Rate_Table[static_cast<size_t>(baud[d])].Label + " is not used"});
}

} // namespace

Lint_Parameters Lint_Parameters_Of(const std::optional<ParGen_Texts>& texts) {
    Lint_Parameters p;
    p.Values = Window_Parameters(texts);
    p.ParGen_Exists = texts.has_value();
    p.Has_Positive = texts && texts->Text[Positive_Element].has_value();
    return p;
}

Lint_Parameters Read_Lint_Parameters(const std::string& pargen_path) {
    return Lint_Parameters_Of(Read_ParGen_Texts(pargen_path));
}

namespace {

std::vector<Lint_Warning> Lint_All(const CobID_Table& d0_to_d1, const CobID_Table& d1_to_d0,
                                   const std::vector<Stray_Node>* stray,
                                   const Lint_Parameters& parameters) {
    std::vector<Lint_Warning> out;
    const bool positive = parameters.Values.Positive;
    Lint_Table(d0_to_d1, 0, positive, stray[0], out);
    Lint_Table(d1_to_d0, 1, positive, stray[1], out);
    auto has_rows = [](const CobID_Table& t) {
        for (const CobID_Row& row : t.Rows)
            if (Is_Used_Row(row))
                return true;
        return false;
    };
    if (parameters.ParGen_Exists && !parameters.Has_Positive &&
        (has_rows(d0_to_d1) || has_rows(d1_to_d0)))
        out.push_back({-1, 0,
                       "ParGen.xml has no Positive element: the windows show positive "
                       "implementation, but the images are built as negative, so the listed "
                       "identifiers are discarded, not passed"});
    Lint_Parameters_Of(parameters.Values, out);
    return out;
}

} // namespace

std::vector<Lint_Warning> Lint_Configuration(const CobID_Table& d0_to_d1,
                                             const CobID_Table& d1_to_d0,
                                             const Lint_Parameters& parameters) {
    const std::vector<Stray_Node> none[2];
    return Lint_All(d0_to_d1, d1_to_d0, none, parameters);
}

std::vector<Lint_Warning> Lint_Configuration(const CobID_Data& tables,
                                             const Lint_Parameters& parameters) {
    return Lint_All(tables.Device0_to_Device1, tables.Device1_to_Device0, tables.Stray_Nodes,
                    parameters);
}
