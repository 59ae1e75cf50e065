/*
 * Parses one candump line from left to right with a single index that only moves forward: time
 * stamp, interface, frame, optional direction mark. The first part that does not fit ends the
 * parse with a reason. Read_Candump_Line and Parse_Candump_Id share Hex_Run and Id_Of, so both
 * accept the same identifiers. The views in a returned frame point into the text given, which must
 * outlive them.
 */
#include "core/table/Candump_Line.h"

#include "core/table/Log_Fields.h"

namespace {

// The count of hex digits in s from `from` on.
size_t Hex_Run(std::string_view s, size_t from) {
    size_t i = from;
    while (i < s.size() && Hex_Digit(s[i]) >= 0)
        ++i;
    return i - from;
}

// Digits known to be hex, at most eight.
uint32_t Hex_Value(std::string_view digits) {
    // Each digit moves the earlier ones up four bits: "1A3" goes 0x1, 0x1A, 0x1A3. Eight digits
    // fill the 32 bits; a ninth would push the first one out.
    uint32_t v = 0;
    for (const char c : digits)
        v = v << 4 | static_cast<uint32_t>(Hex_Digit(c));
    return v;
}

// 3 or 8 digits known to be hex, as an identifier within its kind's bound.
std::optional<Can_Id> Id_Of(std::string_view digits) {
    // The digit count alone decides the kind, so "123" and "00000123" are different identifiers
    // with the same value. "7FF" passes and "800" does not.
    const Can_Id id{Hex_Value(digits), digits.size() == 8};
    if ((digits.size() != 3 && digits.size() != 8) ||
        id.Value > (id.Is_29_Bit ? 0x1FFFFFFFu : 0x7FFu))
        return std::nullopt;
    return id;
}

// An interface name holds no blank and no control character.
bool Is_Iface_Char(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would fail the comparison with a
    // blank; the cast lets UTF-8 names through.
    const auto u = static_cast<unsigned char>(c);
    return u > ' ' && u != 0x7F;
}

constexpr uint32_t Error_Flag = 0x20000000;

// Reason is a plain const char*, so the limits are written out in its literals and have to change
// together with the constants.
static_assert(Candump_Line_Max == 512 && Candump_Iface_Max == 64, "the reasons below name them");

} // namespace

std::optional<Can_Id> Parse_Candump_Id(std::string_view text) {
    // An empty text passes this test, as 0 equals 0, and is turned down by Id_Of for its length.
    if (text.size() > Candump_Id_Max_Length || Hex_Run(text, 0) != text.size())
        return std::nullopt;
    return Id_Of(text);
}

size_t Write_Candump_Id(Can_Id id, char* out) {
    static const char digits[] = "0123456789ABCDEF";
    const size_t n = id.Is_29_Bit ? 8 : 3;
    uint32_t v = id.Value;
    // Fills from the last digit back, lowest four bits first, so 0x5 as 11-bit becomes "005". No
    // terminating zero is written.
    for (size_t i = n; i-- > 0; v >>= 4)
        out[i] = digits[v & 0xF];
    return n;
}

std::string Candump_Id_Text(Can_Id id) {
    char buf[8];
    return std::string(buf, Write_Candump_Id(id, buf));
}

