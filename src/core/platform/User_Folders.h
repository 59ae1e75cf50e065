// Where this user's own files go, as the system tells. The system's side is
// in User_Folders_<system>.cpp.
#pragma once

#include <string>

// An environment variable's value; empty when it is not set.
std::string Environment_Value(const char* name);

// The user's home folder: $HOME (Windows: %USERPROFILE%), else the system's
// record of the user; empty without either.
std::string Home_Folder();
