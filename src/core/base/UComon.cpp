#include "core/base/UComon.h"

#include "core/base/Digits.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Without_Trailing_Separators(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

} // namespace

Workspace Make_Workspace(const std::string& app_dir, const std::string& workspace_dir) {
    Workspace w;
    w.App_Dir = Without_Trailing_Separators(app_dir);
    w.Workspace_Dir = Without_Trailing_Separators(workspace_dir);
    w.Master_Dir = Path_Join(w.Workspace_Dir, "MASTER");
    w.Projects_Dir = Path_Join(w.Workspace_Dir, "PROJECTS");
    w.Language_Dir = Path_Join(w.Workspace_Dir, "LANGUAGE");
    return w;
}

Workspace Make_Workspace(const std::string& app_dir) {
    return Make_Workspace(app_dir, app_dir);
}

void Set_Files(Configuration& configuration) {
    configuration.ParGen_File = Path_Join(configuration.Project_Dir, "ParGen.xml");
    configuration.CobID_File = Path_Join(configuration.Project_Dir, "CobID_Access.xml");
}

std::optional<int64_t> Field_Number(std::string_view text) {
    if (Trim(text).empty())
        return std::nullopt;
    // Two different fallbacks agree only when the text itself is a number.
    const int32_t a = Text_To_Int(text, 0), b = Text_To_Int(text, 1);
    if (a != b)
        return std::nullopt;
    return a;
}

int32_t Text_To_Int(const std::string& text, int32_t fallback) {
    return Text_To_Int(std::string_view(text), fallback);
}

int32_t Text_To_Int(const char* text, int32_t fallback) {
    return Text_To_Int(std::string_view(text), fallback);
}

int32_t Text_To_Int(std::string_view text, int32_t fallback) {
    // The cells a table holds are nearly always up to eight decimal digits, or
    // 0x and up to eight hex digits, and nothing else: read without the
    // general way's checks, which cost a build more than reading its XML. The
    // decimal ones at once, from the end of a word of '0's.
    const size_t n = text.size();
    if (n >= 3 && n <= 10 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint32_t v = 0;
        bool digits = true;
        for (size_t k = 2; k < n; ++k) {
            const int d = Hex_Digit(text[k]);
            digits &= d >= 0;
            v = v << 4 | static_cast<uint32_t>(d & 0xF);
        }
        if (digits)
            return static_cast<int32_t>(v); // a 32-bit pattern, as below
    } else if (n >= 1 && n <= 8 && std::endian::native == std::endian::little) {
        char word[8];
        std::memset(word, '0', sizeof word);
        std::memcpy(word + sizeof word - n, text.data(), n);
        if (Eight_Digits(word))
            return static_cast<int32_t>(Up_To_Eight_Digits(word, 8));
    }
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size())
        return fallback;
    uint64_t value = 0;
    if (hex) {
        for (; i < text.size(); ++i) {
            const int d = Hex_Digit(text[i]);
            if (d < 0)
                return fallback;
            value = value * 16 + static_cast<uint64_t>(d);
            if (value > 0xFFFFFFFFull)
                return fallback;
        }
        // A 32-bit pattern: eight F digits are -1.
        uint32_t bits = static_cast<uint32_t>(value);
        if (negative)
            bits = 0u - bits;
        return static_cast<int32_t>(bits);
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return fallback;
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        if (value > 0x80000000ull)
            return fallback;
    }
    if (negative)
        return value == 0x80000000ull ? INT32_MIN : -static_cast<int32_t>(value);
    if (value > 0x7FFFFFFFull)
        return fallback;
    return static_cast<int32_t>(value);
}

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
        --e;
    return s.substr(b, e - b);
}

std::string Trim(const std::string& s) {
    return std::string(Trim(std::string_view(s)));
}

std::string_view Trim(const char* s) {
    return Trim(std::string_view(s));
}

std::string Path_Join(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool File_Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Folder_Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Read_Whole_File(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw File_Error("Cannot open " + path + ": " + std::strerror(errno));
    // One buffer sized up front (one byte more, to see the end without
    // growing it); it grows only for a file that grows while read.
    struct stat st {};
    const bool sized = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    std::string bytes(sized ? static_cast<size_t>(st.st_size) + 1 : 65536, '\0');
    size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const size_t n = std::fread(bytes.data() + used, 1, bytes.size() - used, f);
        if (n == 0)
            break;
        used += n;
    }
    bytes.resize(used);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed)
        throw File_Error("Cannot read " + path + ": " + std::strerror(err));
    return bytes;
}

namespace {

std::string Folder_Of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write to `path` replaces: symbolic links followed to their end,
// which may be a file that does not exist yet. end_found tells whether it
// exists, and end its status then: what a stat of it would give.
std::string Link_End(const std::string& path, bool& end_found, struct stat& end) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        end_found = lstat(current.c_str(), &end) == 0;
        if (!end_found || !S_ISLNK(end.st_mode))
            return current;
        char buf[PATH_MAX];
        const ssize_t n = readlink(current.c_str(), buf, sizeof buf);
        if (n < 0 || static_cast<size_t>(n) == sizeof buf)
            throw File_Error("Cannot write " + path + ": " +
                             std::strerror(n < 0 ? errno : ENAMETOOLONG));
        const std::string target(buf, static_cast<size_t>(n));
        current =
            !target.empty() && target[0] == '/' ? target : Path_Join(Folder_Of(current), target);
    }
    throw File_Error("Cannot write " + path + ": " + std::strerror(ELOOP));
}

