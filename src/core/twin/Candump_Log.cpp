#include "core/twin/Candump_Log.h"

#include "core/base/Digits.h"
#include "core/base/UComon.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// One table lookup per character: the classes the line's fields are made of.
enum : uint8_t { Class_Digit = 1, Class_Hex = 2, Class_Iface = 4 };

constexpr std::array<uint8_t, 256> Make_Classes() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        uint8_t k = 0;
        if (c >= '0' && c <= '9')
            k |= Class_Digit | Class_Hex;
        if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))
            k |= Class_Hex;
        // An interface name holds no blank and no control character.
        if (c > ' ' && c != 0x7F)
            k |= Class_Iface;
        t[static_cast<size_t>(c)] = k;
    }
    return t;
}

constexpr std::array<uint8_t, 256> Classes = Make_Classes();

inline uint8_t Class_Of(const char* p) {
    return Classes[static_cast<unsigned char>(*p)];
}

// Past the decimal digits from p (at most up to e), eight bytes a step while
// eight remain: the seconds of a time stamp are ten digits.
inline const char* Skip_Digits(const char* p, const char* e) {
    constexpr uint64_t High = 0xF0F0F0F0F0F0F0F0u, Low = 0x0F0F0F0F0F0F0F0Fu;
    constexpr uint64_t Threes = 0x3030303030303030u, Sixes = 0x0606060606060606u;
    while (e - p >= 8) {
        uint64_t x;
        std::memcpy(&x, p, 8);
        // A byte is a digit when its high nibble is 3 and its low nibble below 10.
        const uint64_t other = ((x & High) ^ Threes) | (((x & Low) + Sixes) & High);
        if (other) {
            if constexpr (std::endian::native == std::endian::little)
                return p + (__builtin_ctzll(other) >> 3);
            break;
        }
        p += 8;
    }
    while (p < e && (Class_Of(p) & Class_Digit))
        ++p;
    return p;
}

// Hex digits from p up to e, an even number of them, at most max_bytes bytes.
[[gnu::always_inline]] inline bool Is_Data(const char* p, const char* e, size_t max_bytes) {
    const size_t n = static_cast<size_t>(e - p);
    if (n % 2 != 0 || n / 2 > max_bytes)
        return false;
    uint8_t all = Class_Hex;
    for (; p < e; ++p)
        all &= Class_Of(p);
    return all != 0;
}

// The whole line in one forward scan; f is filled only when it is well formed.
inline bool Scan_Candump_Line(const char* line, size_t size, Candump_Frame& f) {
    if (size > Candump_Line_Max || size < 2 || line[0] != '(')
        return false;
    const char* const e = line + size;
    const char* p = line + 1;
    // (seconds.micro): digits, a dot, digits.
    const char* q = p;
    p = Skip_Digits(p, e);
    if (p == q || p == e || *p != '.')
        return false;
    q = ++p;
    p = Skip_Digits(p, e);
    if (p == q || p == e || *p != ')')
        return false;
    ++p;
    const char* const stamp_end = p;
    if (p == e || *p != ' ')
        return false;
    const char* const iface = ++p;
    const char* const iface_limit = std::min(e, iface + Candump_Iface_Max + 1);
    while (p < iface_limit && (Class_Of(p) & Class_Iface))
        ++p;
    if (p == iface || p == iface_limit || *p != ' ')
        return false;
    const char* const iface_end = p;
    q = ++p;
    // The identifier: 3 or 8 hex digits up to the first '#'.
    uint32_t v = 0;
    const char* const id_limit = std::min(e, q + Candump_Id_Max_Length + 1);
    while (p < id_limit && (Class_Of(p) & Class_Hex))
        v = v << 4 | static_cast<uint32_t>(Hex_Digit(*p++));
    if (p == id_limit || *p != '#')
        return false;
    const size_t digits = static_cast<size_t>(p - q);
    if (digits != 3 && digits != 8)
        return false;
    const bool is_29 = digits == 8;
    if (v > (is_29 ? 0x1FFFFFFFu : 0x7FFu))
        return false;
    const char* const payload = p++;
    if (p < e && *p == '#') {
        // ##F then up to 64 bytes
        if (e - p < 2 || !(Class_Of(p + 1) & Class_Hex) || !Is_Data(p + 2, e, 64))
            return false;
    } else if (p < e && *p == 'R') {
        if (e - p == 2 ? !(p[1] >= '0' && p[1] <= '8') : e - p != 1)
            return false;
    } else if (!Is_Data(p, e, 8)) {
        return false;
    }
    f.Timestamp = {line, static_cast<size_t>(stamp_end - line)};
    f.Iface = {iface, static_cast<size_t>(iface_end - iface)};
    f.Id = {v, is_29};
    f.Payload = {payload, static_cast<size_t>(e - payload)};
    return true;
}

// A line's first Window bytes as class masks, bit i for byte i: the fields
// of a usual frame line are then found with a few bit scans and no loop over
// its characters. The masks are cut from those of the whole block, which is
// sorted into classes once, 64 bytes a step.
constexpr size_t Window = 64;

// Bytes sorted into classes at a time, and what Scan_Window_Line and the
// block writer may read past a line's start.
constexpr size_t Segment = 1 << 16, Padding = 3 * Window;
constexpr size_t Mask_Words = (Segment + Padding) / Window;

// The masks of 64 bytes.
struct Word_Masks {
    uint64_t Newline, Digit, Hex, Iface;
};

// Bit i of word w stands for byte 64 w + i of the block; each class apart,
// so that the masks of a line are read from any byte of them.
struct Block_Masks {
    void Set(size_t w, const Word_Masks& b) {
        Newline[w] = b.Newline;
        Digit[w] = b.Digit;
        Hex[w] = b.Hex;
        Iface[w] = b.Iface;
    }
    uint64_t Newline[Mask_Words], Digit[Mask_Words], Hex[Mask_Words], Iface[Mask_Words];
};
using Classify_Block = void (*)(const char* p, size_t words, Block_Masks* m);

void Classify_Scalar(const char* p, size_t words, Block_Masks* m) {
    for (size_t w = 0; w < words; ++w, p += Window) {
        Word_Masks b{};
        for (size_t i = 0; i < Window; ++i) {
            const uint8_t c = Class_Of(p + i);
            const uint64_t bit = uint64_t{1} << i;
            b.Newline |= p[i] == '\n' ? bit : 0;
            b.Digit |= c & Class_Digit ? bit : 0;
            b.Hex |= c & Class_Hex ? bit : 0;
            b.Iface |= c & Class_Iface ? bit : 0;
        }
        m->Set(w, b);
    }
}

#if defined(__SSE2__)
void Classify_Sse2(const char* p, size_t words, Block_Masks* m) {
    const __m128i newline = _mm_set1_epi8('\n'), zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9), five = _mm_set1_epi8(5), blank = _mm_set1_epi8(' ');
    const __m128i lower = _mm_set1_epi8(0x20), a = _mm_set1_epi8('a');
    const __m128i del = _mm_set1_epi8(0x7F);
    for (size_t w = 0; w < words; ++w, p += Window) {
        Word_Masks b{};
        for (unsigned k = 0; k < Window / 16; ++k) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            const __m128i d = _mm_sub_epi8(x, zero);
            const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(d, nine), d);
            const __m128i l = _mm_sub_epi8(_mm_or_si128(x, lower), a);
            const __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(l, five), l);
            const __m128i not_iface =
                _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(x, blank), x), _mm_cmpeq_epi8(x, del));
            const auto bits = [k](__m128i v) {
                return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(v)))
                       << (16 * k);
            };
            b.Newline |= bits(_mm_cmpeq_epi8(x, newline));
            b.Digit |= bits(digit);
            b.Hex |= bits(_mm_or_si128(digit, letter));
            b.Iface |= bits(not_iface);
        }
        b.Iface = ~b.Iface;
        m->Set(w, b);
    }
}
#endif

