#include "core/table/Log_Reader.h"

#include "core/base/UComon.h"

#include <algorithm>

Log_Reader::Log_Reader(Log_Format format, std::string iface)
    : Lines(format), Iface(std::move(iface)) {}

void Log_Reader::Add_Line(std::string_view text, int line_number) {
    const Candump_Line line = Lines.Read(text);
    if (line.Verdict == Candump_Verdict::Malformed)
        throw Table_Read_Error(line_number, line.Reason);
    if (line.Verdict == Candump_Verdict::Skipped)
        return;
    const Candump_Frame& f = line.Frame;
    if (!Iface.empty() && f.Iface != Iface)
        return;
    Seen* seen;
    if (!f.Id.Is_29_Bit) {
        seen = &Ids_11[f.Id.Value];
    } else {
        auto found = Ids_29.find(f.Id.Value);
        if (found == Ids_29.end()) {
            if (Ids_29.size() == Max_Log_Distinct_29)
                throw Table_Read_Error(
                    line_number, "more distinct 29-bit identifiers than a table can ever take");
            found = Ids_29.emplace(f.Id.Value, Seen{}).first;
        }
        seen = &found->second;
    }
    if (seen->Count++ == 0)
        seen->First_Line = line_number;
}

Imported_Rows Log_Reader::Rows() const {
    Imported_Rows out;
    auto add = [&](uint32_t id, CobID_Kind kind, const Seen& seen) {
        const std::string text = Identifier_Text(id, kind);
        const std::string& kind_text = kind == CobID_Kind::Bits_29 ? Kind_29_Bits : Kind_11_Bits;
        out.Rows.push_back(CobID_Row{text, kind_text, text, kind_text,
                                     "seen " + std::to_string(seen.Count) + " times"});
        out.Lines.push_back(seen.First_Line);
    };
    for (uint32_t id = 0; id < Ids_11.size(); ++id)
        if (Ids_11[id].Count)
            add(id, CobID_Kind::Bits_11, Ids_11[id]);
    for (const auto& [id, seen] : Ids_29)
        add(id, CobID_Kind::Bits_29, seen);
    return out;
}

Imported_Rows Read_Log_Rows(std::istream& in, Log_Format format, const std::string& iface,
                            std::stop_token stop) {
    Log_Reader reader(format, iface);
    const size_t line_max = Log_Line_Max(format);
    // The line read so far, never more than one byte past the bound: a line
    // over it is handed on so, to be refused.
    std::string pending;
    std::vector<char> chunk(1 << 16);
    int line_number = 0;
    for (;;) {
        if (stop.stop_requested())
            throw Read_Stopped();
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const size_t got = static_cast<size_t>(in.gcount());
        if (got == 0)
            break;
        const std::string_view block(chunk.data(), got);
        for (size_t pos = 0; pos < got;) {
            const size_t end = std::min(block.find('\n', pos), got);
            const std::string_view piece = block.substr(pos, end - pos);
            if (pending.size() + piece.size() > line_max) {
                pending.append(piece.substr(0, line_max + 1 - pending.size()));
                reader.Add_Line(pending, line_number + 1); // over the bound: refused
            }
            if (end == got) {
                pending.append(piece);
                break;
            }
            ++line_number;
            if (pending.empty()) {
                reader.Add_Line(piece, line_number);
            } else {
                pending.append(piece);
                reader.Add_Line(pending, line_number);
                pending.clear();
            }
            pos = end + 1;
        }
    }
    if (in.bad())
        throw File_Error("Cannot read the log");
    if (!pending.empty())
        reader.Add_Line(pending, ++line_number);
    return reader.Rows();
}
