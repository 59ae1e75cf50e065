// The reachability check before an update, the address it pings, and
// splitting a remembered address.
#pragma once

#include "core/platform/Echo_Client.h"
#include "core/platform/Ping_Clock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// What the last echo attempt of a check brought back.
enum class Ping_Res { No_Reply = 0, Reply_With_Data = 1, Reply_Without_Data = 2 };

// Two answered attempts make true. Each attempt waits for its reply as long as
// the client does (400 ms for the system's), then 10 ms, then calls `pump` (an
// exception from it ends the check with false); no attempt starts after
// 5000 ms; any send error ends it with false.
// ping_res: what the last attempt brought back.
// When the system gives no ICMP socket at all, *socket_error (if given;
// cleared at the start) receives its reason, so that the caller can tell it from a wrong address.
// Uses only its arguments: a worker thread may run it.
bool Send_Ping(Echo_Client& client, const std::string& host, Ping_Res& ping_res, Ping_Clock& clock,
               const std::function<void()>& pump, std::string* socket_error = nullptr);

// Four trimmed parts of a dotted address, each 0..255; false otherwise.
bool Split_IP_Address(const std::string& text, std::array<std::string, 4>& parts);

// The address that the four fields name, as the check pings it and the
// updater and the confirmation name it: a field of decimal digits only, of
// 0..255, as its plain decimal number ("010" and "0010" as "10"), since a
// reader of the text may take a leading zero for octal. Fields that are not
// all four such numbers are joined by "." as typed, for the echo client to
// resolve as a host name or refuse.
std::string Address_To_Contact(const std::array<std::string, 4>& fields);
