#include "core/platform/Console.h"

std::vector<std::string> Program_Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void Use_Byte_Streams() {}
