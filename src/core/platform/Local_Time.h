// The calendar time of this machine's time zone. The system's side is in
// Local_Time_<system>.cpp.
#pragma once

#include <ctime>

// t as the local calendar date and time.
std::tm Local_Time(std::time_t t);

// How far the local time of t is ahead of UTC, in seconds (negative: behind).
long Utc_Offset_Seconds(std::time_t t);
