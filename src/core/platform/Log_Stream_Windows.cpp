#include "core/platform/Log_Stream.h"

#include "core/platform/File_Read.h"
#include "core/platform/File_System.h"

#include <cerrno>
#include <cstring>

// Windows has no named pipes among its files: a log is a regular file.
Log_Stream Open_Log_Stream(const std::string& path, int /*wait_ms*/, std::string& error) {
    Log_Stream none(nullptr, std::fclose);
    File_Info info;
    if (const std::error_code e = File_Status(path, info)) {
        error = e.message();
        return none;
    }
    if (info.Kind != File_Kind::Regular) {
        error = info.Kind == File_Kind::Folder ? "a folder, not a log" : "not a regular file";
        return none;
    }
    std::FILE* stream = Open_Stream(path, "rb");
    if (!stream) {
        error = std::strerror(errno);
        return none;
    }
    return Log_Stream(stream, std::fclose);
}
