// What a file was when a window read it, so that its OK can tell whether
// someone else (the command-line tool, an editor) has changed it since.
#pragma once

#include "core/platform/File_System.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct File_Stamp {
    bool Exists = false; // false: there was no file to read
    uint64_t Size = 0;
    int64_t Modified = 0;
    uint64_t Device = 0;
    uint64_t Node = 0;
    size_t Hash = 0; // of the bytes read
};

// The stamp of a file of this status whose bytes these are.
File_Stamp Stamp_Of(const File_Info& info, std::string_view bytes);

// Whether the file at path is no longer what was stamped: one appeared where
// there was none, or it is gone, or it is no regular file now, or its bytes
// differ. The same size, time and identity are taken as the same bytes
// unread; otherwise the bytes are read (no more than the stamped size) and
// compared by their hash, so that a file written again with the same bytes
// has not changed. A file that cannot be examined or read has changed.
bool File_Changed(const std::string& path, const File_Stamp& was);
