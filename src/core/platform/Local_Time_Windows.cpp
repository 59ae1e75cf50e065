#include "core/platform/Local_Time.h"

std::tm Local_Time(std::time_t t) {
    // localtime_s: the report may be made on any thread.
    std::tm local{};
    localtime_s(&local, &t);
    return local;
}

long Utc_Offset_Seconds(std::time_t t) {
    // The local calendar time read as if it were UTC is ahead of t by the offset.
    std::tm local = Local_Time(t);
    return static_cast<long>(_mkgmtime(&local) - t);
}