#if defined(__x86_64__) || defined(__i386__)
#define TESSAVO_WIDE_SCAN 1
// The same with 32 and 64 bytes a step, for processors that have them; the
// program itself assumes no more than SSE2.
__attribute__((target("avx2"))) void Classify_Avx2(const char* p, size_t words, Block_Masks* m) {
    const __m256i newline = _mm256_set1_epi8('\n'), zero = _mm256_set1_epi8('0');
    const __m256i nine = _mm256_set1_epi8(9), five = _mm256_set1_epi8(5);
    const __m256i blank = _mm256_set1_epi8(' '), lower = _mm256_set1_epi8(0x20);
    const __m256i a = _mm256_set1_epi8('a'), del = _mm256_set1_epi8(0x7F);
    for (size_t w = 0; w < words; ++w, p += Window) {
        Word_Masks b{};
        for (unsigned k = 0; k < Window / 32; ++k) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
            const __m256i d = _mm256_sub_epi8(x, zero);
            const __m256i digit = _mm256_cmpeq_epi8(_mm256_min_epu8(d, nine), d);
            const __m256i l = _mm256_sub_epi8(_mm256_or_si256(x, lower), a);
            const __m256i letter = _mm256_cmpeq_epi8(_mm256_min_epu8(l, five), l);
            const __m256i not_iface = _mm256_or_si256(
                _mm256_cmpeq_epi8(_mm256_min_epu8(x, blank), x), _mm256_cmpeq_epi8(x, del));
            // No lambda here: it would not carry the function's target.
            const unsigned shift = 32 * k;
            b.Newline |=
                uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, newline)))}
                << shift;
            b.Digit |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(digit))} << shift;
            b.Hex |= uint64_t{static_cast<uint32_t>(
                         _mm256_movemask_epi8(_mm256_or_si256(digit, letter)))}
                     << shift;
            b.Iface |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(not_iface))} << shift;
        }
        b.Iface = ~b.Iface;
        m->Set(w, b);
    }
}

__attribute__((target("avx512bw"))) void Classify_Avx512(const char* p, size_t words,
                                                         Block_Masks* m) {
    const __m512i newline = _mm512_set1_epi8('\n'), zero = _mm512_set1_epi8('0');
    const __m512i nine = _mm512_set1_epi8(9), five = _mm512_set1_epi8(5);
    const __m512i blank = _mm512_set1_epi8(' '), lower = _mm512_set1_epi8(0x20);
    const __m512i a = _mm512_set1_epi8('a'), del = _mm512_set1_epi8(0x7F);
    for (size_t w = 0; w < words; ++w, p += Window) {
        const __m512i x = _mm512_loadu_si512(p);
        const uint64_t digit = _mm512_cmple_epu8_mask(_mm512_sub_epi8(x, zero), nine);
        const uint64_t letter =
            _mm512_cmple_epu8_mask(_mm512_sub_epi8(_mm512_or_si512(x, lower), a), five);
        m->Set(w, {_mm512_cmpeq_epi8_mask(x, newline), digit, digit | letter,
                   _mm512_cmpgt_epu8_mask(x, blank) & _mm512_cmpneq_epi8_mask(x, del)});
    }
}
#endif

// The masks of the Window bytes from byte i of the block, each cut when
// asked for: a line whose time stamp has the usual shape needs no digits.
// Joined from the two words the window spans.
class Window_At {
public:
    Window_At(const Block_Masks* m, size_t i) : m_(*m), w_(i / Window), s_(i % Window) {}
    uint64_t Newline() const { return Join(m_.Newline); }
    uint64_t Digit() const { return Join(m_.Digit); }
    uint64_t Hex() const { return Join(m_.Hex); }
    uint64_t Iface() const { return Join(m_.Iface); }

private:
    uint64_t Join(const uint64_t* a) const { return (a[w_] >> s_) | (a[w_ + 1] << 1 << (63 - s_)); }
    const Block_Masks& m_;
    size_t w_;
    unsigned s_;
};

// The same read from the byte that holds bit i, in one step: the 57 bits or
// more it gives hold most lines (the window's top bits are zeros).
class Bytes_At {
public:
    Bytes_At(const Block_Masks* m, size_t i) : m_(*m), b_(i / 8), s_(i % 8) {}
    uint64_t Newline() const { return Read(m_.Newline); }
    uint64_t Digit() const { return Read(m_.Digit); }
    uint64_t Hex() const { return Read(m_.Hex); }
    uint64_t Iface() const { return Read(m_.Iface); }

private:
    uint64_t Read(const uint64_t* a) const {
        uint64_t x;
        std::memcpy(&x, reinterpret_cast<const char*>(a) + b_, 8);
        if constexpr (std::endian::native == std::endian::big)
            x = __builtin_bswap64(x);
        return x >> s_;
    }
    const Block_Masks& m_;
    size_t b_;
    unsigned s_;
};

// Whether a line starts with the time stamp every log writer gives, ten
// digits of seconds and six of microseconds, and a blank:
// "(dddddddddd.dddddd) ", checked as two blocks of 16 bytes, each byte
// within its own bounds.
inline bool Usual_Stamp(const char* line) {
#if defined(__SSE2__)
    const auto within = [](const char* p, __m128i low, __m128i span) {
        const __m128i d = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), low);
        return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, span), d));
    };
    // Bytes 0 to 15, then 4 to 19.
    const __m128i low0 = _mm_setr_epi8('(', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '.',
                                       '0', '0', '0', '0');
    const __m128i span0 = _mm_setr_epi8(0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 9, 9, 9, 9);
    const __m128i low1 = _mm_setr_epi8('0', '0', '0', '0', '0', '0', '0', '.', '0', '0', '0', '0',
                                       '0', '0', ')', ' ');
    const __m128i span1 = _mm_setr_epi8(9, 9, 9, 9, 9, 9, 9, 0, 9, 9, 9, 9, 9, 9, 0, 0);
    return (within(line, low0, span0) & within(line + 4, low1, span1)) == 0xFFFF;
#else
    (void)line;
    return false; // the general way
#endif
}

inline unsigned First_Bit(uint64_t x) {
    return static_cast<unsigned>(std::countr_zero(x));
}

// Eight hex digits from p as a number (bytes that are not hex digits give
// garbage, which callers shift out).
inline uint32_t Hex8_Value(const char* p) {
#if defined(__SSE2__)
    const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    // '0'-'9' keep their low nibble; letters have bit 6 and need 9 more.
    const __m128i letter = _mm_and_si128(_mm_srli_epi16(x, 6), _mm_set1_epi8(1));
    const __m128i n = _mm_add_epi8(_mm_and_si128(x, _mm_set1_epi8(0x0F)),
                                   _mm_add_epi8(letter, _mm_slli_epi16(letter, 3)));
    // Each pair of digits into a byte, the first the higher nibble.
    const __m128i pairs = _mm_and_si128(_mm_or_si128(_mm_slli_epi16(n, 4), _mm_srli_epi16(n, 8)),
                                        _mm_set1_epi16(0xFF));
    return __builtin_bswap32(
        static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(pairs, pairs))));
#else
    uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w);
    // '0'-'9' keep their low nibble; letters have bit 6 and need 9 more.
    w = (w & 0x0F0F0F0F0F0F0F0Fu) + ((w >> 6) & 0x0101010101010101u) * 9;
    w = __builtin_bswap64(w); // the first digit the most significant
    w = (w | (w >> 4)) & 0x00FF00FF00FF00FFu;
    w = (w | (w >> 8)) & 0x0000FFFF0000FFFFu;
    return static_cast<uint32_t>(w | (w >> 16));
