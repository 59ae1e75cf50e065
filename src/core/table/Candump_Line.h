// One line of a candump log, as every reader of one (the table import, the
// replay) takes it: "(seconds.micro) iface FRAME", where FRAME is
//   ID#DATA       a classic frame, 0 to 8 bytes; with 8 bytes "_D" may follow,
//                 the length code D (9 to F) that recent candump writes
//   ID#R or ID#RD a remote frame, with or without its length code D (one hex digit)
//   ID##FDATA     a CAN FD frame: one hex digit of flags, 0 to 64 bytes
// ID is 3 hex digits (11-bit, at most 7FF) or 8 (29-bit, at most 1FFFFFFF); 8
// digits with the error flag 20000000 set (below 40000000) are an error frame.
// DATA is hex digits in either case, two a byte. Blanks (spaces, tabs) may
// lead, separate the fields (one or more, as aligned output has) and trail;
// one direction mark R or T (received, sent) may follow the frame; a carriage
// return before the line end is a blank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A CAN identifier and its kind.
struct Can_Id {
    uint32_t Value = 0;
    bool Is_29_Bit = false;
    bool operator==(const Can_Id&) const = default;
};

// An identifier as candump writes it: 3 hex digits for 11-bit (at most 7FF),
// 8 for 29-bit (at most 1FFFFFFF). Nothing else is read.
inline constexpr size_t Candump_Id_Max_Length = 8;
std::optional<Can_Id> Parse_Candump_Id(std::string_view text);
// The same, written back (upper-case hex).
std::string Candump_Id_Text(Can_Id id);
// Writes it into out (at least 8 chars); returns the length.
size_t Write_Candump_Id(Can_Id id, char* out);

// A line, without its line feed, may hold this many bytes: a CAN FD frame of
// 64 bytes with a usual time stamp and interface takes under 200.
inline constexpr size_t Candump_Line_Max = 512;
// An interface name: the kernel allows 15 bytes; other systems' names are longer.
inline constexpr size_t Candump_Iface_Max = 64;

enum class Candump_Verdict {
    Frame,    // a frame to count or route
    Skipped,  // a blank line or an error frame: no frame on the bus
    Malformed // Reason says why
};

struct Candump_Frame {
    std::string_view Timestamp; // with its parentheses
    std::string_view Iface;
    Can_Id Id;
    std::string_view Payload; // from the '#' after the identifier to the frame's end
};

struct Candump_Line {
    Candump_Verdict Verdict = Candump_Verdict::Malformed;
    Candump_Frame Frame;     // of a Frame
    const char* Reason = ""; // of a Malformed line
};

Candump_Line Read_Candump_Line(std::string_view line);
