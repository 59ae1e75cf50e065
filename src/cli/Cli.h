// tessavo-cli verbs. Each takes the arguments after the verb and returns the exit code.
#pragma once

#include <string>
#include <vector>

using Cli_Args = std::vector<std::string>;

int Cli_Lang(const Cli_Args& args);
int Cli_Show(const Cli_Args& args);
int Cli_Check(const Cli_Args& args);
int Cli_Build(const Cli_Args& args);
int Cli_Dump(const Cli_Args& args);
int Cli_Ping(const Cli_Args& args);
int Cli_Check_Update(const Cli_Args& args);
int Cli_Import(const Cli_Args& args);
int Cli_Export(const Cli_Args& args);
int Cli_Add_Range(const Cli_Args& args);
int Cli_Add_CANopen(const Cli_Args& args);
int Cli_Add_Mask(const Cli_Args& args);
int Cli_Add_J1939(const Cli_Args& args);
int Cli_Lint(const Cli_Args& args);
int Cli_Route(const Cli_Args& args);
int Cli_Replay(const Cli_Args& args);
int Cli_Diff(const Cli_Args& args);
int Cli_Report(const Cli_Args& args);
int Cli_Plant(const Cli_Args& args);
int Cli_Plant_Import(const Cli_Args& args);
int Cli_Plant_Export(const Cli_Args& args);
// build --all and report --plant: the same verbs over a whole workspace.
int Cli_Build_All(const Cli_Args& args);
int Cli_Report_Plant(const Cli_Args& args, const std::string& date);

bool Has_Flag(const Cli_Args& args, const std::string& flag);
