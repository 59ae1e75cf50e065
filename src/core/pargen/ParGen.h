// Communication parameters of a configuration and ParGen.xml.
#pragma once

#include "core/base/File_Stamp.h"

#include <array>
#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>

struct Baud_Rate {
    const char* Label;
    uint32_t Bit_Rate;
};

inline constexpr std::array<Baud_Rate, 10> Baud_Rate_Table{{{"10K", 10000},
                                                            {"20K", 20000},
                                                            {"50K", 50000},
                                                            {"62.5K", 62500},
                                                            {"100K", 100000},
                                                            {"125K", 125000},
                                                            {"250K", 250000},
                                                            {"500K", 500000},
                                                            {"800K", 800000},
                                                            {"1000K", 1000000}}};

// The Ethernet interface of one device: address bytes as typed.
struct Ethernet_Parameters {
    std::array<std::string, 4> IP;  // Eth_IP_Address1_Dn .. 4
    std::array<std::string, 4> SM;  // Eth_SM_Address1_Dn .. 4
    std::array<std::string, 4> GAT; // Eth_GAT_Address1_Dn .. 4
    bool Enable_GAT = false;        // Eth_Enable_GAT_Dn
};

// The values used where ParGen.xml says nothing, all in one place.
// A configuration without the file starts at 10K, positive implementation on,
// devices at 192.168.0.10 and .11, mask 255.255.255.0, gateway 192.168.0.1 not used.
inline constexpr int Start_Baud_Index = 0;
inline constexpr bool Start_Positive = true;
inline constexpr std::array<const char*, 2> Start_Host_Byte{"10", "11"};
// An element missing from an existing file: baud index 9 (1000K); every other
// element keeps its start value.
inline constexpr int Missing_Baud_Index = 9;
// The image build reads each element on its own; an element missing or not a
// number gives these bytes, and an image without gateway carries No_GAT_Address.
inline constexpr uint32_t Build_Start_Baud_Rate = 250000; // no ParGen.xml at all
inline constexpr std::array<uint8_t, 4> Build_IP_Address{192, 168, 2, 205};
inline constexpr std::array<uint8_t, 4> Build_SM_Address{255, 255, 255, 0};
inline constexpr std::array<uint8_t, 4> Build_GAT_Address{192, 168, 2, 1};
inline constexpr std::array<uint8_t, 4> No_GAT_Address{255, 255, 255, 255};

// A device at 192.168.0.<last>, mask 255.255.255.0, gateway 192.168.0.1 not used.
inline Ethernet_Parameters Default_Ethernet(const std::string& last) {
    return {{"192", "168", "0", last}, {"255", "255", "255", "0"}, {"192", "168", "0", "1"}, false};
}

// The 31 parameters; defaults are those of a configuration without ParGen.xml.
struct General_Parameters {
    bool Baud_Dip_C0 = false;
    int Boud0 = Start_Baud_Index;
    bool Baud_Dip_C1 = false;
    int Boud1 = Start_Baud_Index;
    bool Positive = Start_Positive;
    std::array<Ethernet_Parameters, 2> Eth{Default_Ethernet(Start_Host_Byte[0]),
                                           Default_Ethernet(Start_Host_Byte[1])};
};

// What the communication window shows before its first loading replaces it.
General_Parameters Unloaded_Window_Parameters();

// ParGen.xml as stored: the text of each of the 31 elements, in file order
// (ParGen_Element_Names), absent when the element is missing or holds anything
// but plain text. Texts are untrimmed. Both views below derive from it.
inline constexpr size_t ParGen_Element_Count = 31;
struct ParGen_Texts {
    std::array<std::optional<std::string>, ParGen_Element_Count> Text;
};

// Positions in ParGen_Texts::Text.
inline constexpr size_t Baud_Dip_Element(int device) {
    return static_cast<size_t>(device) * 2;
}
inline constexpr size_t Boud_Element(int device) {
    return static_cast<size_t>(device) * 2 + 1;
}
inline constexpr size_t Positive_Element = 4;
// field: 0-3 IP 1-4, 4-7 SM 1-4, 8-11 GAT 1-4.
inline constexpr size_t Address_Element(int device, size_t field) {
    return 5 + static_cast<size_t>(device) * 13 + field;
}
inline constexpr size_t Enable_GAT_Element(int device) {
    return Address_Element(device, 12);
}

// The element names in file order.
std::array<std::string, ParGen_Element_Count> ParGen_Element_Names();

// The texts under a parsed root element.
ParGen_Texts ParGen_Texts_Of(const pugi::xml_node& root);

// Missing file (File_Absent: not even a link there): nullopt. Throws
// File_Error for anything else that cannot be read or parsed (Xml_Load_File,
// with its size limit): a dangling link, a pipe or a folder as well. stamp,
// when given, is set to what the file was (a missing file: none).
std::optional<ParGen_Texts> Read_ParGen_Texts(const std::string& path, File_Stamp* stamp = nullptr);

// The window's view of the texts (see Read_ParGen_File); the image build's
// view is Read_Device_Parameters.
General_Parameters Window_Parameters(const std::optional<ParGen_Texts>& texts);

// Missing file (File_Absent): the defaults above. Missing element: its own
// default (baud index Missing_Baud_Index, positive on, flags off, the same
// address texts). Throws File_Error as Read_ParGen_Texts does. stamp as above.
General_Parameters Read_ParGen_File(const std::string& path, File_Stamp* stamp = nullptr);

// Writes a new document (root, comment "SW_VERSION = 1.001", 31 elements in
// order), whole or not at all, within the workspace of its folder
// (Write_Bound_Of). Throws File_Error.
void Write_ParGen_File(const std::string& path, const General_Parameters& gp);
// The bytes Write_ParGen_File writes.
std::string ParGen_File_Text(const General_Parameters& gp);

// The element names of device d's twelve address fields in window order
// (IP 1-4, SM 1-4, GAT 1-4), e.g. "Eth_IP_Address1_D0".
std::array<std::string, 12> Address_Element_Names(int device);

// The 31 element names in file order, each with the text written for it.
std::array<std::pair<std::string, std::string>, 31>
ParGen_Element_Texts(const General_Parameters& gp);
