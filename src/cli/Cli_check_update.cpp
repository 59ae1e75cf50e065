#include "cli/Cli.h"
#include "cli/Cli_Verbs.h"

#include "core/base/UComon.h"
#include "core/options/Version_Check.h"
#include "core/platform/Http_Client.h"

#include <cstdio>

namespace {

// Keeps the body of the one query so it can be shown beside the verdict.
class Recording_Http final : public Http_Client {
public:
    // Holds a reference, so the wrapped client must outlive this object.
    explicit Recording_Http(Http_Client& inner) : inner_(inner) {}
    std::string Get(const std::string& url, const std::vector<std::string>& headers,
                    std::stop_token stop) override {
        // Stored before it is returned; when the inner call throws, reply keeps its former value.
        reply = inner_.Get(url, headers, std::move(stop));
        return reply;
    }
    std::string reply;

private:
    Http_Client& inner_;
};

// Drops control characters, line breaks included, so the reply stays on one output line. The cast
// matters: where char is signed, bytes from 128 up would be negative and get lost.
std::string Printable(const std::string& reply) {
    std::string out;
    for (char c : reply)
        if (static_cast<unsigned char>(c) >= 32)
            out += c;
    return out;
}

} // namespace

int Cli_Check_Update(const Cli_Args& args) {
    std::string endpoint = Default_Endpoint();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--endpoint" && i + 1 < args.size() && !args[i + 1].empty()) {
            endpoint = args[++i];
        } else {
            std::fprintf(stderr, "tessavo-cli check-update: unexpected argument '%s'\n",
                         args[i].c_str());
            Print_Verb_Usage("check-update");
            return 1;
        }
    }
    System_Http_Client system;
    Recording_Http http(system);
    const bool newer = Check_Version(http, endpoint);
    const std::string shown = Printable(http.reply);
    std::printf("reply: %s\n", shown.empty() ? "(none)" : shown.c_str());
    // Without the library the check fails as an unreachable server would; say why.
    if (const std::string why = system.Library_Error(); !why.empty())
        std::fprintf(stderr, "tessavo-cli check-update: %s\n", why.c_str());
    const int version = Conv_Version(shown);
    if (version >= 0)
        std::printf("version: %d.%03d\n", version / 1000, version % 1000);
    std::printf("newer than %s: %s\n", Program_Version, newer ? "yes" : "no");
    return 0;
}
