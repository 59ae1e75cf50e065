#include "core/platform/Local_Time.h"

std::tm Local_Time(std::time_t t) {
    // localtime_r: the report may be made on any thread.
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

long Utc_Offset_Seconds(std::time_t t) {
    return static_cast<long>(Local_Time(t).tm_gmtoff);
}
