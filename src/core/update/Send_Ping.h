// The reachability check before an update, and splitting a remembered address.
#pragma once

#include "core/platform/Echo_Client.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class Ping_Clock {
public:
    virtual ~Ping_Clock() = default;
    virtual int64_t Now_Ms() = 0;
    virtual void Sleep_Ms(int ms) = 0;
};

class Steady_Ping_Clock final : public Ping_Clock {
public:
    int64_t Now_Ms() override;
    void Sleep_Ms(int ms) override;
};

// Two answered attempts make true; 400 ms per attempt in 10 ms steps, `pump`
// called after each step (an exception from it ends the check with false);
// 5000 ms overall; any send error ends it with false.
// ping_res: 0 nothing arrived, 1 a reply with bytes, 2 a reply without.
// When the system gives no ICMP socket at all, *socket_error (if given;
// cleared at the start) receives its reason, so that the caller can tell it from a wrong address.
// Uses only its arguments: a worker thread may run it.
bool Send_Ping(Echo_Client& client, const std::string& host, int& ping_res, Ping_Clock& clock,
               const std::function<void()>& pump, std::string* socket_error = nullptr);

// Four trimmed parts of a dotted address, each 0..255; false otherwise.
bool Split_IP_Address(const std::string& text, std::array<std::string, 4>& parts);
