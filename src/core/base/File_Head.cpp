#include "core/base/File_Head.h"

#include "core/platform/File_Read.h"

#include <algorithm>
#include <cstring>

namespace {

const char* Kind_Of_File(File_Kind kind) {
    switch (kind) {
    case File_Kind::Folder:
        return "a folder";
    case File_Kind::Pipe:
        return "a pipe";
    case File_Kind::Character_Device:
        return "a character device";
    case File_Kind::Block_Device:
        return "a block device";
    case File_Kind::Socket:
        return "a socket";
    default:
        return "not a plain file";
    }
}

} // namespace

void Not_Regular(const std::string& path, File_Kind kind) {
    throw File_Error("Cannot read " + path + ": it is " + Kind_Of_File(kind) +
                     ", not a regular file");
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

// Opens path when it is a regular file; throws File_Error otherwise.
void Open_Regular(const std::string& path, Read_File& file, File_Info& info) {
    // Looked at before it is opened: opening a device can have effects of its own.
    if (const std::error_code e = File_Status(path, info))
        throw File_Error("Cannot open " + path + ": " + e.message());
    if (info.Kind != File_Kind::Regular)
        Not_Regular(path, info.Kind);
    // Should a pipe have taken the name meanwhile, the open does not wait.
    if (const std::error_code e = file.Open(path))
        throw File_Error("Cannot open " + path + ": " + e.message());
    if (const std::error_code e = file.Status(info))
        throw File_Error("Cannot read " + path + ": " + e.message());
    if (info.Kind != File_Kind::Regular)
        Not_Regular(path, info.Kind);
}

// Reads a regular file whole into buffer when its size is within limit, and
// gives the size (that on record, when over the limit before reading).
template <class Buffer>
uint64_t Read_Bounded(const std::string& path, size_t limit, Buffer& buffer) {
    Read_File file;
    File_Info info;
    Open_Regular(path, file, info);

    const uint64_t size = info.Size;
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
        size_t n = 0;
        if (const std::error_code e = file.Read(buffer.Data() + done, buffer.Size() - done, n))
            throw File_Error("Cannot read " + path + ": " + e.message());
        if (n == 0)
            break;
        done += n;
    }
    buffer.Resize(done);
    // Within the limit the bytes read are the file; beyond it, the larger count.
    return done <= limit ? done : std::max<uint64_t>(size, done);
}

} // namespace

void Require_Regular_File(const std::string& path) {
    Read_File file;
    File_Info info;
    Open_Regular(path, file, info);
}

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
