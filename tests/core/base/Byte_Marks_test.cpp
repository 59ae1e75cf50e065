#include "core/base/Byte_Marks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<uint64_t> Plain_Marks(const std::string& bytes, char byte) {
    std::vector<uint64_t> marks(bytes.size() / 64);
    for (size_t i = 0; i < marks.size() * 64; ++i)
        if (bytes[i] == byte)
            marks[i / 64] |= uint64_t{1} << (i % 64);
    return marks;
}

// Every scan marks exactly the bytes a plain loop finds: at each position of
// a word, for a letter and for a byte above 127, among bytes that differ from
// it in one bit only.
TEST(Byte_Marks, Every_Scan_Marks_The_Bytes_A_Plain_Loop_Finds) {
    std::mt19937 rng(7);
    for (const char byte : {'B', '\xC3'}) {
        std::string bytes;
        for (int i = 0; i < 64 * 40; ++i) {
            const unsigned r = rng();
            bytes += r % 3 == 0 ? byte : static_cast<char>(byte ^ (1 << (r % 8)));
        }
        // Words of nothing but the byte and of none of it.
        bytes += std::string(64, byte) + std::string(64, static_cast<char>(byte ^ 0x80));
        const std::vector<uint64_t> expected = Plain_Marks(bytes, byte);
        ASSERT_EQ(expected[expected.size() - 2], ~uint64_t{0});
        for (const Vector_Scan scan : {Vector_Scan::Best, Vector_Scan::Scalar, Vector_Scan::Sse2,
                                       Vector_Scan::Avx2, Vector_Scan::Avx512}) {
            if (!Vector_Scan_Available(scan))
                continue;
            std::vector<uint64_t> marks(expected.size(), 0x5555);
            Byte_Marker_For(scan)(bytes.data(), marks.size(), byte, marks.data());
            EXPECT_EQ(marks, expected) << static_cast<int>(scan) << " " << int{byte};
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The program asks the processor itself; it finds the wide vectors exactly
// where the compiler's own check does, so none is left unused nor run where
// it would fault.
TEST(Byte_Marks, The_Wide_Scans_Are_Available_Where_The_Compilers_Check_Finds_Them) {
    EXPECT_EQ(Vector_Scan_Available(Vector_Scan::Avx2), __builtin_cpu_supports("avx2") != 0);
    EXPECT_EQ(Vector_Scan_Available(Vector_Scan::Avx512), __builtin_cpu_supports("avx512bw") != 0);
}
#endif

} // namespace
