#include "core/base/File_Head.h"

#include "core/base/UComon.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* Kind_Of_File(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a plain file";
}

[[noreturn]] void Not_Regular(const std::string& path, mode_t mode) {
    throw File_Error("Cannot read " + path + ": it is " + Kind_Of_File(mode) +
                     ", not a regular file");
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

File_Head Read_File_Head(const std::string& path, size_t limit) {
    // Looked at before it is opened: opening a device can have effects of its own.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        throw File_Error("Cannot open " + path + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        Not_Regular(path, st.st_mode);
    // O_NONBLOCK: should a pipe have taken the name meanwhile, the open does not wait.
    const int raw = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (raw < 0)
        throw File_Error("Cannot open " + path + ": " + std::strerror(errno));
    const Fd fd(raw);
    if (fstat(fd.Get(), &st) != 0)
        throw File_Error("Cannot read " + path + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        Not_Regular(path, st.st_mode);

    File_Head head;
    head.Size = static_cast<uint64_t>(st.st_size);
    if (head.Size > limit)
        return head;
    // The size on record may be wrong (a file that grows, or one of /proc):
    // read until the end, but never past limit + 1.
    head.Bytes.resize(static_cast<size_t>(head.Size) < limit ? static_cast<size_t>(head.Size) + 1
                                                             : limit + 1);
    size_t done = 0;
    for (;;) {
        if (done == head.Bytes.size()) {
            if (done > limit)
                break;
            head.Bytes.resize(std::min(limit + 1, done + 65536));
        }
        const ssize_t n = read(fd.Get(), head.Bytes.data() + done, head.Bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw File_Error("Cannot read " + path + ": " + std::strerror(errno));
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    head.Bytes.resize(done);
    // Within the limit the bytes read are the file; beyond it, the larger count.
    head.Size = done <= limit ? done : std::max<uint64_t>(head.Size, done);
    return head;
}
