#include "core/twin/Log_Replay.h"

#include "core/platform/Chunk_File.h"
#include "core/platform/Processors.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace {

// What a candump line that starts in a chunk may take past it, its line feed included.
constexpr size_t Line_Room = Candump_Line_Max + 1;

// A stream is read this much at a time: a log piped in live is written on
// after each block.
constexpr size_t Stream_Block = size_t{1} << 16;

// Distinct 29-bit identifiers counted one by one; past them the counts are
// partial, so memory stays constant whatever the log holds.
constexpr size_t Max_Distinct_29 = 1 << 16;

// What one device does with each identifier: every 11-bit one worked out once.
struct Device {
    explicit Device(const Image_Route& route) : Route(route) {
        for (uint32_t v = 0; v < Short.size(); ++v)
            Short[v] = route.Route({v, false});
    }
    Route_Result Of(Can_Id id) const { return id.Is_29_Bit ? Route.Route(id) : Short[id.Value]; }
    const Image_Route& Route;
    std::array<Route_Result, 2048> Short;
};

// What the replay of any part of the log reads, made once and shared.
struct Replay_Setup {
    Device Devices[2];
    std::string Names[2];
};

// A part's drops: 11-bit ones counted, 29-bit ones each once in the order
// first dropped, with their counts, so that the bound of distinct ones falls
// as in one pass through the whole log when the parts are added in order.
struct Drop_List {
    std::array<uint64_t, 2048> Short{};
    std::vector<std::pair<uint32_t, uint64_t>> Long;
    std::unordered_map<uint32_t, size_t> Long_At;

    void Add(Can_Id id) {
        if (!id.Is_29_Bit) {
            ++Short[id.Value];
            return;
        }
        const auto [at, fresh] = Long_At.try_emplace(id.Value, Long.size());
        if (fresh)
            Long.push_back({id.Value, 0});
        ++Long[at->second].second;
    }
    void Clear() {
        Short.fill(0);
        Long.clear();
        Long_At.clear();
    }
};

// The drops of the whole log, one direction.
class Drop_Counter {
public:
    void Add(const Drop_List& part) {
        for (size_t v = 0; v < Short.size(); ++v)
            Short[v] += part.Short[v];
        for (const auto& [value, n] : part.Long) {
            const auto found = Long.find(value);
            if (found != Long.end())
                found->second += n;
            else if (Long.size() < Max_Distinct_29)
                Long.emplace(value, n);
            else
                Approximate = true;
        }
    }
    void Top(Replay_Direction& d) const {
        std::vector<std::pair<Can_Id, uint64_t>> all;
        for (uint32_t v = 0; v < Short.size(); ++v)
            if (Short[v])
                all.push_back({{v, false}, Short[v]});
        for (const auto& [value, n] : Long)
            all.push_back({{value, true}, n});
        const size_t n = std::min<size_t>(5, all.size());
        std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n), all.end(),
                          [](const auto& a, const auto& b) {
                              if (a.second != b.second)
                                  return a.second > b.second;
                              return Can_Id_Key(a.first) < Can_Id_Key(b.first);
                          });
        all.resize(n);
        d.Top_Dropped = std::move(all);
        d.Top_Approximate = Approximate;
    }

private:
    std::array<uint64_t, 2048> Short{};
    std::unordered_map<uint32_t, uint64_t> Long;
    bool Approximate = false;
};

// What the lines of one part of the log give.
struct Part {
    std::string Out;
    Replay_Result Counts; // Malformed_Line counts from the part's first line
    Drop_List Drops[2];
    bool Ends = false; // nothing after it is read: the log's end, or a failed read
    bool Failed = false;

    void Clear() {
        Out.clear();
        Counts = {};
        Drops[0].Clear();
        Drops[1].Clear();
        Ends = Failed = false;
    }
};

void Replay_Line(const Replay_Setup& s, Log_Line_Reader& reader, std::string_view text, Part& p) {
    Replay_Result& r = p.Counts;
    ++r.Lines;
    const Candump_Line line = reader.Read(text);
    if (line.Verdict == Candump_Verdict::Malformed) {
        r.Malformed_Line = r.Lines;
        return;
    }
    if (line.Verdict == Candump_Verdict::Skipped) {
        ++r.Skipped;
        return;
    }
    const Candump_Frame& f = line.Frame;
    const int dir = f.Iface == s.Names[0] ? 0 : f.Iface == s.Names[1] ? 1 : -1;
    if (dir < 0) {
        ++r.Ignored;
        return;
    }
    Replay_Direction& d = r.Direction[dir];
    ++d.Seen;
    const Route_Result route = s.Devices[dir].Of(f.Id);
    if (!route.Crosses) {
        ++d.Dropped;
        p.Drops[dir].Add(f.Id);
        return;
    }
    ++d.Crossed;
    d.Rewritten += route.Rewritten;
    char id[Candump_Id_Max_Length];
    p.Out.append(f.Timestamp).append(1, ' ').append(s.Names[1 - dir]).append(1, ' ');
    p.Out.append(id, Write_Candump_Id(route.Out, id)).append(f.Payload).append(1, '\n');
}

