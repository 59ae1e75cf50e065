// The image build from ParGen.xml and CobID_Access.xml (input: the two files
// cut by Separator; an empty part is a missing file). Every image built
// decodes with no problem and holds what the windows read from the same
// files; the parameters saved by the communication window compile to exactly
// what it shows. The command line's build, which checks and compiles the
// tables in one walk, fails, refuses and builds exactly as the checks and the
// build apart do.
#include "Fuzz_Support.h"

#include "core/base/UComon.h"
#include "core/base/Xml_Util.h"
#include "core/cobid/CobID_Check.h"
#include "core/cobid/CobID_File.h"
#include "core/image/Image_Decode.h"
#include "core/image/USaveBincc.h"
#include "core/lang/ULanguage.h"
#include "core/pargen/ParGen.h"
#include "core/pargen/ParGen_Check.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

const std::string Separator = "\n@@ CobID_Access.xml @@\n";

struct Identifier {
    bool Is_29_Bit;
    uint32_t Value;
    bool operator==(const Identifier&) const = default;
};

Identifier Cell_Identifier(const CobID_Row& row, int value_cell, int kind_cell) {
    return {Kind_Of(row[static_cast<size_t>(kind_cell)]) == CobID_Kind::Bits_29,
            static_cast<uint32_t>(Text_To_Int(row[static_cast<size_t>(value_cell)], 0))};
}

Identifier Image_Identifier(const Decoded_Entry& e) {
    return {e.Is_29_Bit, e.Identifier};
}

Decoded_Image Built_Image(const std::string& project, int device) {
    const std::string bytes = Fuzz_Read(project + "/bin/bank_D" + std::to_string(device) + ".bin");
    FUZZ_CHECK(bytes.size() == Device_Image_Size);
    Device_Image image;
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return Decode_Device_Image(image);
}

// What holds for any image the build writes, whatever the files held.
void Check_Sound(const Decoded_Image& d, const CobID_Table& table) {
    FUZZ_CHECK(d.Stored_Checksum == d.Computed_Checksum);
    for (const Fixed_Field_Value& f : d.Fixed)
        FUZZ_CHECK(f.Found == f.Field.Value);
    FUZZ_CHECK(d.Nonzero_Reserved.empty());
    FUZZ_CHECK((d.Parameters.Flags & ~(Flag_Baud_Dip | Flag_Positive)) == 0);
    FUZZ_CHECK(d.Nonzero_Unused_Entries == 0);
    const auto used = std::count_if(table.Rows.begin(), table.Rows.end(), Is_Used_Row);
    FUZZ_CHECK(d.CobID_Count == static_cast<uint32_t>(used));
}

// Tables that pass their checks compile entry for entry, in ascending order.
void Check_Entries(const Decoded_Image& d, const CobID_Table& table, bool positive) {
    std::vector<std::pair<Identifier, Identifier>> expected;
    for (const CobID_Row& row : table.Rows)
        if (Is_Used_Row(row))
            expected.emplace_back(Cell_Identifier(row, CobID_Original, Type_CobID_Original),
                                  Cell_Identifier(row, CobID_Modify, Type_CobID_Modify));
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.Is_29_Bit, a.first.Value) <
               std::pair(b.first.Is_29_Bit, b.first.Value);
    });
    FUZZ_CHECK(d.Pairs.size() == expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        FUZZ_CHECK(d.Pairs[k].first.Clean);
        FUZZ_CHECK(Image_Identifier(d.Pairs[k].first) == expected[k].first);
        // In negative implementation the new identifiers carry no meaning.
        if (positive) {
            FUZZ_CHECK(d.Pairs[k].second.Clean);
            FUZZ_CHECK(Image_Identifier(d.Pairs[k].second) == expected[k].second);
        }
    }
    FUZZ_CHECK(Image_Problems(d).empty() || !positive);
}

