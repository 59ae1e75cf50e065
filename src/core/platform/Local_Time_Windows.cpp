#include "core/platform/Local_Time.h"

std::tm Local_Time(std::time_t t) {
    // localtime_s: the report may be made on any thread.
    std::tm local{};
    localtime_s(&local, &t);
    return local;
}
