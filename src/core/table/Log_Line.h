// One reader for the lines of any log the import and the replay take: candump
// (Candump_Line.h), ASC (Asc_Line.h) and TRC (Trc_Line.h). Each gives a
// frame as candump writes it (its time in parentheses, its channel or
// interface, its identifier, its payload), a line without a frame, or a
// refused line with its reason.
#pragma once

#include "core/table/Asc_Line.h"
#include "core/table/Candump_Line.h"
#include "core/table/Trc_Line.h"

#include <cstddef>
#include <optional>
#include <string_view>

enum class Log_Format { Candump, Asc, Trc };

// "candump", "asc" or "trc".
const char* Log_Format_Name(Log_Format format);
std::optional<Log_Format> Log_Format_Named(std::string_view name);

// The bound of a line of the format, its line feed not counted.
size_t Log_Line_Max(Log_Format format);

class Log_Line_Reader {
public:
    explicit Log_Line_Reader(Log_Format format) : Format(format) {}
    // The next line, without its line feed. ASC and TRC headers change how
    // the lines after them read, so a log's lines are given in order from its
    // first; a candump line reads alone. A frame's fields stay valid until
    // the next call.
    Candump_Line Read(std::string_view line) {
        switch (Format) {
        case Log_Format::Asc:
            return Asc.Read(line);
        case Log_Format::Trc:
            return Trc.Read(line);
        case Log_Format::Candump:
            break;
        }
        return Read_Candump_Line(line);
    }

private:
    Log_Format Format;
    Asc_Line_Reader Asc;
    Trc_Line_Reader Trc;
};
