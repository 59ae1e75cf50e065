// report: the commissioning sheet of a configuration as one HTML page.
#include "cli/Cli.h"
#include "cli/Cli_Verbs.h"

#include "core/base/UComon.h"
#include "core/image/USaveBincc.h"
#include "core/lang/ULanguage.h"
#include "core/platform/Local_Time.h"
#include "core/twin/Commissioning_Sheet.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

// The folder's own name, also for "." or a path ending in a separator.
std::string Configuration_Name(const std::string& dir) {
    const std::filesystem::path path =
        std::filesystem::absolute(Native_Path(dir)).lexically_normal();
    const std::filesystem::path name = path.filename();
    return Utf8_Path(name.empty() ? path.parent_path().filename() : name);
}

std::string Today() {
    const std::tm local = Local_Time(std::time(nullptr));
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

int Cli_Report(const Cli_Args& args) {
    if (Has_Flag(args, "--plant"))
        return Cli_Report_Plant(args, Today());
    std::string dir, output;
    bool has_output = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--output" && !has_output && i + 1 < args.size()) {
            output = args[++i];
            has_output = true;
        } else if (args[i].rfind("--", 0) != 0 && dir.empty() && !args[i].empty()) {
            dir = args[i];
        } else {
            Print_Verb_Usage("report");
            return 2;
        }
    }
    if (dir.empty() || (has_output && output.empty())) {
        Print_Verb_Usage("report");
        return 2;
    }
    if (!Folder_Exists(dir)) {
        std::fprintf(stderr, "tessavo-cli report: %s: no such folder\n", dir.c_str());
        return 2;
    }
    // What build refuses is not documented as if it could be flashed.
    const Project_Files files = Read_Project_Files(dir);
    const std::string failure = Project_Failure(files, Default_Texts());
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    const std::string html =
        Commissioning_Sheet_Html(Sheet_Configuration_Of(files, Configuration_Name(dir)), Today());
    // The user's own name: a link there is followed wherever it leads.
    if (has_output)
        Write_File_Atomic(output, html);
    else
        std::fwrite(html.data(), 1, html.size(), stdout);
    return 0;
}
