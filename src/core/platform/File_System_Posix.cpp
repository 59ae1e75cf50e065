/*
 * Answers questions about paths with direct POSIX calls and turns the results into the core's own
 * types. Both status queries share one conversion, so a file and a link are described in the same
 * terms. The caller's result is written only once the system call has succeeded; a failure leaves
 * it as it was.
 */
#include "core/platform/File_System_Posix.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <unistd.h>

namespace {

File_Kind Kind_Of(mode_t mode) {
    if (S_ISREG(mode))
        return File_Kind::Regular;
    if (S_ISDIR(mode))
        return File_Kind::Folder;
    if (S_ISLNK(mode))
        return File_Kind::Link;
    if (S_ISFIFO(mode))
        return File_Kind::Pipe;
    if (S_ISCHR(mode))
        return File_Kind::Character_Device;
    if (S_ISBLK(mode))
        return File_Kind::Block_Device;
    if (S_ISSOCK(mode))
        return File_Kind::Socket;
    return File_Kind::Other;
}

} // namespace

// Call it straight after the failing call: a later library call may overwrite errno.
std::error_code Last_Error() {
    return {errno, std::generic_category()};
}

File_Info Info_Of(const struct stat& st) {
    File_Info info;
    info.Kind = Kind_Of(st.st_mode);
    info.Size = static_cast<uint64_t>(st.st_size);
    // The file type bits are dropped, the set-ID and sticky bits kept: 0100644 becomes 0644.
    info.Permissions = static_cast<unsigned>(st.st_mode & 07777);
    info.Device = static_cast<uint64_t>(st.st_dev);
    info.Node = static_cast<uint64_t>(st.st_ino);
    info.Modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return info;
}

std::error_code File_Status(const std::string& path, File_Info& info) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return Last_Error();
    info = Info_Of(st);
    return {};
}

std::error_code Link_Status(const std::string& path, File_Info& info) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return Last_Error();
    info = Info_Of(st);
    return {};
}

std::error_code Real_Path(const std::string& path, std::string& real) {
    char buf[PATH_MAX];
    if (!realpath(path.c_str(), buf))
        return Last_Error();
    real = buf;
    return {};
}

std::error_code Remove_File(const std::string& path) {
    if (unlink(path.c_str()) != 0)
        return Last_Error();
    return {};
}

bool Make_Folder(const std::string& path, Folder_Access access) {
    // The umask still takes bits away: 0777 under umask 022 gives 0755. A folder that already
    // exists gives false.
    return mkdir(path.c_str(), access == Folder_Access::Private ? 0700 : 0777) == 0;
}

// A folder that cannot be opened gives the same empty list as an empty one.
std::vector<std::string> Folder_Names(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}
