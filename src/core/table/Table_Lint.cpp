/*
 * Gathers warnings about both tables and the parameters into one list, without changing either.
 * Each table is walked once: duplicates and collisions are found against maps filled on the way,
 * while gaps in PGN sources need the finished map and follow the walk. The warnings of a table are
 * then put in row order, after which come those on the Positive element, the network addresses and
 * the bit rates. Direction -1 marks a warning that belongs to neither table, and row 0 one that
 * belongs to no single row.
 */
#include "core/table/Table_Lint.h"

#include "core/base/UComon.h"
#include "core/pargen/ParGen_Check.h"
#include "core/table/Table_Edit.h"
#include "core/table/Table_J1939.h"
#include "core/table/Table_Readers.h"
#include "core/table/Table_Workbench.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <map>
#include <optional>

namespace {

// Map key for the lookups below. The kind is part of it, because 0x100 in 11 bits and 0x100 in 29
// bits are different identifiers and must not count as duplicates.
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
    // The fallback -1 sends text that is no number into the id < 0 test; a fallback of 0 would
    // turn it into identifier 0.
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

// A 29-bit identifier that an 11-bit one could be: allowed, seldom meant.
bool Short_29_Bit(const std::optional<Identifier>& id) {
    return id && id->Kind == CobID_Kind::Bits_29 && id->Id <= 0x7FF;
}

// The source addresses each PGN (with its destination, for PDU1) is listed
// for, and its first row.
struct Pgn_Sources {
    // 0 until a row is recorded; rows count from 1, so 0 is free to mean unset.
    int First_Row = 0;
    std::bitset<256> Sources;
};

// A PGN listed for some source addresses and not for others that PGNs sharing
// one of its addresses are listed for: a controller that claims another
// address would lose its frames.
void Lint_Pgn_Sources(const std::map<uint32_t, Pgn_Sources>& pgns, const std::string& name,
                      int direction, std::vector<Lint_Warning>& out) {
    // For each source address, every address listed with it for some PGN:
    // the addresses of a PGN's neighbours are then the union over its own.
    std::array<std::bitset<256>, 256> beside{};
    // First pass: beside[a] becomes the union of the source sets that contain a. This avoids
    // comparing every PGN with every other one.
    for (const auto& [group, p] : pgns)
        for (size_t a = 0; a < 256; ++a)
            if (p.Sources[a])
                beside[a] |= p.Sources;
    // Second pass, by example: PGN A listed for sources {1, 2} and PGN B for {2, 3} share 2, so A
    // lacks 3 and B lacks 1. Sharing reaches one step only: a PGN C for {3, 4} makes B lack 4 as
    // well, but not A, which has no address in common with C.
    for (const auto& [group, p] : pgns) {
        std::bitset<256> missing;
        for (size_t a = 0; a < 256; ++a)
            if (p.Sources[a])
                missing |= beside[a];
        // The union includes the PGN's own sources, which have to be taken out before the test for
        // none.
        missing &= ~p.Sources;
        if (missing.none())
            continue;
        std::vector<int> addresses;
        for (size_t a = 0; a < 256; ++a)
            if (missing[a])
                addresses.push_back(static_cast<int>(a));
        // A PDU1 group has the destination in its low byte: 0xEA21 is reported as PGN EA00 to
        // address 33. A PDU2 group is the PGN itself.
        const bool pdu1 = J1939_Is_Pdu1(group);
        const std::string destination = pdu1 ? " to address " + std::to_string(group & 0xFF) : "";
        out.push_back({direction, p.First_Row,
                       name + " row " + std::to_string(p.First_Row) + ": PGN " +
                           J1939_Pgn_Text(pdu1 ? group & 0x3FF00 : group) + destination +
                           " is not listed for source address " + Row_Ranges(addresses) +
                           ", as other PGNs of the same sources are: a controller that "
                           "takes another address would lose these frames"});
    }
}

void Lint_Table(const CobID_Table& table, int direction, bool positive,
                const std::vector<Stray_Node>& stray, std::vector<Lint_Warning>& out) {
    const std::string name = CobID_Direction_Names[direction];
    // The list may already hold the other table's warnings; the sort below starts here so that the
    // two tables do not mix.
    const size_t first_warning = out.size();
    std::map<uint32_t, Pgn_Sources> pgns;
    auto short_29 = [&](int r, const char* cell, const Identifier& id) {
        out.push_back({direction, r,
                       name + " row " + std::to_string(r) + ": " + cell + " " + Describe(id) +
                           " is 0x7FF or below, which 11 bits hold: usually an 11-bit "
                           "identifier is meant"});
    };
    auto pair = [&](int a, int b, const std::string& what) {
        out.push_back(
            {direction, b,
             name + " rows " + std::to_string(a) + " and " + std::to_string(b) + ": " + what});
    };
    std::map<Identifier, int> first_row;
    // New identifier -> the first row giving it, and that row's original.
    std::map<Identifier, std::pair<int, Identifier>> first_target;
    // Only moves forward, so the stray nodes must ascend by row: one whose row is already past
    // would hold back those behind it.
    auto next_stray = stray.begin();
    for (int r = 1; r <= CobID_Row_Count; ++r) {
        // Comes before the test for a used row, so a stray node is reported even where the row
        // counts as unused.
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
            // emplace keeps the first row, so later copies are all paired with it: rows 4, 9 and
            // 12 give "4 and 9" and "4 and 12".
            const auto [it, fresh] = first_row.emplace(*original, r);
            if (!fresh)
                pair(it->second, r, "duplicate " + Describe(*original));
        }
        if (Short_29_Bit(original))
            short_29(r, "CobID_Original", *original);
        // Stands before the negative mode leaves the loop, so the PGN sources are compared in both
        // modes. A duplicate row sets the same bit again and changes nothing.
        if (original && original->Kind == CobID_Kind::Bits_29) {
            Pgn_Sources& p = pgns[J1939_Group_Of(original->Id)];
            if (!p.First_Row)
                p.First_Row = r;
            p.Sources.set(J1939_Source_Of(original->Id));
        }
        // In negative mode the Modify cells have no effect, so targets are neither read nor
        // compared for collisions.
        if (!positive) {
            if (!Trim(std::string_view(row[CobID_Modify])).empty() ||
                !Trim(std::string_view(row[Type_CobID_Modify])).empty())
                out.push_back({direction, r,
                               name + " row " + std::to_string(r) +
                                   ": Modify cells are ignored in negative implementation"});
            continue;
        }
        const auto target = Identifier_Of(row[CobID_Modify], row[Type_CobID_Modify]);
        // Said once for a row that passes it unchanged.
        if (Short_29_Bit(target) && !(original && *original == *target))
            short_29(r, "CobID_Modify", *target);
        if (!original || !target)
            continue;
        // A collision needs two different originals: 0x100 to 0x300 in row 2 and 0x200 to 0x300 in
        // row 5 are reported at row 5. A second row of 0x100 to 0x300 is already reported as a
        // duplicate and is not named again here.
        const auto [it, fresh] = first_target.emplace(*target, std::make_pair(r, *original));
        if (!fresh && !(it->second.second == *original))
            pair(it->second.first, r, "collision, both become " + Describe(*target));
    }
    Lint_Pgn_Sources(pgns, name, direction, out);
    // By row, each row's warnings in the order found.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first_warning), out.end(),
                     [](const Lint_Warning& a, const Lint_Warning& b) { return a.Row < b.Row; });
    // Under 5 % of 2048 is 102 rows or fewer.
    const int free = Free_Rows(table);
    // Multiplying avoids a rounded percentage: 102 * 20 = 2040 warns, 103 * 20 = 2060 does not. It
    // is added after the sort, since its row 0 would otherwise move it to the front of the table's
    // warnings.
    if (free * 20 < CobID_Row_Count)
        out.push_back({direction, 0,
                       name + ": " + std::to_string(free) +
                           " rows free after the last used row, under 5 % of " +
                           std::to_string(CobID_Row_Count)});
}

