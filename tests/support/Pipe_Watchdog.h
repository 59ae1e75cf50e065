// A named pipe for tests of readers that must refuse one at once.
#pragma once

// Windows has no named pipe in the file system (tests/windows/LINUX_ONLY.md).
#ifndef _WIN32

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Makes the pipe; should a reader wait on it all the same, the other end is
// opened and closed after `patience`, so that reader sees an empty input and
// the test fails instead of hanging the suite. Opened() tells whether it came
// to that.
class Pipe_Watchdog {
public:
    explicit Pipe_Watchdog(std::string path,
                           std::chrono::milliseconds patience = std::chrono::seconds(5))
        : path_(std::move(path)) {
        if (mkfifo(path_.c_str(), 0644) != 0)
            throw std::runtime_error("mkfifo failed: " + path_);
        thread_ = std::thread([this, patience] {
            const auto deadline = std::chrono::steady_clock::now() + patience;
            while (!done_) {
                if (std::chrono::steady_clock::now() >= deadline) {
                    // Succeeds only while a reader has the pipe open (or waits to).
                    const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        close(fd);
                        opened_ = true;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~Pipe_Watchdog() {
        done_ = true;
        thread_.join();
    }
    Pipe_Watchdog(const Pipe_Watchdog&) = delete;
    Pipe_Watchdog& operator=(const Pipe_Watchdog&) = delete;

    const std::string& Path() const { return path_; }
    bool Opened() const { return opened_; }

private:
    std::string path_;
    std::atomic<bool> done_{false};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

#endif
