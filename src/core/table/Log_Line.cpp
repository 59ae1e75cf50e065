#include "core/table/Log_Line.h"

const char* Log_Format_Name(Log_Format format) {
    return format == Log_Format::Asc ? "asc" : format == Log_Format::Trc ? "trc" : "candump";
}

std::optional<Log_Format> Log_Format_Named(std::string_view name) {
    for (const Log_Format f : {Log_Format::Candump, Log_Format::Asc, Log_Format::Trc})
        if (name == Log_Format_Name(f))
            return f;
    return std::nullopt;
}

size_t Log_Line_Max(Log_Format format) {
    return format == Log_Format::Candump ? Candump_Line_Max : Text_Log_Line_Max;
}
