#include "core/table/Asc_Line.h"

namespace {

static_assert(Text_Log_Line_Max == 1024, "the reason below names it");

bool Is_Direction(std::string_view f) {
    return f == "Rx" || f == "Tx";
}

// An identifier as the base writes it, "x" after a 29-bit one.
std::optional<Can_Id> Asc_Id(std::string_view field, int base) {
    const bool extended = !field.empty() && field.back() == 'x';
    if (extended)
        field.remove_suffix(1);
    const auto value =
        Field_Value(field, base, base == 16 ? 8 : 10, extended ? 0x1FFFFFFFu : 0x7FFu);
    if (!value)
        return std::nullopt;
    return Can_Id{*value, extended};
}

// Whether a field may be meant as an identifier, in either base: hex digits,
// maybe an "x". One that is then not of the header's base is refused.
bool Looks_Like_Id(std::string_view field) {
    if (!field.empty() && field.back() == 'x')
        field.remove_suffix(1);
    for (const char c : field)
        if (Hex_Digit(c) < 0)
            return false;
    return !field.empty();
}

} // namespace

Candump_Line Asc_Line_Reader::Read(std::string_view line) {
    if (line.size() > Text_Log_Line_Max)
        return Log_Malformed("a line longer than 1024 bytes");
    Log_Fields fields(Trim_Line_End(line));
    const std::string_view first = fields.Next();
    if (first.empty() || first.substr(0, 2) == "//")
        return Log_Skipped();
    if (!Is_Decimal_Time(first)) {
        if (first == "base") {
            const std::string_view base = fields.Next();
            if (base != "hex" && base != "dec")
                return Log_Malformed("a base other than hex or dec");
            const std::string_view stamps = fields.Next();
            const std::string_view kind = fields.Next();
            if (!stamps.empty() && (stamps != "timestamps" ||
                                    (kind != "absolute" && kind != "relative") || !fields.At_End()))
                return Log_Malformed("a base line other than \"base hex|dec timestamps "
                                     "absolute|relative\"");
            Base = base == "hex" ? 16 : 10;
        } else if (first == "Begin") {
            In_Block = true;
        } else if (first == "End") {
            In_Block = false;
        } else if (In_Block) {
            return Log_Malformed("a record without its time in seconds");
        }
        return Log_Skipped(); // another header line
    }
    Text.Set_Seconds(first);
    const std::string_view second = fields.Next();
    Candump_Line l = Log_Skipped();
    if (second == "CANFD") {
        const std::string_view channel = fields.Next();
        const std::string_view direction = fields.Next();
        const std::string_view id_field = fields.Next();
        if (!Field_Value(channel, 10, 3, 255) || !Is_Direction(direction) ||
            !Looks_Like_Id(id_field))
            return l; // an error frame or another event
        const auto id = Asc_Id(id_field, Base);
        if (!id)
            return Log_Malformed("an identifier above 7FF without the x of a 29-bit one, or "
                                 "above 1FFFFFFF");
        if (fields.Peek() != "0" && fields.Peek() != "1")
            fields.Next(); // the message's name
        const std::string_view brs = fields.Next(), esi = fields.Next();
        const auto dlc = Field_Value(fields.Next(), 16, 1, 15);
        const auto length = Field_Value(fields.Next(), 10, 2, 64);
        if ((brs != "0" && brs != "1") || (esi != "0" && esi != "1") || !dlc || !length)
            return Log_Malformed("a CAN FD line without its BRS, ESI, length code and length");
        Text.Length = *length;
        for (size_t i = 0; i < Text.Length; ++i) {
            const auto byte = Field_Value(fields.Next(), Base, Base == 16 ? 2 : 3, 255);
            if (!byte)
                return Log_Malformed("fewer data bytes than the CAN FD line's length");
            Text.Data[i] = static_cast<uint8_t>(*byte);
        }
        fields.Next(); // the duration
        fields.Next(); // its bits
        const auto flags = Field_Value(fields.Next(), 16, 8, 0xFFFFFFFFu);
        if (!flags || *flags & 0x1000)
            Text.Set_Fd(brs == "1", esi == "1");
        else if (*flags & 0x10)
            Text.Set_Remote(*dlc);
        else if (Text.Length <= 8)
            Text.Set_Classic(*dlc);
        else
            return Log_Malformed("a classic frame of more than 8 bytes");
        return Log_Frame_Line(Text, channel, *id);
    }
    const std::string_view id_field = fields.Next();
    const std::string_view direction = fields.Next();
    if (!Field_Value(second, 10, 3, 255) || !Looks_Like_Id(id_field) || !Is_Direction(direction))
        return l; // an error frame or another event
    const auto id = Asc_Id(id_field, Base);
    if (!id)
        return Log_Malformed(
            "an identifier above 7FF without the x of a 29-bit one, or above 1FFFFFFF");
    const std::string_view kind = fields.Next();
    if (kind == "r") {
        Text.Length = 0;
        Text.Set_Remote(Field_Value(fields.Peek(), 16, 1, 15));
        return Log_Frame_Line(Text, second, *id);
    }
    if (kind != "d")
        return Log_Malformed("a frame neither d (data) nor r (remote)");
    const auto dlc = Field_Value(fields.Next(), Base, 2, 15);
    if (!dlc)
        return Log_Malformed("a data frame without its length code 0 to F");
    Text.Length = *dlc > 8 ? 8 : *dlc;
    for (size_t i = 0; i < Text.Length; ++i) {
        const auto byte = Field_Value(fields.Next(), Base, Base == 16 ? 2 : 3, 255);
        if (!byte)
            return Log_Malformed("fewer data bytes than the frame's length code");
        Text.Data[i] = static_cast<uint8_t>(*byte);
    }
    Text.Set_Classic(*dlc);
    return Log_Frame_Line(Text, second, *id);
}
