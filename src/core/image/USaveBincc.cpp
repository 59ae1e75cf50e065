#include "core/image/USaveBincc.h"

#include "core/base/Text_Format.h"
#include "core/base/UComon.h"
#include "core/base/Write_Bound.h"
#include "core/base/Xml_Util.h"
#include "core/cobid/CobID_Check.h"
#include "core/cobid/CobID_File.h"
#include "core/cobid/CobID_Table.h"
#include "core/lang/ULanguage.h"
#include "core/pargen/ParGen.h"
#include "core/pargen/ParGen_Check.h"

#include <functional>
#include <memory>

namespace {

// The element's number, or the fallback when it is missing or not a number.
int32_t Element_Int(const ParGen_Texts& texts, size_t element, int32_t fallback) {
    const std::optional<std::string>& text = texts.Text[element];
    return text ? Text_To_Int(*text, fallback) : fallback;
}

bool Element_Is(const ParGen_Texts& texts, size_t element, const char* value) {
    const std::optional<std::string>& text = texts.Text[element];
    return text && *text == value;
}

// field_base: 0 IP, 4 SM, 8 GAT.
void Read_Address(const ParGen_Texts& texts, int device, size_t field_base,
                  const std::array<uint8_t, 4>& fallback, std::array<uint8_t, 4>& bytes) {
    for (size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(
            Element_Int(texts, Address_Element(device, field_base + i), fallback[i]) & 0xFF);
}

// Only an enable element holding something other than "0" keeps the gateway.
bool Gateway_Compiled(const ParGen_Texts& texts, int device) {
    const std::optional<std::string>& enable = texts.Text[Enable_GAT_Element(device)];
    return enable && *enable != "0";
}

uint32_t Baud_Rate_Of(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(Baud_Rate_Table.size()))
        return Baud_Rate_Table.back().Bit_Rate;
    return Baud_Rate_Table[static_cast<size_t>(index)].Bit_Rate;
}

} // namespace

Project_Files Read_Project_Files(const std::string& project_dir) {
    Project_Files files;
    files.Dir = project_dir;
    // Both files are read before any rule runs, so an unreadable file is always
    // reported as such.
    files.ParGen = Read_ParGen_Texts(Path_Join(project_dir, "ParGen.xml"));
    const std::string cobid_path = Path_Join(project_dir, "CobID_Access.xml");
    if (!File_Absent(cobid_path)) {
        files.CobID = std::make_unique<pugi::xml_document>();
        Xml_Load_File(*files.CobID, cobid_path);
    }
    return files;
}

std::vector<std::string> Missing_File_Notes(const Project_Files& files) {
    std::vector<std::string> notes;
    if (!files.ParGen) {
        const Device_Parameters start;
        notes.push_back("note: " + Path_Join(files.Dir, "ParGen.xml") +
                        " does not exist: both images carry the start values " +
                        std::to_string(start.Baud_Rate) + " bit/s, address " +
                        Dotted_Address(start.IP_Address) + ", mask " +
                        Dotted_Address(start.SM_Address) + ", no gateway, " +
                        ((start.Flags & Flag_Positive) ? "positive" : "negative") + " filter");
    }
    if (!files.CobID)
        notes.push_back("note: " + Path_Join(files.Dir, "CobID_Access.xml") +
                        " does not exist: both identifier tables are empty");
    return notes;
}

namespace {

// The parameters as the address rules see them.
General_Parameters Checked_Parameters(const Project_Files& files) {
    General_Parameters gp = Window_Parameters(files.ParGen);
    if (files.ParGen) {
        // The window ticks the gateway only for "1"; the image keeps it for any
        // text but "0", and a gateway in the image must hold bytes.
        for (int d = 0; d < 2; ++d)
            gp.Eth[static_cast<size_t>(d)].Enable_GAT = Gateway_Compiled(*files.ParGen, d);
    }
    return gp;
}

} // namespace

Project_Check Check_Project_Files(const Project_Files& files, const Text_Table& messages) {
    const General_Parameters gp = Checked_Parameters(files);
    Project_Check out;
    // The filter mode as the CobID window reads it (the gateways play no part).
    out.CobID.Positive_Implementation = gp.Positive;
    if (files.CobID)
        Read_CobID_Document(*files.CobID, Path_Join(files.Dir, "CobID_Access.xml"), out.CobID);
    if (const int text = Check_Addresses(gp))
        out.Failure = messages.Txt(text);
    else if (const auto failure =
                 Check_CobID_Tables(out.CobID.Device0_to_Device1, out.CobID.Device1_to_Device0,
                                    out.CobID.Positive_Implementation))
        out.Failure = CobID_Failure_Message(*failure, messages);
    return out;
}

