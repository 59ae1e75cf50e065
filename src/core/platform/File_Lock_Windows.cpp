#include "core/platform/File_Lock.h"

#include "core/platform/File_System_Windows.h"
#include "core/platform/Wide_Text.h"

#include <thread>

namespace {

HANDLE Os_Handle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

// Windows locks files only: every program of ours locks this one file of the
// folder. It stays (hidden), since removing it would race with the next locker.
std::string Folder_Lock_File() {
    return ".tessavo.lock";
}

Folder_Lock::~Folder_Lock() {
    if (handle_ != -1)
        CloseHandle(Os_Handle(handle_)); // the lock goes with the handle
}

std::error_code Folder_Lock::Lock(const std::string& folder, std::chrono::milliseconds wait) {
    File_Info info;
    if (const std::error_code e = File_Status(folder, info))
        return e;
    if (info.Kind != File_Kind::Folder)
        return std::make_error_code(std::errc::not_a_directory);
    const HANDLE h = CreateFileW(Wide_Text(Path_Join(folder, Folder_Lock_File())).c_str(),
                                 GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return Last_Error();
    // Polled rather than a blocking lock, so that the wait has its bound.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        OVERLAPPED at{};
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            break;
        const bool held = GetLastError() == ERROR_LOCK_VIOLATION;
        if (!held || std::chrono::steady_clock::now() >= deadline) {
            const std::error_code e =
                held ? std::make_error_code(std::errc::timed_out) : Last_Error();
            CloseHandle(h);
            return e;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (handle_ != -1)
        CloseHandle(Os_Handle(handle_));
    handle_ = reinterpret_cast<intptr_t>(h);
    return {};
}
