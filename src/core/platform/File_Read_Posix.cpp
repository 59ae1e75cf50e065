#include "core/platform/File_Read.h"

#include "core/platform/File_System_Posix.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

int Fd(intptr_t handle) {
    return static_cast<int>(handle);
}

} // namespace

Read_File::~Read_File() {
    if (handle_ >= 0)
        close(Fd(handle_));
}

std::error_code Read_File::Open(const std::string& path) {
    // O_NONBLOCK: a pipe opened for reading does not wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Last_Error();
    if (handle_ >= 0)
        close(Fd(handle_));
    handle_ = fd;
    return {};
}

std::error_code Read_File::Status(File_Info& info) const {
    struct stat st {};
    if (fstat(Fd(handle_), &st) != 0)
        return Last_Error();
    info = Info_Of(st);
    return {};
}

std::error_code Read_File::Read(void* buf, size_t n, size_t& got) {
    got = 0;
    for (;;) {
        const ssize_t r = read(Fd(handle_), buf, n);
        if (r >= 0) {
            got = static_cast<size_t>(r);
            return {};
        }
        if (errno != EINTR)
            return Last_Error();
    }
}

std::FILE* Open_Stream(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}
