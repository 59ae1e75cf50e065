#include "core/platform/File_Read.h"

#include "core/platform/File_System_Windows.h"
#include "core/platform/Wide_Text.h"

namespace {

HANDLE Os_Handle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

Read_File::~Read_File() {
    if (handle_ != -1)
        CloseHandle(Os_Handle(handle_));
}

std::error_code Read_File::Open(const std::string& path) {
    // Others may go on writing, renaming and removing; a folder opens too, so
    // that Status can tell what it is. A name on disk is never a pipe here.
    const HANDLE h = CreateFileW(Wide_Text(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return Last_Error();
    if (handle_ != -1)
        CloseHandle(Os_Handle(handle_));
    handle_ = reinterpret_cast<intptr_t>(h);
    return {};
}

std::error_code Read_File::Status(File_Info& info) const {
    return Handle_Info(Os_Handle(handle_), info);
}

std::error_code Read_File::Read(void* buf, size_t n, size_t& got) {
    got = 0;
    DWORD r = 0;
    const DWORD ask = n > MAXDWORD ? MAXDWORD : static_cast<DWORD>(n);
    if (!ReadFile(Os_Handle(handle_), buf, ask, &r, nullptr)) {
        if (GetLastError() == ERROR_BROKEN_PIPE || GetLastError() == ERROR_HANDLE_EOF)
            return {};
        return Last_Error();
    }
    got = r;
    return {};
}

std::FILE* Open_Stream(const std::string& path, const char* mode) {
    return _wfopen(Wide_Text(path).c_str(), Wide_Text(mode).c_str());
}
