// Whether this user may create files in a folder, asked of the folder itself:
// on Windows the access lists decide, and no attribute or mode tells. Windows
// only (elsewhere the workspace rule needs no such test).
#pragma once

#include <string>

// Creates and removes a file of a unique name in `folder`: true when that worked.
bool Can_Create_Files_In(const std::string& folder);
