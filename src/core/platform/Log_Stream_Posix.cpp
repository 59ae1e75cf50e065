#include "core/platform/Log_Stream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

Log_Stream Open_Log_Stream(const std::string& path, int wait_ms, std::string& error) {
    Log_Stream none(nullptr, std::fclose);
    // O_NONBLOCK: a pipe opened for reading does not wait for a writer here.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return none;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        close(fd);
        return none;
    }
    if (S_ISFIFO(st.st_mode)) {
        // Data, or a writer that came and went, within the wait.
        pollfd p{fd, POLLIN, 0};
        int ready;
        do
            ready = poll(&p, 1, wait_ms);
        while (ready < 0 && errno == EINTR);
        if (ready <= 0) {
            const std::string wait = wait_ms % 1000 ? std::to_string(wait_ms) + " ms"
                                                    : std::to_string(wait_ms / 1000) + " s";
            error = ready == 0 ? "a pipe that no program wrote to within " + wait
                               : std::strerror(errno);
            close(fd);
            return none;
        }
    } else if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "a folder, not a log" : "not a regular file or a pipe";
        close(fd);
        return none;
    }
    // From here on a read waits for the writer, as a stream's reader does.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        error = std::strerror(errno);
        close(fd);
        return none;
    }
    std::FILE* stream = fdopen(fd, "rb");
    if (!stream) {
        error = std::strerror(errno);
        close(fd);
        return none;
    }
    return Log_Stream(stream, std::fclose);
}
