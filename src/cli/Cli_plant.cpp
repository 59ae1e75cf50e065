// plant, plant-import, plant-export and build --all: every configuration of a workspace.
#include "cli/Cli.h"
#include "cli/Cli_Verbs.h"
#include "cli/Json_Writer.h"

#include "core/base/Text_Format.h"
#include "core/base/UComon.h"
#include "core/image/USaveBincc.h"
#include "core/lang/ULanguage.h"
#include "core/plant/Plant_Report.h"
#include "core/plant/Plant_Survey.h"
#include "core/plant/Plant_Warnings.h"
#include "core/plant/Site_Table.h"
#include "core/project/Configuration_Lock.h"
#include "core/project/Projects.h"
#include "core/table/Table_Readers.h"

#include <cstdio>
#include <optional>

namespace {

// The workspace named by the one argument that is no flag; nullopt (usage
// said) for anything else.
std::optional<Workspace> Workspace_Argument(const Cli_Args& args, const char* verb,
                                            std::initializer_list<const char*> flags) {
    std::string dir;
    for (const std::string& a : args) {
        bool flag = false;
        for (const char* f : flags)
            flag = flag || a == f;
        if (flag)
            continue;
        if (a.rfind("--", 0) == 0 || !dir.empty() || a.empty()) {
            Print_Verb_Usage(verb);
            return std::nullopt;
        }
        dir = a;
    }
    if (dir.empty()) {
        Print_Verb_Usage(verb);
        return std::nullopt;
    }
    const Workspace ws = Make_Workspace(dir);
    if (!Folder_Exists(ws.Projects_Dir)) {
        std::fprintf(stderr, "tessavo-cli %s: %s: no PROJECTS folder\n", verb,
                     ws.Projects_Dir.c_str());
        return std::nullopt;
    }
    return ws;
}

// args without "--output FILE", FILE put in output.
Cli_Args Without_Output(const Cli_Args& args, std::string& output) {
    Cli_Args rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--output" && output.empty() && i + 1 < args.size() && !args[i + 1].empty())
            output = args[++i];
        else
            rest.push_back(args[i]);
    }
    return rest;
}

// The page or the table to stdout, or whole or not at all into the user's
// own file (a link there is followed wherever it leads).
void Put_Out(const std::string& bytes, const std::string& output) {
    if (!output.empty())
        Write_File_Atomic(output, bytes);
    else
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

const char* Image_Word(Image_State s) {
    switch (s) {
    case Image_State::Not_Built:
        return "not_built";
    case Image_State::Current:
        return "current";
    case Image_State::Out_Of_Date:
        return "out_of_date";
    case Image_State::Unknown:
        break;
    }
    return "unknown";
}

const char* Warning_Word(Site_Warning::Kind k) {
    switch (k) {
    case Site_Warning::Kind::Same_Address:
        return "same_address";
    case Site_Warning::Kind::Same_Name:
        return "same_name";
    case Site_Warning::Kind::Stale_Images:
        return "out_of_date";
    case Site_Warning::Kind::Fails_Checks:
        return "fails_checks";
    case Site_Warning::Kind::Unreadable:
        break;
    }
    return "unreadable";
}

std::string Plant_Json(const std::vector<Plant_Row>& rows,
                       const std::vector<Site_Warning>& warnings, const Text_Table& texts) {
    Json_Writer j;
    j.Begin_Object().Key("configurations").Begin_Array();
    for (const Plant_Row& r : rows) {
        j.Begin_Object().Key("name").String(r.Name).Key("readable").Bool(r.Readable);
        j.Key("failure").String(r.Failure);
        j.Key("filter").String(r.Positive ? "positive" : "negative");
        j.Key("warnings").Number(r.Warnings).Key("devices").Begin_Array();
        for (const Plant_Device& d : r.Devices) {
            j.Begin_Object().Key("address").String(d.Address).Key("bit_rate").String(d.Bit_Rate);
            j.Key("used_rows").Number(d.Used_Rows).Key("image").String(Image_Word(d.Image));
            j.Key("built").String(File_Time_Text(d.Built));
            j.Key("checksum");
            if (d.Built)
                j.Number(d.Checksum);
            else
                j.Null();
            j.Key("last_update");
            if (d.Last.Known)
                j.Begin_Object()
                    .Key("time")
                    .String(d.Last.Time)
                    .Key("address")
                    .String(d.Last.Address)
                    .Key("result")
                    .String(d.Last.Result)
                    .End_Object();
            else
                j.Null();
            j.End_Object();
        }
        j.End_Array().End_Object();
    }
    j.End_Array().Key("warnings").Begin_Array();
    for (const Site_Warning& w : warnings)
        j.Begin_Object()
            .Key("kind")
            .String(Warning_Word(w.What))
            .Key("first")
            .String(w.First)
            .Key("second")
            .String(w.Second)
            .Key("text")
            .String(Site_Warning_Text(w, texts))
            .End_Object();
    j.End_Array().End_Object();
    return j.Text() + "\n";
}

void Print_Plant(const std::vector<Plant_Row>& rows, const std::vector<Site_Warning>& warnings,
                 const Text_Table& texts) {
    std::printf("%-20s %-15s %-15s %-11s %-8s %-11s %-11s %-10s %-11s %-10s %s\n", "CONFIGURATION",
                "DEVICE 0", "DEVICE 1", "BIT RATES", "FILTER", "ROWS", "IMAGE D0", "CHECKSUM",
                "IMAGE D1", "CHECKSUM", "WARNINGS");
    for (const Plant_Row& r : rows) {
        const Plant_Device& d0 = r.Devices[0];
        const Plant_Device& d1 = r.Devices[1];
        const std::string rates = d0.Bit_Rate + "/" + d1.Bit_Rate;
        const std::string used = std::to_string(d0.Used_Rows) + "/" + std::to_string(d1.Used_Rows);
        auto sum = [](const Plant_Device& d) { return d.Built ? Hex(d.Checksum, 8) : "-"; };
        std::printf("%-20s %-15s %-15s %-11s %-8s %-11s %-11s %-10s %-11s %-10s %zu\n",
                    r.Name.c_str(), d0.Address.c_str(), d1.Address.c_str(), rates.c_str(),
                    r.Positive ? "positive" : "negative", used.c_str(), Image_Word(d0.Image),
                    sum(d0).c_str(), Image_Word(d1.Image), sum(d1).c_str(), r.Warnings);
    }
    for (const Site_Warning& w : warnings)
        std::printf("warning: %s\n", Site_Warning_Text(w, texts).c_str());
}

} // namespace

