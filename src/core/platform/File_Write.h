// Files written whole or not at all. The system's side is in File_Write_<system>.cpp.
#pragma once

#include "core/platform/File_System.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Writes a file whole or not at all: the bytes go to a temporary file with a
// unique name, created exclusively in the target's folder, which is synced and
// renamed over the target; the folder is synced after. A target that is a
// symbolic link stays one: the file it points to is replaced. The new file
// keeps the permission bits of the old one. A file with no write bit set is
// never replaced, not even by root. Throws File_Error with the path and the
// reason; the old file is then whole and no temporary file is left behind,
// except when only the folder sync fails: the new file is in place, but may
// not survive a power loss. Temporary files of the same target that an
// earlier writer left (killed, or its machine down) are removed once older
// than Stale_Temporary_Seconds.
//
// inside: the real path (Real_Path) of the folder the write must end in,
// every link on the way followed; a write that a link leads elsewhere is
// refused, naming the path and where it leads. Empty: anywhere, for a name
// the user chose himself.
void Write_File_Atomic(const std::string& path, const std::string& bytes,
                       const std::string& inside = "");
// Several files (path, bytes) written together, all or none: every content
// goes to a temporary file and is synced before the first rename, so that a
// failure of any (a full disk, a refused link) leaves every old file as it
// was. Only a failing rename, after those before it, leaves some new; the
// message names which files were written and which were not. A folder is
// synced once, so the disk is waited for about twice in all. The bytes are
// only read.
void Write_Files_Atomic(const std::vector<std::pair<std::string, std::string_view>>& files,
                        const std::string& inside = "");

// A temporary file no writer has touched for this long is one left behind.
inline constexpr int64_t Stale_Temporary_Seconds = 60;

// Flushes a file or a folder to the disk: fsync (Windows: _commit), 0 or -1
// with errno. The definition is weak, so that a test program can link its own
// that fails (tests/support/Sync_Seam) without the core holding a switch for
// it; System_Sync_To_Disk is the system's own.
int Sync_To_Disk(int fd);
int System_Sync_To_Disk(int fd);
