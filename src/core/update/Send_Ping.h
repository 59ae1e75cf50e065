// The reachability check before an update, and splitting a remembered address.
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
