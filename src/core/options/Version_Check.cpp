/*
 * Asks a web endpoint for the published version, compares it with the program's own, and builds
 * the addresses of the related pages. Check_Version fetches the reply, and Conv_Version turns both
 * version texts into integers so that they compare as numbers. The endpoint is passed in by the
 * caller, and each address is built on it after trailing slashes are removed.
 */
#include "core/options/Version_Check.h"

#include "core/base/UComon.h"

namespace {

// Kept in capitals because it is compared with the upper-cased reply.
constexpr char No_Version_Reply[] = "VER. 0.000";

std::string Upper_Ascii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// UTF-8 text split into characters (a stray byte counts as one).
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        // Shortens a character that is cut off or broken. The size test comes first, so the index
        // never passes the end, and n stays at least 1, so the loop always moves on.
        while (n > 1 &&
               (i + n > s.size() || (static_cast<unsigned char>(s[i + n - 1]) & 0xC0) != 0x80))
            --n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Scheme and host without a trailing "/", so the fixed paths join cleanly.
std::string Endpoint_Base(std::string endpoint) {
    while (!endpoint.empty() && endpoint.back() == '/')
        endpoint.pop_back();
    return endpoint;
}

} // namespace

int Conv_Version(const std::string& Ver_str) {
    // Whatever stands before the first blank is dropped: "VER. 1.001" leaves "1.001", whose
    // characters 0, 2, 3 and 4 make "1001". Characters after the fifth are ignored.
    const size_t blank = Ver_str.find(' ');
    const std::string after = blank == std::string::npos ? Ver_str : Ver_str.substr(blank + 1);
    const std::vector<std::string> s = Characters(Trim(after));
    if (s.size() < 5)
        return -1;
    // The point of "1.001" is skipped.
    return Text_To_Int(s[0] + s[2] + s[3] + s[4], -1);
}

std::string Version_Query_Url(const std::string& endpoint) {
    return Endpoint_Base(endpoint) + "/home/download/GetversionSW.asp?nomesw=" + SW_Name;
}

std::vector<std::string> Version_Query_Headers() {
    return {"Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)"};
}

bool Check_Version(Http_Client& http, const std::string& endpoint, std::stop_token stop) {
    const std::string reply =
        Trim(http.Get(Version_Query_Url(endpoint), Version_Query_Headers(), std::move(stop)));
    const std::string r = Upper_Ascii(reply);
    if (r.empty() || r == No_Version_Reply)
        return false;
    // -1 means unreadable. Without the test on mine, an unreadable version of our own would make
    // every readable reply look newer.
    const int mine = Conv_Version(Program_Version);
    const int theirs = Conv_Version(reply);
    return mine != -1 && theirs != -1 && theirs > mine;
}

std::string Home_Page_Url(const std::string& endpoint) {
    return Endpoint_Base(endpoint) + "/HOME/default.asp?frompg=" + SW_Code;
}

std::string Download_Page_Url(const std::string& endpoint) {
    return Endpoint_Base(endpoint) + "/Home/download/download.asp#" + HW_Code;
}

std::string Default_Endpoint() {
    return TESSAVO_ENDPOINT;
}
