/*
 * Builds a rule that counts, tests and lists the identifiers of one PGN over lists of priorities,
 * destinations and sources. The checks of the PGN and its lists come first and throw, so the two
 * lambdas rely on sorted lists without duplicates. They hold their own copies, so the rule may
 * outlive the fields it was made from.
 */
#include "core/table/Table_J1939.h"

#include "core/table/Table_Readers.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Duplicates must go because Count is a product of list sizes: {3, 1, 3} becomes {1, 3} and counts
// as two. After the sort the last value is the largest, so one comparison checks the whole list.
std::vector<uint32_t> Sorted(std::vector<uint32_t> values, uint32_t max, const char* what) {
    if (values.empty())
        throw std::invalid_argument(std::string("no ") + what);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (values.back() > max)
        throw std::invalid_argument(std::string("a ") + what + " past " + std::to_string(max));
    return values;
}

bool Has(const std::vector<uint32_t>& values, uint32_t v) {
    return std::binary_search(values.begin(), values.end(), v);
}

} // namespace

std::string J1939_Pgn_Text(uint32_t pgn) {
    return Identifier_Text(pgn, CobID_Kind::Bits_11);
}

Identifier_Rule J1939_Rule(const J1939_Fields& fields) {
    const uint32_t pgn = fields.Pgn;
    if (pgn > J1939_Max_Pgn)
        throw std::invalid_argument("PGN " + J1939_Pgn_Text(pgn) + " is past " +
                                    J1939_Pgn_Text(J1939_Max_Pgn));
    if ((pgn & 0x30000) == 0x20000)
        throw std::invalid_argument("PGN " + J1939_Pgn_Text(pgn) +
                                    " is on the reserved page (extended data page without data "
                                    "page)");
    const bool pdu1 = J1939_Is_Pdu1(pgn);
    if (pdu1 && (pgn & 0xFF) != 0)
        throw std::invalid_argument("PGN " + J1939_Pgn_Text(pgn) +
                                    " is PDU1 (PDU format below 240): it ends in 00 and the "
                                    "destination addresses are given apart");
    if (pdu1 && fields.Da.empty())
        throw std::invalid_argument("PGN " + J1939_Pgn_Text(pgn) +
                                    " is PDU1 (PDU format below 240): it needs destination "
                                    "addresses");
    if (!pdu1 && !fields.Da.empty())
        throw std::invalid_argument("PGN " + J1939_Pgn_Text(pgn) +
                                    " is PDU2 (PDU format 240 or above): it takes no destination "
                                    "address");
    const auto sa = Sorted(fields.Sa, J1939_Max_Address, "source address");
    // PDU2 gets a single placeholder destination, which keeps the product and the loop below
    // right; J1939_Id ignores it for such a PGN.
    const auto da = pdu1 ? Sorted(fields.Da, J1939_Max_Address, "destination address")
                         : std::vector<uint32_t>{0};
    const auto priority = Sorted(fields.Priority, J1939_Max_Priority, "priority");
    Identifier_Rule rule;
    rule.Kind = CobID_Kind::Bits_29;
    // Must equal the length of List(): 1 priority, 2 destinations and 3 sources give 6.
    rule.Count = uint64_t{priority.size()} * da.size() * sa.size();
    rule.Contains = [=](uint32_t id) {
        const uint32_t group = J1939_Group_Of(id);
        // For PDU1 the destination is split off first: 0x18EAFF21 has group 0xEAFF, which matches
        // PGN 0xEA00 when 255 is among the destinations. Its priority is 6 and its source 0x21.
        return id <= 0x1FFFFFFF && Has(priority, id >> 26) && Has(sa, J1939_Source_Of(id)) &&
               (pdu1 ? (group & 0x3FF00) == pgn && Has(da, group & 0xFF) : group == pgn);
    };
    // Priority, then destination, then source: the identifiers ascending.
    rule.List = [=] {
        std::vector<uint32_t> ids;
        ids.reserve(priority.size() * da.size() * sa.size());
        for (const uint32_t p : priority)
            for (const uint32_t d : da)
                for (const uint32_t s : sa)
                    ids.push_back(J1939_Id(p, pgn, d, s));
        return ids;
    };
    return rule;
}

Table_Change Add_J1939(CobID_Table& table, const J1939_Fields& fields, int direction,
                       bool positive) {
    return Add_Rule(table, J1939_Rule(fields), 0, direction, positive);
}