// The lines of text, each ended by a line feed; when last, the bytes after
// the last line feed are one more line. Stops at a malformed line.
void Replay_Lines(const Replay_Setup& s, Log_Line_Reader& reader, std::string_view text, bool last,
                  Part& p) {
    size_t start = 0;
    while (start < text.size() && !p.Counts.Malformed_Line) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            if (!last)
                return;
            end = text.size();
        }
        Replay_Line(s, reader, std::string_view(text.data() + start, end - start), p);
        start = end + 1;
    }
}

// Adds a part, the parts before it added, to the whole; false when nothing
// after it counts.
bool Add_Part(const Part& p, std::FILE* out, Replay_Result& whole, Drop_Counter (&drops)[2]) {
    if (!p.Out.empty())
        std::fwrite(p.Out.data(), 1, p.Out.size(), out);
    const Replay_Result& c = p.Counts;
    if (c.Malformed_Line)
        whole.Malformed_Line = whole.Lines + c.Malformed_Line;
    whole.Lines += c.Lines;
    whole.Ignored += c.Ignored;
    whole.Skipped += c.Skipped;
    for (size_t dir = 0; dir < 2; ++dir) {
        Replay_Direction& d = whole.Direction[dir];
        const Replay_Direction& e = c.Direction[dir];
        d.Seen += e.Seen;
        d.Crossed += e.Crossed;
        d.Dropped += e.Dropped;
        d.Rewritten += e.Rewritten;
        drops[dir].Add(p.Drops[dir]);
    }
    whole.Read_Error = p.Failed && !c.Malformed_Line;
    return !c.Malformed_Line && !p.Ends;
}

std::string_view Up_To_Last_Line_Feed(const char* text, size_t n) {
    const std::string_view all(text, n);
    const size_t nl = all.rfind('\n');
    return nl == std::string_view::npos ? std::string_view() : all.substr(0, nl + 1);
}

// One pass over a stream, a block at a time: the bytes after a block's last
// line feed are carried into the next.
void Replay_Stream(const Replay_Setup& s, Log_Format format, std::FILE* log, size_t block,
                   std::FILE* out, Replay_Result& whole, Drop_Counter (&drops)[2]) {
    Log_Line_Reader reader(format);
    const size_t line_room = Log_Line_Max(format) + 1;
    std::vector<char> buf(block + line_room);
    size_t carried = 0;
    Part p;
    for (bool more = true; more;) {
        p.Clear();
        const size_t n = std::fread(buf.data() + carried, 1, block, log);
        const size_t have = carried + n;
        std::string_view text(buf.data(), have);
        bool last = false;
        if (n < block && std::ferror(log)) {
            text = Up_To_Last_Line_Feed(buf.data(), have);
            p.Ends = p.Failed = true;
        } else if (n < block) {
            last = p.Ends = true;
        } else {
            text = Up_To_Last_Line_Feed(buf.data(), have);
            // A line over the bound: malformed whatever follows.
            if (have - text.size() >= line_room) {
                text = std::string_view(buf.data(), have);
                last = true;
            }
        }
        Replay_Lines(s, reader, text, last, p);
        more = Add_Part(p, out, whole, drops);
        carried = have - text.size();
        std::memmove(buf.data(), buf.data() + text.size(), carried);
    }
}

