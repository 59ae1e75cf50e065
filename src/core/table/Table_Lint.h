// Warnings about a configuration that never block OK or a build: things that
// pass every check but are probably not what the user meant.
#pragma once

#include "core/cobid/CobID_File.h"
#include "core/pargen/ParGen.h"

#include <optional>
#include <string>
#include <vector>

struct Lint_Warning {
    int Direction = -1; // 0 or 1: a table; -1: the parameters
    int Row = 0;        // the row to go to (the later of a pair); 0: none
    std::string Text;   // e.g. "Device0_to_Device1 rows 3 and 17: duplicate 0x123 (11-bit)"
};

struct Lint_Parameters {
    General_Parameters Values; // as the windows read them
    bool ParGen_Exists = false;
    bool Has_Positive = false; // ParGen.xml holds a Positive element
};

// ParGen.xml as the lint needs it, from its texts (nullopt: no file).
Lint_Parameters Lint_Parameters_Of(const std::optional<ParGen_Texts>& texts);
// The same read from the file. Throws File_Error when it exists but cannot be read.
Lint_Parameters Read_Lint_Parameters(const std::string& pargen_path);

// Every warning, tables first (Device0_to_Device1, then Device1_to_Device0, by
// row), then the parameters.
std::vector<Lint_Warning> Lint_Configuration(const CobID_Table& d0_to_d1,
                                             const CobID_Table& d1_to_d0,
                                             const Lint_Parameters& parameters);
// The same for the tables as read from their file, the nodes among the rows
// that are no row (Stray_Nodes) named in their place.
std::vector<Lint_Warning> Lint_Configuration(const CobID_Data& tables,
                                             const Lint_Parameters& parameters);
