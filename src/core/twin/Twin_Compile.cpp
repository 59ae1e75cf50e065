/*
 * Compiles device images in memory, either from project files or from a CobID table held by the
 * caller. Both ways end in Compile_Device_Image, which takes the table as an XML document, so a
 * table in memory is first turned into one. The last argument handed over is a file path in one
 * case and a plain phrase in the other.
 */
#include "core/twin/Twin_Compile.h"

#include "core/base/UComon.h"
#include "core/base/Xml_Util.h"

#include <optional>

std::array<Compiled_Image, 2> Compile_Project_Images(const Project_Files& files) {
    const std::string cobid_path = Path_Join(files.Dir, "CobID_Access.xml");
    std::array<Compiled_Image, 2> images;
    for (int d = 0; d < 2; ++d)
        images[static_cast<size_t>(d)] = Compile_Device_Image(
            files.ParGen ? &*files.ParGen : nullptr, files.CobID.get(), d, cobid_path);
    return images;
}

std::array<Compiled_Image, 2> Compile_Project_Images(const std::string& project_dir) {
    return Compile_Project_Images(Read_Project_Files(project_dir));
}

Compiled_Image Compile_Table_Image(const ParGen_Texts* pargen, const CobID_Table& table,
                                   int device) {
    // The rows go through the same element form as a saved file, so the
    // compiler sees exactly what it would read back after OK.
    pugi::xml_document doc;
    const char* direction = CobID_Direction_Names[device == 0 ? 0 : 1];
    pugi::xml_node rows = doc.append_child("CobID_Access").append_child(direction);
    for (const CobID_Row& cells : table.Rows) {
        // An unused row adds no element, so the used rows after it move up and keep their order.
        if (!Is_Used_Row(cells))
            continue;
        pugi::xml_node row = rows.append_child("row");
        for (size_t c = 0; c < CobID_Cell_Count; ++c)
            row.append_attribute(CobID_Cell_Names[c]).set_value(cells[c].c_str());
    }
    return Compile_Device_Image(pargen, &doc, device, "the table in the window");
}