#endif
}

// The same frame fields Scan_Candump_Line finds, for a line ending within the
// window without a carriage return; anything else (or anything unusual) is left
// to it, so the two agree on every line they both read. Returns the line's
// length without its end, or -1.
// With the masks of the next window as well (tail), a line that ends
// within it, its fields up to the '#' within the first: an FD frame with a
// 29-bit identifier and 16 bytes or more, as a rule.
// The masks hold no line feed past the text's end.
template <class Masks>
inline int Scan_Window_Line(const char* line, const Masks& m, Candump_Frame& f, size_t& iface_at,
                            const Window_At* tail = nullptr) {
    const auto below = [](size_t n) { return n >= Window ? ~uint64_t{0} : (uint64_t{1} << n) - 1; };
    const auto from = [](unsigned i) { return i >= Window ? 0 : ~uint64_t{0} << i; };
    const uint64_t newline = m.Newline();
    unsigned size = First_Bit(newline);
    if (tail) {
        const uint64_t more = tail->Newline();
        if (newline || !more)
            return -1;
        size = Window + First_Bit(more);
    } else if (!newline) {
        return -1;
    }
    // The fields up to the payload lie within the first window. A carriage
    // return before the line feed fails the payload's test below: no
    // frame's payload ends with one.
    const unsigned limit = std::min<unsigned>(size, Window);
    // (seconds.micro) and a blank; a line feed in the usual stamp would
    // have failed it.
    unsigned close = 18;
    if (!Usual_Stamp(line)) {
        if (line[0] != '(')
            return -1;
        const uint64_t not_digit = ~m.Digit();
        const unsigned dot = First_Bit(not_digit & ~uint64_t{1});
        if (dot < 2 || dot >= limit || line[dot] != '.')
            return -1;
        close = First_Bit(not_digit & (~uint64_t{1} << dot));
        // The interface starts within the window: a shift by 64 is undefined.
        if (close < dot + 2 || close + 2 >= limit || line[close] != ')' || line[close + 1] != ' ')
            return -1;
    }
    const unsigned iface = close + 2;
    const unsigned iface_end = First_Bit(~m.Iface() & (~uint64_t{0} << iface));
    // And so does the identifier.
    if (iface_end == iface || iface_end - iface > Candump_Iface_Max || iface_end + 1 >= limit ||
        line[iface_end] != ' ')
        return -1;
    const unsigned id = iface_end + 1;
    const uint64_t hex = m.Hex();
    const unsigned hash = First_Bit(~hex & (~uint64_t{0} << id));
    const unsigned digits = hash - id;
    if ((digits != 3 && digits != 8) || hash >= limit || line[hash] != '#')
        return -1;
    const bool is_29 = digits == 8;
    // Shifted by arithmetic, not by a branch on the kind, which is random.
    const uint32_t v = Hex8_Value(line + id) >> (20 & (static_cast<unsigned>(is_29) - 1));
    if (v > (is_29 ? 0x1FFFFFFFu : 0x7FFu))
        return -1;
    // The payload: hex digits, ##F and hex digits, R or R and a length.
    const unsigned after = hash + 1, rest = size - after;
    unsigned data = after;
    if (line[after] == '#') {
        if (rest < 2)
            return -1;
        data = after + 1; // the flags digit, then the bytes
        if ((rest - 2) % 2 != 0)
            return -1;
    } else if (line[after] == 'R') {
        if (rest == 2 ? !(line[after + 1] >= '0' && line[after + 1] <= '8') : rest != 1)
            return -1;
        data = size;
    } else if (rest % 2 != 0 || rest > 16) {
        return -1;
    }
    // Hex digits from data to the end, in one window or two.
    if (tail) {
        if (~hex & from(data))
            return -1;
        const uint64_t span =
            below(size - Window) & from(std::max(data, unsigned{Window}) - Window);
        if ((tail->Hex() & span) != span)
            return -1;
    } else {
        const uint64_t span = below(size) & from(data);
        if ((hex & span) != span)
            return -1;
    }
    f.Timestamp = {line, close + 1};
    f.Iface = {line + iface, iface_end - iface};
    f.Id = {v, is_29};
    f.Payload = {line + hash, size - hash};
    iface_at = iface;
    return static_cast<int>(size);
}

} // namespace

std::optional<Candump_Frame> Parse_Candump_Line(std::string_view line) {
    Candump_Frame f;
    if (!Scan_Candump_Line(line.data(), line.size(), f))
        return std::nullopt;
    return f;
}

