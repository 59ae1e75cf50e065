#include "core/project/Configuration_Lock.h"

#include "core/platform/File_System.h"

Configuration_Lock::Configuration_Lock(const std::string& project_dir,
                                       std::chrono::milliseconds wait) {
    const std::error_code e = lock_.Lock(project_dir, wait);
    const long long ms = wait.count();
    const std::string how_long =
        ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
    if (e == std::errc::timed_out)
        throw File_Error("Cannot change the configuration " + project_dir +
                         ": another program has been changing it for " + how_long +
                         "; nothing written, try again");
    if (e)
        throw File_Error("Cannot lock the configuration " + project_dir + ": " + e.message());
}
