// An advisory lock on a folder, held by every program of ours that changes
// what the folder holds. The system's side is in File_Lock_<system>.cpp.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <system_error>

// Released with the object, and by the system when the process ends, killed
// or not: a lock is never left behind. Advisory: only those who ask for it
// wait. POSIX locks the folder itself (flock); a system that can lock only
// files locks a file of the folder, the same for every program of ours.
// The file of the folder that is locked where only files can be (Windows:
// it stays there); "" where the folder itself is.
std::string Folder_Lock_File();

class Folder_Lock {
public:
    Folder_Lock() = default;
    ~Folder_Lock();
    Folder_Lock(const Folder_Lock&) = delete;
    Folder_Lock& operator=(const Folder_Lock&) = delete;

    // Takes the lock alone, waiting up to `wait` while another holds it:
    // std::errc::timed_out then, or the system's reason when the folder
    // cannot be opened.
    std::error_code Lock(const std::string& folder, std::chrono::milliseconds wait);

private:
    intptr_t handle_ = -1; // a descriptor here; the size of any system's handle
};