namespace {

// The rows of a direction element, read by the checks and by the compiler
// alike.
pugi::xml_node Direction_Table(const pugi::xml_document& cobid, int direction,
                               const std::string& cobid_path) {
    const char* name = CobID_Direction_Names[direction == 0 ? 0 : 1];
    const pugi::xml_node table = Xml_Root(cobid).child(name);
    if (!table)
        throw File_Error(cobid_path + ": element " + name + " not found");
    return table;
}

// What one walk over a direction's rows gives.
struct Walked_Rows {
    std::optional<CobID_Failure> Failure; // the first row that fails the checks
    std::vector<CobID_Pair> Pairs;        // the image's entries, unsorted
    int Skipped_Nodes = 0;
    int Ignored_Nodes = 0;
};

// The checks of the table window's OK (when check) and the compiler's
// entries (when compile) in one walk, each row's cells looked up once: a
// build does both, and looking rows up costs more than checking them. The
// two count rows their own way: the checks look at 2048 rows, the compiler
// takes the first 2048 child nodes of any kind. Both skip the whitespace
// between elements, which is layout: a file written one row a line compiles
// as one written on one line. A failure ends the walk: no image is built then.
Walked_Rows Walk_Rows(const pugi::xml_node& table, int direction, bool positive, bool check,
                      bool compile) {
    Walked_Rows out;
    if (compile)
        out.Pairs.reserve(Table_Entry_Count);
    int row = 0;
    size_t position = 0;
    for (pugi::xml_node node = table.first_child(); node; node = node.next_sibling()) {
        if (Is_Layout_Whitespace(node))
            continue;
        const bool checked = check && row < CobID_Row_Count;
        const bool compiled = compile && position++ < Table_Entry_Count;
        if (compile && !compiled)
            ++out.Ignored_Nodes;
        if (!checked && !compiled) {
            if (!compile && row == CobID_Row_Count)
                break;
            continue;
        }
        // The mnemonic is neither checked nor compiled, so it is not looked up.
        const Stored_Cells stored = Stored_Row_Cells(node, Mnemonic);
        const Identifier_Cells cells{stored[CobID_Original], stored[Type_CobID_Original],
                                     stored[CobID_Modify], stored[Type_CobID_Modify]};
        if (checked) {
            out.Failure = Check_CobID_Cells(cells, ++row, direction, positive);
            if (out.Failure)
                break;
        }
        if (!compiled)
            continue;
        // A hand-written comment or a blank row is no identifier: compiling it
        // as 0 would let identifier 0 through in positive mode.
        if (node.type() != pugi::node_element || Trim(cells[CobID_Original]).empty()) {
            ++out.Skipped_Nodes;
            continue;
        }
        out.Pairs.push_back({Encode_CobID(cells[CobID_Original], cells[Type_CobID_Original]),
                             Encode_CobID(cells[CobID_Modify], cells[Type_CobID_Modify])});
    }
    return out;
}

// Into out itself: an image is 18 kB, and each copy of it on the stack costs
// fresh pages.
void Compose_Image(const ParGen_Texts* pargen, int device, Walked_Rows& rows, Compiled_Image& out) {
    Sort_CobID_Pairs(rows.Pairs);
    Compose_Device_Image(Read_Device_Parameters(pargen, device == 0 ? 0 : 1), rows.Pairs,
                         out.Image);
    out.CobID_Count = static_cast<uint32_t>(rows.Pairs.size());
    out.Checksum = Get_U32(out.Image, Config_Block_Offset + Checksum_Offset);
    out.Skipped_Nodes = rows.Skipped_Nodes;
    out.Ignored_Nodes = rows.Ignored_Nodes;
}

// Project_Failure, and with images, both images compiled in the same walk
// over the tables when nothing fails. The texts are asked for only to word a
// failure.
std::string Check_Project(const Project_Files& files, const std::function<Text_Table()>& messages,
                          std::array<Compiled_Image, 2>* images) {
    const General_Parameters gp = Checked_Parameters(files);
    const ParGen_Texts* const pargen = files.ParGen ? &*files.ParGen : nullptr;
    std::array<Walked_Rows, 2> walked;
    std::optional<CobID_Failure> failure;
    // Run first, as reading the tables does: a missing direction is an error
    // even when an address is wrong.
    if (files.CobID) {
        const std::string cobid_path = Path_Join(files.Dir, "CobID_Access.xml");
        const pugi::xml_node tables[2] = {Direction_Table(*files.CobID, 0, cobid_path),
                                          Direction_Table(*files.CobID, 1, cobid_path)};
        for (int d = 0; d < 2 && !failure; ++d) {
            Walked_Rows& rows = walked[static_cast<size_t>(d)];
            rows = Walk_Rows(tables[d], d, gp.Positive, true, images != nullptr);
            failure = rows.Failure;
            // Composed at once, wasted only should a check fail later: the
            // next direction's entries then take the memory of these.
            if (images && !failure) {
                Compose_Image(pargen, d, rows, (*images)[static_cast<size_t>(d)]);
                rows.Pairs = std::vector<CobID_Pair>();
            }
        }
    }
    if (const int text = Check_Addresses(gp))
        return messages().Txt(text);
    if (failure)
        return CobID_Failure_Message(*failure, messages());
    if (images && !files.CobID) {
        for (int d = 0; d < 2; ++d)
            Compose_Image(pargen, d, walked[static_cast<size_t>(d)],
                          (*images)[static_cast<size_t>(d)]);
    }
    return std::string();
}

} // namespace

