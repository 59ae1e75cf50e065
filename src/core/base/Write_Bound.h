// How far the program's own writes may be led by symbolic links.
#pragma once

#include <string>

// The folder a write of the program's own into `folder` must end in, every
// link on the way followed (the `inside` of Write_File_Atomic): the
// workspace. For a configuration in a workspace's PROJECTS folder, and for the
// workspace folder itself, that is the folder that holds PROJECTS, so a link
// from one configuration into another or into MASTER is written through. For
// a configuration anywhere else (a folder unpacked from an archive and given
// to tessavo-cli) it is that configuration folder alone: a link planted in
// it leads nowhere out. Folders count where they really are (Real_Path): a
// configuration folder that is itself a link is bounded where it leads. A
// folder that cannot be resolved is returned as given; a write into it then
// fails on its own.
std::string Write_Bound_Of(const std::string& folder);
