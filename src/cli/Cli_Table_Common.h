// What the verbs that change a table share: their arguments, the project they
// open and how a change ends (printed, then written or not).
#pragma once

#include "cli/Cli.h"

#include "core/cobid/CobID_File.h"
#include "core/project/Configuration_Lock.h"
#include "core/table/Table_Edit.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Positional arguments and "--name value" options; false on a stray or repeated option.
struct Parsed_Args {
    std::vector<std::string> Positional;
    std::map<std::string, std::string> Options;
};
bool Parse_Args(const Cli_Args& args, const std::set<std::string>& names, Parsed_Args& out);

// Prints the verb's usage; exit code 2.
int Usage_Error(const char* verb);

// --direction 0|1, or -1.
int Direction_Of(const Parsed_Args& p);

struct Project {
    std::unique_ptr<Configuration_Lock> Lock; // held by the verbs that change the tables
    std::string Dir, ParGen, CobID;
    CobID_Data Tables;
    CobID_Table& Table(int d) {
        return d == 0 ? Tables.Device0_to_Device1 : Tables.Device1_to_Device0;
    }
};

enum class Access { Read, Change };

// Reads both tables, locked first for a change until p goes; File_Error (an
// unreadable or locked project) reaches main: exit 2.
bool Open_Project(const std::string& verb, const std::string& dir, Project& p, Access access);

// Prints the outcome; on success writes CobID_Access.xml through the checks of OK.
// `where` names the source of a refused row (Source_Line > 0).
int Finish_Change(Project& p, int direction, const Table_Change& change, const std::string& where);

// Prints the rule's count and the free rows, then adds its rows (each the
// original plus offset) and finishes as Finish_Change does.
int Add_Rule_And_Finish(Project& p, int direction, const Identifier_Rule& rule, int64_t offset);
