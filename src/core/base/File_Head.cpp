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

} // namespace

void Not_Regular(const std::string& path, mode_t mode) {
    throw File_Error("Cannot read " + path + ": it is " + Kind_Of_File(mode) +
                     ", not a regular file");
}

Fd::~Fd() {
    close(fd_);
}

namespace {

// Where Read_Bounded puts the bytes: a string, or storage not filled first.
struct String_Buffer {
    std::string& Bytes;
    char* Data() { return Bytes.data(); }
    size_t Size() const { return Bytes.size(); }
    void Resize(size_t n) { Bytes.resize(n); }
};

struct Unfilled_Buffer {
    File_Bytes& Bytes;
    size_t Capacity = 0;
    char* Data() { return Bytes.Data.get(); }
    size_t Size() const { return Bytes.Size; }
    // Grows by a new block and a copy: only a file that grows while read needs it.
    void Resize(size_t n) {
        if (n > Capacity) {
            std::unique_ptr<char[]> more(new char[n]);
            if (Bytes.Size)
                std::memcpy(more.get(), Bytes.Data.get(), Bytes.Size);
            Bytes.Data = std::move(more);
            Capacity = n;
        }
        Bytes.Size = n;
    }
};

// Reads a regular file whole into buffer when its size is within limit, and
// gives the size (that on record, when over the limit before reading).
template <class Buffer>
uint64_t Read_Bounded(const std::string& path, size_t limit, Buffer& buffer) {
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

    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (size > limit)
        return size;
    // The size on record may be wrong (a file that grows, or one of /proc):
    // read until the end, but never past limit + 1.
    buffer.Resize(static_cast<size_t>(size) < limit ? static_cast<size_t>(size) + 1 : limit + 1);
    size_t done = 0;
    for (;;) {
        if (done == buffer.Size()) {
            if (done > limit)
                break;
            buffer.Resize(std::min(limit + 1, done + 65536));
        }
        const ssize_t n = read(fd.Get(), buffer.Data() + done, buffer.Size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw File_Error("Cannot read " + path + ": " + std::strerror(errno));
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    buffer.Resize(done);
    // Within the limit the bytes read are the file; beyond it, the larger count.
    return done <= limit ? done : std::max<uint64_t>(size, done);
}

} // namespace

File_Head Read_File_Head(const std::string& path, size_t limit) {
    File_Head head;
    String_Buffer buffer{head.Bytes};
    head.Size = Read_Bounded(path, limit, buffer);
    return head;
}

File_Bytes Read_File_Bytes(const std::string& path, size_t limit) {
    File_Bytes bytes;
    Unfilled_Buffer buffer{bytes};
    bytes.File_Size = Read_Bounded(path, limit, buffer);
    return bytes;
}
