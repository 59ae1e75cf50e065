/*
 * Checks the address fields in window order and reports the first bad one as a text number, so the
 * caller can show the matching message directly.
 */
#include "core/pargen/ParGen_Check.h"

#include "core/base/UComon.h"

namespace {

constexpr int First_Address_Text = 442;
constexpr int Texts_Per_Device = 12;

} // namespace

bool Address_Byte_Valid(const std::string& text) {
    const int32_t v = Text_To_Int(text, -1);
    return v >= 0 && v <= 255;
}

int Check_Addresses(const General_Parameters& gp) {
    for (size_t d = 0; d < gp.Eth.size(); ++d) {
        const Ethernet_Parameters& eth = gp.Eth[d];
        // Each device owns twelve consecutive numbers: a bad SM[2] of device 1 gives 442 + 12 + 4
        // + 2 = 460.
        const int base = First_Address_Text + static_cast<int>(d) * Texts_Per_Device;
        for (size_t i = 0; i < 4; ++i)
            if (!Address_Byte_Valid(eth.IP[i]))
                return base + static_cast<int>(i);
        for (size_t i = 0; i < 4; ++i)
            if (!Address_Byte_Valid(eth.SM[i]))
                return base + 4 + static_cast<int>(i);
        // Gateway bytes of an unused gateway may hold anything.
        if (!eth.Enable_GAT)
            continue;
        for (size_t i = 0; i < 4; ++i)
            if (!Address_Byte_Valid(eth.GAT[i]))
                return base + 8 + static_cast<int>(i);
    }
    return 0;
}
