// Runs the built tessavo-cli (path in TESSAVO_CLI) and catches what it prints.
#pragma once

#include <string>
#include <vector>

struct Cli_Result {
    int Exit_Code = -1; // -1: not started or ended by a signal
    std::string Out;
    std::string Err;
};

// Adds a test failure when the program cannot be started.
Cli_Result Run_Tessavo_Cli(const std::vector<std::string>& args);

// The system's part (Run_Cli_<system>.cpp): starts program with args, its
// standard output and error going to the files out and err, and waits for its
// end. False when it cannot be started; exit_code -1 when a signal ended it.
bool Run_With_Output(const std::string& program, const std::vector<std::string>& args,
                     const std::string& out, const std::string& err, int& exit_code);
