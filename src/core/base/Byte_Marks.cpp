#include "core/base/Byte_Marks.h"

#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define TESSAVO_WIDE_MARKS 1
#endif

namespace {

void Mark_Scalar(const char* p, size_t words, char byte, uint64_t* marks) {
    for (size_t w = 0; w < words; ++w, p += 64) {
        uint64_t m = 0;
        for (unsigned i = 0; i < 64; ++i)
            m |= uint64_t{p[i] == byte} << i;
        marks[w] = m;
    }
}

#if defined(__SSE2__)
void Mark_Sse2(const char* p, size_t words, char byte, uint64_t* marks) {
    const __m128i b = _mm_set1_epi8(byte);
    for (size_t w = 0; w < words; ++w, p += 64) {
        uint64_t m = 0;
        for (unsigned k = 0; k < 4; ++k) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            m |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, b)))}
                 << (16 * k);
        }
        marks[w] = m;
    }
}
#endif

#if defined(TESSAVO_WIDE_MARKS)
// The program itself assumes no more than SSE2: these run only where the
// processor says it has them.
__attribute__((target("avx2"))) void Mark_Avx2(const char* p, size_t words, char byte,
                                               uint64_t* marks) {
    const __m256i b = _mm256_set1_epi8(byte);
    for (size_t w = 0; w < words; ++w, p += 64) {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        marks[w] = uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, b)))} |
                   uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, b)))}
                       << 32;
    }
}

__attribute__((target("avx512bw"))) void Mark_Avx512(const char* p, size_t words, char byte,
                                                     uint64_t* marks) {
    const __m512i b = _mm512_set1_epi8(byte);
    for (size_t w = 0; w < words; ++w, p += 64)
        marks[w] = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), b);
}
#endif

#if defined(TESSAVO_WIDE_MARKS)
// The processor's wide vectors, asked for at the first scan that could use
// them, as the compiler's own check asks (the instructions, and the system
// saving their registers). Not the compiler's check itself: that links a
// start-up routine into every program, which asks the processor a dozen
// questions at each start, each a trip out to the host on a virtual machine.
struct Wide_Vectors {
    bool Avx2 = false;
    bool Avx512bw = false;
};

Wide_Vectors Ask_Wide_Vectors() {
    Wide_Vectors v;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_OSXSAVE))
        return v;
    unsigned low = 0, high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    // SSE and AVX state saved; AVX-512 needs its mask and upper register state too.
    if ((low & 0x6) != 0x6 || __get_cpuid_max(0, nullptr) < 7)
        return v;
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    v.Avx2 = (ebx & bit_AVX2) != 0;
    v.Avx512bw = (low & 0xE0) == 0xE0 && (ebx & bit_AVX512BW) != 0;
    return v;
}

const Wide_Vectors& Processor_Wide_Vectors() {
    static const Wide_Vectors vectors = Ask_Wide_Vectors();
    return vectors;
}
#endif

} // namespace

bool Vector_Scan_Available(Vector_Scan scan) {
    switch (scan) {
    case Vector_Scan::Best:
    case Vector_Scan::Scalar:
        return true;
    case Vector_Scan::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case Vector_Scan::Avx2:
#if defined(TESSAVO_WIDE_MARKS)
        return Processor_Wide_Vectors().Avx2;
#else
        return false;
#endif
    case Vector_Scan::Avx512:
#if defined(TESSAVO_WIDE_MARKS)
        return Processor_Wide_Vectors().Avx512bw;
#else
        return false;
#endif
    }
    return false;
}

Vector_Scan Scan_To_Run(Vector_Scan scan) {
    if (scan == Vector_Scan::Best) {
        for (const Vector_Scan s : {Vector_Scan::Avx512, Vector_Scan::Avx2, Vector_Scan::Sse2})
            if (Vector_Scan_Available(s))
                return s;
        return Vector_Scan::Scalar;
    }
    return Vector_Scan_Available(scan) ? scan : Vector_Scan::Scalar;
}

Byte_Marker Byte_Marker_For(Vector_Scan scan) {
    switch (Scan_To_Run(scan)) {
#if defined(TESSAVO_WIDE_MARKS)
    case Vector_Scan::Avx512:
        return Mark_Avx512;
    case Vector_Scan::Avx2:
        return Mark_Avx2;
#endif
#if defined(__SSE2__)
    case Vector_Scan::Sse2:
        return Mark_Sse2;
#endif
    default:
        return Mark_Scalar;
    }
}
