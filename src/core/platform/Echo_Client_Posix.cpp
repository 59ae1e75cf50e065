#include "core/platform/Echo_Client.h"

#include "core/platform/Echo_Request.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <vector>

namespace {

constexpr uint8_t Echo_Request_Type = 8;
constexpr uint8_t Echo_Reply_Type = 0;
constexpr int Icmp_Header_Size = 8;

in_addr Resolve(const std::string& host) {
    in_addr addr{};
    uint32_t address = 0;
    if (Parse_Dotted_Decimal(host, address)) {
        addr.s_addr = htonl(address);
        return addr;
    }
    if (!Is_Host_Name(host))
        throw Echo_Error("not an IPv4 address: \"" + host + "\"");
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0 || !found)
        throw Echo_Error("cannot resolve \"" + host + "\": " + gai_strerror(rc));
    addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return addr;
}

class Socket {
public:
    Socket(int fd, bool raw) : fd_(fd), raw_(raw) {}
    ~Socket() { close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return fd_; }
    bool Raw() const { return raw_; }

private:
    int fd_;
    bool raw_;
};

// strerror_r underneath: safe on the worker threads that ping.
std::string Reason(int error) {
    return std::generic_category().message(error);
}

bool Is_Refusal(int error) {
    return error == EPERM || error == EACCES;
}

// The unprivileged datagram socket where net.ipv4.ping_group_range lets us
// have one, else a raw socket (root or CAP_NET_RAW).
Socket Open_Socket(const Icmp_Echo_Client::Socket_Opener& opener) {
    const auto open = [&](int type) {
        return opener ? opener(AF_INET, type | SOCK_CLOEXEC, IPPROTO_ICMP)
                      : socket(AF_INET, type | SOCK_CLOEXEC, IPPROTO_ICMP);
    };
    int fd = open(SOCK_DGRAM);
    if (fd >= 0)
        return Socket(fd, false);
    const int dgram_errno = errno;
    fd = open(SOCK_RAW);
    if (fd >= 0)
        return Socket(fd, true);
    const int raw_errno = errno;
    const std::string reasons =
        Reason(dgram_errno) + " (ICMP datagram socket), " + Reason(raw_errno) + " (raw socket)";
    if (Is_Refusal(dgram_errno) && Is_Refusal(raw_errno))
        throw Echo_Socket_Error("No permission to send echo requests (ping): " + reasons +
                                ". Add a group of this user to net.ipv4.ping_group_range, "
                                "or give the program the CAP_NET_RAW capability.");
    throw Echo_Socket_Error("Cannot open a socket for echo requests (ping): " + reasons + ".");
}

uint16_t Checksum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2)
        sum += static_cast<uint32_t>(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

uint16_t Read_16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

} // namespace

Echo_Reply Icmp_Echo_Client::Ping(const std::string& host, uint16_t sequence) {
    if (payload_size_ < 0 || payload_size_ > Max_Echo_Payload)
        throw Echo_Error("echo payload size out of range");
    const in_addr target = Resolve(host);
    Socket sock = Open_Socket(open_socket_);

    uint16_t identifier =
        static_cast<uint16_t>(static_cast<uint16_t>(getpid()) + next_identifier_.fetch_add(1));
    std::vector<uint8_t> packet(Icmp_Header_Size + static_cast<size_t>(payload_size_));
    packet[0] = Echo_Request_Type;
    packet[4] = static_cast<uint8_t>(identifier >> 8);
    packet[5] = static_cast<uint8_t>(identifier);
    packet[6] = static_cast<uint8_t>(sequence >> 8);
    packet[7] = static_cast<uint8_t>(sequence);
    Fill_Echo_Payload(packet.data() + Icmp_Header_Size, packet.size() - Icmp_Header_Size);
    const uint16_t sum = Checksum(packet.data(), packet.size());
    packet[2] = static_cast<uint8_t>(sum >> 8);
    packet[3] = static_cast<uint8_t>(sum);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = target;
    const int64_t start = clock_.Now_Ms();
    if (sendto(sock.Fd(), packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to),
               sizeof to) < 0)
        throw Echo_Error("cannot send an echo request to " + host + ": " + Reason(errno));
    if (!sock.Raw()) {
        // The kernel puts its own identifier (the socket's port) into the request.
        sockaddr_in local{};
        socklen_t len = sizeof local;
        if (getsockname(sock.Fd(), reinterpret_cast<sockaddr*>(&local), &len) == 0)
            identifier = ntohs(local.sin_port);
    }

    const int64_t deadline = start + timeout_ms_;
    std::vector<uint8_t> buf(65536);
    for (;;) {
        const int64_t left = deadline - clock_.Now_Ms();
        if (left <= 0)
            break;
        pollfd pfd{sock.Fd(), POLLIN, 0};
        const int ready = poll(&pfd, 1, clock_.Blocking_Ms(static_cast<int>(left)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        sockaddr_in from{};
        socklen_t from_len = sizeof from;
        const ssize_t n = recvfrom(sock.Fd(), buf.data(), buf.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &from_len);
        if (n < 0)
            continue;
        if (from.sin_addr.s_addr != target.s_addr)
            continue;
        const uint8_t* icmp = buf.data();
        size_t size = static_cast<size_t>(n);
        if (sock.Raw()) {
            // A raw socket hands over the IP header too.
            if (size < 20)
                continue;
            const size_t ip_header = static_cast<size_t>(buf[0] & 0x0F) * 4;
            if (ip_header < 20 || size < ip_header)
                continue;
            icmp += ip_header;
            size -= ip_header;
        }
        if (size < static_cast<size_t>(Icmp_Header_Size))
            continue;
        if (icmp[0] != Echo_Reply_Type || icmp[1] != 0 || Read_16(icmp + 4) != identifier ||
            Read_16(icmp + 6) != sequence)
            continue;
        return Echo_Reply{static_cast<int>(size) - Icmp_Header_Size};
    }
    return Echo_Reply{};
}