std::string Project_Failure(const Project_Files& files, const Text_Table& messages) {
    return Check_Project(
        files, [&messages] { return messages; }, nullptr);
}

Checked_Build Check_And_Compile(const Project_Files& files,
                                const std::function<Text_Table()>& messages) {
    Checked_Build out;
    out.Failure = Check_Project(files, messages, &out.Images);
    return out;
}

Project_Check Check_Project_Files(const std::string& project_dir, const Text_Table& messages) {
    return Check_Project_Files(Read_Project_Files(project_dir), messages);
}

Device_Parameters Read_Device_Parameters(const ParGen_Texts* pargen, int device) {
    Device_Parameters p;
    if (!pargen)
        return p;
    const ParGen_Texts& texts = *pargen;
    if (Element_Is(texts, Baud_Dip_Element(device), "1"))
        p.Flags |= Flag_Baud_Dip;
    p.Baud_Rate = Baud_Rate_Of(Element_Int(texts, Boud_Element(device), Missing_Baud_Index));
    if (Element_Is(texts, Positive_Element, "1"))
        p.Flags |= Flag_Positive;
    Read_Address(texts, device, 0, Build_IP_Address, p.IP_Address);
    Read_Address(texts, device, 4, Build_SM_Address, p.SM_Address);
    Read_Address(texts, device, 8, Build_GAT_Address, p.GAT_Address);
    if (!Gateway_Compiled(texts, device))
        p.GAT_Address = No_GAT_Address;
    return p;
}

Compiled_Image Compile_Device_Image(const ParGen_Texts* pargen, const pugi::xml_document* cobid,
                                    int device, const std::string& cobid_path) {
    Walked_Rows rows;
    if (cobid)
        rows = Walk_Rows(Direction_Table(*cobid, device, cobid_path), device, true, false, true);
    Compiled_Image out;
    Compose_Image(pargen, device, rows, out);
    return out;
}

std::array<Image_Build_Result, 2> Write_Device_Images(const std::string& project_dir,
                                                      const std::array<Compiled_Image, 2>& images) {
    const std::string bin = Path_Join(project_dir, "bin");
    std::array<Image_Build_Result, 2> results;
    std::vector<std::pair<std::string, std::string_view>> files;
    for (size_t device = 0; device < images.size(); ++device) {
        const Compiled_Image& c = images[device];
        Image_Build_Result& r = results[device];
        r.Path = Path_Join(bin, "bank_D" + std::to_string(device) + ".bin");
        r.CobID_Count = c.CobID_Count;
        r.Checksum = c.Checksum;
        r.Skipped_Nodes = c.Skipped_Nodes;
        r.Ignored_Nodes = c.Ignored_Nodes;
        files.push_back({r.Path, std::string_view(reinterpret_cast<const char*>(c.Image.data()),
                                                  c.Image.size())});
    }
    // Together, both or neither, so that the device never gets one image of
    // a new pair beside one of the old.
    Write_Files_Atomic(files, Write_Bound_Of(project_dir));
    return results;
}

std::array<Image_Build_Result, 2> Build_Device_Images(const Project_Files& files) {
    const std::string cobid_path = Path_Join(files.Dir, "CobID_Access.xml");
    // Both compiled before either is written: a failure with device 1 leaves
    // both images as they were.
    std::array<Compiled_Image, 2> images;
    for (size_t device = 0; device < images.size(); ++device)
        images[device] =
            Compile_Device_Image(files.ParGen ? &*files.ParGen : nullptr, files.CobID.get(),
                                 static_cast<int>(device), cobid_path);
    return Write_Device_Images(files.Dir, images);
}

std::array<Image_Build_Result, 2> Build_Device_Images(const std::string& project_dir) {
    // Each project file is parsed once and serves both devices.
    return Build_Device_Images(Read_Project_Files(project_dir));
}
