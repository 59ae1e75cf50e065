/*
 * Packs parameters and identifier pairs into the fixed byte layout of a device image, and holds
 * the readers and the checksum that decoding shares. Entries are expected to pass through
 * Encode_CobID, then Sort_CobID_Pairs, then Compose_Device_Image, which does not check their
 * order. Is_Reserved_Byte has to agree with the fields that composing writes, or a correct image
 * would be reported as having stray bytes.
 */
#include "core/image/Image_Layout.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_Table.h"

#include <algorithm>
#include <stdexcept>

namespace {

void Put_U32(Device_Image& image, size_t offset, uint32_t v) {
    for (unsigned i = 0; i < 4; ++i)
        image[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

void Put_U16(Device_Image& image, size_t offset, uint16_t v) {
    image[offset] = static_cast<uint8_t>(v);
    image[offset + 1] = static_cast<uint8_t>(v >> 8);
}

void Put_Bytes(Device_Image& image, size_t offset, const std::array<uint8_t, 4>& bytes) {
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The end is exclusive: a 4-byte field at 0x1AC covers 0x1AC to 0x1AF, and 0x1B0 belongs to the
// next one.
bool Within(size_t offset, size_t start, size_t width) {
    return offset >= start && offset < start + width;
}

} // namespace

bool Is_Reserved_Byte(size_t block_offset) {
    if (block_offset >= Config_Block_Size)
        return false;
    // The width of 12 spans the IP, SM and GAT addresses, which lie side by side from 0x028 to
    // 0x033.
    if (Within(block_offset, Baud_Rate_Offset, 4) || Within(block_offset, IP_Address_Offset, 12) ||
        Within(block_offset, Flags_Offset, 4) || Within(block_offset, CobID_Count_Offset, 4) ||
        Within(block_offset, Checksum_Offset, 4))
        return false;
    for (const Fixed_Field& f : Fixed_Fields)
        if (Within(block_offset, f.Offset, f.Width))
            return false;
    return true;
}

uint32_t Encode_CobID(std::string_view value, std::string_view kind) {
    uint32_t v = static_cast<uint32_t>(Text_To_Int(value, 0));
    if (Kind_Of(kind) == CobID_Kind::Bits_29)
        v |= Kind_29_Bit_Marker;
    // Tests the entry rather than the kind, so a value that already carries bit 29 stays
    // unshifted. Value 291 (0x123) becomes 0x048C0000 as 11-bit and 0x20000123 as 29-bit.
    if (!(v & Kind_29_Bit_Marker))
        v <<= 18;
    return v;
}

void Sort_CobID_Pairs(std::vector<CobID_Pair>& pairs) {
    std::stable_sort(pairs.begin(), pairs.end(), [](const CobID_Pair& a, const CobID_Pair& b) {
        return a.Original < b.Original;
    });
}

Device_Image Compose_Device_Image(const Device_Parameters& parameters,
                                  const std::vector<CobID_Pair>& pairs) {
    Device_Image image;
    Compose_Device_Image(parameters, pairs, image);
    return image;
}

void Compose_Device_Image(const Device_Parameters& parameters, const std::vector<CobID_Pair>& pairs,
                          Device_Image& image) {
    // Checked before anything is written: entry 2048 of the first table would land on the start of
    // the second, at 0x2000.
    if (pairs.size() > Table_Entry_Count)
        throw std::length_error("a device image holds at most 2048 identifiers");
    // The caller's image may hold earlier content, and unused entries and reserved bytes must end
    // up 0.
    image.fill(0);
    for (size_t k = 0; k < pairs.size(); ++k) {
        Put_U32(image, Original_Table_Offset + 4 * k, pairs[k].Original);
        Put_U32(image, Modify_Table_Offset + 4 * k, pairs[k].Modify);
    }
    const size_t b = Config_Block_Offset;
    Put_U32(image, b + Baud_Rate_Offset, parameters.Baud_Rate);
    Put_Bytes(image, b + IP_Address_Offset, parameters.IP_Address);
    Put_Bytes(image, b + SM_Address_Offset, parameters.SM_Address);
    Put_Bytes(image, b + GAT_Address_Offset, parameters.GAT_Address);
    Put_U32(image, b + Flags_Offset, parameters.Flags);
    Put_U32(image, b + CobID_Count_Offset, static_cast<uint32_t>(pairs.size()));
    for (const Fixed_Field& f : Fixed_Fields) {
        if (f.Width == 4)
            Put_U32(image, b + f.Offset, f.Value);
        else
            Put_U16(image, b + f.Offset, static_cast<uint16_t>(f.Value));
    }
    // Must come last, as it sums the parameter block written above; its own four bytes lie outside
    // the sum.
    Put_U32(image, b + Checksum_Offset, Config_Checksum(image));
}

// Cannot overflow: 2044 bytes of 255 add up to 521220.
uint32_t Config_Checksum(const Device_Image& image) {
    uint32_t sum = 0;
    for (size_t i = Config_Block_Offset; i < Config_Block_Offset + Checksum_Offset; ++i)
        sum += image[i];
    return sum;
}

uint32_t Get_U32(const Device_Image& image, size_t offset) {
    uint32_t v = 0;
    // Widened before the shift, because a byte of 0x80 or more moved up by 24 would not fit a
    // signed int.
    for (unsigned i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(image[offset + i]) << (8 * i);
    return v;
}

uint16_t Get_U16(const Device_Image& image, size_t offset) {
    return static_cast<uint16_t>(image[offset] | (image[offset + 1] << 8));
}