namespace {

// Exact counts for every 11-bit identifier; 29-bit ones in an open-addressed
// table that grows with the identifiers seen, up to a bound after which new
// ones are no longer counted one by one (which ones depends on the order they
// come in: the log's).
class Drop_Counter {
public:
    void Add(Can_Id id) {
        if (id.Is_29_Bit)
            Add_29_Bit(id.Value);
        else
            Add_11_Bit(id.Value);
    }
    void Add_11_Bit(uint32_t value, uint64_t n = 1) { short_[value & 0x7FF] += n; }
    void Add_11_Bit_Counts(const Drop_Counter& other) {
        for (size_t v = 0; v < short_.size(); ++v)
            short_[v] += other.short_[v];
    }
    void Add_29_Bit(uint32_t value) {
        if (slots_.empty())
            Resize(1024);
        // Identifiers are at most 29 bits, so the key 0 marks an empty slot.
        const uint32_t key = value + 1;
        size_t i = Slot_Of(key);
        while (slots_[i].Key != key && slots_[i].Key != 0)
            i = (i + 1) & (slots_.size() - 1);
        Slot& s = slots_[i];
        if (s.Key == key) {
            if (++s.Count == 0)
                Carry(key);
            return;
        }
        if (distinct_ == Max_Distinct) {
            approximate_ = true;
            return;
        }
        s = {key, 1};
        // At most half full, so a probe ends at an empty slot soon.
        if (++distinct_ * 2 > slots_.size())
            Resize(slots_.size() * 2);
    }
    // Asks for the slot id is counted in ahead of Add, which then finds it
    // in the cache: the table is larger than the nearest caches.
    void Prefetch_29_Bit(uint32_t value) const {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[Slot_Of(value + 1)]);
    }
    void Top(Replay_Direction& d) const {
        std::vector<std::pair<Can_Id, uint64_t>> all;
        for (uint32_t v = 0; v < short_.size(); ++v)
            if (short_[v])
                all.push_back({{v, false}, short_[v]});
        for (const Slot& s : slots_)
            if (s.Key) {
                uint64_t n = s.Count;
                for (const auto& [key, high] : carries_)
                    if (key == s.Key)
                        n += high;
                all.push_back({{s.Key - 1, true}, n});
            }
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
    // Key and count side by side: a dropped frame touches one cache line.
    // The count's higher bits are kept apart, for the rare identifier
    // dropped 2^32 times.
    struct Slot {
        uint32_t Key;
        uint32_t Count;
    };
    static constexpr size_t Max_Distinct = 1 << 16;
    // Mixed twice, as Route_Cache's.
    size_t Slot_Of(uint32_t key) const {
        uint32_t h = key * 0x9E3779B1u;
        h ^= h >> 16;
        return (h * 0x85EBCA6Bu) >> shift_;
    }
    void Carry(uint32_t key) {
        for (auto& [k, high] : carries_)
            if (k == key) {
                high += uint64_t{1} << 32;
                return;
            }
        carries_.push_back({key, uint64_t{1} << 32});
    }
    void Resize(size_t size) {
        std::vector<Slot> slots(size);
        shift_ = 32;
        for (size_t n = size; n > 1; n /= 2)
            --shift_;
        for (const Slot& s : slots_) {
            if (!s.Key)
                continue;
            size_t j = Slot_Of(s.Key);
            while (slots[j].Key)
                j = (j + 1) & (size - 1);
            slots[j] = s;
        }
        slots_ = std::move(slots);
    }
    std::array<uint64_t, 2048> short_{};
    std::vector<Slot> slots_;
    std::vector<std::pair<uint32_t, uint64_t>> carries_;
    unsigned shift_ = 32;
    size_t distinct_ = 0;
    bool approximate_ = false;
};

struct Drop_Counters {
    Drop_Counter Counters[2];
};

// Drops as they come, counted once a chunk is replayed. Each frame is
// written to one list and kept when dropped: one store and one pointer a
// line, and no branch on the kind of a frame or its route, which are random.
// The 11-bit drops are then counted exactly in any order (by the thread that
// replayed the chunk), the 29-bit ones sorted out in file order, so that the
// counters' bound falls as in one pass, and counted a few ahead of time, so
// that their slots are fetched while the ones before are counted.
class Drop_Record {
public:
    // Room for the drops of n more frames.
    void Room(size_t n) {
        if (any_.size() < anys_ + n)
            any_.resize(anys_ + n);
    }
    // Where the next drop goes; a caller adding drops itself (Put) hands
    // the end back with Set_End.
    uint32_t* Get_End() { return any_.data() + anys_; }
    void Set_End(const uint32_t* e) { anys_ = static_cast<size_t>(e - any_.data()); }
    // Kept only when dropped; Room must have been made for it.
    static void Put(uint32_t*& e, size_t dir, Can_Id id, bool dropped) {
        *e =
            id.Value | static_cast<uint32_t>(id.Is_29_Bit) << 29 | static_cast<uint32_t>(dir) << 30;
        e += dropped;
    }
    void Add(size_t dir, Can_Id id) {
        uint32_t* e = Get_End();
        Put(e, dir, id, true);
        Set_End(e);
    }
    void Count_Into(Drop_Counters& counters) {
        Count_Short_Into(counters);
        Count_Long_Into(counters);
    }
    // Counts the 11-bit drops (exact in any order) and keeps the 29-bit ones
    // apart, in the log's order; neither a branch on the kind.
    void Count_Short_Into(Drop_Counters& counters) {
        if (long_.size() < anys_)
            long_.resize(anys_);
        size_t longs = 0;
        for (size_t i = 0; i < anys_; ++i) {
            const uint32_t x = any_[i];
            const uint32_t is_29 = x >> 29 & 1;
            counters.Counters[x >> 30].Add_11_Bit(x & 0x7FF, is_29 ^ 1);
            long_[longs] = x & ~(uint32_t{1} << 29);
            longs += is_29;
        }
        longs_ = longs;
        anys_ = 0;
    }
    // The 29-bit ones, in the log's order.
    void Count_Long_Into(Drop_Counters& counters) const {
        constexpr size_t Ahead = 8;
        for (size_t i = 0; i < longs_; ++i) {
            if (i + Ahead < longs_)
                counters.Counters[long_[i + Ahead] >> 30].Prefetch_29_Bit(long_[i + Ahead] &
                                                                          0x1FFFFFFF);
            counters.Counters[long_[i] >> 30].Add_29_Bit(long_[i] & 0x1FFFFFFF);
        }
    }
    void Clear() { anys_ = longs_ = 0; }

private:
    std::vector<uint32_t> any_, long_;
    size_t anys_ = 0, longs_ = 0;
};

// Eight upper-case hex digits of v, the most significant first in memory.
inline uint64_t Hex8_Text(uint32_t v) {
#if defined(__SSE2__)
    // The bytes most significant first, split into nibbles and interleaved.
    const __m128i x = _mm_cvtsi32_si128(static_cast<int>(__builtin_bswap32(v)));
    const __m128i low = _mm_set1_epi8(0x0F);
    const __m128i n =
        _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(x, 4), low), _mm_and_si128(x, low));
    const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(n, _mm_set1_epi8(9)), _mm_set1_epi8(7));
    uint64_t text;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&text),
                     _mm_add_epi8(_mm_add_epi8(n, _mm_set1_epi8('0')), letters));
    return text;
#else
    uint64_t w = v;
    w = (w | (w << 16)) & 0x0000FFFF0000FFFFu;
    w = (w | (w << 8)) & 0x00FF00FF00FF00FFu;
    w = (w | (w << 4)) & 0x0F0F0F0F0F0F0F0Fu;
    // Digits of 10 and more carry into bit 4 when 6 is added: they get 'A' - '0' - 10 more.
    const uint64_t letters = ((w + 0x0606060606060606u) >> 4) & 0x0101010101010101u;
    w += 0x3030303030303030u + letters * 7;
    if constexpr (std::endian::native == std::endian::little)
        w = __builtin_bswap64(w);
    return w;
#endif
}

// What Put_Window_Line may write past p: a window, the name, the identifier,
// two more windows.
constexpr size_t Window_Line_Room = 4 * Window + 16;

// A line from a frame found by Scan_Window_Line: the parts kept are copied a
// whole window at a time (the input is padded, the block has room), the
// interface name from its padded copy, the identifier from its digits.
// Written for every frame and kept only when it crosses: whether one does is
// random, and a branch on it would often be mispredicted. Returns the end.
inline char* Put_Window_Line(char* const start, const char* line, size_t iface_at,
                             const char (&name)[16], size_t name_size, Can_Id id,
                             std::string_view payload, bool keep) {
    char* p = start;
    std::memcpy(p, line, Window);
    p += iface_at;
    std::memcpy(p, name, 16);
    p += name_size;
    *p++ = ' ';
    const uint64_t text = Hex8_Text(id.Value << (20 & (static_cast<unsigned>(id.Is_29_Bit) - 1)));
    std::memcpy(p, &text, 8);
    p += 3 + 5 * static_cast<size_t>(id.Is_29_Bit);
    std::memcpy(p, payload.data(), Window);
    if (payload.size() > Window) [[unlikely]]
        std::memcpy(p + Window, payload.data() + Window, Window);
    p += payload.size();
    *p++ = '\n';
    return start + (static_cast<size_t>(p - start) & -static_cast<size_t>(keep));
}

// Whole lines into one large block, written when full; without a file, kept
// until taken (a chunk's lines, written once the chunks before it are).
class Line_Writer {
public:
    // A block kept until taken starts as large as its chunk's lines are, as
    // a rule, and grows when they are not.
    explicit Line_Writer(std::FILE* out, size_t capacity = Capacity)
        : out_(out), buf_(new char[std::max(capacity, 2 * Window_Line_Room)]),
          capacity_(std::max(capacity, 2 * Window_Line_Room)) {}
    ~Line_Writer() { Flush(); }
    Line_Writer(const Line_Writer&) = delete;
    Line_Writer& operator=(const Line_Writer&) = delete;
    void Line(std::string_view stamp, std::string_view iface, Can_Id id, std::string_view payload) {
        // The other segment's name may be longer than any a line holds.
        Room(stamp.size() + iface.size() + payload.size() + 16);
        char* p = buf_.get() + used_;
        std::memcpy(p, stamp.data(), stamp.size());
        p += stamp.size();
        *p++ = ' ';
        std::memcpy(p, iface.data(), iface.size());
        p += iface.size();
        *p++ = ' ';
        p += Write_Candump_Id(id, p);
        std::memcpy(p, payload.data(), payload.size());
        p += payload.size();
        *p++ = '\n';
        used_ = static_cast<size_t>(p - buf_.get());
    }
    // Where the next line goes, and how far lines of Window_Line_Room bytes
    // may be put without asking for room: a caller writing there itself
    // (Put_Window_Line) hands the end back with Set_End.
    char* End() { return buf_.get() + used_; }
    char* Limit() { return buf_.get() + capacity_ - Window_Line_Room; }
    void Set_End(char* p) { used_ = static_cast<size_t>(p - buf_.get()); }
    void Make_Room() { Room(Window_Line_Room); }
    void Flush() {
        if (!out_)
            return; // kept until taken
        if (used_)
            std::fwrite(buf_.get(), 1, used_, out_);
        used_ = 0;
    }
    std::string_view Text() const { return {buf_.get(), used_}; }
    void Clear() { used_ = 0; }

private:
    static constexpr size_t Capacity = 1 << 20;
    void Room(size_t n) {
        if (used_ + n <= capacity_)
            return;
        Flush();
        if (used_ + n <= capacity_)
            return;
        capacity_ = std::max(2 * capacity_, used_ + n);
        std::unique_ptr<char[]> bigger(new char[capacity_]);
        std::memcpy(bigger.get(), buf_.get(), used_);
        buf_ = std::move(bigger);
    }
    std::FILE* out_;
    std::unique_ptr<char[]> buf_;
    size_t capacity_;
    size_t used_ = 0;
};

