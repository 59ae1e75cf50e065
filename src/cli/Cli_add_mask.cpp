// add-mask: every identifier that an identifier and a mask match.
#include "cli/Cli.h"
#include "cli/Cli_Table_Common.h"

#include "core/base/UComon.h"
#include "core/table/Table_Mask.h"

#include <cstdio>
#include <stdexcept>

int Cli_Add_Mask(const Cli_Args& args) {
    Parsed_Args p;
    if (!Parse_Args(args, {"--direction", "--id", "--mask", "--kind", "--offset"}, p) ||
        p.Positional.size() != 1 || Direction_Of(p) < 0 || !p.Options.count("--id") ||
        !p.Options.count("--mask") || !p.Options.count("--kind"))
        return Usage_Error("add-mask");
    const auto id = Field_Number(p.Options["--id"]);
    const auto mask = Field_Number(p.Options["--mask"]);
    const auto offset = p.Options.count("--offset") ? Field_Number(p.Options["--offset"]) : 0;
    const std::string& kind_text = p.Options["--kind"];
    if (!id || !mask || !offset || *id < 0 || *mask < 0 || (kind_text != "11" && kind_text != "29"))
        return Usage_Error("add-mask");
    const CobID_Kind kind = kind_text == "11" ? CobID_Kind::Bits_11 : CobID_Kind::Bits_29;
    const int direction = Direction_Of(p);
    Project project;
    if (!Open_Project("add-mask", p.Positional[0], project, Access::Change))
        return 2;
    Identifier_Rule rule;
    try {
        rule = Mask_Rule(static_cast<uint32_t>(*id), static_cast<uint32_t>(*mask), kind);
    } catch (const std::invalid_argument& e) {
        std::printf("Refused: %s; nothing written\n", e.what());
        return 1;
    }
    return Add_Rule_And_Finish(project, direction, rule, *offset);
}
