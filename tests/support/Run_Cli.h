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
