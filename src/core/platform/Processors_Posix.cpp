/*
 * Counts the CPUs in the affinity mask, or the hardware's if that call fails.
 */
#include "core/platform/Processors.h"

#include <sched.h>
#include <thread>

unsigned Usable_Processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int count = sched_getaffinity(0, sizeof set, &set) == 0
                          ? CPU_COUNT(&set)
                          : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may give 0 when the count is unknown.
    return count > 0 ? static_cast<unsigned>(count) : 1u;
}