std::string Random_Suffix() {
    static const char Chars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device source;
    std::string s(8, ' ');
    for (char& c : s)
        c = Chars[source() % (sizeof Chars - 1)];
    return s;
}

bool Write_All(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

} // namespace

__attribute__((weak)) int Sync_To_Disk(int fd) {
    return ::fsync(fd);
}

namespace {

File_Error Write_Error(const std::string& path, const char* what, int err) {
    return File_Error(std::string("Cannot ") + what + " " + path + ": " + std::strerror(err));
}

// A file's new content in a temporary file beside it, its way to the disk
// started, not yet synced nor in place.
class Staged_File {
public:
    Staged_File(const std::string& path, std::string_view bytes) : path_(path) {
        struct stat old {};
        bool replacing = false;
        target_ = Link_End(path, replacing, old);
        if (replacing) {
            if (S_ISDIR(old.st_mode))
                throw Write_Error(path, "write", EISDIR);
            if (!S_ISREG(old.st_mode))
                throw File_Error("Cannot write " + path + ": not a regular file");
            // Root may write anything; a file without any write bit is still one
            // the user wants kept as it is.
            if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
                throw File_Error("Cannot write " + path + ": the file is read-only");
        }
        // A new name each time, never an existing file nor a link planted there.
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            tmp_ = target_ + ".tmp-" + Random_Suffix();
            fd_ = open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       replacing ? 0600 : 0666);
            if (fd_ < 0 && errno != EEXIST)
                throw Write_Error(path, "write", errno);
        }
        if (fd_ < 0)
            throw Write_Error(path, "write", EEXIST);
        if (replacing && fchmod(fd_, old.st_mode & 07777) != 0)
            throw Fail("write", errno);
        if (!Write_All(fd_, bytes))
            throw Fail("write", errno);
#if defined(SYNC_FILE_RANGE_WRITE)
        // Started now, so that the syncs of several files wait for the disk
        // once; the sync in Sync reports any error.
        sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    }
    ~Staged_File() {
        if (fd_ >= 0)
            close(fd_);
        if (!tmp_.empty())
            unlink(tmp_.c_str());
    }
    Staged_File(const Staged_File&) = delete;
    Staged_File& operator=(const Staged_File&) = delete;

    // On the disk, not yet in place.
    void Sync() {
        if (Sync_To_Disk(fd_) != 0)
            throw Fail("write", errno);
        const int closed = close(fd_);
        fd_ = -1;
        if (closed != 0)
            throw Fail("write", errno);
    }
    // Renamed over the target, once synced.
    void Put_In_Place() {
        if (rename(tmp_.c_str(), target_.c_str()) != 0)
            throw Fail("replace", errno);
        tmp_.clear();
    }
    const std::string& Path() const {
        return path_;
    }
    const std::string& Target() const {
        return target_;
    }

private:
    // The temporary file goes with the object.
    File_Error Fail(const char* what, int err) {
        return Write_Error(path_, what, err);
    }

    std::string path_, target_, tmp_;
    int fd_ = -1;
};

// The renames reach the disk only with their folder.
void Sync_Folder_Of(const std::string& path, const std::string& target) {
    const int folder = open(Folder_Of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        throw Write_Error(path, "sync the folder of", errno);
    const int synced = Sync_To_Disk(folder);
    const int err = errno;
    close(folder);
    // A file system that cannot sync folders (EINVAL) has nothing more to do.
    if (synced != 0 && err != EINVAL)
        throw Write_Error(path, "sync the folder of", err);
}

} // namespace

void Write_Files_Atomic(const std::vector<std::pair<std::string, std::string_view>>& files) {
    std::vector<std::unique_ptr<Staged_File>> staged;
    std::exception_ptr failure;
    try {
        for (const auto& [path, bytes] : files)
            staged.push_back(std::make_unique<Staged_File>(path, bytes));
    } catch (...) {
        failure = std::current_exception();
    }
    // Every file synced before any is renamed: a rename between two syncs is
    // one more commit of the file system's journal to wait for. A file that
    // fails its sync is not put in place, nor is any after it.
    size_t synced = 0;
    try {
        for (; synced < staged.size(); ++synced)
            staged[synced]->Sync();
    } catch (...) {
        failure = std::current_exception();
    }
    staged.resize(synced); // the rest are dropped with their temporary files
    std::vector<const Staged_File*> placed;
    try {
        for (const auto& file : staged) {
            file->Put_In_Place();
            placed.push_back(file.get());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    staged.resize(placed.size()); // the rest are dropped with their temporary files
    std::vector<std::string> folders;
    for (const Staged_File* file : placed) {
        const std::string folder = Folder_Of(file->Target());
        if (std::find(folders.begin(), folders.end(), folder) != folders.end())
            continue;
        folders.push_back(folder);
        try {
            Sync_Folder_Of(file->Path(), file->Target());
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void Write_File_Atomic(const std::string& path, const std::string& bytes) {
    Write_Files_Atomic({{path, bytes}});
}
