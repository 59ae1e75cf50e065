// Starts the updater of an installed copy as the update window does, with the parameter
// text for device 1 at 127.0.0.1 (every option token, read back on, a configuration named
// beyond ASCII), polls it every 10 ms, and says how it ended in the window's own words.
// The updater is the tests' stand-in (fake_updater), which records its command line and
// the arguments it reads from it: the line must be the program's quoted name, a blank and
// the parameter text exactly as built, and the arguments that text's tokens.
// Usage: updater_smoke PROGRAM_FOLDER RECORD_FILE LINE_FILE (named to the stand-in by
// TESSAVO_HELPER_OUT and TESSAVO_HELPER_LINE_OUT). Exit code 0 when both match.
#include "core/app/Workspace_Folder.h"
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/platform/Command_Line.h"
#include "core/update/Updater_Command.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Read_Whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stand-in's record: its pid, its folder, then each argument, each ended by a NUL.
std::vector<std::string> Recorded_Arguments(const std::string& path) {
    const std::string bytes = Read_Whole(path);
    std::vector<std::string> fields;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find('\0', at);
        if (end == std::string::npos)
            break;
        fields.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    if (fields.size() < 2)
        return {};
    return {fields.begin() + 2, fields.end()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: updater_smoke PROGRAM_FOLDER RECORD_FILE LINE_FILE\n");
        return 2;
    }
    const std::string app_dir = argv[1];
    const std::string record = argv[2];
    const std::string line_file = argv[3];
    const std::string workspace = Workspace_Folder(app_dir);
    const std::string program = Updater_Program(workspace, app_dir);
    const std::string parameter =
        Updater_Parameter_Text({"127", "0", "0", "1"}, 0, true,
                               Firmware_Master_Dir(Path_Join(workspace, "MASTER"), app_dir),
                               Path_Join(Path_Join(workspace, "PROJECTS"), "Größe Ærø"), 1);
    std::printf("updater: %s\nparameter text: %s\n", program.c_str(), parameter.c_str());

    System_Program_Starter starter;
    std::unique_ptr<Started_Program> started;
    try {
        started = Start_Program(starter, program, parameter, 0);
    } catch (const Start_Error& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (!started->Has_Ended()) {
        if (std::chrono::steady_clock::now() > limit) {
            std::printf("%s\n", Updater_Still_Running_Text(150, Default_Texts()).c_str());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::printf("%s\n", Updater_End_Text(started->End(), Default_Texts()).c_str());

    const std::string line = Read_Whole(line_file);
    if (line != "\"" + program + "\" " + parameter) {
        std::printf("the updater's command line differs: %s\n", line.c_str());
        return 1;
    }
    std::printf("command line: exactly the quoted updater, a blank and the parameter text\n");
    const std::vector<std::string> expected = Split_Command_Line(parameter);
    const std::vector<std::string> got = Recorded_Arguments(record);
    if (got != expected) {
        std::printf("the updater's arguments differ from the parameter text's:\n");
        for (const std::string& a : got)
            std::printf("  [%s]\n", a.c_str());
        return 1;
    }
    std::printf("arguments: the %zu tokens of the parameter text\n", got.size());
    return 0;
}
