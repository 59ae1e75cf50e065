// The ASC reader against a reference written apart: fields split into a
// list, each checked by a regular expression, the header's base kept as it
// goes. The line reader, the table import and the replay must take, skip and
// refuse the same lines, with the same identifiers, kinds, channels and data.
#include "Log_Reference.h"

#include <regex>

namespace {

// Turns one ASC line at a time into a verdict and a frame whose stamp and payload are in candump
// form. Line goes by the first field: a header or block word may change Hex or Block, while a time
// stamp leads to the classic or the CANFD layout. Number and Bytes then read identifiers and data
// in the base Hex holds. Both members outlive the call, so one object must be given a log's lines
// in file order, and a new log needs a new object.
class Asc_Reference {
public:
    Ref_Frame Line(std::string line) {
        Ref_Frame f;
        // Measured before trimming, so trailing blanks count towards the limit.
        if (line.size() > 1024)
            return f;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.pop_back();
        const std::vector<std::string> t = Ref_Fields(line);
        // A missing field reads as empty, which fails the checks below without a size test for
        // each.
        const auto at = [&](size_t i) { return i < t.size() ? t[i] : std::string(); };
        f.Verdict = Ref_Verdict::Skipped;
        if (t.empty() || t[0].rfind("//", 0) == 0)
            return f;
        static const std::regex time(R"([0-9]+\.[0-9]+)");
        if (!std::regex_match(t[0], time)) {
            if (t[0] == "base") {
                const bool stamps = t.size() == 2 || (t.size() == 4 && t[2] == "timestamps" &&
                                                      (t[3] == "absolute" || t[3] == "relative"));
                if ((at(1) != "hex" && at(1) != "dec") || !stamps)
                    return Refused();
                Hex = at(1) == "hex";
            } else if (t[0] == "Begin") {
                Block = true;
            } else if (t[0] == "End") {
                Block = false;
            } else if (Block) {
                // Between Begin and End an unknown first word is refused; outside a block it is
                // only skipped.
                return Refused();
            }
            return f;
        }
        f.Stamp = "(" + t[0] + ")";
        static const std::regex channel("[0-9]{1,3}"), direction("Rx|Tx"),
            id_like("[0-9A-Fa-f]+x?");
        const bool fd_line = at(1) == "CANFD";
        const size_t c = fd_line ? 2 : 1, d = 3, i = fd_line ? 4 : 2;
        // A mismatch here skips the line. Hex digits pass in either base, so under "base dec" the
        // identifier 1F gets past this and is refused by Number.
        if (!std::regex_match(at(c), channel) || std::stoul(at(c)) > 255 ||
            !std::regex_match(at(d), direction) || !std::regex_match(at(i), id_like))
            return f;
        f.Channel = at(c);
        std::string id = at(i);
        f.Is_29_Bit = id.back() == 'x';
        if (f.Is_29_Bit)
            id.pop_back();
        if (!Number(id, 8, 10, f.Id) || f.Id > (f.Is_29_Bit ? 0x1FFFFFFFul : 0x7FFul))
            return Refused();
        f.Verdict = Ref_Verdict::Frame;
        if (!fd_line) {
            unsigned long dlc = 0;
            if (at(4) == "r") {
                f.Payload = "#R";
                if (std::regex_match(at(5), std::regex("[0-9A-Fa-f]")))
                    f.Payload += Ref_Digit(static_cast<unsigned>(std::stoul(at(5), nullptr, 16)));
                return f;
            }
            if (at(4) != "d" || !Number(at(5), 2, 2, dlc) || dlc > 15)
                return Refused();
            std::vector<unsigned> bytes;
            // A length code above 8 still carries 8 bytes; code 12 gives those 8, then "_" and the
            // digit for 12.
            if (!Bytes(t, 6, dlc > 8 ? 8 : dlc, bytes))
                return Refused();
            f.Payload = "#" + Ref_Hex(bytes) + (dlc > 8 ? "_" + Ref_Digit(dlc) : "");
            return f;
        }
        // Field 5 may be a name, passed over unless it is "0" or "1", which is taken as the first
        // flag.
        size_t k = 5;
        if (at(k) != "0" && at(k) != "1" && k < t.size())
            ++k;
        const std::string brs = at(k), esi = at(k + 1);
        static const std::regex hex_digit("[0-9A-Fa-f]"), length("[0-9]{1,2}");
        if ((brs != "0" && brs != "1") || (esi != "0" && esi != "1") ||
            !std::regex_match(at(k + 2), hex_digit) || !std::regex_match(at(k + 3), length) ||
            std::stoul(at(k + 3)) > 64)
            return Refused();
        // The code is hex and the length decimal, whatever the header's base.
        const unsigned long dlc = std::stoul(at(k + 2), nullptr, 16), n = std::stoul(at(k + 3));
        std::vector<unsigned> bytes;
        if (!Bytes(t, k + 4, n, bytes))
            return Refused();
        // Two fields after the data go unread: with k = 5 and n = 8 the flags are field 19.
        const std::string flags = at(k + 4 + n + 2);
        const bool flags_read = std::regex_match(flags, std::regex("[0-9A-Fa-f]{1,8}"));
        const unsigned long value = flags_read ? std::stoul(flags, nullptr, 16) : 0;
        // Tested before 0x10, so 0x1010 gives an FD payload, as do missing or unreadable flags.
        if (!flags_read || value & 0x1000)
            f.Payload =
                "##" + Ref_Digit((brs == "1" ? 1 : 0) + (esi == "1" ? 2 : 0)) + Ref_Hex(bytes);
        else if (value & 0x10)
            f.Payload = "#R" + Ref_Digit(static_cast<unsigned>(dlc));
        else if (n <= 8)
            f.Payload = "#" + Ref_Hex(bytes) + (dlc > 8 && n == 8 ? "_" + Ref_Digit(dlc) : "");
        else
            return Refused();
        return f;
    }

private:
    static Ref_Frame Refused() { return {}; }

    // Digits of the header's base, at most hex_digits or dec_digits of them.
    bool Number(const std::string& s, size_t hex_digits, size_t dec_digits,
                unsigned long& value) const {
        const std::regex digits(Hex ? "[0-9A-Fa-f]{1," + std::to_string(hex_digits) + "}"
                                    : "[0-9]{1," + std::to_string(dec_digits) + "}");
        if (!std::regex_match(s, digits))
            return false;
        value = std::stoul(s, nullptr, Hex ? 16 : 10);
        return true;
    }

    // Fails if the line ends before n bytes or one exceeds 255, as decimal 300 does; fields past
    // them are left to the caller.
    bool Bytes(const std::vector<std::string>& t, size_t from, unsigned long n,
               std::vector<unsigned>& bytes) const {
        for (size_t i = from; i < from + n; ++i) {
            unsigned long v = 0;
            if (i >= t.size() || !Number(t[i], 2, 3, v) || v > 255)
                return false;
            bytes.push_back(static_cast<unsigned>(v));
        }
        return true;
    }

    bool Hex = true;
    bool Block = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check_Log<Asc_Reference>(std::string(reinterpret_cast<const char*>(data), size),
                             Log_Format::Asc);
    return 0;
}
