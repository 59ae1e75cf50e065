#include "core/platform/Local_Time.h"

std::tm Local_Time(std::time_t t) {
    // localtime_r: the report may be made on any thread.
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}
