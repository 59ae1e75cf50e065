#include "core/platform/Http_Client.h"

#include "core/platform/Service.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

namespace {

// The version reply is a few bytes; anything far larger is not one.
constexpr size_t Max_Body = 64 * 1024;

struct Body {
    std::string text;
    bool too_large = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    Body& body = *static_cast<Body*>(user);
    const size_t n = size * count;
    if (body.text.size() + n > Max_Body) {
        body.too_large = true;
        return 0; // aborts the transfer
    }
    body.text.append(data, n);
    return n;
}

// Called by libcurl while it connects and transfers, at least about once a
// second; non-zero aborts.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

void Global_Init() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        std::atexit(curl_global_cleanup);
        return true;
    }();
    (void)done;
}

struct Easy_Deleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct List_Deleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

std::string Curl_Http_Client::Get(const std::string& url, const std::vector<std::string>& headers,
                                  std::stop_token stop) {
    Global_Init();
    std::unique_ptr<CURL, Easy_Deleter> curl(curl_easy_init());
    if (!curl)
        return "";

    // Only our headers: each given one replaces curl's own of that name
    // (Accept, User-Agent); Host stays, HTTP cannot do without it.
    std::unique_ptr<curl_slist, List_Deleter> list;
    for (const std::string& h : headers) {
        curl_slist* grown = curl_slist_append(list.get(), h.c_str());
        if (!grown)
            return "";
        list.release();
        list.reset(grown);
    }

    Body body;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
    // A direct connection, whatever proxy the environment names.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeout_ms_);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms_);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    if (stop.stop_possible()) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &stop);
    }

    if (curl_easy_perform(c) != CURLE_OK || body.too_large)
        return "";
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return "";
    return body.text;
}

namespace {

Curl_Http_Client system_client;
Service<Http_Client> http{system_client};

} // namespace

Http_Client& Http() {
    return http.Get();
}

void Set_Http(Http_Client* client) {
    http.Set(client);
}