int Cli_Plant(const Cli_Args& args) {
    const std::optional<Workspace> ws = Workspace_Argument(args, "plant", {"--json"});
    if (!ws)
        return 2;
    const Text_Table texts = Default_Texts();
    const std::vector<Plant_Row> rows = Read_Plant(ws->Projects_Dir, texts);
    const std::vector<Site_Warning> warnings = Site_Warnings(rows);
    if (Has_Flag(args, "--json")) {
        const std::string json = Plant_Json(rows, warnings, texts);
        std::fwrite(json.data(), 1, json.size(), stdout);
    } else {
        Print_Plant(rows, warnings, texts);
    }
    return warnings.empty() ? 0 : 1;
}

int Cli_Plant_Import(const Cli_Args& args) {
    if (args.size() != 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        Print_Verb_Usage("plant-import");
        return 2;
    }
    const std::optional<Workspace> ws = Workspace_Argument({args[0]}, "plant-import", {});
    if (!ws)
        return 2;
    try {
        const Site_Import done = Import_Site_Table(*ws, args[1], Default_Texts());
        for (const std::string& name : done.Created)
            std::printf("created %s\n", name.c_str());
        for (const std::string& name : done.Updated)
            std::printf("updated %s\n", name.c_str());
    } catch (const Table_Read_Error& e) {
        std::fprintf(stderr, "%s: %s; nothing written\n", args[1].c_str(), e.what());
        return 1;
    }
    return 0;
}

int Cli_Plant_Export(const Cli_Args& args) {
    std::string output;
    const Cli_Args rest = Without_Output(args, output);
    const std::optional<Workspace> ws = Workspace_Argument(rest, "plant-export", {});
    if (!ws)
        return 2;
    Put_Out(Site_Table_Csv(ws->Projects_Dir), output);
    return 0;
}

int Cli_Build_All(const Cli_Args& args) {
    const std::optional<Workspace> ws = Workspace_Argument(args, "build", {"--all"});
    if (!ws)
        return 2;
    int refused = 0;
    for (const std::string& name : Plant_Names(ws->Projects_Dir)) {
        const std::string dir = Path_Join(ws->Projects_Dir, name);
        // Each as build builds it: checked first, the pair written both or neither.
        try {
            const Configuration_Lock lock(dir);
            const Checked_Build build = Check_And_Compile(Read_Project_Files(dir), Default_Texts);
            if (!build.Failure.empty()) {
                std::printf("%s: not built: %s\n", name.c_str(), build.Failure.c_str());
                ++refused;
                continue;
            }
            const std::array<Image_Build_Result, 2> written =
                Write_Device_Images(dir, build.Images);
            std::printf("%s: built, checksums %s %s\n", name.c_str(),
                        Hex(written[0].Checksum, 8).c_str(), Hex(written[1].Checksum, 8).c_str());
        } catch (const std::exception& e) {
            std::printf("%s: not built: %s\n", name.c_str(), e.what());
            ++refused;
        }
    }
    return refused ? 1 : 0;
}

int Cli_Report_Plant(const Cli_Args& args, const std::string& date) {
    std::string output;
    const Cli_Args rest = Without_Output(args, output);
    const std::optional<Workspace> ws = Workspace_Argument(rest, "report", {"--plant"});
    if (!ws)
        return 2;
    const Text_Table texts = Default_Texts();
    Put_Out(Plant_Report_Html(Read_Plant(ws->Projects_Dir, texts), texts, date), output);
    return 0;
}
