// Tessavo.xml: the program's own settings, read once at start and rewritten whole.
#pragma once

#include <string>

// Reads App_Dir/Tessavo.xml into the shared state. A missing file gives the
// first-start defaults; a missing group or value element gives that value's
// default. A file that is not well-formed gives the defaults too, and is kept
// beside it as Tessavo.xml.bad before the next save replaces it.
void Read_Settings();

// Writes App_Dir/Tessavo.xml from the shared state. Throws File_Error.
void Save_Setting();