std::array<uint8_t, 4> Bytes_Of(const std::array<std::string, 4>& texts) {
    std::array<uint8_t, 4> bytes{};
    for (size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(Text_To_Int(texts[i], -1));
    return bytes;
}

// The parameters as the communication window saved them, once the checks pass.
void Check_Parameters(const Decoded_Image& d, const General_Parameters& gp, int device) {
    const Ethernet_Parameters& eth = gp.Eth[static_cast<size_t>(device)];
    const int baud = device == 0 ? gp.Boud0 : gp.Boud1;
    const bool dip = device == 0 ? gp.Baud_Dip_C0 : gp.Baud_Dip_C1;
    const uint32_t rate = baud >= 0 && baud < static_cast<int>(Baud_Rate_Table.size())
                              ? Baud_Rate_Table[static_cast<size_t>(baud)].Bit_Rate
                              : Baud_Rate_Table.back().Bit_Rate;
    FUZZ_CHECK(d.Parameters.Baud_Rate == rate);
    FUZZ_CHECK(d.Parameters.IP_Address == Bytes_Of(eth.IP));
    FUZZ_CHECK(d.Parameters.SM_Address == Bytes_Of(eth.SM));
    const std::array<uint8_t, 4> no_gateway{255, 255, 255, 255};
    FUZZ_CHECK(d.Parameters.GAT_Address == (eth.Enable_GAT ? Bytes_Of(eth.GAT) : no_gateway));
    FUZZ_CHECK(d.Parameters.Flags ==
               ((dip ? Flag_Baud_Dip : 0) | (gp.Positive ? Flag_Positive : 0)));
}

// Check_And_Compile against Project_Failure, then the images
// Build_Device_Images wrote: the same error, refusal or bytes.
void Check_One_Walk(const std::string& project) {
    std::optional<Project_Files> files;
    try {
        files = Read_Project_Files(project);
    } catch (const File_Error&) {
        return;
    }
    const Text_Table texts = Default_Texts();
    std::string failure, error, walked_error;
    Checked_Build walked;
    try {
        failure = Project_Failure(*files, texts);
    } catch (const File_Error& e) {
        error = e.what();
    }
    try {
        walked = Check_And_Compile(*files, [&texts] { return texts; });
    } catch (const File_Error& e) {
        walked_error = e.what();
    }
    FUZZ_CHECK(walked_error == error);
    if (!error.empty())
        return;
    FUZZ_CHECK(walked.Failure == failure);
    if (!failure.empty())
        return;
    for (int device = 0; device < 2; ++device) {
        const Compiled_Image& c = walked.Images[static_cast<size_t>(device)];
        const std::string built =
            Fuzz_Read(project + "/bin/bank_D" + std::to_string(device) + ".bin");
        FUZZ_CHECK(std::string(c.Image.begin(), c.Image.end()) == built);
        const Compiled_Image alone = Compile_Device_Image(files->ParGen ? &*files->ParGen : nullptr,
                                                          files->CobID.get(), device, "");
        FUZZ_CHECK(c.Skipped_Nodes == alone.Skipped_Nodes);
        FUZZ_CHECK(c.Ignored_Nodes == alone.Ignored_Nodes);
    }
}

// A project file read from the disk parses as its bytes in memory do: the
// same error, or the same document.
struct Text_Writer : pugi::xml_writer {
    void write(const void* data, size_t size) override {
        Text.append(static_cast<const char*>(data), size);
    }
    std::string Text;
};

std::string Load_Outcome(const std::function<void(pugi::xml_document&)>& load) {
    pugi::xml_document doc;
    try {
        load(doc);
    } catch (const File_Error& e) {
        return std::string("error: ") + e.what();
    }
    Text_Writer out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.Text;
}

void Check_File_Reads_As_Bytes(const std::string& path, const std::string& bytes) {
    FUZZ_CHECK(Load_Outcome([&](pugi::xml_document& doc) { Xml_Load_File(doc, path); }) ==
               Load_Outcome([&](pugi::xml_document& doc) { Xml_Load_Bytes(doc, bytes, path); }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::vector<std::string> parts = Fuzz_Split(data, size, Separator, 2);
    const std::string project = Fuzz_Dir() + "/project";
    fs::remove_all(project);
    fs::create_directories(project + "/bin");
    const std::string pargen_path = project + "/ParGen.xml";
    const std::string cobid_path = project + "/CobID_Access.xml";
    if (!parts[0].empty())
        Fuzz_File("project/ParGen.xml", parts[0]);
    if (parts.size() > 1 && !parts[1].empty())
        Fuzz_File("project/CobID_Access.xml", parts[1]);
    if (!parts[0].empty())
        Check_File_Reads_As_Bytes(pargen_path, parts[0]);
    if (parts.size() > 1 && !parts[1].empty())
        Check_File_Reads_As_Bytes(cobid_path, parts[1]);

    // What the windows read from the same files.
    General_Parameters gp;
    static CobID_Data cobid;
    bool readable = true;
    try {
        gp = Read_ParGen_File(pargen_path);
        Read_CobID_File(cobid_path, pargen_path, cobid);
    } catch (const File_Error&) {
        readable = false;
    }
    const bool checks_pass = readable && Check_Addresses(gp) == 0 &&
                             !Check_CobID_Tables(cobid.Device0_to_Device1, cobid.Device1_to_Device0,
                                                 cobid.Positive_Implementation);
    try {
        Build_Device_Images(project);
    } catch (const File_Error&) {
        // Files the windows read, with tables and addresses that pass, always build.
        FUZZ_CHECK(!checks_pass);
        return 0;
    }
    FUZZ_CHECK(readable);
    Check_One_Walk(project);
    const CobID_Table* tables[2] = {&cobid.Device0_to_Device1, &cobid.Device1_to_Device0};
    for (int device = 0; device < 2; ++device) {
        const Decoded_Image d = Built_Image(project, device);
        Check_Sound(d, *tables[device]);
        if (checks_pass)
            Check_Entries(d, *tables[device], cobid.Positive_Implementation);
    }

    // Saved by the communication window, the parameters compile as shown.
    if (Check_Addresses(gp) != 0)
        return 0;
    Write_ParGen_File(pargen_path, gp);
    Build_Device_Images(project);
    for (int device = 0; device < 2; ++device)
        Check_Parameters(Built_Image(project, device), gp, device);
    return 0;
}
