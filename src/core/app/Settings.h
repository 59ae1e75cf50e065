// Tessavo.xml: the program's own settings, read once at start and rewritten whole.
#pragma once

#include "core/base/UComon.h"

#include <string>

// Reads Workspace_Dir/Tessavo.xml into settings. A missing file gives the
// first-start defaults; a missing group or value element gives that value's
// default. A file that cannot be taken (not well-formed, larger than the XML
// limit, unreadable) gives the defaults too; a malformed or too large one is
// kept beside it as Tessavo.xml.bad before the next save replaces it. Returns
// why the file was not taken, naming it, or "" when it was (or is missing).
// The jump-field, auto-size and update choices keep what settings held when
// the file is missing or cannot be taken.
std::string Read_Settings(const Workspace& workspace, Settings& settings);

// Writes Workspace_Dir/Tessavo.xml from settings. Throws File_Error.
void Save_Setting(const Workspace& workspace, const Settings& settings);
