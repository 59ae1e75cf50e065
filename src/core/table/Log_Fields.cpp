#include "core/table/Log_Fields.h"

namespace {

constexpr char Upper_Hex[] = "0123456789ABCDEF";

bool All_Digits(std::string_view s) {
    for (const char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

void Append_Hex_Bytes(std::string& out, const uint8_t* data, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        out += Upper_Hex[data[i] >> 4];
        out += Upper_Hex[data[i] & 0xF];
    }
}

} // namespace

std::string_view Trim_Line_End(std::string_view line) {
    while (!line.empty() && (Is_Blank(line.back()) || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

std::string_view Log_Fields::Next() {
    size_t i = 0;
    while (i < Rest.size() && Is_Blank(Rest[i]))
        ++i;
    size_t end = i;
    while (end < Rest.size() && !Is_Blank(Rest[end]))
        ++end;
    const std::string_view field = Rest.substr(i, end - i);
    Rest.remove_prefix(end);
    return field;
}

std::string_view Log_Fields::Peek() const {
    Log_Fields copy = *this;
    return copy.Next();
}

bool Log_Fields::At_End() const {
    return Peek().empty();
}

std::optional<uint32_t> Field_Value(std::string_view field, int base, size_t max_digits,
                                    uint32_t limit) {
    if (field.empty() || field.size() > max_digits)
        return std::nullopt;
    uint64_t v = 0;
    for (const char c : field) {
        const int d = base == 16 ? Hex_Digit(c) : c >= '0' && c <= '9' ? c - '0' : -1;
        if (d < 0)
            return std::nullopt;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        if (v > limit)
            return std::nullopt;
    }
    return static_cast<uint32_t>(v);
}

bool Is_Decimal_Time(std::string_view field) {
    const size_t dot = field.find('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < field.size() &&
           All_Digits(field.substr(0, dot)) && All_Digits(field.substr(dot + 1));
}

size_t Fd_Length(uint32_t dlc) {
    static constexpr uint8_t lengths[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};
    return dlc < 16 ? lengths[dlc] : 64;
}

void Frame_Text::Set_Seconds(std::string_view decimal) {
    Stamp.assign(1, '(').append(decimal).append(1, ')');
}

void Frame_Text::Set_Milliseconds(std::string_view decimal) {
    // Seconds are the milliseconds with the point three digits to the left.
    const size_t dot = decimal.find('.');
    const std::string_view whole = decimal.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : decimal.substr(dot + 1);
    const std::string padded =
        std::string(whole.size() < 4 ? 4 - whole.size() : 0, '0') + std::string(whole);
    Stamp.assign(1, '(')
        .append(padded, 0, padded.size() - 3)
        .append(1, '.')
        .append(padded, padded.size() - 3, 3)
        .append(fraction)
        .append(1, ')');
}

void Frame_Text::Set_Classic(uint32_t dlc) {
    Payload.assign(1, '#');
    Append_Hex_Bytes(Payload, Data, Length);
    if (dlc > 8 && Length == 8)
        Payload.append(1, '_').append(1, Upper_Hex[dlc & 0xF]);
}

void Frame_Text::Set_Remote(std::optional<uint32_t> dlc) {
    Payload.assign("#R");
    if (dlc && *dlc < 16)
        Payload += Upper_Hex[*dlc];
}

void Frame_Text::Set_Fd(bool brs, bool esi) {
    Payload.assign("##").append(1, Upper_Hex[(brs ? 1 : 0) | (esi ? 2 : 0)]);
    Append_Hex_Bytes(Payload, Data, Length);
}

Candump_Line Log_Skipped() {
    Candump_Line l;
    l.Verdict = Candump_Verdict::Skipped;
    return l;
}

Candump_Line Log_Malformed(const char* reason) {
    Candump_Line l;
    l.Reason = reason;
    return l;
}

Candump_Line Log_Frame_Line(const Frame_Text& text, std::string_view channel, Can_Id id) {
    Candump_Line l;
    l.Verdict = Candump_Verdict::Frame;
    l.Frame = {text.Stamp, channel, id, text.Payload};
    return l;
}
