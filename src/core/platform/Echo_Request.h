// What every system's echo client does alike: which host texts may be sent to
// and what the request carries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The largest payload one echo request may carry.
constexpr int Max_Echo_Payload = 65000;

// Four decimal parts of 0..255, as the address in host byte order; false for
// any other text. A part with a leading zero ("010") is decimal as typed,
// never octal as the C library would read it.
bool Parse_Dotted_Decimal(const std::string& host, uint32_t& address);

// A well-formed host name: only such a text goes to the resolver, so that a
// slip in the address fields ("1..2.3", "10.0.0.300", a blank) never turns
// into a name lookup on the network.
bool Is_Host_Name(const std::string& host);

// The payload bytes of a request, the same on every system.
void Fill_Echo_Payload(uint8_t* data, size_t size);
