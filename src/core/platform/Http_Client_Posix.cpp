#include "core/platform/Http_Client.h"

// Only the types and constants: the library itself is opened at the first
// request, so a process that never goes online never maps it (and its TLS,
// Kerberos, LDAP... dependencies with their initialisers).
#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <mutex>

// The few entry points used, resolved once per client.
struct Curl_Http_Client::Curl_Api {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    std::string error; // why it could not be loaded; "" once loaded
};

namespace {

using Curl_Api = Curl_Http_Client::Curl_Api;

template <typename F> bool Resolve(void* lib, const char* name, F& into, std::string& error) {
    void* f = dlsym(lib, name);
    if (!f) {
        error = std::string("libcurl lacks ") + name;
        return false;
    }
    into = reinterpret_cast<F>(f);
    return true;
}

void Load_Curl(Curl_Api& api) {
    // The plain name first, then the builds against other TLS libraries that
    // distributions ship under their own names. TESSAVO_LIBCURL names the only
    // one to try (tests point it at a missing file).
    const char* chosen = std::getenv("TESSAVO_LIBCURL");
    const char* const defaults[] = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl-nss.so.4"};
    void* lib = nullptr;
    std::string reasons;
    for (const char* name : defaults) {
        if (chosen && *chosen)
            name = chosen;
        lib = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (lib)
            break;
        const char* why = dlerror();
        reasons += reasons.empty() ? "" : "; ";
        reasons += why ? why : name;
        if (chosen && *chosen)
            break;
    }
    if (!lib) {
        api.error = "cannot load libcurl: " + reasons;
        return;
    }
    Curl_Api a;
    std::string& e = api.error;
    if (!Resolve(lib, "curl_global_init", a.global_init, e) ||
        !Resolve(lib, "curl_global_cleanup", a.global_cleanup, e) ||
        !Resolve(lib, "curl_easy_init", a.easy_init, e) ||
        !Resolve(lib, "curl_easy_cleanup", a.easy_cleanup, e) ||
        !Resolve(lib, "curl_easy_setopt", a.easy_setopt, e) ||
        !Resolve(lib, "curl_easy_perform", a.easy_perform, e) ||
        !Resolve(lib, "curl_easy_getinfo", a.easy_getinfo, e) ||
        !Resolve(lib, "curl_slist_append", a.slist_append, e) ||
        !Resolve(lib, "curl_slist_free_all", a.slist_free_all, e))
        return; // the library stays open: unloading it buys nothing
    if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        e = "libcurl failed to initialise";
        return;
    }
    a.error.clear();
    api = a;
}

struct Body {
    std::string text;
    bool too_large = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    Body& body = *static_cast<Body*>(user);
    const size_t n = size * count;
    if (body.text.size() + n > Max_Http_Body) {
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

struct Easy_Deleter {
    const Curl_Api* api;
    void operator()(CURL* c) const { api->easy_cleanup(c); }
};
struct List_Deleter {
    const Curl_Api* api;
    void operator()(curl_slist* l) const { api->slist_free_all(l); }
};

} // namespace

Curl_Http_Client::Curl_Http_Client(long timeout_ms)
    : timeout_ms_(timeout_ms), api_(std::make_unique<Curl_Api>()) {}

Curl_Http_Client::~Curl_Http_Client() {
    // Only a client that opened the library initialised it; one that never
    // went online does not open it now.
    if (api_tried_.load(std::memory_order_acquire) && api_->easy_init && api_->error.empty())
        api_->global_cleanup();
}

bool Curl_Http_Client::Loaded() {
    std::call_once(api_once_, [this] {
        Load_Curl(*api_);
        api_tried_.store(true, std::memory_order_release);
    });
    return api_->easy_init != nullptr && api_->error.empty();
}

std::string Curl_Http_Client::Get(const std::string& url, const std::vector<std::string>& headers,
                                  std::stop_token stop) {
    if (!Loaded())
        return "";
    const Curl_Api& api = *api_;
    std::unique_ptr<CURL, Easy_Deleter> curl(api.easy_init(), Easy_Deleter{&api});
    if (!curl)
        return "";

    // Only our headers: each given one replaces curl's own of that name
    // (Accept, User-Agent); Host stays, HTTP cannot do without it.
    std::unique_ptr<curl_slist, List_Deleter> list(nullptr, List_Deleter{&api});
    for (const std::string& h : headers) {
        curl_slist* grown = api.slist_append(list.get(), h.c_str());
        if (!grown)
            return "";
        list.release();
        list.reset(grown);
    }

    Body body;
    CURL* c = curl.get();
    // Every option must take: an older library that ignored, say, the
    // protocol list would otherwise quietly allow more than we ask for.
    bool set = true;
    auto opt = [&](CURLoption o, auto value) {
        set = set && api.easy_setopt(c, o, value) == CURLE_OK;
    };
    opt(CURLOPT_URL, url.c_str());
    opt(CURLOPT_PROTOCOLS_STR, "http,https");
    opt(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    opt(CURLOPT_HTTPGET, 1L);
    opt(CURLOPT_HTTPHEADER, list.get());
    // A direct connection, whatever proxy the environment names.
    opt(CURLOPT_PROXY, "");
    opt(CURLOPT_NOPROXY, "*");
    opt(CURLOPT_FOLLOWLOCATION, 0L);
    opt(CURLOPT_TIMEOUT_MS, timeout_ms_);
    opt(CURLOPT_CONNECTTIMEOUT_MS, timeout_ms_);
    opt(CURLOPT_NOSIGNAL, 1L);
    opt(CURLOPT_WRITEFUNCTION, &Collect);
    opt(CURLOPT_WRITEDATA, static_cast<void*>(&body));
    if (stop.stop_possible()) {
        opt(CURLOPT_NOPROGRESS, 0L);
        opt(CURLOPT_XFERINFOFUNCTION, &Progress);
        opt(CURLOPT_XFERINFODATA, static_cast<void*>(&stop));
    }
    if (!set)
        return "";

    if (api.easy_perform(c) != CURLE_OK || body.too_large)
        return "";
    long status = 0;
    api.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return "";
    return body.text;
}

std::string Curl_Http_Client::Library_Error() const {
    // Never loads it: only a request that went out may have failed to.
    if (!api_tried_.load(std::memory_order_acquire))
        return "";
    return api_->error;
}
