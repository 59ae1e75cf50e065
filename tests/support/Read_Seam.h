// The positional read of the test programs: it replaces the core's weak
// Read_At in every test program that uses it, so that a test can make a file
// unreadable from a byte on, as a bad spot on a disk would. The system's read until a test
// sets a bound.
#pragma once

#include <cstdint>

// Reads at or past `from` fail with EIO, and one that starts before it stops
// there; UINT64_MAX lifts the bound. Returns the bound it replaces.
uint64_t Set_Unreadable_From(uint64_t from);
