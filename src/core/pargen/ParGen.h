// Communication parameters of a configuration and ParGen.xml.
#pragma once

#include <array>
#include <cstdint>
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

// A device at 192.168.0.<last>, mask 255.255.255.0, gateway 192.168.0.1 not used.
inline Ethernet_Parameters Default_Ethernet(const std::string& last) {
    return {{"192", "168", "0", last}, {"255", "255", "255", "0"}, {"192", "168", "0", "1"}, false};
}

// The 31 parameters; defaults are those of a configuration without ParGen.xml.
struct General_Parameters {
    bool Baud_Dip_C0 = false;
    int Boud0 = 0;
    bool Baud_Dip_C1 = false;
    int Boud1 = 0;
    bool Positive = true;
    std::array<Ethernet_Parameters, 2> Eth{Default_Ethernet("10"), Default_Ethernet("11")};
};

// Missing file: the defaults above. Missing element: its own default (baud
// index 9, positive on, flags off, the same address texts). Throws File_Error
// when the file exists but cannot be read or parsed.
General_Parameters Read_ParGen_File(const std::string& path);

// Writes a new document (root, comment "SW_VERSION = 1.001", 31 elements in
// order), whole or not at all. Throws File_Error.
void Write_ParGen_File(const std::string& path, const General_Parameters& gp);

// The element names of device d's twelve address fields in window order
// (IP 1-4, SM 1-4, GAT 1-4), e.g. "Eth_IP_Address1_D0".
std::array<std::string, 12> Address_Element_Names(int device);

// The 31 element names in file order, each with the text written for it.
std::array<std::pair<std::string, std::string>, 31>
ParGen_Element_Texts(const General_Parameters& gp);
