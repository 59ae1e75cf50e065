// One HTTP GET with fixed headers.
#pragma once

#include <string>
#include <vector>

class Http_Client {
public:
    virtual ~Http_Client() = default;
    // The body of a successful (2xx) reply; any failure gives "".
    virtual std::string Get(const std::string& url, const std::vector<std::string>& headers) = 0;
};

// libcurl: HTTP/1.0, no proxy (whatever the environment says), no cookies,
// only the headers given, an overall time-out.
class Curl_Http_Client final : public Http_Client {
public:
    explicit Curl_Http_Client(long timeout_ms = 10000) : timeout_ms_(timeout_ms) {}
    std::string Get(const std::string& url, const std::vector<std::string>& headers) override;

private:
    long timeout_ms_;
};

Http_Client& Http();
void Set_Http(Http_Client* client);
