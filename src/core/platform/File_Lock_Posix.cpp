#include "core/platform/File_Lock.h"

#include "core/platform/File_System_Posix.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

std::string Folder_Lock_File() {
    return "";
}

Folder_Lock::~Folder_Lock() {
    if (handle_ >= 0)
        close(static_cast<int>(handle_)); // the lock goes with the descriptor
}

std::error_code Folder_Lock::Lock(const std::string& folder, std::chrono::milliseconds wait) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Last_Error();
    // Polled rather than a blocking flock, so that the wait has its bound.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        const int err = errno;
        if (err == EINTR)
            continue;
        if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            close(fd);
            return err == EWOULDBLOCK ? std::make_error_code(std::errc::timed_out)
                                      : std::error_code(err, std::generic_category());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (handle_ >= 0)
        close(static_cast<int>(handle_));
    handle_ = fd;
    return {};
}
