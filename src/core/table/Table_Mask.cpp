#include "core/table/Table_Mask.h"

#include <bit>
#include <stdexcept>

Identifier_Rule Mask_Rule(uint32_t id, uint32_t mask, CobID_Kind kind) {
    if (kind == CobID_Kind::None)
        throw std::invalid_argument("no kind");
    const uint32_t all = kind == CobID_Kind::Bits_29 ? 0x1FFFFFFFu : 0x7FFu;
    if (id > all)
        throw std::invalid_argument("the identifier is past " + Identifier_Text(all, kind));
    if (mask > all)
        throw std::invalid_argument("the mask is past " + Identifier_Text(all, kind));
    const uint32_t fixed = id & mask;
    const uint32_t free = all & ~mask;
    Identifier_Rule rule;
    rule.Kind = kind;
    rule.Count = uint64_t{1} << std::popcount(free);
    rule.Contains = [=](uint32_t candidate) {
        return candidate <= all && (candidate & mask) == fixed;
    };
    rule.List = [=] {
        std::vector<uint32_t> ids;
        // Every subset of the free bits, ascending: (s - free) & free is the next one.
        uint32_t s = 0;
        do {
            ids.push_back(fixed | s);
            s = (s - free) & free;
        } while (s != 0);
        return ids;
    };
    return rule;
}

Table_Change Add_Mask(CobID_Table& table, uint32_t id, uint32_t mask, CobID_Kind kind,
                      int64_t offset, int direction, bool positive) {
    return Add_Rule(table, Mask_Rule(id, mask, kind), offset, direction, positive);
}
