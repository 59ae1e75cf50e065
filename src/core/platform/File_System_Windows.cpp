/*
 * Answers the same questions about paths through Win32, mostly by opening a handle and asking the
 * handle. Both status queries and the real path open the file in one shared way, which decides
 * whether a link is followed, and a small owner closes the handle on every return. Paths are
 * widened on the way into the system and names turned to UTF-8 on the way out. Failures are mapped
 * to the portable error conditions that callers compare against.
 */
#include "core/platform/File_System_Windows.h"

#include "core/platform/Wide_Text.h"

namespace {

// FILETIME counts 100 ns from 1601; File_Info counts ns from 1970.
constexpr int64_t Ticks_1601_To_1970 = 116444736000000000;

// One second after the start of 1970 is 116444736010000000 ticks; less the offset that leaves
// 10000000, and times 100 it is 1000000000 ns.
int64_t Nanoseconds_Since_1970(const FILETIME& t) {
    // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32.
    const int64_t ticks =
        static_cast<int64_t>((uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime);
    return (ticks - Ticks_1601_To_1970) * 100;
}

// Other kinds of reparse point are not links here: they are told as the file or folder they stand
// for. A tag that cannot be read counts as no link too.
bool Is_Link(HANDLE handle, DWORD attributes) {
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag))
        return false;
    // A junction leads elsewhere as a symbolic link does.
    return tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT;
}

// Owns one open handle and closes it at the end of the scope. Copies are forbidden because two
// owners would close the same handle twice.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (h_ != INVALID_HANDLE_VALUE)
            CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return h_; }

private:
    HANDLE h_;
};

// The error in a return is read before the handle's destructor runs, so closing cannot replace it.
std::error_code Status_Of(const std::string& path, bool follow_links, File_Info& info) {
    const Handle file(Open_To_Look(path, follow_links));
    if (file.Get() == INVALID_HANDLE_VALUE)
        return Last_Error();
    return Handle_Info(file.Get(), info);
}

} // namespace

std::error_code Last_Error() {
    // The reasons a user meets with files, as errno tells them everywhere (and
    // as the C runtime maps them); any other in the system's own words.
    const DWORD err = GetLastError();
    // Several codes share one condition, so a caller tests just one: Link_End in the Windows
    // writer takes no_such_file_or_directory for a target still to be created, whether the file or
    // its folder is missing.
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(std::errc::permission_denied);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return std::make_error_code(std::errc::file_exists);
    case ERROR_DIRECTORY:
        return std::make_error_code(std::errc::not_a_directory);
    case ERROR_DIR_NOT_EMPTY:
        return std::make_error_code(std::errc::directory_not_empty);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return std::make_error_code(std::errc::not_enough_memory);
    case ERROR_TOO_MANY_OPEN_FILES:
        return std::make_error_code(std::errc::too_many_files_open);
    case ERROR_FILENAME_EXCED_RANGE:
        return std::make_error_code(std::errc::filename_too_long);
    case ERROR_CANT_RESOLVE_FILENAME:
        return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    case ERROR_NOT_SAME_DEVICE:
        return std::make_error_code(std::errc::cross_device_link);
    case ERROR_INVALID_PARAMETER:
        return std::make_error_code(std::errc::invalid_argument);
    default:
        return {static_cast<int>(err), std::system_category()};
    }
}