// The four bytes of an address when each is valid.
std::optional<uint32_t> Address(const std::array<std::string, 4>& bytes) {
    uint32_t value = 0;
    for (const std::string& b : bytes) {
        if (!Address_Byte_Valid(b))
            return std::nullopt;
        // The first byte ends up highest: 1, 2, 3, 4 become 0x01020304, the order Dotted takes
        // apart again and the one a subnet mask needs.
        value = value << 8 | static_cast<uint32_t>(Text_To_Int(b, 0));
    }
    return value;
}

std::string Dotted(uint32_t a) {
    return std::to_string(a >> 24) + "." + std::to_string(a >> 16 & 255) + "." +
           std::to_string(a >> 8 & 255) + "." + std::to_string(a & 255);
}

// Address gives nullopt for an address with an invalid byte, and the comparisons that need it are
// then left out rather than made with a partial value.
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
        // Both sides are masked, so only the network part has to agree: with mask 0xFFFFFF00 the
        // last byte may differ. A gateway that is not enabled is not compared.
        if (eth.Enable_GAT && ip && mask && gateway && (*ip & *mask) != (*gateway & *mask))
            out.push_back({-1, 0,
                           device + ": gateway " + Dotted(*gateway) + " is outside the subnet " +
                               Dotted(*ip & *mask) + " mask " + Dotted(*mask)});
    }
    const bool dip[2] = {gp.Baud_Dip_C0, gp.Baud_Dip_C1};
    const int baud[2] = {gp.Boud0, gp.Boud1};
    // The range test guards the index into Baud_Rate_Table; a rate outside the table has no label
    // to show and gives no warning here.
    for (int d = 0; d < 2; ++d)
        if (dip[d] && baud[d] >= 0 && baud[d] < static_cast<int>(Baud_Rate_Table.size()))
            out.push_back(
                {-1, 0,
                 "Device " + std::to_string(d) + ": the DIP switches are ticked, so the bit rate " +
                     Baud_Rate_Table[static_cast<size_t>(baud[d])].Label + " is not used"});
}

} // namespace

// The two flags keep what Values alone does not tell: whether there was a file, and whether it
// held the Positive element.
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

// `stray` must point to two lists, the first for d0_to_d1 and the second for d1_to_d0, as both are
// read without a test.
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
    // Asks for an existing file that lacks the element, and for at least one used row in either
    // table, because the warning is about listed identifiers.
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
    // Tables passed on their own bring no record of stray nodes; two empty lists stand in, so that
    // part of the walk reports nothing.
    const std::vector<Stray_Node> none[2];
    return Lint_All(d0_to_d1, d1_to_d0, none, parameters);
}

std::vector<Lint_Warning> Lint_Configuration(const CobID_Data& tables,
                                             const Lint_Parameters& parameters) {
    // The stray nodes come with the loaded data, so this overload can report them as well.
    return Lint_All(tables.Device0_to_Device1, tables.Device1_to_Device0, tables.Stray_Nodes,
                    parameters);
}