// What one device does with each identifier: 11-bit ones from a table of all
// 2048, 29-bit ones from a small hash of the image's originals in buckets of
// eight, each packed small enough to stay in the cache. Both are looked up for
// every frame and one kept: which kind a frame has is random.
class Route_Cache {
public:
    explicit Route_Cache(const Image_Route& route) {
        for (uint32_t v = 0; v < short_.size(); ++v)
            short_[v] = Pack(route.Route({v, false}));
        // A 29-bit identifier the image does not list: it crosses unchanged
        // in negative mode (its own value added at lookup) and never in positive.
        unlisted_ = route.Positive() ? 0 : Out_29_Bit | Crosses;
        std::vector<Can_Id> listed;
        for (const Can_Id id : route.Originals())
            if (id.Is_29_Bit)
                listed.push_back(id);
        // Two slots or more for each, so that a full bucket is rare.
        size_t buckets = 2;
        while (Bucket_Size * buckets < 2 * listed.size())
            buckets *= 2;
        long_.assign(buckets, Bucket{});
        shift_ = 32;
        for (size_t n = buckets; n > 1; n /= 2)
            --shift_;
        for (const Can_Id id : listed) {
            const uint32_t key = id.Value + 1;
            Bucket& b = long_[Bucket_Of(key)];
            const uint32_t packed = Pack(route.Route(id));
            const auto free = std::find(std::begin(b.Key), std::end(b.Key), 0u);
            if (free == std::end(b.Key)) {
                b.Key[0] |= Spilled;
                spilled_.push_back({key, packed});
                continue;
            }
            b.Packed[free - std::begin(b.Key)] = packed;
            *free = key;
        }
    }
    // The identifier's route, packed; read with the functions below.
    uint32_t Look_Up(Can_Id id) const {
        const uint32_t s = short_[id.Value & 0x7FF];
        // Identifiers are at most 29 bits, so the key 0 marks an empty slot.
        // An 11-bit frame looks up the key 0, whose bucket stays in the cache,
        // and the result is not kept.
        const uint32_t key = (id.Value + 1) & -static_cast<uint32_t>(id.Is_29_Bit);
        const Bucket& b = long_[Bucket_Of(key)];
        const unsigned hits = Hits(b, key);
        uint32_t found = -static_cast<uint32_t>(hits != 0);
        uint32_t packed = b.Packed[std::countr_zero(hits | 1u << Bucket_Size) % Bucket_Size];
        if (b.Key[0] & Spilled) [[unlikely]]
            for (const Slot& e : spilled_)
                if (e.Key == key && !found) {
                    found = ~0u;
                    packed = e.Packed;
                }
        const uint32_t l = (packed & found) | ((unlisted_ | id.Value) & ~found);
        const uint32_t is_29 = -static_cast<uint32_t>(id.Is_29_Bit);
        return (l & is_29) | (s & ~is_29);
    }
    static bool Crossing(uint32_t packed) { return (packed & Crosses) != 0; }
    static bool Is_Rewritten(uint32_t packed) { return (packed & Rewritten) != 0; }
    static Can_Id Out_Id(uint32_t packed) {
        return {packed & 0x1FFFFFFF, (packed & Out_29_Bit) != 0};
    }
    // Out and Rewritten are read only when it crosses.
    bool Route(Can_Id id, Can_Id& out, bool& rewritten) const {
        const uint32_t packed = Look_Up(id);
        out = Out_Id(packed);
        rewritten = Is_Rewritten(packed);
        return Crossing(packed);
    }

private:
    static constexpr uint32_t Out_29_Bit = 1u << 29, Crosses = 1u << 30, Rewritten = 1u << 31;
    // On a bucket's first key: more of its identifiers are in spilled_.
    static constexpr uint32_t Spilled = 1u << 31;
    static constexpr size_t Bucket_Size = 8;
    static uint32_t Pack(const Route_Result& r) {
        return r.Out.Value | (r.Out.Is_29_Bit ? Out_29_Bit : 0) | (r.Crosses ? Crosses : 0) |
               (r.Rewritten ? Rewritten : 0);
    }
    // Mixed twice: an image's identifiers often come at even steps, which
    // one multiplication leaves in clusters.
    size_t Bucket_Of(uint32_t key) const {
        uint32_t h = key * 0x9E3779B1u;
        h ^= h >> 16;
        return (h * 0x85EBCA6Bu) >> shift_;
    }
    // Keys and routes apart, eight of each in one cache line.
    struct alignas(64) Bucket {
        uint32_t Key[Bucket_Size] = {};
        uint32_t Packed[Bucket_Size] = {};
    };
    // Bit i for the bucket's key i being key.
    static unsigned Hits(const Bucket& b, uint32_t key) {
#if defined(__SSE2__)
        const __m128i k = _mm_set1_epi32(static_cast<int>(key));
        const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i*>(b.Key));
        const __m128i high = _mm_load_si128(reinterpret_cast<const __m128i*>(b.Key + 4));
        const __m128i hits =
            _mm_packs_epi32(_mm_cmpeq_epi32(_mm_and_si128(low, _mm_set1_epi32(~Spilled)), k),
                            _mm_cmpeq_epi32(high, k));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(hits, hits))) & 0xFF;
#else
        unsigned hits = 0;
        for (size_t i = 0; i < Bucket_Size; ++i)
            hits |= ((b.Key[i] & ~Spilled) == key) << i;
        return hits;
#endif
    }
    struct Slot {
        uint32_t Key;
        uint32_t Packed;
    };
    std::array<uint32_t, 2048> short_;
    std::vector<Bucket> long_;
    std::vector<Slot> spilled_;
    unsigned shift_ = 32;
    uint32_t unlisted_ = 0;
};

// An interface name compared as two words; the bytes past its end may be read,
// so the buffer it lies in is padded.
class Iface_Name {
public:
    explicit Iface_Name(std::string_view name) : size_(name.size()) {
        std::memcpy(padded_, name.data(), std::min(name.size(), sizeof padded_));
        std::memcpy(words_, padded_, sizeof words_);
    }
    // The name and zeros after it, when it is at most 16 long.
    const char (&Padded() const)[16] { return padded_; }
    size_t Size() const { return size_; }
    // A line's interface as two words, read once for both names.
    struct Words {
        uint64_t W[2];
        size_t Size;
    };
    static Words Words_Of(const char* iface, size_t size) {
        Words w{{0, 0}, size};
        std::memcpy(w.W, iface, sizeof w.W);
        w.W[0] &= Mask(size);
        w.W[1] &= size > 8 ? Mask(size - 8) : 0;
        return w;
    }
    bool Is(const Words& w) const {
        // No branch: which interface a frame comes on is random.
        return (w.Size == size_) & (w.W[0] == words_[0]) & (w.W[1] == words_[1]);
    }
    bool Is(const char* iface, size_t size) const { return Is(Words_Of(iface, size)); }

private:
    static uint64_t Mask(size_t bytes) {
        return bytes >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * bytes)) - 1;
    }
    size_t size_;
    uint64_t words_[2];
    char padded_[16] = {};
};

} // namespace

