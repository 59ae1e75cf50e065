// What the log line readers (candump, ASC, TRC) share: hex digits, blank-
// separated fields, and a frame written back as candump writes it, so that a
// frame of any log is counted and replayed alike.
#pragma once

#include "core/table/Candump_Line.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Each byte's value as a hex digit, -1 for any other: one lookup a digit.
inline constexpr std::array<int8_t, 256> Hex_Digits = [] {
    std::array<int8_t, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<size_t>(c)] = static_cast<int8_t>(c >= '0' && c <= '9'   ? c - '0'
                                                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                               : -1);
    return t;
}();

inline int Hex_Digit(char c) {
    return Hex_Digits[static_cast<unsigned char>(c)];
}

// A line of an ASC or TRC log, without its line feed, may hold this many
// bytes: a CAN FD line of 64 bytes with its name and bit timings takes about 400.
inline constexpr size_t Text_Log_Line_Max = 1024;

// A space or a tab.
inline bool Is_Blank(char c) {
    return c == ' ' || c == '\t';
}

// The line without its trailing blanks and carriage returns.
std::string_view Trim_Line_End(std::string_view line);

// The blank-separated fields of a line, one at a time.
class Log_Fields {
public:
    explicit Log_Fields(std::string_view line) : Rest(line) {}
    // The next field, "" after the last.
    std::string_view Next();
    // Without taking it.
    std::string_view Peek() const;
    bool At_End() const;

private:
    std::string_view Rest;
};

// A field of digits of the base (16 or 10), at most max_digits of them, and
// at most limit; nullopt for anything else.
std::optional<uint32_t> Field_Value(std::string_view field, int base, size_t max_digits,
                                    uint32_t limit);

// Whether the field is digits, a point and digits (a time stamp).
bool Is_Decimal_Time(std::string_view field);

// The bytes of a CAN FD frame for each length code.
size_t Fd_Length(uint32_t dlc);

// A frame as candump writes it, from the fields of another log.
struct Frame_Text {
    std::string Stamp;   // "(seconds.fraction)"
    std::string Payload; // "#DATA", "#R", "##FDATA"
    uint8_t Data[64];
    size_t Length = 0;

    void Set_Seconds(std::string_view decimal);      // "12.5" seconds
    void Set_Milliseconds(std::string_view decimal); // "12.5" ms, or whole ms
    // Payload from Data[0, Length): a classic frame with its length code
    // (above 8 written after 8 bytes), a remote one, or CAN FD with flags.
    void Set_Classic(uint32_t dlc);
    void Set_Remote(std::optional<uint32_t> dlc);
    void Set_Fd(bool brs, bool esi);
};

// What a line reader gives: a line without a frame, a refused one, a frame
// whose fields are the text's (valid while it is).
Candump_Line Log_Skipped();
Candump_Line Log_Malformed(const char* reason);
Candump_Line Log_Frame_Line(const Frame_Text& text, std::string_view channel, Can_Id id);
