// One argument quoted for a command line that the usual rules split back into
// it (those of Split_Command_Line and of the Windows C runtime).
#pragma once

#include <string>

// Blanks separate and double quotes group; a backslash run is doubled before a
// quote (which is then escaped) and at the end, and kept as it is elsewhere.
inline std::string Command_Line_Quoted(const std::string& arg) {
    std::string out = "\"";
    size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, '\\');
    return out + "\"";
}
