// A full configuration for the benchmarks: 2048 rows per direction with
// mnemonics, both devices' parameters set, in the files the windows write.
#pragma once

#include "core/base/UComon.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Builds two XML files as text in memory and writes them to a given folder. Make_Config assembles
// the general parameters for devices 0 and 1, then calls Rows once per direction for the two row
// lists of CobID_Access.xml. Nothing is random, so every run gives the same bytes; the direction
// changes only the 29-bit identifiers and the mnemonics.
inline std::string Rows(int direction) {
    std::string rows;
    for (int i = 0; i < 2048; ++i) {
        const bool ext = i % 3 == 0;
        // Row 3 of direction 1 gets 16777216 + 21 + 1 = 16777238, too big for 11 bits; the plain
        // identifiers end at 2047, the largest 11-bit value.
        const std::string id =
            ext ? std::to_string(0x1000000 + i * 7 + direction) : std::to_string(i);
        char modify[16];
        // 5 and 0x800 share no factor, so all 2048 values differ: i = 410 gives 2050 % 2048 = 2,
        // written 0x2.
        std::snprintf(modify, sizeof modify, "0x%X", (i * 5) % 0x800);
        rows += "<row CobID_Original=\"" + id + "\" Type_CobID_Original=\"" +
                (ext ? "2.0B 29bits" : "2.0A 11bits") + "\" CobID_Modify=\"" + modify +
                "\" Type_CobID_Modify=\"2.0A 11bits\" Mnemonic=\"" + "Frame " + std::to_string(i) +
                " of direction " + std::to_string(direction) + ": engine &amp; gearbox status\"/>";
    }
    return rows;
}

inline void Make_Config(const std::string& dir) {
    // Creating bin also creates dir itself, which both writes below need.
    std::filesystem::create_directories(dir + "/bin");
    std::string pargen = "<GeneralParameter><Baud_Dip_C0>0</Baud_Dip_C0><Boud0>6</Boud0>"
                         "<Baud_Dip_C1>0</Baud_Dip_C1><Boud1>7</Boud1><Positive>1</Positive>";
    for (int d = 0; d < 2; ++d) {
        const std::string D = "_D" + std::to_string(d);
        const char* ip[4] = {"192", "168", "0", d ? "11" : "10"};
        const char* sm[4] = {"255", "255", "255", "0"};
        const char* gat[4] = {"192", "168", "0", "1"};
        for (int i = 0; i < 4; ++i) {
            // i = 0 and d = 1 give the tag Eth_IP_Address1_D1.
            const std::string n = std::to_string(i + 1) + D;
            pargen += "<Eth_IP_Address" + n + ">" + ip[i] + "</Eth_IP_Address" + n + ">";
            pargen += "<Eth_SM_Address" + n + ">" + sm[i] + "</Eth_SM_Address" + n + ">";
            pargen += "<Eth_GAT_Address" + n + ">" + gat[i] + "</Eth_GAT_Address" + n + ">";
        }
        pargen += "<Eth_Enable_GAT" + D + ">1</Eth_Enable_GAT" + D + ">";
    }
    pargen += "</GeneralParameter><!--SW_VERSION = 1.001-->";
    Write_File_Atomic(dir + "/ParGen.xml", pargen);
    Write_File_Atomic(dir + "/CobID_Access.xml",
                      "<CobID_Access><Device0_to_Device1>" + Rows(0) +
                          "</Device0_to_Device1><Device1_to_Device0>" + Rows(1) +
                          "</Device1_to_Device0></CobID_Access><!--SW_VERSION = 1.001-->");
}
