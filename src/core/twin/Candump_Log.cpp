#include "core/twin/Candump_Log.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

bool Is_Digit(char c) {
    return c >= '0' && c <= '9';
}

bool Is_Hex(char c) {
    return Is_Digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Even number of hex digits, at most max_bytes bytes.
bool Is_Data(std::string_view d, size_t max_bytes) {
    if (d.size() % 2 != 0 || d.size() / 2 > max_bytes)
        return false;
    return std::all_of(d.begin(), d.end(), Is_Hex);
}

bool Is_Payload(std::string_view p) {
    if (p.empty() || p[0] != '#')
        return false;
    p.remove_prefix(1);
    if (!p.empty() && p[0] == '#')
        return p.size() >= 2 && Is_Hex(p[1]) && Is_Data(p.substr(2), 64);
    if (!p.empty() && p[0] == 'R')
        return p.size() == 1 || (p.size() == 2 && p[1] >= '0' && p[1] <= '8');
    return Is_Data(p, 8);
}

} // namespace

std::optional<Candump_Frame> Parse_Candump_Line(std::string_view line) {
    if (line.size() > Candump_Line_Max || line.size() < 2 || line[0] != '(')
        return std::nullopt;
    const size_t close = line.find(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    const std::string_view stamp = line.substr(1, close - 1);
    const size_t dot = stamp.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == stamp.size() ||
        !std::all_of(stamp.begin(), stamp.begin() + dot, Is_Digit) ||
        !std::all_of(stamp.begin() + dot + 1, stamp.end(), Is_Digit))
        return std::nullopt;
    Candump_Frame f;
    f.Timestamp = line.substr(0, close + 1);
    std::string_view rest = line.substr(close + 1);
    if (rest.empty() || rest[0] != ' ')
        return std::nullopt;
    rest.remove_prefix(1);
    const size_t space = rest.find(' ');
    if (space == 0 || space == std::string_view::npos || space > Candump_Iface_Max)
        return std::nullopt;
    f.Iface = rest.substr(0, space);
    for (const char c : f.Iface)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return std::nullopt;
    rest.remove_prefix(space + 1);
    const size_t hash = rest.find('#');
    if (hash == std::string_view::npos)
        return std::nullopt;
    const std::optional<Can_Id> id = Parse_Candump_Id(rest.substr(0, hash));
    if (!id)
        return std::nullopt;
    f.Id = *id;
    f.Payload = rest.substr(hash);
    if (!Is_Payload(f.Payload))
        return std::nullopt;
    return f;
}

namespace {

// Exact counts for every 11-bit identifier; 29-bit ones in a map of bounded
// size, after which new ones are no longer counted one by one.
class Drop_Counter {
public:
    void Add(Can_Id id) {
        if (!id.Is_29_Bit) {
            ++short_[id.Value];
            return;
        }
        const auto it = long_.find(id.Value);
        if (it != long_.end())
            ++it->second;
        else if (long_.size() < Max_Distinct)
            long_.emplace(id.Value, 1);
        else
            approximate_ = true;
    }
    void Top(Replay_Direction& d) const {
        std::vector<std::pair<Can_Id, uint64_t>> all;
        for (uint32_t v = 0; v < short_.size(); ++v)
            if (short_[v])
                all.push_back({{v, false}, short_[v]});
        for (const auto& [v, n] : long_)
            all.push_back({{v, true}, n});
        const auto before = [](const auto& a, const auto& b) {
            if (a.second != b.second)
                return a.second > b.second;
            return Can_Id_Key(a.first) < Can_Id_Key(b.first);
        };
        const size_t n = std::min<size_t>(5, all.size());
        std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n), all.end(),
                          before);
        all.resize(n);
        d.Top_Dropped = std::move(all);
        d.Top_Approximate = approximate_;
    }

private:
    static constexpr size_t Max_Distinct = 1 << 16;
    std::array<uint64_t, 2048> short_{};
    std::unordered_map<uint32_t, uint64_t> long_;
    bool approximate_ = false;
};

class Line_Writer {
public:
    explicit Line_Writer(std::FILE* out) : out_(out) { buf_.reserve(Capacity); }
    ~Line_Writer() { Flush(); }
    void Line(std::string_view a, char sep, std::string_view iface, char sep2, Can_Id id,
              std::string_view payload) {
        if (buf_.size() + Candump_Line_Max + 32 > Capacity)
            Flush();
        buf_.append(a);
        buf_.push_back(sep);
        buf_.append(iface);
        buf_.push_back(sep2);
        char idbuf[8];
        buf_.append(idbuf, Write_Candump_Id(id, idbuf));
        buf_.append(payload);
        buf_.push_back('\n');
    }
    void Flush() {
        if (!buf_.empty())
            std::fwrite(buf_.data(), 1, buf_.size(), out_);
        buf_.clear();
    }

private:
    static constexpr size_t Capacity = 1 << 16;
    std::FILE* out_;
    std::string buf_;
};

} // namespace

Replay_Result Replay_Candump_Log(std::FILE* log, std::FILE* out, const Image_Route& device0,
                                 const Image_Route& device1, const std::string& seg0,
                                 const std::string& seg1) {
    Replay_Result result;
    const Image_Route* routes[2] = {&device0, &device1};
    const std::string* names[2] = {&seg0, &seg1};
    Drop_Counter drops[2];
    Line_Writer writer(out);
    std::vector<char> buf(1 << 16);
    size_t have = 0;
    bool eof = false;
    const auto frame_line = [&](std::string_view line) {
        ++result.Lines;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::optional<Candump_Frame> f = Parse_Candump_Line(line);
        if (!f)
            return false;
        int dir = -1;
        if (f->Iface == seg0)
            dir = 0;
        else if (f->Iface == seg1)
            dir = 1;
        if (dir < 0) {
            ++result.Ignored;
            return true;
        }
        Replay_Direction& d = result.Direction[dir];
        ++d.Seen;
        const Route_Result r = routes[dir]->Route(f->Id);
        if (!r.Crosses) {
            ++d.Dropped;
            drops[dir].Add(f->Id);
            return true;
        }
        ++d.Crossed;
        d.Rewritten += r.Rewritten;
        writer.Line(f->Timestamp, ' ', *names[1 - dir], ' ', r.Out, f->Payload);
        return true;
    };
    while (!eof || have > 0) {
        if (!eof && have < buf.size()) {
            const size_t n = std::fread(buf.data() + have, 1, buf.size() - have, log);
            if (n == 0) {
                eof = true;
                if (std::ferror(log)) {
                    result.Read_Error = true;
                    break;
                }
            }
            have += n;
        }
        size_t start = 0;
        for (;;) {
            const void* nl = std::memchr(buf.data() + start, '\n', have - start);
            if (!nl)
                break;
            const size_t end = static_cast<size_t>(static_cast<const char*>(nl) - buf.data());
            if (!frame_line({buf.data() + start, end - start})) {
                result.Malformed_Line = result.Lines;
                writer.Flush();
                return result;
            }
            start = end + 1;
        }
        std::memmove(buf.data(), buf.data() + start, have - start);
        have -= start;
        // A line without its end: the last one of the log, or one over the bound.
        if (have > Candump_Line_Max + 1 || (eof && have > 0)) {
            if (!frame_line({buf.data(), have}) || have > Candump_Line_Max + 1) {
                result.Malformed_Line = result.Lines;
                writer.Flush();
                return result;
            }
            have = 0;
        }
    }
    writer.Flush();
    for (int dir = 0; dir < 2; ++dir)
        drops[dir].Top(result.Direction[dir]);
    return result;
}
