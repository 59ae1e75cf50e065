#include "support/File_Time.h"

#include <chrono>
#include <filesystem>

bool Set_Changed_Hours_Ago(const std::string& path, int hours) {
    std::error_code error;
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours), error);
    return !error;
}
