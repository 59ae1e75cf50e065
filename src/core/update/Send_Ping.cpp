#include "core/update/Send_Ping.h"

#include "core/base/Text_Format.h"
#include "core/base/UComon.h"

#include <exception>

namespace {

constexpr int Step_Ms = 10;
constexpr int Overall_Ms = 5000;
constexpr int Answers_Wanted = 2;

} // namespace

bool Send_Ping(Echo_Client& client, const std::string& host, Ping_Res& ping_res, Ping_Clock& clock,
               const std::function<void()>& pump, std::string* socket_error) {
    // An exception leaves the last value set, so a send that fails on the first attempt gives
    // No_Reply.
    ping_res = Ping_Res::No_Reply;
    if (socket_error)
        socket_error->clear();
    const int64_t t0 = clock.Now_Ms();
    int answered = 0;
    try {
        for (;;) {
            const Echo_Reply reply = client.Ping(host, 0);
            ping_res =
                reply.Bytes_Received > 0 ? Ping_Res::Reply_With_Data : Ping_Res::Reply_Without_Data;
            clock.Sleep_Ms(Step_Ms);
            if (pump)
                pump();
            if (ping_res == Ping_Res::Reply_With_Data)
                ++answered;
            if (answered >= Answers_Wanted)
                break;
            // At exactly 5000 ms another attempt still starts; past the limit the last attempt
            // alone decides the result.
            if (clock.Now_Ms() - t0 > Overall_Ms)
                break;
        }
    } catch (const Echo_Socket_Error& e) {
        if (socket_error)
            *socket_error = e.what();
        return false;
    } catch (const std::exception&) {
        return false;
    }
    return ping_res == Ping_Res::Reply_With_Data;
}

bool Split_IP_Address(const std::string& text, std::array<std::string, 4>& parts) {
    std::string s = Trim(text);
    for (int i = 0; i < 3; ++i) {
        const size_t dot = s.find('.');
        if (dot == std::string::npos)
            return false;
        // parts is filled before the range check, so it may have changed even when false is
        // returned.
        parts[i] = Trim(s.substr(0, dot));
        s = Trim(s.substr(dot + 1));
    }
    parts[3] = s;
    for (const std::string& p : parts) {
        const int32_t v = Text_To_Int(p, 1000);
        if (v < 0 || v > 255)
            return false;
    }
    return true;
}

std::string Address_To_Contact(const std::array<std::string, 4>& fields) {
    std::string address;
    for (const std::string& field : fields) {
        int value = 0;
        for (const char c : field) {
            if (c < '0' || c > '9' || value > 255)
                return Dotted_Address(fields);
            value = value * 10 + (c - '0');
        }
        if (field.empty() || value > 255)
            return Dotted_Address(fields);
        address += (address.empty() ? "" : ".") + std::to_string(value);
    }
    return address;
}
