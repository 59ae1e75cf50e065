#include "core/platform/File_Write.h"

#include "core/platform/File_Write_Staged.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Fd(intptr_t handle) {
    return static_cast<int>(handle);
}

File_Error Write_Error(const std::string& path, const char* what, int err) {
    return File_Error(std::string("Cannot ") + what + " " + path + ": " + std::strerror(err));
}

// The file a write to `path` replaces: symbolic links followed to their end,
// which may be a file that does not exist yet. end_found tells whether it
// exists, and end its status then: what a stat of it would give.
std::string Link_End(const std::string& path, bool& end_found, struct stat& end) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        end_found = lstat(current.c_str(), &end) == 0;
        if (!end_found || !S_ISLNK(end.st_mode))
            return current;
        char buf[PATH_MAX];
        const ssize_t n = readlink(current.c_str(), buf, sizeof buf);
        if (n < 0 || static_cast<size_t>(n) == sizeof buf)
            throw Write_Error(path, "write", n < 0 ? errno : ENAMETOOLONG);
        const std::string target(buf, static_cast<size_t>(n));
        current =
            !target.empty() && target[0] == '/' ? target : Path_Join(Folder_Of(current), target);
    }
    throw Write_Error(path, "write", ELOOP);
}

bool Write_All(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

} // namespace

int System_Sync_To_Disk(int fd) {
    return ::fsync(fd);
}

__attribute__((weak)) int Sync_To_Disk(int fd) {
    return System_Sync_To_Disk(fd);
}

Staged_File::Staged_File(const std::string& path, std::string_view bytes, const std::string& inside)
    : path_(path) {
    struct stat old {};
    bool replacing = false;
    target_ = Link_End(path, replacing, old);
    Check_Inside(path, target_, inside);
    if (replacing) {
        if (S_ISDIR(old.st_mode))
            throw Write_Error(path, "write", EISDIR);
        if (!S_ISREG(old.st_mode))
            throw File_Error("Cannot write " + path + ": not a regular file");
        // Root may write anything; a file without any write bit is still one
        // the user wants kept as it is.
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            throw File_Error("Cannot write " + path + ": the file is read-only");
    }
    Remove_Stale_Temporaries(target_);
    // A new name each time, never an existing file nor a link planted there.
    for (int attempt = 0; attempt < 100 && handle_ < 0; ++attempt) {
        const std::string tmp = Temporary_Name(target_);
        const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            replacing ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            throw Write_Error(path, "write", errno);
        if (fd >= 0) {
            handle_ = fd;
            tmp_ = tmp;
        }
    }
    if (handle_ < 0)
        throw Write_Error(path, "write", EEXIST);
    // From here a failure takes the temporary file with it: the destructor
    // of an object whose constructor throws never runs.
    const int fd = Fd(handle_);
    if ((replacing && fchmod(fd, old.st_mode & 07777) != 0) || !Write_All(fd, bytes)) {
        const int err = errno;
        Discard();
        throw Write_Error(path, "write", err);
    }
#if defined(SYNC_FILE_RANGE_WRITE)
    // Started now, so that the syncs of several files wait for the disk
    // once; the sync in Sync reports any error.
    sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

Staged_File::~Staged_File() {
    Discard();
}

void Staged_File::Discard() {
    if (handle_ >= 0)
        close(Fd(handle_));
    handle_ = -1;
    if (!tmp_.empty())
        unlink(tmp_.c_str());
    tmp_.clear();
}

void Staged_File::Sync() {
    if (Sync_To_Disk(Fd(handle_)) != 0)
        throw Write_Error(path_, "write", errno);
    const int closed = close(Fd(handle_));
    handle_ = -1;
    if (closed != 0)
        throw Write_Error(path_, "write", errno);
}

void Staged_File::Put_In_Place() {
    if (rename(tmp_.c_str(), target_.c_str()) != 0)
        throw Write_Error(path_, "replace", errno);
    tmp_.clear();
}

void Sync_Folder(const std::string& path, const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw Write_Error(path, "sync the folder of", errno);
    const int synced = Sync_To_Disk(fd);
    const int err = errno;
    close(fd);
    // A file system that cannot sync folders (EINVAL) has nothing more to do.
    if (synced != 0 && err != EINVAL)
        throw Write_Error(path, "sync the folder of", err);
}
