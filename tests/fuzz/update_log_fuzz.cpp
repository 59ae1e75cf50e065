// Fuzz target of the update log's reader: the input is a log as a damaged or
// hand-edited file may hold it. Whatever it holds, the plant's reading never
// fails and gives the last line that reads as an entry (none past the size
// bound); every line read writes back to itself; and an entry appended to it
// is then the last, in a log within its bounds.
#include "Fuzz_Support.h"

#include "core/base/UComon.h"
#include "core/update/Update_Log.h"

#include <algorithm>
#include <filesystem>

namespace {

bool Same(const Update_Entry& a, const Update_Entry& b) {
    return a.Time == b.Time && a.Address == b.Address && a.Command_Line == b.Command_Line &&
           a.End.How == b.End.How && a.End.Value == b.End.Value && a.Result == b.Result &&
           a.Output == b.Output;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string project = Fuzz_Dir() + "/update_log";
    std::filesystem::remove_all(project);
    std::filesystem::create_directories(project + "/bin");
    Fuzz_File("update_log/bin/update_D0.log", bytes);

    // What the reader must find: the last line, cut at line feeds, that parses.
    std::optional<Update_Entry> last;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        const std::string_view line(bytes.data() + start, end - start);
        if (const std::optional<Update_Entry> entry = Parse_Update_Log_Line(line)) {
            const std::string written = Update_Log_Line(*entry);
            const std::optional<Update_Entry> again = Parse_Update_Log_Line(written);
            FUZZ_CHECK(again && Same(*again, *entry));
            FUZZ_CHECK(written.find('\n') == std::string::npos);
            last = entry;
        }
        start = end + 1;
    }
    if (bytes.size() > Update_Log_Max_Bytes)
        last.reset();
    const Last_Update read = Read_Last_Update(project, 0);
    FUZZ_CHECK(read.Known == last.has_value());
    if (last)
        FUZZ_CHECK(read.Time == last->Time && read.Address == last->Address &&
                   read.Result == last->Result);

    const Update_Entry added{"2027-01-05T06:10:00+01:00",    "10.0.0.7",      "\"U\" 10.0.0.7 2007",
                             {Program_End::Kind::Exited, 3}, "ended\twith 3", "out\nput"};
    Append_Update_Entry(project, 0, added);
    const Last_Update now = Read_Last_Update(project, 0);
    FUZZ_CHECK(now.Known && now.Time == added.Time && now.Result == added.Result);
    const std::string log = Fuzz_Read(Update_Log_Path(project, 0));
    FUZZ_CHECK(log.size() <= Update_Log_Max_Bytes);
    FUZZ_CHECK(static_cast<size_t>(std::count(log.begin(), log.end(), '\n')) <=
               Update_Log_Max_Entries);
    return 0;
}
