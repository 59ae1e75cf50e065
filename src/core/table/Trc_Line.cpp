/*
 * Turns the lines of a trace into frames, one call a line, giving a reason for each line it
 * refuses. Read sends lines starting with ';' to Read_Header, which sets Version and Columns; any
 * other line is walked along Columns, one field a letter. Each column checks its field, and the
 * last, D, puts the frame together from what the columns before it left. Version and Columns last
 * from call to call, so lines must come in the order of the file.
 */
#include "core/table/Trc_Line.h"

namespace {

static_assert(Text_Log_Line_Max == 1024, "the reason below names it");

constexpr std::string_view Version_Key = ";$FILEVERSION=";
constexpr std::string_view Columns_Key = ";$COLUMNS=";
constexpr const char* Bad_Columns =
    "a ;$COLUMNS= line other than letters of N,O,T,B,I,d,R,l,L,D each once";

// The columns of each version unless the header names them.
const char* Default_Columns(int version) {
    // The last case stands for 21 alone: Read_Header refuses an unknown version before asking for
    // its columns.
    switch (version) {
    case 11:
        return "NOTILD";
    case 12:
        return "NOBTILD";
    case 13:
        return "NOBTIRLD";
    case 20:
        return "NOTIdlD";
    default:
        return "NOTBIdRLD";
    }
}

enum class Record { Data, Remote, Fd, Other };

Record Type_Of(std::string_view type, int version, bool& brs, bool& esi) {
    brs = type == "FB" || type == "BI";
    esi = type == "FE" || type == "BI";
    // Before 2.0 this column gives only the direction, so a remote frame counts as Data here and
    // is told by "RTR" in the data column.
    if (version < 20)
        return type == "Rx" || type == "Tx" ? Record::Data : Record::Other;
    if (type == "DT")
        return Record::Data;
    if (type == "RR")
        return Record::Remote;
    if (type == "FD" || brs || esi)
        return Record::Fd;
    return Record::Other;
}

} // namespace

Candump_Line Trc_Line_Reader::Read_Header(std::string_view line) {
    if (line.substr(0, Version_Key.size()) == Version_Key) {
        const std::string_view v = line.substr(Version_Key.size());
        // The match is exact, so "1.10" or "2" gives 0. Version is then 0 even if an earlier line
        // had set it, and records are refused until a known version comes.
        Version = v == "1.1"   ? 11
                  : v == "1.2" ? 12
                  : v == "1.3" ? 13
                  : v == "2.0" ? 20
                  : v == "2.1" ? 21
                               : 0;
        if (!Version)
            return Log_Malformed("a trace version other than 1.1, 1.2, 1.3, 2.0 or 2.1");
        // A version line replaces columns named earlier.
        Columns = Default_Columns(Version);
    } else if (line.substr(0, Columns_Key.size()) == Columns_Key) {
        if (Version < 20)
            return Log_Malformed("a ;$COLUMNS= line in a trace before version 2.0");
        std::string named;
        const std::string_view list = line.substr(Columns_Key.size());
        if (list.size() % 2 == 0) // none, or a comma last
            return Log_Malformed(Bad_Columns);
        // Letters stand at even places and commas at odd ones, so a whole list has an odd length:
        // "O,T,I,l,D" has 9.
        for (size_t i = 0; i < list.size(); i += 2) {
            const char c = list[i];
            if (std::string_view("NOTBIdRlLD").find(c) == std::string_view::npos ||
                named.find(c) != std::string::npos || (i + 1 < list.size() && list[i + 1] != ','))
                return Log_Malformed(Bad_Columns);
            named += c;
        }
        // Exactly one of the two: the D column takes the number of bytes from whichever is there.
        const bool has_length =
            (named.find('l') != std::string::npos) != (named.find('L') != std::string::npos);
        // The D column reads the identifier and the length without testing that they are set, so
        // they must be named and D must come last. The list holds at least one letter here, as its
        // length is odd.
        if (named.find_first_not_of("NOTBIdRlL") != named.size() - 1 || named.back() != 'D' ||
            named.find('O') == std::string::npos || named.find('T') == std::string::npos ||
            named.find('I') == std::string::npos || !has_length)
            return Log_Malformed("a ;$COLUMNS= line without O, T, I, one of l and L, and D last");
        // Set only after every test, so a refused list leaves the columns as they were.
        Columns = named;
    }
    return Log_Skipped();
}

