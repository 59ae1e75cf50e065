#include "core/platform/Local_Time.h"

std::tm Local_Time(std::time_t t) {
    // localtime_s: the report may be made on any thread.
    std::tm local{};
    localtime_s(&local, &t);
    return local;
}

long Utc_Offset_Seconds(std::time_t t) {
    // The local calendar time read back as if it were UTC, less t: the zone's
    // offset at t, summer time included.
    std::tm utc{};
    gmtime_s(&utc, &t);
    std::tm local = Local_Time(t);
    return static_cast<long>(_mkgmtime(&local) - _mkgmtime(&utc));
}
