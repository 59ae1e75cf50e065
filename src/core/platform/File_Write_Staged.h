// The system's part of Write_Files_Atomic (File_Write.cpp): one file's new
// content staged beside it. Used only inside platform/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Staged_File {
public:
    // The bytes written to a new temporary file (Temporary_Name) beside the
    // file path leads to, once that end is found within `inside` (see
    // Write_File_Atomic) and that file's stale temporaries are removed.
    // Throws File_Error, the temporary file removed.
    Staged_File(const std::string& path, std::string_view bytes, const std::string& inside);
    // Removes the temporary file unless it was put in place.
    ~Staged_File();
    Staged_File(const Staged_File&) = delete;
    Staged_File& operator=(const Staged_File&) = delete;

    // On the disk, not yet in place.
    void Sync();
    // Renamed over the target, once synced.
    void Put_In_Place();
    const std::string& Path() const { return path_; }
    // The file replaced: path with its links followed.
    const std::string& Target() const { return target_; }

private:
    void Discard();

    std::string path_, target_, tmp_;
    intptr_t handle_ = -1; // a descriptor here; the size of any system's handle
};

// The renames in folder reach the disk; path names the write in the error.
void Sync_Folder(const std::string& path, const std::string& folder);

// Refuses a write to path that links lead out of `inside` (see
// Write_File_Atomic): the real folder of end, the file replaced, with end's
// own name, must lie in it.
void Check_Inside(const std::string& path, const std::string& end, const std::string& inside);

// A new name for a temporary file of target, in its folder.
std::string Temporary_Name(const std::string& target);
// Removes the temporary files of target that Stale_Temporary_Seconds have not touched.
void Remove_Stale_Temporaries(const std::string& target);
