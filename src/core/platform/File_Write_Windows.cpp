#include "core/platform/File_Write.h"

#include "core/platform/File_System_Windows.h"
#include "core/platform/File_Write_Staged.h"
#include "core/platform/Wide_Text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>

namespace {

HANDLE Os_Handle(intptr_t fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(static_cast<int>(fd)));
}

File_Error Write_Error(const std::string& path, const char* what, const std::error_code& e) {
    return File_Error(std::string("Cannot ") + what + " " + path + ": " + e.message());
}

File_Error Errno_Error(const std::string& path, const char* what, int err) {
    return File_Error(std::string("Cannot ") + what + " " + path + ": " + std::strerror(err));
}

// The file a write to `path` replaces: a link's real end, which must exist
// (Windows keeps no way to read a link's own text that every program can).
// end_found tells whether the file exists, and end its status then.
std::string Link_End(const std::string& path, bool& end_found, File_Info& end) {
    if (const std::error_code e = Link_Status(path, end)) {
        end_found = false;
        if (e == std::errc::no_such_file_or_directory)
            return path;
        throw Write_Error(path, "write", e);
    }
    end_found = true;
    if (end.Kind != File_Kind::Link)
        return path;
    std::string real;
    if (const std::error_code e = Real_Path(path, real))
        throw Write_Error(path, "write", e);
    if (const std::error_code e = File_Status(real, end))
        throw Write_Error(path, "write", e);
    return real;
}

bool Write_All(HANDLE h, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t left = bytes.size() - done;
        const DWORD ask = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD wrote = 0;
        if (!WriteFile(h, bytes.data() + done, ask, &wrote, nullptr))
            return false;
        done += wrote;
    }
    return true;
}

// A CRT descriptor over a new handle, so that Sync_To_Disk takes the same on every
// system; -1 with the handle closed when none can be had.
int Descriptor_Of(HANDLE h, int flags) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), flags);
    if (fd < 0)
        CloseHandle(h);
    return fd;
}

} // namespace

int System_Sync_To_Disk(int fd) {
    return _commit(fd);
}

__attribute__((weak)) int Sync_To_Disk(int fd) {
    return System_Sync_To_Disk(fd);
}

Staged_File::Staged_File(const std::string& path, std::string_view bytes, const std::string& inside)
    : path_(path) {
    File_Info old;
    bool replacing = false;
    target_ = Link_End(path, replacing, old);
    Check_Inside(path, target_, inside);
    if (replacing) {
        if (old.Kind == File_Kind::Folder)
            throw Errno_Error(path, "write", EISDIR);
        if (old.Kind != File_Kind::Regular)
            throw File_Error("Cannot write " + path + ": not a regular file");
        // The read-only attribute: a file the user wants kept as it is.
        if ((old.Permissions & 0222) == 0)
            throw File_Error("Cannot write " + path + ": the file is read-only");
    }
    Remove_Stale_Temporaries(target_);
    // A new name each time (CREATE_NEW), never an existing file nor a link planted there.
    for (int attempt = 0; attempt < 100 && handle_ < 0; ++attempt) {
        const std::string tmp = Temporary_Name(target_);
        const HANDLE h = CreateFileW(Wide_Text(tmp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD err = GetLastError();
            if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS)
                continue;
            throw Write_Error(path, "write", Last_Error());
        }
        tmp_ = tmp;
        const int fd = Descriptor_Of(h, _O_WRONLY | _O_BINARY);
        if (fd < 0) {
            const int err = errno;
            Discard();
            throw Errno_Error(path, "write", err);
        }
        handle_ = fd;
    }
    if (handle_ < 0)
        throw Errno_Error(path, "write", EEXIST);
    // From here a failure takes the temporary file with it: the destructor
    // of an object whose constructor throws never runs.
    if (!Write_All(Os_Handle(handle_), bytes)) {
        const std::error_code e = Last_Error();
        Discard();
        throw Write_Error(path, "write", e);
    }
}

Staged_File::~Staged_File() {
    Discard();
}

void Staged_File::Discard() {
    if (handle_ >= 0)
        _close(static_cast<int>(handle_));
    handle_ = -1;
    if (!tmp_.empty())
        DeleteFileW(Wide_Text(tmp_).c_str());
    tmp_.clear();
}

void Staged_File::Sync() {
    if (Sync_To_Disk(static_cast<int>(handle_)) != 0)
        throw Errno_Error(path_, "write", errno);
    const int closed = _close(static_cast<int>(handle_));
    handle_ = -1;
    if (closed != 0)
        throw Errno_Error(path_, "write", errno);
}

void Staged_File::Put_In_Place() {
    const std::wstring tmp = Wide_Text(tmp_), target = Wide_Text(target_);
    // ReplaceFileW keeps what the old file had beside its bytes (attributes,
    // owner, access list); a new file is moved in, straight to the disk.
    bool placed = ReplaceFileW(target.c_str(), tmp.c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    if (!placed && GetLastError() == ERROR_FILE_NOT_FOUND)
        placed = MoveFileExW(tmp.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!placed)
        throw Write_Error(path_, "replace", Last_Error());
    tmp_.clear();
}

void Sync_Folder(const std::string& path, const std::string& folder) {
    // A folder's entries are flushed through a handle that may write it.
    const HANDLE h = CreateFileW(Wide_Text(folder).c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw Write_Error(path, "sync the folder of", Last_Error());
    const int fd = Descriptor_Of(h, _O_RDONLY | _O_BINARY);
    if (fd < 0)
        throw Errno_Error(path, "sync the folder of", errno);
    const int synced = Sync_To_Disk(fd);
    const int err = errno;
    _close(fd);
    // A file system that cannot flush folders (EINVAL) has nothing more to do.
    if (synced != 0 && err != EINVAL)
        throw Errno_Error(path, "sync the folder of", err);
}
