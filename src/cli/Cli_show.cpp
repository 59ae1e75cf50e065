/*
 * Shows a configuration folder as readable text or, with --json, as one JSON object. Cli_Show
 * collects the folder, the parameters and both CobID tables in a Shown_Configuration, which either
 * Print_Text or Print_Json then renders without touching the files again. Both renderers walk the
 * tables in the same direction order and leave out unused rows, but keep the original row numbers.
 */
#include "cli/Cli.h"
#include "cli/Cli_Verbs.h"
#include "cli/Json_Writer.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_File.h"
#include "core/pargen/ParGen.h"

#include <cstdio>

namespace {

// The index is checked against the table first, so a number outside it, such as -1, still gives a
// printable label.
std::string Baud_Label(int index) {
    if (index < 0 || index >= static_cast<int>(Baud_Rate_Table.size()))
        return "no such rate";
    return Baud_Rate_Table[static_cast<size_t>(index)].Label;
}

// What both renderers work from. The two flags keep apart a file that was read and one that is
// absent, since the values alone do not show whether they are defaults.
struct Shown_Configuration {
    std::string Dir;
    bool Has_ParGen = false;
    bool Has_CobID = false;
    General_Parameters Parameters;
    CobID_Data Tables;
};

void Print_Text(const Shown_Configuration& c) {
    std::printf("Configuration: %s\n", c.Dir.c_str());
    std::printf("ParGen.xml: %s\n", c.Has_ParGen ? "read" : "missing, defaults shown");
    std::printf("CobID_Access.xml: %s\n\n", c.Has_CobID ? "read" : "missing, tables empty");
    std::printf("Communication parameters\n");
    for (const auto& [name, text] : ParGen_Element_Texts(c.Parameters)) {
        // Quoting through Json_String keeps each value on its line: a line break inside a value is
        // printed as \n, and an empty value shows as a pair of quotes.
        std::printf("  %-22s %s", name.c_str(), Json_String(text).c_str());
        if (name == "Boud0")
            std::printf("  (%s)", Baud_Label(c.Parameters.Boud0).c_str());
        if (name == "Boud1")
            std::printf("  (%s)", Baud_Label(c.Parameters.Boud1).c_str());
        std::printf("\n");
    }
    std::printf("Filter mode: %s\n", c.Tables.Positive_Implementation
                                         ? "positive (only the listed CobIDs pass)"
                                         : "negative (the listed CobIDs are discarded)");
    // The order must match CobID_Direction_Names and Ignored_Nodes, which are indexed with the
    // same d below.
    const CobID_Table* tables[2] = {&c.Tables.Device0_to_Device1, &c.Tables.Device1_to_Device0};
    for (int d = 0; d < 2; ++d) {
        std::printf("\n%s\n", CobID_Direction_Names[d]);
        int used = 0;
        // Rows are numbered from 1 up to and including CobID_Row_Count.
        for (int r = 1; r <= CobID_Row_Count; ++r) {
            const CobID_Row& row = tables[d]->Row(r);
            if (!Is_Used_Row(row))
                continue;
            ++used;
            std::printf("  row %4d:", r);
            for (size_t i = 0; i < CobID_Cell_Count; ++i)
                std::printf(" %s=%s", CobID_Cell_Names[i], Json_String(row[i]).c_str());
            std::printf("\n");
        }
        std::printf("  %d used rows\n", used);
        // These rows are not part of the count above; the line appears only when the file held too
        // many.
        if (c.Tables.Ignored_Nodes[d] > 0)
            std::printf("  %d rows beyond 2048 ignored\n", c.Tables.Ignored_Nodes[d]);
    }
}

void Print_Json(const Shown_Configuration& c) {
    // The writer sets the commas itself, but each Begin call needs its End call in the right
    // order, across the loops below as well.
    Json_Writer j;
    j.Begin_Object().Key("project_dir").String(c.Dir);
    j.Key("pargen_file").Bool(c.Has_ParGen).Key("cobid_file").Bool(c.Has_CobID);
    j.Key("parameters").Begin_Object();
    for (const auto& [name, text] : ParGen_Element_Texts(c.Parameters))
        j.Key(name).String(text);
    j.End_Object().Key("positive_implementation").Bool(c.Tables.Positive_Implementation);
    const CobID_Table* tables[2] = {&c.Tables.Device0_to_Device1, &c.Tables.Device1_to_Device0};
    for (int d = 0; d < 2; ++d) {
        // The direction's name becomes a member of the outer object, holding an array of used
        // rows. An empty table gives an empty array, so both members are present in each output.
        j.Key(CobID_Direction_Names[d]).Begin_Array();
        for (int r = 1; r <= CobID_Row_Count; ++r) {
            const CobID_Row& row = tables[d]->Row(r);
            if (!Is_Used_Row(row))
                continue;
            // The row number is written as a member because skipped rows make the position in the
            // array differ from it: if only rows 3 and 7 are used, they stand at positions 0 and
            // 1.
            j.Begin_Object().Key("row").Number(r);
            for (size_t i = 0; i < CobID_Cell_Count; ++i)
                j.Key(CobID_Cell_Names[i]).String(row[i]);
            j.End_Object();
        }
        j.End_Array();
    }
    j.Key("ignored_nodes").Begin_Object();
    for (int d = 0; d < 2; ++d)
        j.Key(CobID_Direction_Names[d]).Number(c.Tables.Ignored_Nodes[d]);
    // The first call closes ignored_nodes, the second the whole object.
    j.End_Object().End_Object();
    std::printf("%s\n", j.Text().c_str());
}

} // namespace

int Cli_Show(const Cli_Args& args) {
    std::string dir;
    // --json may stand anywhere and is looked up again after reading. Another argument beginning
    // with two dashes, or a second folder, is a usage error.
    for (const std::string& a : args) {
        if (a == "--json")
            continue;
        if (!dir.empty() || a.rfind("--", 0) == 0) {
            Print_Verb_Usage("show");
            return 2;
        }
        dir = a;
    }
    if (dir.empty()) {
        Print_Verb_Usage("show");
        return 2;
    }
    if (!Folder_Exists(dir)) {
        std::fprintf(stderr, "tessavo-cli show: %s is not a folder\n", dir.c_str());
        return 2;
    }
    Shown_Configuration c;
    c.Dir = dir;
    const std::string pargen = Path_Join(dir, "ParGen.xml");
    const std::string cobid = Path_Join(dir, "CobID_Access.xml");
    // Both flags are taken from the folder before the files are read, and a missing file is no
    // error here: the output reports it and the verb still ends with 0.
    c.Has_ParGen = !File_Absent(pargen);
    c.Has_CobID = !File_Absent(cobid);
    // File_Error of an unreadable file reaches main: message on stderr, exit 2.
    c.Parameters = Read_ParGen_File(pargen);
    Read_CobID_File(cobid, pargen, c.Tables);
    if (Has_Flag(args, "--json"))
        Print_Json(c);
    else
        Print_Text(c);
    return 0;
}
