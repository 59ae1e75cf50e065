#include "core/platform/Processors.h"

#include <bit>
#include <windows.h>

unsigned Usable_Processors() {
    // The affinity mask covers the process's own processor group (at most 64),
    // where its threads run unless moved.
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    const DWORD count = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    return count > 0 ? static_cast<unsigned>(count) : 1u;
}
