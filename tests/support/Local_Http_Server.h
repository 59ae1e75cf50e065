// A tiny HTTP server on 127.0.0.1 for tests: it records each request head and
// answers every connection with one scripted reply, or never answers at all.
// Held, it keeps each request waiting until it is released: a slow server.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class Local_Http_Server {
public:
    // raw_reply is sent as it stands; with answer false the server reads the
    // request and then keeps the connection open and silent.
    explicit Local_Http_Server(std::string raw_reply, bool answer = true)
        : reply_(std::move(raw_reply)), answer_(answer) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0)
            throw std::runtime_error("socket failed");
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd_, 8) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            close(fd_);
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~Local_Http_Server() {
        stop_ = true;
        thread_.join();
        close(fd_);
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
    bool Wait_Readable(int fd) {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0)
                return true;
        }
        return false;
    }

    void Serve() {
        std::vector<int> held;
        while (Wait_Readable(fd_)) {
            const int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0)
                continue;
            std::string head;
            char buf[4096];
            while (head.find("\r\n\r\n") == std::string::npos && Wait_Readable(c)) {
                const ssize_t n = recv(c, buf, sizeof buf, 0);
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
                const ssize_t n = send(c, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<size_t>(n);
            }
            shutdown(c, SHUT_WR);
            close(c);
            if (sent == reply_.size())
                ++replies_sent_;
        }
        for (int c : held)
            close(c);
    }

    std::string reply_;
    bool answer_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> held_{false};
    std::atomic<int> replies_sent_{0};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
