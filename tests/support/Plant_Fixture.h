// Workspaces of many configurations, made with the program's own writers,
// for the plant's tests and benchmarks.
#pragma once

#include "core/base/Text_Format.h"
#include "core/base/UComon.h"
#include "core/cobid/CobID_File.h"
#include "core/image/USaveBincc.h"
#include "core/pargen/ParGen.h"

#include <string>

// Configuration i's parameters: device 0 at 10.<i/200>.<i%200>.10, device 1 at .11.
inline General_Parameters Plant_Parameters(int i) {
    General_Parameters gp;
    gp.Boud0 = 6; // 250K
    gp.Boud1 = 7; // 500K
    for (int d = 0; d < 2; ++d) {
        Ethernet_Parameters& eth = gp.Eth[static_cast<size_t>(d)];
        eth.IP = {"10", std::to_string(i / 200), std::to_string(i % 200), d ? "11" : "10"};
        eth.GAT = {"10", std::to_string(i / 200), std::to_string(i % 200), "1"};
    }
    return gp;
}

// A table of `rows` used rows passing unchanged: 11-bit identifiers from 0,
// or 29-bit ones from 0x10000.
inline CobID_Table Plant_Table(int rows, bool extended) {
    CobID_Table table;
    for (int r = 1; r <= rows; ++r) {
        const uint32_t id = static_cast<uint32_t>(r - 1) + (extended ? 0x10000u : 0u);
        const std::string& kind = extended ? Kind_29_Bits : Kind_11_Bits;
        table.Row(r) = {Hex(id), kind, Hex(id), kind, "m" + std::to_string(r)};
    }
    return table;
}

// PROJECTS/name with both files (rows used in each direction) and, when built,
// both images.
inline void Make_Plant_Configuration(const std::string& projects_dir, const std::string& name,
                                     int i, int rows, bool built) {
    const std::string dir = Path_Join(projects_dir, name);
    Make_Folder(projects_dir, Folder_Access::Shared);
    Make_Folder(dir, Folder_Access::Shared);
    Make_Folder(Path_Join(dir, "bin"), Folder_Access::Shared);
    Write_ParGen_File(Path_Join(dir, "ParGen.xml"), Plant_Parameters(i));
    Write_CobID_File(Path_Join(dir, "CobID_Access.xml"), Plant_Table(rows, false),
                     Plant_Table(rows, true));
    if (built)
        Build_Device_Images(dir);
}

// "P000", "P001"... in workspace_dir/PROJECTS, each with `rows` rows, built.
inline Workspace Make_Plant_Workspace(const std::string& workspace_dir, int count, int rows) {
    const Workspace ws = Make_Workspace(workspace_dir);
    for (int i = 0; i < count; ++i) {
        std::string name = std::to_string(1000 + i);
        name[0] = 'P';
        Make_Plant_Configuration(ws.Projects_Dir, name, i, rows, true);
    }
    return ws;
}
