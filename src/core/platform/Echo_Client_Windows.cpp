#include "core/platform/Echo_Client.h"

#include "core/platform/Echo_Request.h"

// In this order: winsock2.h before windows.h, both before the ICMP service's.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>
#include <winternl.h>

#include <iphlpapi.h>

#include <icmpapi.h>

#include <system_error>
#include <vector>

namespace {

std::string Reason(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

// Names go to the resolver only when they are well formed; an address never does.
uint32_t Resolve(const std::string& host) {
    uint32_t address = 0;
    if (Parse_Dotted_Decimal(host, address))
        return htonl(address);
    if (!Is_Host_Name(host))
        throw Echo_Error("not an IPv4 address: \"" + host + "\"");
    WSADATA wsa{};
    const int started = WSAStartup(MAKEWORD(2, 2), &wsa);
    if (started != 0)
        throw Echo_Error("cannot resolve \"" + host + "\": " + Reason(static_cast<DWORD>(started)));
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc == 0 && found)
        address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    if (found)
        freeaddrinfo(found);
    WSACleanup();
    if (rc != 0 || !found)
        throw Echo_Error("cannot resolve \"" + host + "\": " + Reason(static_cast<DWORD>(rc)));
    return address;
}

class Icmp_Handle {
public:
    Icmp_Handle() : handle_(IcmpCreateFile()) {
        if (handle_ == INVALID_HANDLE_VALUE)
            throw Echo_Socket_Error(
                "Cannot open the system's echo service (ping): " + Reason(GetLastError()) + ".");
    }
    ~Icmp_Handle() { IcmpCloseHandle(handle_); }
    Icmp_Handle(const Icmp_Handle&) = delete;
    Icmp_Handle& operator=(const Icmp_Handle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

// Codes from IP_STATUS_BASE on are the network's answer (timed out, host or
// net unreachable...): no reply, not a failure to send.
bool Is_Network_Status(DWORD error) {
    return error >= IP_STATUS_BASE && error <= IP_STATUS_BASE + 1000;
}

} // namespace

Echo_Reply Icmp_Echo_Client::Ping(const std::string& host, uint16_t) {
    if (payload_size_ < 0 || payload_size_ > Max_Echo_Payload)
        throw Echo_Error("echo payload size out of range");
    const uint32_t target = Resolve(host);
    Icmp_Handle icmp;

    std::vector<uint8_t> payload(static_cast<size_t>(payload_size_));
    Fill_Echo_Payload(payload.data(), payload.size());
    // Room for one reply with the whole payload, an ICMP error's 8 bytes and
    // the status block, as the service asks.
    std::vector<uint8_t> reply(sizeof(ICMP_ECHO_REPLY) + payload.size() + 8 +
                               sizeof(IO_STATUS_BLOCK));
    // No event and no callback: the call returns after the reply or the timeout.
    const DWORD replies =
        IcmpSendEcho2(icmp.Get(), nullptr, nullptr, nullptr, target, payload.data(),
                      static_cast<WORD>(payload.size()), nullptr, reply.data(),
                      static_cast<DWORD>(reply.size()), static_cast<DWORD>(timeout_ms_));
    if (replies == 0) {
        const DWORD error = GetLastError();
        if (Is_Network_Status(error))
            return Echo_Reply{};
        throw Echo_Error("cannot send an echo request to " + host + ": " + Reason(error));
    }
    const auto* answer = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply.data());
    if (answer->Status != IP_SUCCESS || answer->Address != target)
        return Echo_Reply{};
    return Echo_Reply{static_cast<int>(answer->DataSize)};
}
