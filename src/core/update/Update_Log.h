// The log of each device's updates: bin/update_D0.log and bin/update_D1.log,
// one entry per run of the updater, kept for the site's records and for the
// plant's "last update" column.
#pragma once

#include "core/platform/Program_Starter.h"

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The oldest entries go once a log would pass either bound.
inline constexpr size_t Update_Log_Max_Bytes = 64u << 10;
inline constexpr size_t Update_Log_Max_Entries = 50;
// What the updater printed is kept up to this much, its end kept (where it
// says how it went).
inline constexpr size_t Update_Output_Max_Bytes = 8u << 10;

// Appends more to kept, which keeps only its last Update_Output_Max_Bytes.
void Keep_Output_Tail(std::string& kept, std::string_view more);

struct Update_Entry {
    std::string Time;         // local, ISO 8601 with offset: 2027-01-05T06:10:00+01:00
    std::string Address;      // the device's address as contacted
    std::string Command_Line; // the updater's command line (Updater_Command_Line)
    Program_End End;          // Unknown: still running at the wait limit, or not started
    std::string Result;       // the sentence the update window showed
    std::string Output;       // stdout and stderr as captured
};

// project_dir/bin/update_D0.log for device 0, update_D1.log for any other.
std::string Update_Log_Path(const std::string& project_dir, int device);

// t as local time in ISO 8601 with the zone's offset.
std::string Iso_Local_Time(std::time_t t);

// One entry as a line of the log: fields separated by tabs, with "\" "\t"
// "\n" "\r" escaped; Output cut to its last Update_Output_Max_Bytes.
std::string Update_Log_Line(const Update_Entry& entry);
// A line back, nullopt when it is not one Update_Log_Line writes.
std::optional<Update_Entry> Parse_Update_Log_Line(std::string_view line);

// Appends entry to device's log in project_dir, dropping the oldest entries
// beyond the bounds, whole or not at all (within the workspace:
// Write_Bound_Of). A damaged log keeps its readable entries. Throws File_Error.
void Append_Update_Entry(const std::string& project_dir, int device, const Update_Entry& entry);

// The last entry of a log as the plant shows it.
struct Last_Update {
    bool Known = false; // false: no log, or nothing readable in it
    std::string Time;
    std::string Address;
    std::string Result;
};
// Never throws: a missing, oversized or damaged log gives Known false.
Last_Update Read_Last_Update(const std::string& project_dir, int device);