Candump_Line Trc_Line_Reader::Read(std::string_view line) {
    if (line.size() > Text_Log_Line_Max)
        return Log_Malformed("a line longer than 1024 bytes");
    line = Trim_Line_End(line);
    size_t start = 0;
    while (start < line.size() && Is_Blank(line[start]))
        ++start;
    if (start == line.size())
        return Log_Skipped();
    if (line[start] == ';')
        return Read_Header(line.substr(start));
    if (!Version)
        return Log_Malformed("a record before the ;$FILEVERSION= line");
    Log_Fields fields(line);
    std::string_view channel = "1";
    std::optional<Can_Id> id;
    std::optional<uint32_t> count, dlc;
    Record record = Record::Other;
    bool brs = false, esi = false;
    for (const char column : Columns) {
        const std::string_view f = fields.Next();
        switch (column) {
        case 'N': {
            const bool closed = !f.empty() && f.back() == ')';
            // The ')' is required before 2.0 and refused from then on; closed counts as 1 when
            // cutting it off. The number itself is not kept, so gaps and repeats pass.
            if ((Version < 20) != closed ||
                !Field_Value(f.substr(0, f.size() - closed), 10, 10, 0xFFFFFFFFu))
                return Log_Malformed(Version < 20 ? "a record not starting with its number and ')'"
                                                  : "a record not starting with its number");
            break;
        }
        case 'O':
            if (!Is_Decimal_Time(f) && !Field_Value(f, 10, 10, 0xFFFFFFFFu))
                return Log_Malformed("a record without its time offset in ms");
            Text.Set_Milliseconds(f);
            break;
        case 'T':
            record = Type_Of(f, Version, brs, esi);
            // The columns after this one go unchecked in such a record, but a bad field before it
            // still makes the line malformed.
            if (record == Record::Other)
                return Log_Skipped(); // an error, status or event record
            break;
        case 'B':
            if (!Field_Value(f, 10, 2, 16))
                return Log_Malformed("a bus other than a number 1 to 16");
            channel = f;
            break;
        case 'I':
            if (f.size() != 4 && f.size() != 8)
                return Log_Malformed(
                    "an identifier other than 4 hex digits (11-bit) or 8 (29-bit)");
            // The digits written choose the bound: "0800" is refused, "00000800" is the 29-bit
            // identifier 0x800.
            if (const auto v = Field_Value(f, 16, 8, f.size() == 8 ? 0x1FFFFFFFu : 0x7FFu))
                id = Can_Id{*v, f.size() == 8};
            else
                return Log_Malformed("an identifier above 7FF in 4 digits, or above 1FFFFFFF");
            break;
        case 'd':
            if (f != "Rx" && f != "Tx")
                return Log_Malformed("a direction other than Rx or Tx");
            break;
        case 'R':
            if (f.empty())
                return Log_Malformed("a record that ends before its data");
            break;
        case 'l':
            // Up to 64 passes whatever the frame's type, since named columns may put the length
            // before it; the D column applies the bound of 8.
            count = Field_Value(f, 10, 2, 64);
            if (!count)
                return Log_Malformed("a data length other than 0 to 64");
            break;
        case 'L':
            dlc = Field_Value(f, 10, 2, 15);
            if (!dlc)
                return Log_Malformed("a length code other than 0 to 15");
            break;
        case 'D': {
            if (record == Record::Remote || (Version < 20 && f == "RTR")) {
                // The length is the one asked for, and no data follows: the field is empty in 2.x,
                // or "RTR" and the line's last in 1.x.
                Text.Set_Remote(dlc ? dlc : count);
                return f.empty() || (Version < 20 && fields.At_End())
                           ? Log_Frame_Line(Text, channel, *id)
                           : Log_Malformed("data after a remote frame");
            }
            const bool fd = record == Record::Fd;
            // A byte count is taken as it is. A length code goes through Fd_Length for an FD
            // frame, while in a classic one 9 to 15 all mean 8 bytes.
            Text.Length = count ? *count : fd ? Fd_Length(*dlc) : *dlc > 8 ? 8 : *dlc;
            if (Text.Length > (fd ? 64u : 8u))
                return Log_Malformed("more data bytes than the frame may hold");
            std::string_view byte = f;
            // The first byte is already in f, so the next field is fetched after each byte is
            // stored. For a length of 2, byte ends on the third field, which must be empty; for 0
            // it is f itself.
            for (size_t i = 0; i < Text.Length; ++i, byte = fields.Next()) {
                const auto v = byte.size() == 2 ? Field_Value(byte, 16, 2, 255) : std::nullopt;
                if (!v)
                    return Log_Malformed("fewer data bytes (two hex digits each) than its length");
                Text.Data[i] = static_cast<uint8_t>(*v);
            }
            if (!byte.empty()) // the field after the last byte
                return Log_Malformed("more data bytes than its length");
            if (fd)
                Text.Set_Fd(brs, esi);
            else
                Text.Set_Classic(dlc ? *dlc : static_cast<uint32_t>(Text.Length));
            return Log_Frame_Line(Text, channel, *id);
        }
        }
    }
    return Log_Malformed("a record that ends before its data");
}
