#include "core/twin/Twin_Compile.h"

#include "core/base/UComon.h"
#include "core/base/Xml_Util.h"

#include <optional>

std::array<Compiled_Image, 2> Compile_Project_Images(const std::string& project_dir) {
    const std::string cobid_path = Path_Join(project_dir, "CobID_Access.xml");
    const std::optional<ParGen_Texts> pargen =
        Read_ParGen_Texts(Path_Join(project_dir, "ParGen.xml"));
    std::optional<pugi::xml_document> cobid;
    if (File_Exists(cobid_path))
        Xml_Load_File(cobid.emplace(), cobid_path);
    std::array<Compiled_Image, 2> images;
    for (int d = 0; d < 2; ++d)
        images[static_cast<size_t>(d)] = Compile_Device_Image(
            pargen ? &*pargen : nullptr, cobid ? &*cobid : nullptr, d, cobid_path);
    return images;
}

Compiled_Image Compile_Table_Image(const ParGen_Texts* pargen, const CobID_Table& table,
                                   int device) {
    // The rows go through the same element form as a saved file, so the
    // compiler sees exactly what it would read back after OK.
    pugi::xml_document doc;
    const char* direction = CobID_Direction_Names[device == 0 ? 0 : 1];
    pugi::xml_node rows = doc.append_child("CobID_Access").append_child(direction);
    for (const CobID_Row& cells : table.Rows) {
        if (!Is_Used_Row(cells))
            continue;
        pugi::xml_node row = rows.append_child("row");
        for (size_t c = 0; c < CobID_Cell_Count; ++c)
            row.append_attribute(CobID_Cell_Names[c]).set_value(cells[c].c_str());
    }
    return Compile_Device_Image(pargen, &doc, device, "the table in the window");
}
