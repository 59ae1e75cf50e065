// ICMP echo (ping) of one IPv4 host.
#pragma once

#include "core/platform/Ping_Clock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

struct Echo_Reply {
    int Bytes_Received = 0; // 0 when nothing came back within the timeout
};

// Raised when a request cannot be sent at all (bad host text, no route...).
class Echo_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when this system gives no ICMP socket at all, for any address (most
// often no permission). The text gives the system's reasons: the user must
// see them instead of being told to check the address.
class Echo_Socket_Error : public Echo_Error {
public:
    using Echo_Error::Echo_Error;
};

class Echo_Client {
public:
    virtual ~Echo_Client() = default;
    // Sends one echo request and returns after the reply or the reply timeout.
    virtual Echo_Reply Ping(const std::string& host, uint16_t sequence) = 0;
};

#ifdef _WIN32
// The system's echo client (IcmpSendEcho2): 1024-byte payload, 400 ms reply
// timeout. The system numbers its requests itself and hands each reply only
// to its own request, so `sequence` is not sent. Ping may be called from any
// thread.
class Icmp_Echo_Client final : public Echo_Client {
public:
    explicit Icmp_Echo_Client(int timeout_ms = 400, int payload_size = 1024)
        : timeout_ms_(timeout_ms), payload_size_(payload_size) {}
    Echo_Reply Ping(const std::string& host, uint16_t sequence) override;

private:
    int timeout_ms_;
    int payload_size_;
};
#else
// The system's echo client: 1024-byte payload, 400 ms reply timeout.
// Unprivileged ICMP datagram socket where allowed, else a raw socket.
// Ping may be called from any thread; between calls it keeps only a counter
// that makes each request's identifier its own.
class Icmp_Echo_Client final : public Echo_Client {
public:
    // Opens a socket as socket(2) does (-1 and errno on failure); tests
    // replace it to stand for a system that refuses ICMP sockets.
    using Socket_Opener = std::function<int(int domain, int type, int protocol)>;

    // The reply timeout runs on clock (the steady clock when none is given),
    // which must outlive the client; tests move time on their own.
    explicit Icmp_Echo_Client(int timeout_ms = 400, int payload_size = 1024,
                              Socket_Opener open_socket = {}, Ping_Clock* clock = nullptr)
        : timeout_ms_(timeout_ms), payload_size_(payload_size),
          open_socket_(std::move(open_socket)), clock_(clock ? *clock : steady_) {}
    Echo_Reply Ping(const std::string& host, uint16_t sequence) override;

private:
    int timeout_ms_;
    int payload_size_;
    Socket_Opener open_socket_;
    Steady_Ping_Clock steady_;
    Ping_Clock& clock_;
    // Identifiers for raw sockets, where every process sees every echo reply.
    std::atomic<uint16_t> next_identifier_{0};
};
#endif
