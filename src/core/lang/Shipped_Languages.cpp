#include "core/lang/Shipped_Languages.h"

#include "core/base/File_Head.h"
#include "core/base/UComon.h"
#include "core/lang/Lang_File.h"
#include "core/platform/File_System.h"
#include "core/platform/File_Write.h"

#include <string_view>

namespace {

// A language or a flag; a hidden name is no language the package brings.
bool Shipped_Name(std::string_view name) {
    return !name.starts_with('.') && (name.ends_with(".lng") || name.ends_with(".bmp"));
}

} // namespace

std::vector<std::string> Shipped_Language_Dirs(const std::string& app_dir) {
    return {Path_Join(app_dir, "LANGUAGE"),
            Path_Join(Path_Join(Path_Join(Folder_Of(app_dir), "share"), "tessavo"), "LANGUAGE")};
}

std::vector<std::string> Provide_Languages(const std::string& shipped_dir,
                                           const std::string& language_dir) {
    std::vector<std::string> copied;
    std::string from_real, to_real;
    // The workspace's own folder is no source of its own languages.
    if (Real_Path(shipped_dir, from_real) || Real_Path(language_dir, to_real) ||
        from_real == to_real)
        return copied;
    for (const std::string& name : Folder_Names(shipped_dir)) {
        if (!Shipped_Name(name))
            continue;
        File_Info there;
        if (!Link_Status(Path_Join(language_dir, name), there))
            continue; // the user has this name already
        try {
            // A flag is a few KiB, a language tens: both within a language file's limit.
            const File_Head head = Read_File_Head(Path_Join(shipped_dir, name), Lang_File_Limit);
            if (head.Size > Lang_File_Limit)
                continue;
            Write_File_Atomic(Path_Join(language_dir, name), head.Bytes, to_real);
            copied.push_back(name);
        } catch (const File_Error&) {
        }
    }
    Sort_Language_Names(copied);
    return copied;
}
