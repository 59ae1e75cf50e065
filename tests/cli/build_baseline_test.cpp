// build writes the same bytes and prints the same lines as the scripted build
// the start-up benchmark compares against (bench/build_baseline.py), on full
// tables: the figure compares the same work. Skipped without python3.
#include "support/Image_Fixture.h"
#include "support/Run_Cli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// An empty program exits with 0; when python3 is missing, the shell returns a non-zero status
// instead.
bool Have_Python() {
    return std::system("python3 -c '' >/dev/null 2>&1") == 0;
}

// The script's stdout, or nullopt when it failed.
std::optional<std::string> Run_Script(const std::string& dir) {
    // BUILD_BASELINE_PY must be a macro that expands to a string literal, because it is joined to
    // its neighbours at compile time.
    const std::string command = "python3 '" BUILD_BASELINE_PY "' '" + dir + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    // pclose gives the wait status, so a failing exit code and a death by signal both drop the
    // output gathered so far.
    if (pclose(pipe) != 0)
        return std::nullopt;
    return out;
}

// 2048 rows: both kinds, identifiers in decimal and hex, some rewritten to the
// other kind, mnemonics with markup; salt makes the two directions differ.
std::string Full_Rows(int salt) {
    std::string rows;
    for (int i = 0; i < 2048; ++i) {
        // Every third row is 29-bit, shifted by salt. Row 0 is 16777216 in decimal with salt 0,
        // but the 11-bit 0x1 with salt 1.
        const bool ext = (i + salt) % 3 == 0;
        char original[16], modify[16];
        if (ext)
            std::snprintf(original, sizeof original, "%d", 0x1000000 + i * 7 + salt);
        else
            std::snprintf(original, sizeof original, "0x%X", (i * 13 + salt) % 0x800);
        // The new kind follows its own rhythm, so every change of kind occurs. With salt 0, row 0
        // stays 29-bit, row 3 goes from 29 to 11 bits and row 5 from 11 to 29. The modulo 0x800
        // keeps 11-bit identifiers within 0 to 2047.
        const bool modify_ext = i % 5 == 0;
        std::snprintf(modify, sizeof modify, "0x%X", modify_ext ? 0x1ABC000 + i : (i * 5) % 0x800);
        rows += Row(original, ext ? "2.0B 29bits" : "2.0A 11bits", modify,
                    modify_ext ? "2.0B 29bits" : "2.0A 11bits",
                    "Frame " + std::to_string(i) + ": engine &amp; gearbox &lt;status&gt;");
    }
    return rows;
}

struct Baseline_Case {
    const char* what;
    std::string pargen; // the elements of ParGen.xml
};

// Writes the four address, mask and gateway bytes of one device. The gateway bytes are written
// even when enable is "0", so that switch alone decides about them.
std::string Addresses(int device, const char* ip4, const char* enable) {
    const std::string d = "_D" + std::to_string(device);
    const char* ip[4] = {"192", "168", "0", ip4};
    const char* gat[4] = {"192", "168", "0", "1"};
    std::string out;
    for (int i = 0; i < 4; ++i) {
        // Element names count from 1 and the arrays from 0: i = 3 on device 0 gives the suffix
        // 4_D0.
        const std::string n = std::to_string(i + 1) + d;
        out += "<Eth_IP_Address" + n + ">" + ip[i] + "</Eth_IP_Address" + n + ">";
        out += "<Eth_SM_Address" + n + ">255</Eth_SM_Address" + n + ">";
        out += "<Eth_GAT_Address" + n + ">" + gat[i] + "</Eth_GAT_Address" + n + ">";
    }
    return out + "<Eth_Enable_GAT" + d + ">" + enable + "</Eth_Enable_GAT" + d + ">";
}

const Baseline_Case Baseline_Cases[] = {
    {"positive, both gateways",
     "<Baud_Dip_C0>0</Baud_Dip_C0><Boud0>6</Boud0><Baud_Dip_C1>0</Baud_Dip_C1><Boud1>7</Boud1>"
     "<Positive>1</Positive>" +
         Addresses(0, "10", "1") + Addresses(1, "11", "1")},
    {"negative, DIP switches, no gateway, baud and addresses missing",
     "<Baud_Dip_C0>1</Baud_Dip_C0><Boud0>2</Boud0><Positive>0</Positive>" +
         Addresses(0, "77", "0")},
};

TEST(Build_Baseline, Images_And_Lines_Match_The_Scripted_Build_On_Full_Tables) {
    if (!Have_Python())
        GTEST_SKIP() << "python3 is not installed";
    for (const Baseline_Case& c : Baseline_Cases) {
        SCOPED_TRACE(c.what);
        Project_Folder p;
        p.ParGen(ParGen_Document(c.pargen));
        p.CobID(CobID_Document(Full_Rows(0), Full_Rows(1)));
        const std::optional<std::string> script_out = Run_Script(p.Path());
        ASSERT_TRUE(script_out);
        // Both images are read into memory here because build then writes to the same two files.
        const std::string script_images[2] = {p.Image(0), p.Image(1)};
        const Cli_Result r = Run_Tessavo_Cli({"build", p.Path()});
        ASSERT_EQ(r.Exit_Code, 0) << r.Err;
        EXPECT_EQ(r.Out, *script_out);
        // Equal output alone would also hold if both sides had dropped rows; this makes sure that
        // full tables were compared.
        EXPECT_NE(r.Out.find("CobID_Count 2048"), std::string::npos);
        for (int d = 0; d < 2; ++d) {
            ASSERT_EQ(p.Image(d).size(), 18432u);
            // Compared inside EXPECT_TRUE so that a failure prints a short line and not 18432 raw
            // bytes.
            EXPECT_TRUE(p.Image(d) == script_images[d]) << "bank_D" << d << ".bin differs";
        }
    }
}

} // namespace
