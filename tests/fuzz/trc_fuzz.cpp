// The TRC reader against a reference written apart: the version line picks a
// list of columns, each record's fields are matched to them by regular
// expressions. The line reader, the table import and the replay must take,
// skip and refuse the same lines, with the same identifiers, kinds, buses
// and data.
#include "Log_Reference.h"

#include <regex>
#include <set>

namespace {

// Reads a log line by line with one object, because Version and Columns set by a header line
// decide how the later records are read. A default Ref_Frame stands for a refused line, a Skipped
// one for a line that is valid but holds no frame.
class Trc_Reference {
public:
    Ref_Frame Line(std::string line) {
        // The limit applies before trailing blanks are removed, so they count towards the 1024
        // bytes.
        if (line.size() > 1024)
            return {};
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        Ref_Frame f;
        f.Verdict = Ref_Verdict::Skipped;
        if (first == std::string::npos)
            return f;
        if (line[first] == ';')
            return Header(line.substr(first)) ? f : Ref_Frame{};
        if (Version.empty())
            return {};
        const std::vector<std::string> t = Ref_Fields(line);
        // A field the record lacks reads as empty text, which fails the column's own check instead
        // of reading out of range.
        const auto at = [&](size_t i) { return i < t.size() ? t[i] : std::string(); };
        const bool old = Version[0] == '1';
        f.Channel = "1";
        std::string type;
        // -1 means that the layout has no such column; the data column below tells the two apart
        // by it.
        long dlc = -1, count = -1;
        for (size_t c = 0; c < Columns.size(); ++c) {
            const std::string v = at(c);
            switch (Columns[c]) {
            case 'N':
                // The pattern is tested first and allows ten digits at most, so stoull cannot
                // overflow; 4294967295 then passes and 4294967296 is refused. In 1.x the number
                // ends in a bracket, where stoull stops.
                if (!std::regex_match(v, std::regex(old ? "[0-9]{1,10}\\)" : "[0-9]{1,10}")) ||
                    std::stoull(v) > 0xFFFFFFFFull)
                    return {};
                break;
            // Turns milliseconds into seconds by moving the point three digits: "1234.5" gives
            // "(1.2345)". Padding to four digits leaves one before the point, so "5" becomes
            // "0005" and then "(0.005)".
            case 'O': {
                std::smatch m;
                if (!std::regex_match(v, m, std::regex("([0-9]+)(?:\\.([0-9]+))?")) ||
                    (!m[2].matched && (m[1].length() > 10 || std::stoull(v) > 0xFFFFFFFFull)))
                    return {};
                std::string whole = m[1].str();
                while (whole.size() < 4)
                    whole = "0" + whole;
                f.Stamp = "(" + whole.substr(0, whole.size() - 3) + "." +
                          whole.substr(whole.size() - 3) + m[2].str() + ")";
                break;
            }
            case 'T':
                type = v;
                // Returns at once with the verdict still Skipped, so the columns after the type
                // are not checked on such a line.
                if (!(old ? (v == "Rx" || v == "Tx")
                          : std::set<std::string>{"DT", "RR", "FD", "FB", "FE", "BI"}.count(v)))
                    return f; // no frame
                break;
            case 'B':
                if (!std::regex_match(v, std::regex("[0-9]{1,2}")) || std::stoul(v) > 16)
                    return {};
                f.Channel = v;
                break;
            case 'I':
                // The number of digits decides the frame format, not the value: "0123" is an
                // 11-bit identifier and "00000123" a 29-bit one. "0800" has a valid width but
                // exceeds 0x7FF and is refused.
                if (!std::regex_match(v, std::regex("[0-9A-Fa-f]{4}|[0-9A-Fa-f]{8}")))
                    return {};
                f.Is_29_Bit = v.size() == 8;
                f.Id = std::stoul(v, nullptr, 16);
                if (f.Id > (f.Is_29_Bit ? 0x1FFFFFFFul : 0x7FFul))
                    return {};
                break;
            case 'd':
                if (v != "Rx" && v != "Tx")
                    return {};
                break;
            case 'R':
                if (v.empty())
                    return {};
                break;
            case 'l':
            case 'L':
                if (!std::regex_match(v, std::regex("[0-9]{1,2}")) ||
                    std::stol(v) > (Columns[c] == 'l' ? 64 : 15))
                    return {};
                (Columns[c] == 'l' ? count : dlc) = std::stol(v);
                break;
            // The data column is last in each accepted layout, so type, identifier and length are
            // known here, and each path below returns.
            case 'D': {
                const std::vector<std::string> rest(
                    t.begin() + static_cast<long>(std::min(c, t.size())), t.end());
                f.Verdict = Ref_Verdict::Frame;
                const long length_code = dlc >= 0 ? dlc : count;
                // A remote frame carries no data: RR allows no further field, while 1.x has the
                // single word RTR in its place. A length of 16 or more has no one-digit code and
                // is left out of the payload.
                if (type == "RR" || (old && v == "RTR")) {
                    if (rest.size() != (type == "RR" ? 0u : 1u))
                        return {};
                    f.Payload = "#R" + (length_code >= 0 && length_code < 16
                                            ? Ref_Digit(static_cast<unsigned>(length_code))
                                            : "");
                    return f;
                }
                const bool fd = !old && type != "DT";
                static const long fd_lengths[] = {0, 1,  2,  3,  4,  5,  6,  7,
                                                  8, 12, 16, 20, 24, 32, 48, 64};
                // A byte count is taken as it stands. Otherwise the code is translated: 9 means 12
                // bytes in an FD frame, but 8 in a classic one. The table index is in range
                // because a layout has exactly one of l and L, and L is at most 15.
                const long n = count >= 0 ? count : fd ? fd_lengths[dlc] : std::min(dlc, 8L);
                if (n > (fd ? 64 : 8) || static_cast<long>(rest.size()) != n)
                    return {};
                std::vector<unsigned> bytes;
                for (const std::string& b : rest) {
                    if (!std::regex_match(b, std::regex("[0-9A-Fa-f]{2}")))
                        return {};
                    bytes.push_back(static_cast<unsigned>(std::stoul(b, nullptr, 16)));
                }
                const bool brs = type == "FB" || type == "BI", esi = type == "FE" || type == "BI";
                const long code = dlc >= 0 ? dlc : n;
                // The FD flags digit adds 1 for BRS and 2 for ESI, so BI gives "##3" before the
                // data. A classic frame whose code is above 8 keeps it as a suffix: code 9 with
                // eight bytes ends in "_9".
                f.Payload =
                    fd ? "##" + Ref_Digit((brs ? 1 : 0) + (esi ? 2 : 0)) + Ref_Hex(bytes)
                       : "#" + Ref_Hex(bytes) +
                             (code > 8 && n == 8 ? "_" + Ref_Digit(static_cast<unsigned>(code))
                                                 : "");
                return f;
            }
            }
        }
        return {};
    }

private:
    // Returns false for a header that must be refused. An unsupported version also clears the
    // state, so records after it are refused until a supported version line comes. Other lines
    // starting with a semicolon are comments and pass.
    bool Header(const std::string& line) {
        std::smatch m;
        // The class [\s\S] matches line-end characters too, which a dot would not; a carriage
        // return inside the value would otherwise turn the line into a mere comment.
        if (std::regex_match(line, m, std::regex(R"(;\$FILEVERSION=([\s\S]*))"))) {
            static const std::map<std::string, std::string> layouts = {
                {"1.1", "NOTILD"},  {"1.2", "NOBTILD"},   {"1.3", "NOBTIRLD"},
                {"2.0", "NOTIdlD"}, {"2.1", "NOTBIdRLD"},
            };
            const auto found = layouts.find(m[1].str());
            Version = found == layouts.end() ? "" : found->first;
            Columns = found == layouts.end() ? "" : found->second;
            return found != layouts.end();
        }
        if (std::regex_match(line, m, std::regex(R"(;\$COLUMNS=([\s\S]*))"))) {
            const std::string list = m[1].str();
            if (Version.empty() || Version[0] == '1' ||
                !std::regex_match(list, std::regex("[NOTBIdRlLD](,[NOTBIdRlLD])*")))
                return false;
            std::string named;
            // Steps over the commas: "O,T,I,L,D" becomes "OTILD".
            for (size_t i = 0; i < list.size(); i += 2)
                named += list[i];
            const std::set<char> letters(named.begin(), named.end());
            if (letters.size() != named.size() || named.back() != 'D' ||
                named.find('D') != named.size() - 1 || !letters.count('O') || !letters.count('T') ||
                !letters.count('I') || letters.count('l') == letters.count('L'))
                return false;
            Columns = named;
        }
        return true;
    }

    std::string Version, Columns;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check_Log<Trc_Reference>(std::string(reinterpret_cast<const char*>(data), size),
                             Log_Format::Trc);
    return 0;
}