Candump_Line Read_Candump_Line(std::string_view line) {
    if (line.size() > Candump_Line_Max)
        return Log_Malformed("a line longer than 512 bytes");
    line = Trim_Line_End(line);
    size_t i = 0;
    const auto skip_blanks = [&] {
        const size_t from = i;
        while (i < line.size() && Is_Blank(line[i]))
            ++i;
        return i > from;
    };
    const auto digits = [&] {
        const size_t from = i;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9')
            ++i;
        return i > from;
    };
    const auto at = [&](char c) { return i < line.size() && line[i] == c; };
    skip_blanks();
    if (i == line.size()) {
        return Log_Skipped();
    }

    // (seconds.micro)
    const size_t stamp = i;
    if (!at('('))
        return Log_Malformed("no (seconds.micro) time stamp");
    ++i;
    if (!digits() || !at('.'))
        return Log_Malformed("no (seconds.micro) time stamp");
    ++i;
    if (!digits() || !at(')'))
        return Log_Malformed("no (seconds.micro) time stamp");
    ++i;
    const std::string_view timestamp(line.data() + stamp, i - stamp);

    // skip_blanks tells whether it moved, which makes at least one blank between the fields
    // compulsory.
    if (!skip_blanks())
        return Log_Malformed("no interface after the time stamp");
    const size_t iface_start = i;
    while (i < line.size() && Is_Iface_Char(line[i]))
        ++i;
    const std::string_view iface(line.data() + iface_start, i - iface_start);
    if (i < line.size() && !Is_Blank(line[i]))
        return Log_Malformed("a control character in the interface name");
    if (iface.size() > Candump_Iface_Max)
        return Log_Malformed("an interface name longer than 64 bytes");
    if (!skip_blanks() || i == line.size())
        return Log_Malformed("no frame after the interface");

    // ID#DATA, ID#R, ID##FDATA
    const std::string_view id_text(line.data() + i, Hex_Run(line, i));
    i += id_text.size();
    if ((id_text.size() != 3 && id_text.size() != 8) || !at('#'))
        return Log_Malformed("the frame's identifier is not 3 or 8 hex digits followed by '#'");
    const std::optional<Can_Id> id = Id_Of(id_text);
    // "20000004" fails Id_Of but has the flag and lies below 0x40000000, so it is an error frame.
    // "60000000" has the flag too but is too large, hence malformed. An error frame still has to
    // pass the payload checks below before it counts as skipped.
    const uint32_t value = Hex_Value(id_text);
    const bool error_frame =
        !id && id_text.size() == 8 && (value & Error_Flag) != 0 && value < 2 * Error_Flag;
    if (!id && !error_frame)
        return Log_Malformed(id_text.size() == 3 ? "an 11-bit identifier above 7FF"
                                                 : "a 29-bit identifier above 1FFFFFFF");
    // The payload begins at the '#' itself, while i moves on to the byte after it.
    const size_t payload = i++;
    if (at('#')) {
        ++i;
        if (i >= line.size() || Hex_Digit(line[i]) < 0)
            return Log_Malformed("a CAN FD frame without its flags digit");
        ++i;
        const size_t n = Hex_Run(line, i);
        i += n;
        if (n % 2 != 0 || n > 128)
            return Log_Malformed("CAN FD data is not whole bytes, at most 64");
    } else if (at('R')) {
        ++i;
        if (i < line.size() && Hex_Digit(line[i]) >= 0)
            ++i;
    } else {
        const size_t n = Hex_Run(line, i);
        i += n;
        if (n % 2 != 0 || n > 16)
            return Log_Malformed("frame data is not whole bytes, at most 8");
        if (at('_')) {
            ++i;
            // The length code is accepted only after 16 hex digits, that is 8 full bytes.
            if (n != 16 || i >= line.size() || Hex_Digit(line[i]) < 9)
                return Log_Malformed("a length code other than _9 to _F after 8 data bytes");
            ++i;
        }
    }
    const std::string_view frame_payload(line.data() + payload, i - payload);
    // A hex run stops at the first other character, so data such as "11GG" is caught here.
    if (i < line.size() && !Is_Blank(line[i]))
        return Log_Malformed("text right after the frame data");
    skip_blanks();
    if (i < line.size() && !((at('R') || at('T')) && i + 1 == line.size()))
        return Log_Malformed("text after the frame other than a direction mark R or T");

    Candump_Line l;
    l.Verdict = error_frame ? Candump_Verdict::Skipped : Candump_Verdict::Frame;
    // An error frame has no id, so dereferencing it is limited to real frames.
    if (!error_frame)
        l.Frame = {timestamp, iface, *id, frame_payload};
    return l;
}
