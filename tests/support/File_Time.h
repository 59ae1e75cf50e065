// Setting a file's or a folder's time of last change, for tests of what sorts
// by it (std::filesystem cannot set a folder's on Windows).
#pragma once

#include <string>

// The time of last change of path set to `hours` before now; false when it cannot be.
bool Set_Changed_Hours_Ago(const std::string& path, int hours);
