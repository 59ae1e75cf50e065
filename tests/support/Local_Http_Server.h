// A tiny HTTP server on 127.0.0.1 for tests: it records each request head and
// answers every connection with one scripted reply, or never answers at all.
// Held, it keeps each request waiting until it is released: a slow server.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// The few words in which the two socket interfaces differ.
namespace local_http {
#ifdef _WIN32
using Socket = SOCKET;
inline constexpr Socket No_Socket = INVALID_SOCKET;
inline constexpr int No_Signal = 0;
inline constexpr int Shut_Write = SD_SEND;
inline Socket Open_Socket() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started ? socket(AF_INET, SOCK_STREAM, 0) : INVALID_SOCKET;
}
inline Socket Accept(Socket s) {
    return accept(s, nullptr, nullptr);
}
inline void Close(Socket s) {
    closesocket(s);
}
inline int Poll(pollfd* p, int timeout_ms) {
    return WSAPoll(p, 1, timeout_ms);
}
#else
using Socket = int;
inline constexpr Socket No_Socket = -1;
inline constexpr int No_Signal = MSG_NOSIGNAL;
inline constexpr int Shut_Write = SHUT_WR;
inline Socket Open_Socket() {
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}
inline Socket Accept(Socket s) {
    return accept4(s, nullptr, nullptr, SOCK_CLOEXEC);
}
inline void Close(Socket s) {
    close(s);
}
inline int Poll(pollfd* p, int timeout_ms) {
    return poll(p, 1, timeout_ms);
}
#endif
} // namespace local_http

class Local_Http_Server {
public:
    // raw_reply is sent as it stands; with answer false the server reads the
    // request and then keeps the connection open and silent.
    explicit Local_Http_Server(std::string raw_reply, bool answer = true)
        : reply_(std::move(raw_reply)), answer_(answer) {
        fd_ = local_http::Open_Socket();
        if (fd_ == local_http::No_Socket)
            throw std::runtime_error("socket failed");
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd_, 8) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            local_http::Close(fd_);
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~Local_Http_Server() {
        stop_ = true;
        thread_.join();
        local_http::Close(fd_);
    }

    Local_Http_Server(const Local_Http_Server&) = delete;
    Local_Http_Server& operator=(const Local_Http_Server&) = delete;

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Requests wait unanswered until Release() (or the server's end).
    void Hold() { held_ = true; }
    void Release() { held_ = false; }
    // Replies sent in full so far.
    int Replies_Sent() const { return replies_sent_; }

    // Request heads received so far (request line and headers, CRLF-separated).
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    static std::string Reply(int status, const std::string& body,
                             const std::string& reason = "Status") {
        return "HTTP/1.0 " + std::to_string(status) + " " + reason +
               "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n\r\n" + body;
    }
    static std::string Ok(const std::string& body) { return Reply(200, body, "OK"); }

private:
    bool Wait_Readable(local_http::Socket fd) {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (local_http::Poll(&p, 20) > 0)
                return true;
        }
        return false;
    }

    void Serve() {
        std::vector<local_http::Socket> held;
        while (Wait_Readable(fd_)) {
            const local_http::Socket c = local_http::Accept(fd_);
            if (c == local_http::No_Socket)
                continue;
            std::string head;
            char buf[4096];
            while (head.find("\r\n\r\n") == std::string::npos && Wait_Readable(c)) {
                const auto n = recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                head.append(buf, static_cast<size_t>(n));
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(head.substr(0, head.find("\r\n\r\n")));
            }
            if (!answer_) {
                held.push_back(c);
                continue;
            }
            while (held_ && !stop_)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            size_t sent = 0;
            while (sent < reply_.size()) {
                const auto n = send(c, reply_.data() + sent, static_cast<int>(reply_.size() - sent),
                                    local_http::No_Signal);
                if (n <= 0)
                    break;
                sent += static_cast<size_t>(n);
            }
            shutdown(c, local_http::Shut_Write);
            local_http::Close(c);
            if (sent == reply_.size())
                ++replies_sent_;
        }
        for (const local_http::Socket c : held)
            local_http::Close(c);
    }

    std::string reply_;
    bool answer_;
    local_http::Socket fd_ = local_http::No_Socket;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> held_{false};
    std::atomic<int> replies_sent_{0};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
