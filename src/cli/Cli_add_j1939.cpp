// add-j1939: a PGN from source addresses (to destination addresses, for
// PDU1), at priorities.
#include "cli/Cli.h"
#include "cli/Cli_Table_Common.h"

#include "core/base/UComon.h"
#include "core/table/Table_J1939.h"
#include "core/table/Table_List.h"

#include <cstdio>
#include <stdexcept>

namespace {

// The list of an option, when given; false (said on stderr) when it cannot be read.
bool Option_List(Parsed_Args& p, const std::string& option, uint32_t max,
                 std::vector<uint32_t>& out) {
    if (!p.Options.count(option))
        return true;
    List_Read list = Read_List(p.Options[option], max);
    if (!list.Error.empty()) {
        std::fprintf(stderr, "tessavo-cli add-j1939: %s: %s\n", option.c_str(), list.Error.c_str());
        return false;
    }
    out = std::move(list.Values);
    return true;
}

} // namespace

int Cli_Add_J1939(const Cli_Args& args) {
    Parsed_Args p;
    if (!Parse_Args(args, {"--direction", "--pgn", "--sa", "--da", "--priority"}, p) ||
        p.Positional.size() != 1 || Direction_Of(p) < 0 || !p.Options.count("--pgn") ||
        !p.Options.count("--sa"))
        return Usage_Error("add-j1939");
    const auto pgn = Field_Number(p.Options["--pgn"]);
    if (!pgn || *pgn < 0)
        return Usage_Error("add-j1939");
    J1939_Fields fields;
    fields.Pgn = static_cast<uint32_t>(*pgn);
    if (!Option_List(p, "--sa", J1939_Max_Address, fields.Sa) ||
        !Option_List(p, "--da", J1939_Max_Address, fields.Da) ||
        !Option_List(p, "--priority", J1939_Max_Priority, fields.Priority))
        return 2;
    const int direction = Direction_Of(p);
    Project project;
    if (!Open_Project("add-j1939", p.Positional[0], project, Access::Change))
        return 2;
    Identifier_Rule rule;
    try {
        rule = J1939_Rule(fields);
    } catch (const std::invalid_argument& e) {
        std::printf("Refused: %s; nothing written\n", e.what());
        return 1;
    }
    return Add_Rule_And_Finish(project, direction, rule, 0);
}
