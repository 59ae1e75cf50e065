// Dotted addresses as the update window splits a remembered one: four parts
// that each pass the address rule, that split again the same once joined, and
// that reach the updater as its first argument, in plain decimal when they
// are digits.
#include "Fuzz_Support.h"

#include "core/base/UComon.h"
#include "core/pargen/ParGen_Check.h"
#include "core/platform/Command_Line.h"
#include "core/update/Send_Ping.h"
#include "core/update/Updater_Command.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::array<std::string, 4> parts;
    if (!Split_IP_Address(text, parts))
        return 0;
    General_Parameters gp;
    for (size_t i = 0; i < 4; ++i) {
        FUZZ_CHECK(Address_Byte_Valid(parts[i]));
        FUZZ_CHECK(parts[i] == Trim(parts[i]));
        gp.Eth[0].IP[i] = parts[i];
    }
    FUZZ_CHECK(Check_Addresses(gp) == 0);
    const std::string joined = parts[0] + "." + parts[1] + "." + parts[2] + "." + parts[3];
    std::array<std::string, 4> again;
    FUZZ_CHECK(Split_IP_Address(joined, again) && again == parts);
    // The updater gets the parts in plain decimal when each is digits only,
    // else as they are.
    std::string address = joined;
    if (std::all_of(parts.begin(), parts.end(), [](const std::string& p) {
            return std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; });
        })) {
        address.clear();
        for (const std::string& p : parts)
            address += (address.empty() ? "" : ".") + std::to_string(std::stoul(p));
    }
    const std::vector<std::string> args =
        Split_Command_Line(Updater_Parameter_Text(parts, 0, true, "/m", "/p", 0));
    FUZZ_CHECK(!args.empty() && args[0] == address);
    FUZZ_CHECK(args[0] == Address_To_Contact(parts));
    return 0;
}
