// One HTTP GET with fixed headers.
#pragma once

#include <stop_token>
#include <string>
#include <vector>

class Http_Client {
public:
    virtual ~Http_Client() = default;
    // The body of a successful (2xx) reply; any failure gives "". A request
    // of `stop` ends the transfer early, also with "".
    virtual std::string Get(const std::string& url, const std::vector<std::string>& headers,
                            std::stop_token stop = {}) = 0;
};

// libcurl, opened at the first Get (never before): HTTP/1.0, no proxy (whatever the environment
// says), no cookies, only the headers given, an overall time-out. Get may be called from any
// thread; it keeps no state between calls.
class Curl_Http_Client final : public Http_Client {
public:
    explicit Curl_Http_Client(long timeout_ms = 10000) : timeout_ms_(timeout_ms) {}
    std::string Get(const std::string& url, const std::vector<std::string>& headers,
                    std::stop_token stop = {}) override;

private:
    long timeout_ms_;
};

// Why libcurl could not be opened at the first Get ("" when it was, or when
// no Get has run). A missing library makes every Get fail as if no server
// answered; this gives the reason.
std::string Http_Library_Error();

Http_Client& Http();
void Set_Http(Http_Client* client);
