// One HTTP GET with fixed headers.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

// The version reply is a few bytes; a body larger than this is not one and fails.
constexpr size_t Max_Http_Body = 64 * 1024;

class Http_Client {
public:
    virtual ~Http_Client() = default;
    // The body of a successful (2xx) reply; any failure gives "". A request
    // of `stop` ends the transfer early, also with "".
    virtual std::string Get(const std::string& url, const std::vector<std::string>& headers,
                            std::stop_token stop = {}) = 0;
};

#ifdef _WIN32
// WinHTTP: HTTP/1.0, no proxy (whatever the system's settings say), no cookies, no redirect,
// only the headers given, an overall time-out. Get may be called from any thread.
class Winhttp_Http_Client final : public Http_Client {
public:
    explicit Winhttp_Http_Client(long timeout_ms = 10000) : timeout_ms_(timeout_ms) {}
    std::string Get(const std::string& url, const std::vector<std::string>& headers,
                    std::stop_token stop = {}) override;

    // WinHTTP is part of the system and always there: nothing can be missing.
    std::string Library_Error() const { return ""; }

private:
    long timeout_ms_;
};
using System_Http_Client = Winhttp_Http_Client;
#else
// libcurl, opened at the client's first Get (never before): HTTP/1.0, no proxy (whatever the
// environment says), no cookies, only the headers given, an overall time-out. Get may be called
// from any thread; between calls it keeps only the library's entry points.
class Curl_Http_Client final : public Http_Client {
public:
    explicit Curl_Http_Client(long timeout_ms = 10000);
    ~Curl_Http_Client() override;
    Curl_Http_Client(const Curl_Http_Client&) = delete;
    Curl_Http_Client& operator=(const Curl_Http_Client&) = delete;
    std::string Get(const std::string& url, const std::vector<std::string>& headers,
                    std::stop_token stop = {}) override;

    // Why libcurl could not be opened at the first Get ("" when it was, or when
    // no Get has run). A missing library makes every Get fail as if no server
    // answered; this gives the reason.
    std::string Library_Error() const;

    struct Curl_Api;

private:
    // Opens the library once, whichever thread asks first; false when it cannot be.
    bool Loaded();

    long timeout_ms_;
    std::unique_ptr<Curl_Api> api_;
    std::once_flag api_once_;
    std::atomic<bool> api_tried_{false};
};
using System_Http_Client = Curl_Http_Client;
#endif