namespace {

Classify_Block Classifier(Vector_Scan scan) {
    switch (Scan_To_Run(scan)) {
#if defined(TESSAVO_WIDE_SCAN)
    case Vector_Scan::Avx512:
        return Classify_Avx512;
    case Vector_Scan::Avx2:
        return Classify_Avx2;
#endif
#if defined(__SSE2__)
    case Vector_Scan::Sse2:
        return Classify_Sse2;
#endif
    default:
        return Classify_Scalar;
    }
}

// What the replay of any part of the log reads, made once and shared.
struct Replay_Setup {
    Replay_Setup(const Image_Route& device0, const Image_Route& device1, const std::string& seg0,
                 const std::string& seg1, Classify_Block classify)
        : Routes{Route_Cache(device0), Route_Cache(device1)}, Names{seg0, seg1},
          Matches{Iface_Name(seg0), Iface_Name(seg1)},
          Short_Names(seg0.size() <= 16 && seg1.size() <= 16), Classify(classify) {
        // A name of up to seven characters an interface may have is matched
        // by the line's eight bytes from its interface on, masked to the name
        // and the blank that ends it: the interface holds no blank.
        Word_Names = true;
        for (size_t k = 0; k < 2; ++k) {
            const std::string_view name = Names[k];
            Word_Names &= name.size() < 8 && std::all_of(name.begin(), name.end(), [](char c) {
                              return (Class_Of(&c) & Class_Iface) != 0;
                          });
            if (!Word_Names)
                break;
            char word[8] = {};
            std::memcpy(word, name.data(), name.size());
            word[name.size()] = ' ';
            std::memcpy(&Word[k], word, 8);
            std::memset(word, 0, 8);
            std::memset(word, 0xFF, name.size() + 1);
            std::memcpy(&Word_Mask[k], word, 8);
        }
    }
    std::array<Route_Cache, 2> Routes;
    std::string_view Names[2];
    // A name longer than any interface's never matches a line that reads.
    Iface_Name Matches[2];
    bool Short_Names;
    bool Word_Names;
    uint64_t Word[2] = {}, Word_Mask[2] = {};
    Classify_Block Classify;
};

// Bytes sorted into classes at a time, and what Scan_Window_Line and the
// block writer may read past a line's start.
// Replays the lines of text[0, size), each ending with a line feed; when last,
// the bytes after the last line feed are one more line. Padding bytes past
// size may be read. Stops at a malformed line: counted in r.Lines, and named
// in r.Malformed_Line.
void Replay_Lines(const Replay_Setup& s, const char* text, size_t size, bool last,
                  Block_Masks* masks, Line_Writer& writer, Drop_Record& drops, Replay_Result& r) {
    const auto frame_line = [&](const char* line, size_t n) {
        ++r.Lines;
        if (n > 0 && line[n - 1] == '\r')
            --n;
        Candump_Frame f;
        if (!Scan_Candump_Line(line, n, f))
            return false;
        int dir = -1;
        if (s.Matches[0].Is(f.Iface.data(), f.Iface.size()))
            dir = 0;
        else if (s.Matches[1].Is(f.Iface.data(), f.Iface.size()))
            dir = 1;
        if (dir < 0) {
            ++r.Ignored;
            return true;
        }
        Replay_Direction& d = r.Direction[dir];
        ++d.Seen;
        Can_Id out_id;
        bool rewritten = false;
        if (!s.Routes[static_cast<size_t>(dir)].Route(f.Id, out_id, rewritten)) {
            ++d.Dropped;
            drops.Add(static_cast<size_t>(dir), f.Id);
            return true;
        }
        ++d.Crossed;
        d.Rewritten += rewritten;
        writer.Line(f.Timestamp, s.Names[1 - dir], out_id, f.Payload);
        return true;
    };
    // What the lines read within their windows add to r, kept in registers
    // (the block written through a char pointer would make the compiler
    // fetch any value in memory again) and handed over at the end of each
    // segment and before any other line.
    // Seen, crossed and rewritten in all and on seg1; the rest follows.
    uint64_t lines = 0, ignored = 0, seen0 = 0, crossed = 0, crossed1 = 0, rewritten = 0,
             rewritten1 = 0;
    char* out = writer.End();
    char* out_limit = writer.Limit();
    uint32_t* dropped_at = nullptr;
    const auto hand_over = [&] {
        const uint64_t seen[2] = {seen0, lines - ignored - seen0};
        const uint64_t across[2] = {crossed - crossed1, crossed1};
        const uint64_t rewrote[2] = {rewritten - rewritten1, rewritten1};
        for (size_t dir = 0; dir < 2; ++dir) {
            Replay_Direction& d = r.Direction[dir];
            d.Seen += seen[dir];
            d.Crossed += across[dir];
            d.Dropped += seen[dir] - across[dir];
            d.Rewritten += rewrote[dir];
        }
        r.Lines += lines;
        r.Ignored += ignored;
        lines = ignored = seen0 = crossed = crossed1 = rewritten = rewritten1 = 0;
        writer.Set_End(out);
        drops.Set_End(dropped_at);
    };
    const auto take_back = [&] {
        out = writer.End();
        out_limit = writer.Limit();
        dropped_at = drops.Get_End();
    };
    // A well-formed line found within its window: the same as frame_line,
    // with no branch on the interface, the route or the kind of identifier,
    // each random in a log. A frame on neither interface is routed as one
    // on seg1 and counted as ignored.
    const auto window_frame = [&](const Candump_Frame& f, const char* line, size_t iface_at) {
        ++lines;
        bool is0, is1;
        if (s.Word_Names) {
            uint64_t w;
            std::memcpy(&w, line + iface_at, 8);
            is0 = (w & s.Word_Mask[0]) == s.Word[0];
            is1 = (w & s.Word_Mask[1]) == s.Word[1];
        } else {
            const Iface_Name::Words iface = Iface_Name::Words_Of(f.Iface.data(), f.Iface.size());
            is0 = s.Matches[0].Is(iface);
            is1 = s.Matches[1].Is(iface);
        }
        const bool seen = is0 | is1;
        const size_t dir = !is0;
        ignored += !seen;
        const uint32_t packed = s.Routes[dir].Look_Up(f.Id);
        const bool crosses = seen & Route_Cache::Crossing(packed);
        const bool rewrites = crosses & Route_Cache::Is_Rewritten(packed);
        seen0 += is0;
        crossed += crosses;
        crossed1 += crosses & dir;
        rewritten += rewrites;
        rewritten1 += rewrites & dir;
        Drop_Record::Put(dropped_at, dir, f.Id, seen & !crosses);
        if (s.Short_Names) {
            if (out > out_limit) [[unlikely]] {
                writer.Set_End(out);
                writer.Make_Room();
                out = writer.End();
                out_limit = writer.Limit();
            }
            out = Put_Window_Line(out, line, iface_at, s.Matches[1 - dir].Padded(),
                                  s.Matches[1 - dir].Size(), Route_Cache::Out_Id(packed), f.Payload,
                                  crosses);
        } else if (crosses) {
            writer.Set_End(out);
            writer.Line(f.Timestamp, s.Names[1 - dir], Route_Cache::Out_Id(packed), f.Payload);
            out = writer.End();
            out_limit = writer.Limit();
        }
    };
    const char* start = text;
    const char* const end = text + size;
    bool rest = false; // no line feed after start
    while (start < end && !rest) {
        // Sorted into classes a segment (and a window past it) at a time.
        const char* const base = start;
        const char* const segment_end = start + std::min(Segment, static_cast<size_t>(end - start));
        const size_t words = (static_cast<size_t>(segment_end - base) + Padding - 1) / Window;
        s.Classify(base, words, masks);
        // The bytes past the text's end (padding, or the next chunk's) end
        // no line here.
        if (const auto stop = static_cast<size_t>(end - base); stop < words * Window) {
            masks->Newline[stop / Window] &= (uint64_t{1} << stop % Window) - 1;
            std::fill(masks->Newline + stop / Window + 1, masks->Newline + words, 0);
        }
        // A line that reads takes 13 bytes or more with its end; the log's
        // last line may follow the last segment.
        drops.Room(static_cast<size_t>(segment_end - base) / 8 + 2);
        take_back();
        while (start < segment_end) {
            Candump_Frame f;
            size_t iface_at = 0;
            const size_t at = static_cast<size_t>(start - base);
            int n = Scan_Window_Line(start, Bytes_At(masks, at), f, iface_at);
            // A line of more than 57 bytes may still end within its window,
            // or within the next.
            if (n < 0) {
                const Window_At window(masks, at);
                n = Scan_Window_Line(start, window, f, iface_at);
                if (n < 0) {
                    const Window_At next(masks, at + Window);
                    n = Scan_Window_Line(start, window, f, iface_at, &next);
                }
            }
            if (n >= 0) {
                window_frame(f, start, iface_at);
                start += n + 1;
                continue;
            }
            hand_over();
            const char* const nl = static_cast<const char*>(
                std::memchr(start, '\n', static_cast<size_t>(end - start)));
            if (!nl) {
                rest = true;
                break;
            }
            if (!frame_line(start, static_cast<size_t>(nl - start))) {
                r.Malformed_Line = r.Lines;
                return;
            }
            take_back();
            start = nl + 1;
        }
        hand_over();
    }
    // The log's last line without its end, or a line over the bound.
    if (last && start < end) {
        const size_t n = static_cast<size_t>(end - start);
        if (!frame_line(start, n) || n > Candump_Line_Max + 1)
            r.Malformed_Line = r.Lines;
    }
}

// The log in chunks of whole lines, read with one fread each. A line longer
// than the bound ends the log: it is malformed whatever follows.
class Log_Reader {
public:
    Log_Reader(std::FILE* log, size_t chunk)
        : log_(log), chunk_(std::max(chunk, Candump_Line_Max + 2)),
          carry_(new char[Candump_Line_Max + 2]) {}
    // The room a chunk takes: what is carried over, what is read, the padding.
    size_t Buffer_Size() const { return Candump_Line_Max + 2 + chunk_ + Padding; }
    // Fills buf with the next chunk; false when nothing is left. The chunk is
    // the last when it holds the log's end (or a line over the bound): the
    // bytes after its last line feed are then a line.
    bool Next(char* buf, size_t& size, bool& last) {
        if (done_)
            return false;
        std::memcpy(buf, carry_.get(), carried_);
        const size_t n = std::fread(buf + carried_, 1, chunk_, log_);
        const size_t have = carried_ + n;
        std::memset(buf + have, 0, Padding);
        last = false;
        if (n < chunk_ && std::ferror(log_)) {
            // The whole lines read before the error are replayed, as they would be.
            failed_ = done_ = true;
            const char* const nl = Last_Line_Feed(buf, have);
            size = nl ? static_cast<size_t>(nl - buf) + 1 : 0;
            return size > 0;
        }
        if (n < chunk_) {
            done_ = last = true;
            size = have;
            return have > 0;
        }
        const char* const nl = Last_Line_Feed(buf, have);
        size = nl ? static_cast<size_t>(nl - buf) + 1 : 0;
        carried_ = have - size;
        if (carried_ > Candump_Line_Max + 1) {
            done_ = last = true;
            size = have;
            return true;
        }
        std::memcpy(carry_.get(), buf + size, carried_);
        return true;
    }
    bool Failed() const { return failed_; }

private:
    static const char* Last_Line_Feed(const char* p, size_t n) {
        while (n > 0)
            if (p[--n] == '\n')
                return p + n;
        return nullptr;
    }
    std::FILE* log_;
    size_t chunk_;
    std::unique_ptr<char[]> carry_;
    size_t carried_ = 0;
    bool done_ = false, failed_ = false;
};

// One thread for each processor the process may run on (its affinity, which
// taskset and cpusets narrow), at most Max_Default_Threads: the replay scales
// with them nearly in proportion, and past that the one writing thread and
// the blocks in flight grow for little more.
constexpr unsigned Max_Default_Threads = 8;

unsigned Default_Replay_Threads() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int count = sched_getaffinity(0, sizeof set, &set) == 0
                          ? CPU_COUNT(&set)
                          : static_cast<int>(std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::clamp(count, 1, static_cast<int>(Max_Default_Threads)));
}

