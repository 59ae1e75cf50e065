#include "core/platform/Http_Client.h"

#include "core/platform/Wide_Text.h"

#include <windows.h>
#include <winhttp.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

class Handle {
public:
    explicit Handle(HINTERNET h) : h_(h) {}
    ~Handle() {
        if (h_)
            WinHttpCloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HINTERNET Get() const { return h_; }

private:
    HINTERNET h_;
};

// One request, shared by the thread that runs it and the one that waits for
// it. WinHTTP bounds each step by the time-out but not the whole, and a
// closed handle does not end a pending step everywhere (not under wine): so
// the waiter gives up at the overall time-out or a stop on its own and leaves
// the transfer to end by itself, after closing its request handle to hurry it.
struct Transfer {
    std::mutex mutex;
    std::condition_variable_any ended;
    bool done = false;
    std::string body;
    std::atomic<HINTERNET> request{nullptr};
    std::atomic<bool> cancelled{false};

    void Cancel() {
        cancelled = true;
        if (HINTERNET h = request.exchange(nullptr))
            WinHttpCloseHandle(h);
    }
};

bool Set_Number(HINTERNET h, DWORD option, DWORD value) {
    return WinHttpSetOption(h, option, &value, sizeof value);
}

std::string Fetch(const std::string& url, const std::vector<std::string>& headers, long timeout_ms,
                  Transfer& transfer) {
    const std::wstring wide_url = Wide_Text(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wide_url.c_str(), static_cast<DWORD>(wide_url.size()), 0, &parts))
        return "";
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
        return "";
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                        std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty())
        path = L"/";

    // No agent name: the only User-Agent is one the caller gives.
    Handle session(WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session.Get())
        return "";
    Handle connection(WinHttpConnect(session.Get(), host.c_str(), parts.nPort, 0));
    if (!connection.Get())
        return "";
    HINTERNET request =
        WinHttpOpenRequest(connection.Get(), L"GET", path.c_str(), L"HTTP/1.0", WINHTTP_NO_REFERER,
                           WINHTTP_DEFAULT_ACCEPT_TYPES,
                           parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0);
    if (!request)
        return "";
    transfer.request = request;
    // Whoever takes the handle back first closes it: this thread at the end,
    // or the waiter when it gives up.
    struct Closer {
        Transfer& t;
        ~Closer() {
            if (HINTERNET h = t.request.exchange(nullptr))
                WinHttpCloseHandle(h);
        }
    } closer{transfer};
    if (transfer.cancelled)
        return "";

    // The wait for the reply's head has an option of its own.
    const int ms = static_cast<int>(timeout_ms);
    if (!WinHttpSetTimeouts(request, ms, ms, ms, ms) ||
        !Set_Number(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, static_cast<DWORD>(ms)) ||
        !Set_Number(request, WINHTTP_OPTION_DISABLE_FEATURE,
                    WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_REDIRECTS |
                        WINHTTP_DISABLE_AUTHENTICATION | WINHTTP_DISABLE_KEEP_ALIVE))
        return "";
    for (const std::string& h : headers) {
        const std::wstring line = Wide_Text(h);
        if (!WinHttpAddRequestHeaders(request, line.c_str(), static_cast<DWORD>(line.size()),
                                      WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE))
            return "";
    }
    if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0,
                            0, 0) ||
        !WinHttpReceiveResponse(request, nullptr))
        return "";
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                             WINHTTP_NO_HEADER_INDEX) ||
        status < 200 || status > 299)
        return "";
    std::string body;
    char buffer[4096];
    for (;;) {
        DWORD got = 0;
        if (!WinHttpReadData(request, buffer, sizeof buffer, &got))
            return "";
        if (got == 0)
            return body;
        if (body.size() + got > Max_Http_Body)
            return "";
        body.append(buffer, got);
    }
}

} // namespace

std::string Winhttp_Http_Client::Get(const std::string& url,
                                     const std::vector<std::string>& headers,
                                     std::stop_token stop) {
    auto transfer = std::make_shared<Transfer>();
    const long timeout_ms = timeout_ms_;
    std::thread([transfer, url, headers, timeout_ms] {
        std::string body = Fetch(url, headers, timeout_ms, *transfer);
        std::lock_guard<std::mutex> lock(transfer->mutex);
        transfer->body = std::move(body);
        transfer->done = true;
        transfer->ended.notify_all();
    }).detach();

    std::unique_lock<std::mutex> lock(transfer->mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    if (!transfer->ended.wait_until(lock, stop, deadline, [&] { return transfer->done; })) {
        transfer->Cancel();
        return "";
    }
    return transfer->body;
}
