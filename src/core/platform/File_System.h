// Names in the file system: what they are, folders and their entries, links.
// The system's side is in File_System_<system>.cpp.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// A project or settings file that exists but cannot be read, parsed or written.
// what() carries the library's or the system's own text, ready to show.
class File_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Joins a folder and a name with the native separator.
std::string Path_Join(const std::string& folder, const std::string& name);

enum class File_Kind { Regular, Folder, Link, Pipe, Character_Device, Block_Device, Socket, Other };

struct File_Info {
    File_Kind Kind = File_Kind::Other;
    uint64_t Size = 0;
    // Permission bits as POSIX writes them (07777): no write bit is a read-only file.
    unsigned Permissions = 0;
    // Together the file's identity: two names with the same are one file.
    uint64_t Device = 0;
    uint64_t Node = 0;
    // Last change of the bytes, in nanoseconds since 1970; 0 where the system keeps none.
    int64_t Modified = 0;
};

// What path is, symbolic links followed; the system's reason when it cannot tell.
std::error_code File_Status(const std::string& path, File_Info& info);
// The same for the name itself: a symbolic link is told as one.
std::error_code Link_Status(const std::string& path, File_Info& info);

// Who may enter a new folder: everyone the user's mask allows, or the user alone.
enum class Folder_Access { Shared, Private };
// Makes one folder, not the folders above it; false when it could not (also
// when the name is taken).
bool Make_Folder(const std::string& path, Folder_Access access);

// The names in a folder, "." and ".." left out, in the system's order; empty
// when the folder cannot be read.
std::vector<std::string> Folder_Names(const std::string& folder);
