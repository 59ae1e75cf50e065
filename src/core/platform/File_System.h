// Names in the file system: what they are, folders and their entries, links.
// The system's side is in File_System_<system>.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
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
// A path of the core (UTF-8) as the standard library takes it, and back: as
// char8_t text, which is UTF-8 on every system whatever its own encoding.
std::filesystem::path Native_Path(const std::string& utf8);
std::string Utf8_Path(const std::filesystem::path& path);
// The folder part of a path ("." for a bare name) and the last name of it.
std::string Folder_Of(const std::string& path);
std::string Name_Of(const std::string& path);
// Whether path lies in folder or below it; both real paths (Real_Path), so
// that neither a link nor ".." can lead out unseen.
bool Path_Inside(const std::string& path, const std::string& folder);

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

// The absolute name of an existing path with every link, "." and ".."
// resolved; the system's reason when it cannot be resolved.
std::error_code Real_Path(const std::string& path, std::string& real);

// Removes a file or a link, never a folder; the system's reason when it cannot.
std::error_code Remove_File(const std::string& path);

// Who may enter a new folder: everyone the user's mask allows, or the user alone.
enum class Folder_Access { Shared, Private };
// Makes one folder, not the folders above it; false when it could not (also
// when the name is taken).
bool Make_Folder(const std::string& path, Folder_Access access);

// The names in a folder, "." and ".." left out, in the system's order; empty
// when the folder cannot be read.
std::vector<std::string> Folder_Names(const std::string& folder);