// Threads read a regular file by position, each its own chunks. A file of a
// chunk or two gains nothing from them (a test replays thousands of small
// logs), and a stream that cannot be read by position (a pipe) is read in
// one pass.
bool Threads_Pay(std::FILE* log, size_t chunk) {
    struct stat st;
    const long at = std::ftell(log);
    return fstat(fileno(log), &st) == 0 && S_ISREG(st.st_mode) && at >= 0 &&
           static_cast<uint64_t>(st.st_size) > static_cast<uint64_t>(at) + 2 * uint64_t{chunk};
}

// A regular file's chunks read by their place in it, so that threads read
// side by side: chunk k holds the lines that start within its C bytes, and
// each is read with the byte before it (to tell whether a line starts there)
// and a line's bound after it (to end its last line).
class Chunk_Source {
public:
    Chunk_Source(int fd, uint64_t start, size_t chunk)
        : fd_(fd), start_(start), chunk_(std::max(chunk, Candump_Line_Max + 2)) {}
    size_t Chunk_Size() const { return chunk_; }
    size_t Buffer_Size() const { return chunk_ + Extra + 1 + Padding; }
    // Chunk seq's lines, at text + Begin; Last: the bytes after the last
    // line feed are one more line (the log's last without its end, or one
    // over the bound); End: nothing follows in the log; Failed: a read
    // failed, the lines before it are whole.
    struct Piece {
        size_t Begin = 0, Size = 0;
        bool Last = false, End = false, Failed = false;
    };
    Piece Read(uint64_t seq, char* buf) const {
        const uint64_t at = start_ + seq * chunk_;
        const uint64_t from = seq == 0 ? at : at - 1;
        const size_t want = static_cast<size_t>(at + chunk_ + Extra - from);
        size_t n = 0;
        Piece p;
        while (n < want) {
            const long got = Read_At(fd_, buf + n, want - n, from + n);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                p.Failed = true;
            if (got <= 0)
                break;
            n += static_cast<size_t>(got);
        }
        std::memset(buf + n, 0, Padding);
        const bool eof = !p.Failed && n < want;
        // The first line that starts at at or later, and the byte before the
        // next chunk: the line that holds it is this chunk's last.
        const size_t own = static_cast<size_t>(at - from);
        const size_t cut = own + chunk_ - 1;
        if (seq > 0) {
            const char* const nl = static_cast<const char*>(std::memchr(buf, '\n', n));
            p.Begin = nl ? static_cast<size_t>(nl - buf) + 1 : n;
        }
        if (p.Failed) {
            const char* const last = Last_Line_Feed(buf + p.Begin, n - std::min(n, p.Begin));
            p.Size = last ? static_cast<size_t>(last - buf) + 1 - p.Begin : 0;
            p.End = true;
            return p;
        }
        if (p.Begin > cut || p.Begin >= n) {
            // No line starts here: the one before runs on past it.
            p.Begin = p.Size = 0;
            p.End = eof;
            return p;
        }
        const char* const end =
            cut < n ? static_cast<const char*>(std::memchr(buf + cut, '\n', n - cut)) : nullptr;
        if (end) {
            p.Size = static_cast<size_t>(end - buf) + 1 - p.Begin;
            p.End = eof && static_cast<size_t>(end - buf) + 1 == n;
            return p;
        }
        // The log ends within the line, or the line is over the bound: either
        // way it is the last one read.
        p.Size = n - p.Begin;
        p.Last = p.End = true;
        return p;
    }

private:
    // What a line that starts in the chunk may take past it, its end included.
    static constexpr size_t Extra = Candump_Line_Max + 2;
    static const char* Last_Line_Feed(const char* p, size_t n) {
        while (n > 0)
            if (p[--n] == '\n')
                return p + n;
        return nullptr;
    }
    int fd_;
    uint64_t start_;
    size_t chunk_;
};

