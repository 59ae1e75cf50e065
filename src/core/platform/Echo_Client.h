// ICMP echo (ping) of one IPv4 host.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

struct Echo_Reply {
    int Bytes_Received = 0; // 0 when nothing came back within the timeout
};

// Raised when a request cannot be sent at all (bad host text, no permission...).
class Echo_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Echo_Client {
public:
    virtual ~Echo_Client() = default;
    // Sends one echo request and returns after the reply or the reply timeout.
    virtual Echo_Reply Ping(const std::string& host, uint16_t sequence) = 0;
};

// The system's echo client: 1024-byte payload, 400 ms reply timeout.
// Unprivileged ICMP datagram socket where allowed, else a raw socket.
class Icmp_Echo_Client final : public Echo_Client {
public:
    explicit Icmp_Echo_Client(int timeout_ms = 400, int payload_size = 1024)
        : timeout_ms_(timeout_ms), payload_size_(payload_size) {}
    Echo_Reply Ping(const std::string& host, uint16_t sequence) override;

private:
    int timeout_ms_;
    int payload_size_;
};

// The client the windows use; tests install their own (not owned).
Echo_Client& Echo();
void Set_Echo(Echo_Client* client);
