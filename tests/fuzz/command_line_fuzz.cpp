// The updater's parameter text split as a command line: any text splits, and
// its pieces quoted by the same rules and joined split back to themselves.
// Folder names of any bytes reach the updater as the firmware and image paths.
#include "Fuzz_Support.h"

#include "core/base/UComon.h"
#include "core/platform/Command_Line.h"
#include "core/update/Updater_Command.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> args = Split_Command_Line(text);
    FUZZ_CHECK(Split_Command_Line(Join_Arguments(args)) == args);

    const std::vector<std::string> folders = Fuzz_Split(data, size, "|", 2);
    if (folders.size() < 2)
        return 0;
    const int device = size % 2;
    const std::vector<std::string> updater = Split_Command_Line(
        Updater_Parameter_Text({"10", "0", "0", "7"}, 1, false, folders[0], folders[1], device));
    const std::vector<std::string> head{"10.0.0.7", "2007", "FW", "NO", "NO", "NO"};
    FUZZ_CHECK(updater.size() == 8 && std::equal(head.begin(), head.end(), updater.begin()));
    FUZZ_CHECK(updater[6] == Path_Join(folders[0], "sim40518QLR.sim"));
    FUZZ_CHECK(updater[7] ==
               Path_Join(Path_Join(folders[1], "bin"), device ? "bank_D1.bin" : "bank_D0.bin"));
    return 0;
}