HANDLE Open_To_Look(const std::string& path, bool follow_links) {
    // Backup semantics open a folder too; no access asked beyond its attributes.
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (follow_links ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    // Sharing read, write and delete lets others go on using the file while it is looked at. The
    // caller owns the handle and must close it; INVALID_HANDLE_VALUE means failure.
    return CreateFileW(Wide_Text(path).c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

std::error_code Handle_Info(HANDLE handle, File_Info& info) {
    const DWORD type = GetFileType(handle);
    // A console or a pipe has no file record to query, so it gets its kind and a plain 0666.
    if (type != FILE_TYPE_DISK) {
        info = File_Info{};
        info.Kind = type == FILE_TYPE_CHAR   ? File_Kind::Character_Device
                    : type == FILE_TYPE_PIPE ? File_Kind::Pipe
                                             : File_Kind::Other;
        info.Permissions = 0666;
        return {};
    }
    BY_HANDLE_FILE_INFORMATION by{};
    if (!GetFileInformationByHandle(handle, &by))
        return Last_Error();
    // Filled apart from info, which stays untouched if the query fails.
    File_Info got;
    const bool folder = by.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    // The link test comes first: a junction or a link to a folder carries the directory attribute
    // as well.
    got.Kind = Is_Link(handle, by.dwFileAttributes) ? File_Kind::Link
               : folder                             ? File_Kind::Folder
                                                    : File_Kind::Regular;
    // A size comes in two halves: high 1 and low 5 make 4294967301.
    got.Size = folder ? 0 : (uint64_t{by.nFileSizeHigh} << 32) | by.nFileSizeLow;
    // The read-only attribute is the one write permission Windows keeps with a file.
    const bool read_only = by.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
    // A writable file gives 0666 and a read-only one 0444; folders give 0777 and 0555. Staged_File
    // refuses to replace a file with none of the 0222 bits.
    got.Permissions = (folder ? 0555 : 0444) | (read_only ? 0 : 0222);
    // Volume and file index together identify a file, so two paths to the same one give the same
    // pair.
    got.Device = by.dwVolumeSerialNumber;
    got.Node = (uint64_t{by.nFileIndexHigh} << 32) | by.nFileIndexLow;
    got.Modified = Nanoseconds_Since_1970(by.ftLastWriteTime);
    info = got;
    return {};
}

std::error_code File_Status(const std::string& path, File_Info& info) {
    return Status_Of(path, true, info);
}

std::error_code Link_Status(const std::string& path, File_Info& info) {
    return Status_Of(path, false, info);
}

// The path must exist, since it is opened. The UNC prefix is tested before the shorter one it
// begins with: "\\?\UNC\server\a" ends as "//server/a" and "\\?\C:\a" as "C:/a".
std::error_code Real_Path(const std::string& path, std::string& real) {
    const Handle file(Open_To_Look(path, true));
    if (file.Get() == INVALID_HANDLE_VALUE)
        return Last_Error();
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        // On success n leaves out the terminating null; when the buffer is too small n is the size
        // needed with it. A name of 300 characters first gives 301, then 300, which is below the
        // new size and ends the loop.
        const DWORD n = GetFinalPathNameByHandleW(
            file.Get(), name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
        if (n == 0)
            return Last_Error();
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        name.resize(n);
    }
    // "\\?\C:\..." and "\\?\UNC\server\...": the names any program takes.
    if (name.rfind(L"\\\\?\\UNC\\", 0) == 0)
        name = L"\\\\" + name.substr(8);
    else if (name.rfind(L"\\\\?\\", 0) == 0)
        name = name.substr(4);
    real = Utf8_Text(name);
    // One separator in the core's paths, as Path_Join writes them.
    for (char& c : real)
        if (c == '\\')
            c = '/';
    return {};
}

std::error_code Remove_File(const std::string& path) {
    if (!DeleteFileW(Wide_Text(path).c_str()))
        return Last_Error();
    return {};
}

// A new folder under the user's profile is his alone already: access is the folder's own.
bool Make_Folder(const std::string& path, Folder_Access) {
    // Only the last part of the path is created: a missing parent gives false, and so does a
    // folder that already exists.
    return CreateDirectoryW(Wide_Text(path).c_str(), nullptr) != 0;
}

std::vector<std::string> Folder_Names(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry{};
    // The search already delivers the first entry here, hence the loop that tests at its end. A
    // failure gives an empty list.
    const HANDLE find = FindFirstFileW(Wide_Text(Path_Join(folder, "*")).c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(Utf8_Text(name));
    } while (FindNextFileW(find, &entry));
    // A search handle needs FindClose, not the CloseHandle that Handle would call.
    FindClose(find);
    return names;
}
