// Helpers shared by the tests: temporary folders and small files.
#pragma once

#include <gtest/gtest.h>

#include <string>

// What the name of a program file ends with on this system.
#ifdef _WIN32
inline constexpr const char* Program_Suffix = ".exe";
#else
inline constexpr const char* Program_Suffix = "";
#endif

// A fresh folder under the system's temporary folder, removed with everything in it.
class Temp_Dir {
public:
    Temp_Dir();
    ~Temp_Dir();
    Temp_Dir(const Temp_Dir&) = delete;
    Temp_Dir& operator=(const Temp_Dir&) = delete;
    const std::string& Path() const { return path_; }
    // Path of a name inside the folder.
    std::string operator/(const std::string& name) const;

private:
    std::string path_;
};

// Writes bytes to a file, creating missing folders.
void Write_Test_File(const std::string& path, const std::string& bytes);
// An anonymous pipe: fds[0] reads what fds[1] writes; false when none is had.
bool Make_Pipe(int fds[2]);
// Writes all of bytes to a descriptor (a pipe's end, as a rule), then closes it.
void Write_All_And_Close(int fd, const std::string& bytes);
// The bytes of a file ("" when missing).
std::string Read_Test_File(const std::string& path);
// Names in a folder, sorted.
std::vector<std::string> List_Folder(const std::string& path);

// Sets or removes a variable of this process's environment, which the programs
// it starts inherit. On Windows an empty value removes the variable.
void Set_Env(const std::string& name, const std::string& value);
void Unset_Env(const std::string& name);

// Whether this process has a shared library mapped whose file name holds `part`.
bool Library_Mapped(const std::string& part);
