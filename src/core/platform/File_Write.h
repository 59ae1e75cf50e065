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
// not survive a power loss.
void Write_File_Atomic(const std::string& path, const std::string& bytes);
// Several files (path, bytes) with the same outcome as one Write_File_Atomic
// after the other, up to the first failure, which is thrown once the files
// before it are in place: every content goes to the disk at once, every file
// is synced before the first rename, and a folder is synced once, so the
// disk is waited for about twice in all. The bytes are only read.
void Write_Files_Atomic(const std::vector<std::pair<std::string, std::string_view>>& files);

// Flushes a file or a folder to the disk: fsync. The definition is weak, so
// that a test program can link its own that fails (tests/support/Sync_Seam)
// without the core holding a switch for it.
int Sync_To_Disk(int fd);
