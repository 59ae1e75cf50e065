// One writer of a configuration at a time.
#pragma once

#include "core/platform/File_Lock.h"

#include <chrono>
#include <string>

// How long a writer waits for another to be done with the configuration:
// every change of ours takes milliseconds, so a longer hold is someone stuck.
inline constexpr std::chrono::milliseconds Configuration_Lock_Wait{5000};

// Held from the read to the write of every change of a configuration's files
// (an import, a build): two writers take turns instead of the later one
// writing over the other's change unseen. Released with the object.
class Configuration_Lock {
public:
    // Throws File_Error naming project_dir when another writer holds it for
    // all of `wait`, or it cannot be locked at all.
    explicit Configuration_Lock(const std::string& project_dir,
                                std::chrono::milliseconds wait = Configuration_Lock_Wait);

private:
    Folder_Lock lock_;
};
