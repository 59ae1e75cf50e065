#include "cli/Cli.h"
#include "cli/Cli_Verbs.h"

#include "core/lang/ULanguage.h"
#include "core/platform/Echo_Client.h"
#include "core/update/Send_Ping.h"

#include <array>
#include <cstdio>
#include <string>

// The update window's reachability check: 0 when the host answered, 1 with
// the window's own message when it did not, 2 for a wrong call, 3 when this
// system gives no ICMP socket (the system's reason on stderr): no address
// can be tried then, so the address message would mislead.
int Cli_Ping(const Cli_Args& args) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        Print_Verb_Usage("ping");
        return 2;
    }
    Icmp_Echo_Client echo;
    Steady_Ping_Clock clock;
    Ping_Res ping_res = Ping_Res::No_Reply;
    std::string socket_error;
    // A dotted address as the update window takes it: leading zeros decimal.
    std::array<std::string, 4> parts;
    const std::string host = Split_IP_Address(args[0], parts) ? Address_To_Contact(parts) : args[0];
    if (Send_Ping(echo, host, ping_res, clock, {}, &socket_error)) {
        std::printf("reachable\n");
        return 0;
    }
    if (!socket_error.empty()) {
        std::fprintf(stderr, "tessavo-cli ping: %s\n", socket_error.c_str());
        return 3;
    }
    std::printf("%s\n",
                Default_Texts().Txt(ping_res == Ping_Res::Reply_Without_Data ? 636 : 637).c_str());
    return 1;
}
