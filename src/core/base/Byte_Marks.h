// Finding one byte value in a buffer many times over, with the widest vector
// instructions the processor has: one bit per byte for each word of 64 bytes,
// so that a reader walks the hits with bit scans instead of a call per hit.
#pragma once

#include <cstddef>
#include <cstdint>

// Which instructions a scan of bytes uses (here and in the log replay's
// classes): the widest available (Best), or one named, so that tests can run
// every way over the same bytes.
enum class Vector_Scan { Best, Scalar, Sse2, Avx2, Avx512 };

// Whether this build and this processor can run the scan (Best and Scalar always).
bool Vector_Scan_Available(Vector_Scan scan);

// The scan that runs for `scan`: Best as the widest available, one not
// available as Scalar.
Vector_Scan Scan_To_Run(Vector_Scan scan);

// Sets, for each of `words` words of 64 bytes from p, bit i of marks[w] when
// byte 64 * w + i equals `byte`.
using Byte_Marker = void (*)(const char* p, size_t words, char byte, uint64_t* marks);

// The marker of a scan; an unavailable one gives the scalar marker.
Byte_Marker Byte_Marker_For(Vector_Scan scan);
