/*
 * Gives tests a scratch folder, small file and pipe helpers, and access to their own process's
 * environment and mapped libraries. A Temp_Dir makes its folder when constructed and deletes it
 * when destroyed, so paths built from it with / are of use only while it lives. Failed set-up
 * throws, while the reading helpers give an empty or false result when there is nothing to open.
 */
#include "support/Test_Support.h"

#include "core/base/UComon.h"
#include "support/Unique_Folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

Temp_Dir::Temp_Dir() {
    // With "/" between its names on every system, as Path_Join writes them.
    path_ = Make_Unique_Folder(fs::temp_directory_path().generic_string(), "tessavo-test-");
    if (path_.empty())
        throw std::runtime_error("cannot make a temporary folder");
}

Temp_Dir::~Temp_Dir() {
    std::error_code ec;
    // Tests may leave read-only folders behind; give them back their rights first.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // Runs even when the walk above stopped early; ec keeps a failed removal from throwing out of
    // the destructor.
    fs::remove_all(path_, ec);
}

std::string Temp_Dir::operator/(const std::string& name) const {
    return path_ + "/" + name;
}

void Write_Test_File(const std::string& path, const std::string& bytes) {
    fs::create_directories(Native_Path(path).parent_path());
    std::ofstream out(Native_Path(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write test file " + path);
}

bool Make_Pipe(int fds[2]) {
#ifdef _WIN32
    // Binary mode keeps the C runtime from translating line ends in the bytes passed through.
    return _pipe(fds, 65536, _O_BINARY) == 0;
#else
    return pipe(fds) == 0;
#endif
}

void Write_All_And_Close(int fd, const std::string& bytes) {
    size_t done = 0;
    // One write may take only part: if 4 of 10 bytes go, done is 4 and the next call offers the
    // other 6. An error ends the loop, and the descriptor is still closed.
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    close(fd);
}

std::string Read_Test_File(const std::string& path) {
    std::ifstream in(Native_Path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Set_Env(const std::string& name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value.c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

void Unset_Env(const std::string& name) {
#ifdef _WIN32
    _putenv_s(name.c_str(), "");
#else
    unsetenv(name.c_str());
#endif
}

bool Library_Mapped(const std::string& part) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // Searching from the last slash matches the file name alone: "foo" is not found in
        // /opt/foo/libbar.so.
        const size_t slash = line.rfind('/');
        if (slash != std::string::npos && line.find(part, slash) != std::string::npos)
            return true;
    }
    return false;
}

std::vector<std::string> List_Folder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an end iterator, so the list stays empty.
    for (const auto& e : fs::directory_iterator(Native_Path(path), ec))
        names.push_back(Utf8_Path(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}
