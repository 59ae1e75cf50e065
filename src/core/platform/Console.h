// What a console program gets from the system and gives back to it. The
// system's side is in Console_<system>.cpp.
#pragma once

#include <string>
#include <vector>

// The program's arguments as UTF-8, the program's own name first: argv here,
// the wide command line on Windows, where argv holds only what the code page can.
std::vector<std::string> Program_Arguments(int argc, char** argv);

// Standard output and error written byte for byte, the same on every system:
// "\n" stays "\n" (Windows would write "\r\n"), and a console shows UTF-8 as text.
void Use_Byte_Streams();
