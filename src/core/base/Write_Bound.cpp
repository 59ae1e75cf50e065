/*
 * Resolves the folder's links, then climbs two levels if its real parent is named PROJECTS, and
 * otherwise stays put.
 */
#include "core/base/Write_Bound.h"

#include "core/platform/File_System.h"

std::string Write_Bound_Of(const std::string& folder) {
    std::string real;
    if (Real_Path(folder, real))
        return folder;
    const std::string parent = Folder_Of(real);
    if (parent != real && Name_Of(parent) == "PROJECTS")
        return Folder_Of(parent);
    return real;
}
