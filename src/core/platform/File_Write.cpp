// What every system's writer shares: the temporary names, their clean-up and
// the all-or-none order of several files. File_Write_<system>.cpp stages one.
#include "core/platform/File_Write.h"

#include "core/platform/File_Write_Staged.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <random>

namespace {

constexpr char Suffix_Chars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t Suffix_Length = 8;
constexpr std::string_view Temporary_Mark = ".tmp-";

// target_name, the mark and Suffix_Length of Suffix_Chars: a name only we make.
bool Is_Temporary_Of(std::string_view name, std::string_view target_name) {
    const size_t head = target_name.size() + Temporary_Mark.size();
    if (name.size() != head + Suffix_Length || name.substr(0, target_name.size()) != target_name ||
        name.substr(target_name.size(), Temporary_Mark.size()) != Temporary_Mark)
        return false;
    const std::string_view chars(Suffix_Chars, sizeof Suffix_Chars - 1);
    return std::all_of(name.begin() + static_cast<ptrdiff_t>(head), name.end(),
                       [&](char c) { return chars.find(c) != std::string_view::npos; });
}

std::string Joined(const std::vector<std::string>& paths) {
    std::string text;
    for (size_t i = 0; i < paths.size(); ++i)
        text += (i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ") + paths[i];
    return text;
}

// The reason, and with several files which of them were written.
File_Error Outcome(const File_Error& e,
                   const std::vector<std::pair<std::string, std::string_view>>& files,
                   size_t written) {
    if (files.size() == 1)
        return e;
    std::vector<std::string> done, kept;
    for (size_t i = 0; i < files.size(); ++i)
        (i < written ? done : kept).push_back(files[i].first);
    if (done.empty())
        return File_Error(std::string(e.what()) + "; nothing written: " + Joined(kept) +
                          (kept.size() == 2 ? " are both" : " are all") + " as they were");
    return File_Error(std::string(e.what()) + "; written: " + Joined(done) +
                      "; not written: " + Joined(kept));
}

} // namespace

std::string Temporary_Name(const std::string& target) {
    std::random_device source;
    std::string name = target + std::string(Temporary_Mark);
    for (size_t i = 0; i < Suffix_Length; ++i)
        name += Suffix_Chars[source() % (sizeof Suffix_Chars - 1)];
    return name;
}

void Check_Inside(const std::string& path, const std::string& end, const std::string& inside) {
    if (inside.empty())
        return;
    std::string folder;
    if (const std::error_code e = Real_Path(Folder_Of(end), folder))
        throw File_Error("Cannot write " + path + ": " + e.message());
    const std::string real_end = Path_Join(folder, Name_Of(end));
    if (!Path_Inside(real_end, inside))
        throw File_Error("Cannot write " + path + ": a link leads to " + real_end + ", outside " +
                         inside);
}

void Remove_Stale_Temporaries(const std::string& target) {
    const std::string folder = Folder_Of(target), own = Name_Of(target);
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    for (const std::string& name : Folder_Names(folder)) {
        if (!Is_Temporary_Of(name, own))
            continue;
        // Only a file: a link or a folder of that name is nothing of ours. A
        // younger one may be another writer's, still at work.
        const std::string path = Path_Join(folder, name);
        File_Info info;
        if (Link_Status(path, info) || info.Kind != File_Kind::Regular ||
            now - info.Modified / 1000000000 < Stale_Temporary_Seconds)
            continue;
        Remove_File(path); // one that cannot go stays for the next writer
    }
}

void Write_Files_Atomic(const std::vector<std::pair<std::string, std::string_view>>& files,
                        const std::string& inside) {
    std::vector<std::unique_ptr<Staged_File>> staged;
    // Every file staged and synced before any is renamed: a failure on the
    // way drops them all, and a rename between two syncs would be one more
    // commit of the file system's journal to wait for.
    try {
        for (const auto& [path, bytes] : files)
            staged.push_back(std::make_unique<Staged_File>(path, bytes, inside));
        for (const auto& file : staged)
            file->Sync();
    } catch (const File_Error& e) {
        staged.clear(); // with their temporary files
        throw Outcome(e, files, 0);
    }
    size_t placed = 0;
    std::optional<File_Error> failure;
    try {
        for (; placed < staged.size(); ++placed)
            staged[placed]->Put_In_Place();
    } catch (const File_Error& e) {
        failure = Outcome(e, files, placed);
    }
    staged.resize(placed); // the rest with their temporary files
    // The renames reach the disk only with their folders, each synced once;
    // the first failure is told, after a failed rename's.
    std::optional<File_Error> sync_failure;
    std::vector<std::string> folders;
    for (const auto& file : staged) {
        const std::string folder = Folder_Of(file->Target());
        if (std::find(folders.begin(), folders.end(), folder) != folders.end())
            continue;
        folders.push_back(folder);
        try {
            Sync_Folder(file->Path(), folder);
        } catch (const File_Error& e) {
            if (!sync_failure)
                sync_failure = e;
        }
    }
    if (failure)
        throw *failure;
    if (sync_failure)
        throw *sync_failure;
}

void Write_File_Atomic(const std::string& path, const std::string& bytes,
                       const std::string& inside) {
    Write_Files_Atomic({{path, bytes}}, inside);
}