// What the replay of a chunk gave, handed by the thread that replayed it to
// the one that writes it in turn.
struct Chunk_Work {
    explicit Chunk_Work(size_t chunk) : Writer(nullptr, chunk + chunk / 2) {}
    Line_Writer Writer;
    Drop_Record Record;
    Replay_Result Counts;
    bool Stop = false; // nothing after it is written: the log ended or a read failed
    bool Failed = false;
};

// Threads replay chunks side by side, each reading its own chunk and
// replaying it into a block of its own; finished blocks wait in a queue, and
// whichever thread finds the next one there writes it and counts its 29-bit
// drops, so blocks are merged in file order while the other threads go on.
// The 11-bit drops are counted by each thread apart (exact in any order).
// At most a few blocks are in flight, so memory stays constant.
Replay_Result Replay_Threads(const Replay_Setup& setup, const Chunk_Source& source, std::FILE* out,
                             unsigned threads) {
    Replay_Result result;
    const auto drops = std::make_unique<Drop_Counters>();
    std::mutex mutex;
    std::condition_variable freed;
    std::vector<std::unique_ptr<Chunk_Work>> spare, done;
    // Blocks a thread may replay ahead of the merge, so that it goes on while
    // another's chunk is late.
    const size_t in_flight = 4 * size_t{threads};
    for (size_t i = 0; i < in_flight; ++i)
        spare.push_back(std::make_unique<Chunk_Work>(source.Chunk_Size()));
    done.resize(in_flight);
    uint64_t next = 0, merged = 0;
    bool merging = false;
    bool stop = false;  // the log's end read, or a malformed line merged: nothing more is read
    bool ended = false; // nothing more is written
    // The merge of one block, by the one thread merging.
    const auto merge = [&](Chunk_Work& c) {
        if (ended)
            return;
        const std::string_view lines = c.Writer.Text();
        if (!lines.empty())
            std::fwrite(lines.data(), 1, lines.size(), out);
        c.Record.Count_Long_Into(*drops);
        const Replay_Result& counts = c.Counts;
        result.Lines += counts.Lines;
        result.Ignored += counts.Ignored;
        for (size_t dir = 0; dir < 2; ++dir) {
            Replay_Direction& d = result.Direction[dir];
            const Replay_Direction& e = counts.Direction[dir];
            d.Seen += e.Seen;
            d.Crossed += e.Crossed;
            d.Dropped += e.Dropped;
            d.Rewritten += e.Rewritten;
        }
        if (counts.Malformed_Line)
            result.Malformed_Line = result.Lines;
        else
            result.Read_Error = c.Failed;
        ended = counts.Malformed_Line || c.Stop;
    };
    std::vector<std::unique_ptr<Drop_Counters>> short_drops;
    for (unsigned i = 0; i < threads; ++i)
        short_drops.push_back(std::make_unique<Drop_Counters>());
    const auto replay = [&](Drop_Counters& own_drops) {
        // The text stays with the thread, warm in its cache.
        const std::unique_ptr<char[]> text(new char[source.Buffer_Size()]);
        const auto masks = std::make_unique<Block_Masks>();
        for (;;) {
            std::unique_ptr<Chunk_Work> c;
            uint64_t seq;
            {
                std::unique_lock lock(mutex);
                freed.wait(lock, [&] { return stop || !spare.empty(); });
                if (stop)
                    return;
                c = std::move(spare.back());
                spare.pop_back();
                seq = next++;
            }
            const Chunk_Source::Piece piece = source.Read(seq, text.get());
            if (piece.End) {
                const std::lock_guard lock(mutex);
                stop = true;
            }
            c->Counts = {};
            c->Writer.Clear();
            c->Record.Clear();
            c->Stop = piece.End;
            c->Failed = piece.Failed;
            Replay_Lines(setup, text.get() + piece.Begin, piece.Size, piece.Last, masks.get(),
                         c->Writer, c->Record, c->Counts);
            c->Record.Count_Short_Into(own_drops);
            std::unique_lock lock(mutex);
            done[seq % in_flight] = std::move(c);
            if (merging)
                continue; // the thread merging takes it in turn
            merging = true;
            while (done[merged % in_flight]) {
                std::unique_ptr<Chunk_Work> m = std::move(done[merged % in_flight]);
                lock.unlock();
                merge(*m);
                lock.lock();
                // A malformed line merged: nothing more is read.
                stop = stop || ended;
                ++merged;
                spare.push_back(std::move(m));
                freed.notify_all();
            }
            merging = false;
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i)
        helpers.emplace_back(replay, std::ref(*short_drops[i]));
    replay(*short_drops[0]);
    for (std::thread& t : helpers)
        t.join();
    if (result.Malformed_Line)
        return result;
    for (size_t dir = 0; dir < 2; ++dir) {
        for (const auto& own : short_drops)
            drops->Counters[dir].Add_11_Bit_Counts(own->Counters[dir]);
        drops->Counters[dir].Top(result.Direction[dir]);
    }
    return result;
}

} // namespace

Replay_Result Replay_Candump_Log(std::FILE* log, std::FILE* out, const Image_Route& device0,
                                 const Image_Route& device1, const std::string& seg0,
                                 const std::string& seg1, const Replay_Options& options) {
    const auto setup =
        std::make_unique<Replay_Setup>(device0, device1, seg0, seg1, Classifier(options.Scan));
    const unsigned threads = options.Threads ? options.Threads : Default_Replay_Threads();
    if (threads > 1 && Threads_Pay(log, options.Chunk_Size)) {
        const Chunk_Source source(fileno(log), static_cast<uint64_t>(std::ftell(log)),
                                  options.Chunk_Size);
        return Replay_Threads(*setup, source, out, std::min(threads, 64u));
    }
    // One pass: a segment at a time into the same buffer, the lines written
    // and the drops counted as they come.
    Replay_Result result;
    Log_Reader reader(log, Segment);
    const std::unique_ptr<char[]> buf(new char[reader.Buffer_Size()]);
    const auto masks = std::make_unique<Block_Masks>();
    const auto drops = std::make_unique<Drop_Counters>();
    Drop_Record record;
    Line_Writer writer(out);
    size_t size = 0;
    bool last = false;
    while (reader.Next(buf.get(), size, last)) {
        Replay_Lines(*setup, buf.get(), size, last, masks.get(), writer, record, result);
        if (result.Malformed_Line) {
            writer.Flush();
            return result;
        }
        record.Count_Into(*drops);
        record.Clear();
    }
    result.Read_Error = reader.Failed();
    writer.Flush();
    for (size_t dir = 0; dir < 2; ++dir)
        drops->Counters[dir].Top(result.Direction[dir]);
    return result;
}
