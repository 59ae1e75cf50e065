/*
 * Takes a device image apart into its parameters, checksums, fixed fields and table entries, then
 * words what differs from the expected layout. Read_Device_Image_File admits only a file of the
 * exact image size; Read_Device_Image does the same but throws on any other size.
 * Decode_Device_Image judges nothing: it records what it finds, and Image_Problems later turns
 * that record into sentences without needing the bytes again. Offsets, fixed values and the
 * checksum rule come from Image_Layout, so decoding follows the same layout as composing.
 */
#include "core/image/Image_Decode.h"

#include "core/base/File_Head.h"
#include "core/base/Text_Format.h"
#include "core/base/UComon.h"
#include "core/cobid/CobID_Table.h"

#include <algorithm>
#include <cstdio>

namespace {

std::array<uint8_t, 4> Get_Bytes(const Device_Image& image, size_t offset) {
    return {image[offset], image[offset + 1], image[offset + 2], image[offset + 3]};
}

} // namespace

// Reverses the packing done by Encode_CobID. For example, raw 0x048C0000 has bit 29 clear, so
// shifting right by 18 gives identifier 0x123, while 0x20000123 has it set and gives 0x123 from
// the low bits.
Decoded_Entry Decode_Entry(uint32_t raw) {
    Decoded_Entry e;
    e.Raw = raw;
    e.Is_29_Bit = (raw & Kind_29_Bit_Marker) != 0;
    if (e.Is_29_Bit) {
        e.Identifier = raw & 0x1FFFFFFF;
        // Only bits 31 and 30 are left over here, since bit 29 is the marker itself.
        e.Clean = (raw & 0xC0000000) == 0;
    } else {
        e.Identifier = (raw >> 18) & 0x7FF;
        // The mask covers bits 31..29 and 17..0, all that surrounds the 11-bit field.
        e.Clean = (raw & 0xE003FFFF) == 0;
    }
    return e;
}

Device_Image Read_Device_Image(const std::string& path) {
    Image_File file = Read_Device_Image_File(path);
    if (!file.Problem.empty())
        throw File_Error(path + ": " + file.Problem + " (a device image has exactly " +
                         std::to_string(Device_Image_Size) + " bytes)");
    return file.Image;
}

Decoded_Image Decode_Device_Image(const Device_Image& image) {
    Decoded_Image d;
    const size_t b = Config_Block_Offset;
    d.Parameters.Baud_Rate = Get_U32(image, b + Baud_Rate_Offset);
    d.Parameters.IP_Address = Get_Bytes(image, b + IP_Address_Offset);
    d.Parameters.SM_Address = Get_Bytes(image, b + SM_Address_Offset);
    d.Parameters.GAT_Address = Get_Bytes(image, b + GAT_Address_Offset);
    d.Parameters.Flags = Get_U32(image, b + Flags_Offset);
    d.CobID_Count = Get_U32(image, b + CobID_Count_Offset);
    d.Stored_Checksum = Get_U32(image, b + Checksum_Offset);
    d.Computed_Checksum = Config_Checksum(image);
    // Each field is read at its own width: a 4-byte read at 0x034 would also take in the separate
    // field at 0x036.
    for (const Fixed_Field& f : Fixed_Fields)
        d.Fixed.push_back(
            {f, f.Width == 4 ? Get_U32(image, b + f.Offset) : Get_U16(image, b + f.Offset)});
    for (size_t i = 0; i < Config_Block_Size; ++i)
        if (Is_Reserved_Byte(i) && image[b + i] != 0)
            d.Nonzero_Reserved.push_back(i);
    // The stored count may be any 32-bit number, so it is capped before it steers the loop: 3000
    // gives 2048 pairs. CobID_Count keeps the 3000 for Image_Problems to report.
    const size_t used = std::min<size_t>(d.CobID_Count, Table_Entry_Count);
    for (size_t k = 0; k < Table_Entry_Count; ++k) {
        const uint32_t original = Get_U32(image, Original_Table_Offset + 4 * k);
        const uint32_t modify = Get_U32(image, Modify_Table_Offset + 4 * k);
        // A row beyond the count adds one, even when both its entries are nonzero.
        if (k < used)
            d.Pairs.emplace_back(Decode_Entry(original), Decode_Entry(modify));
        else if (original != 0 || modify != 0)
            ++d.Nonzero_Unused_Entries;
    }
    return d;
}

Image_File Read_Device_Image_File(const std::string& path) {
    const File_Head head = Read_File_Head(path, Device_Image_Size);
    Image_File file;
    // Both sizes must match, because the copy below writes as many bytes as were read into an
    // array of fixed length.
    if (head.Size != Device_Image_Size || head.Bytes.size() != Device_Image_Size) {
        file.Problem = std::to_string(head.Size) +
                       " bytes, not a device image (a device image has exactly " +
                       std::to_string(Device_Image_Size) + " bytes)";
        return file;
    }
    std::copy(head.Bytes.begin(), head.Bytes.end(), file.Image.begin());
    return file;
}

std::vector<std::string> Image_Problems(const Decoded_Image& d) {
    std::vector<std::string> problems;
    if (d.Stored_Checksum != d.Computed_Checksum)
        problems.push_back("checksum mismatch: stored " + std::to_string(d.Stored_Checksum) +
                           ", computed " + std::to_string(d.Computed_Checksum));
    for (const Fixed_Field_Value& f : d.Fixed)
        if (f.Found != f.Field.Value)
            problems.push_back("fixed field at " + Hex(static_cast<uint32_t>(f.Field.Offset), 3) +
                               " holds " + std::to_string(f.Found) + ", expected " +
                               std::to_string(f.Field.Value));
    if (!d.Nonzero_Reserved.empty())
        problems.push_back(std::to_string(d.Nonzero_Reserved.size()) +
                           " reserved byte(s) of the parameter block are not 0, the first at " +
                           Hex(static_cast<uint32_t>(d.Nonzero_Reserved.front()), 3));
    // Clears the two known flags and reports whatever remains: Flags 3 passes, 5 leaves bit 2 and
    // is reported.
    if (d.Parameters.Flags & ~(Flag_Baud_Dip | Flag_Positive))
        problems.push_back("Flags " + Hex(d.Parameters.Flags, 8) +
                           " has bits other than 0 and 1 set");
    if (d.CobID_Count > Table_Entry_Count)
        problems.push_back("CobID_Count " + std::to_string(d.CobID_Count) + " exceeds 2048");
    size_t unclean = 0;
    bool sorted = true;
    for (size_t k = 0; k < d.Pairs.size(); ++k) {
        // Counts entries, not rows, so one pair can add two.
        unclean += !d.Pairs[k].first.Clean + !d.Pairs[k].second.Clean;
        // Only the raw Original entries are compared, as in Sort_CobID_Pairs; equal neighbours
        // count as sorted.
        if (k > 0 && d.Pairs[k - 1].first.Raw > d.Pairs[k].first.Raw)
            sorted = false;
    }
    if (unclean)
        problems.push_back(std::to_string(unclean) +
                           " entry(ies) in use carry bits outside their identifier");
    if (!sorted)
        problems.push_back("the identifiers in use are not in ascending order");
    if (d.Nonzero_Unused_Entries)
        problems.push_back(std::to_string(d.Nonzero_Unused_Entries) +
                           " table row(s) beyond CobID_Count are not 0");
    return problems;
}

const std::string& Entry_Kind_Text(const Decoded_Entry& entry) {
    return entry.Is_29_Bit ? Kind_29_Bits : Kind_11_Bits;
}