// Part k of a regular file holds the lines that start within its bytes
// [start + k C, start + (k + 1) C): it is read with the byte before it (to
// tell whether a line starts at its first) and a line's room after it (to
// end its last line).
void Read_Part(const Chunk_File& file, uint64_t k, size_t chunk, std::vector<char>& buf,
               const Replay_Setup& s, Part& p) {
    const uint64_t at = file.Start() + k * chunk;
    const uint64_t from = k == 0 ? at : at - 1;
    const size_t want = static_cast<size_t>(at - from) + chunk + Line_Room;
    buf.resize(want);
    size_t n = 0;
    while (n < want) {
        const long got = file.Read(buf.data() + n, want - n, from + n);
        if (got < 0)
            p.Failed = true;
        if (got <= 0)
            break;
        n += static_cast<size_t>(got);
    }
    const std::string_view all(buf.data(), n);
    Log_Line_Reader reader(Log_Format::Candump); // each line reads alone
    size_t begin = 0;
    if (k > 0) {
        const size_t nl = all.find('\n');
        begin = nl == std::string_view::npos ? n : nl + 1;
    }
    if (p.Failed) {
        // The whole lines read before the failure, then nothing.
        p.Ends = true;
        const std::string_view whole_lines = Up_To_Last_Line_Feed(buf.data(), n);
        if (begin < whole_lines.size())
            Replay_Lines(s, reader, whole_lines.substr(begin), false, p);
        return;
    }
    const bool at_end = n < want;
    const size_t own = static_cast<size_t>(at - from) + chunk; // the first byte of the next part
    if (begin >= own || begin >= n) {
        p.Ends = at_end; // no line starts here
        return;
    }
    const size_t end = own - 1 < n ? all.find('\n', own - 1) : std::string_view::npos;
    if (end != std::string_view::npos) {
        p.Ends = at_end && end + 1 == n;
        Replay_Lines(s, reader, all.substr(begin, end + 1 - begin), false, p);
        return;
    }
    // The log ends within the last line, or the line is over the bound:
    // either way nothing after it is read.
    p.Ends = true;
    Replay_Lines(s, reader, all.substr(begin), true, p);
}

// Threads replay parts side by side, each taking the next part not yet
// taken into a part of its own; the calling thread adds them to the whole in
// the log's order as they are done. A few parts a thread may be done ahead,
// so that one thread late (the processors are shared) holds no other up,
// and memory stays at those parts.
void Replay_Parts(const Replay_Setup& s, const Chunk_File& file, size_t chunk, unsigned threads,
                  std::FILE* out, Replay_Result& whole, Drop_Counter (&drops)[2]) {
    const size_t in_flight = 4 * size_t{threads};
    std::mutex mutex;
    // A part freed for the workers, a part done for the calling thread.
    std::condition_variable freed, finished;
    std::vector<std::unique_ptr<Part>> spare, done(in_flight);
    for (size_t i = 0; i < in_flight; ++i)
        spare.push_back(std::make_unique<Part>());
    uint64_t next = 0;
    bool stop = false;
    const auto work = [&] {
        std::vector<char> buf;
        for (;;) {
            std::unique_ptr<Part> p;
            uint64_t k;
            {
                std::unique_lock lock(mutex);
                freed.wait(lock, [&] { return stop || !spare.empty(); });
                if (stop)
                    return;
                p = std::move(spare.back());
                spare.pop_back();
                k = next++;
            }
            p->Clear();
            Read_Part(file, k, chunk, buf, s, *p);
            const std::lock_guard lock(mutex);
            done[k % in_flight] = std::move(p);
            finished.notify_one();
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(work);
    for (uint64_t k = 0;; ++k) {
        std::unique_ptr<Part> p;
        {
            std::unique_lock lock(mutex);
            finished.wait(lock, [&] { return done[k % in_flight] != nullptr; });
            p = std::move(done[k % in_flight]);
        }
        const bool more = Add_Part(*p, out, whole, drops);
        const std::lock_guard lock(mutex);
        spare.push_back(std::move(p));
        stop = !more;
        if (stop) {
            freed.notify_all();
            break;
        }
        freed.notify_one();
    }
    for (std::thread& w : workers)
        w.join();
}

} // namespace

Replay_Result Replay_Log(std::FILE* log, std::FILE* out, const Image_Route& device0,
                         const Image_Route& device1, const std::string& seg0,
                         const std::string& seg1, const Replay_Options& options) {
    const auto setup = std::make_unique<Replay_Setup>(
        Replay_Setup{{Device(device0), Device(device1)}, {seg0, seg1}});
    const size_t chunk = std::max(options.Chunk_Size, Line_Room + 1);
    const unsigned threads = std::min(options.Threads ? options.Threads : Usable_Processors(), 64u);
    Replay_Result whole;
    Drop_Counter drops[2];
    // An ASC or TRC header decides how the lines after it read: one pass.
    const bool alone = options.Format == Log_Format::Candump;
    const std::optional<Chunk_File> file =
        threads > 1 && alone ? Chunk_File::Of(log) : std::optional<Chunk_File>();
    // A log of a chunk or two gains nothing from threads (a test replays
    // thousands of small logs).
    if (file && file->Size() > file->Start() + 2 * uint64_t{chunk})
        Replay_Parts(*setup, *file, chunk, threads, out, whole, drops);
    else
        Replay_Stream(*setup, options.Format, log, std::min(chunk, Stream_Block), out, whole,
                      drops);
    for (size_t dir = 0; dir < 2; ++dir)
        drops[dir].Top(whole.Direction[dir]);
    return whole;
}
