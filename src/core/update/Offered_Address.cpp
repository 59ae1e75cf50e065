#include "core/update/Offered_Address.h"

#include "core/base/UComon.h"
#include "core/image/USaveBincc.h"
#include "core/pargen/ParGen.h"
#include "core/update/Send_Ping.h"

#include <optional>

bool Offered_Address(const std::string& last_used, const std::string& pargen_path, int device,
                     std::array<std::string, 4>& parts) {
    if (!last_used.empty())
        return Split_IP_Address(last_used, parts);
    std::optional<ParGen_Texts> texts;
    try {
        texts = Read_ParGen_Texts(pargen_path);
    } catch (const File_Error&) {
        return false;
    }
    const Device_Parameters p = Read_Device_Parameters(texts ? &*texts : nullptr, device);
    for (size_t i = 0; i < 4; ++i)
        parts[i] = std::to_string(p.IP_Address[i]);
    return true;
}
