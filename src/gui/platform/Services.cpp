/*
 * Holds one slot for each outside service the windows use and hands out whatever is installed in
 * it. Each slot starts on a default object declared just above it: for prompts, addresses and file
 * choosers one that does nothing, for echo, HTTP and program starting the system's own. The slots
 * are plain pointers without a lock, so a Set_ call must not overlap with use from another thread.
 */
#include "gui/platform/Services.h"

#include "gui/platform/Service.h"

namespace {

class Silent_Prompt final : public Prompt {
public:
    void Error(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Information(const std::string&) override {}
    // Counts as a No, so a caller that asks before acting does not act.
    bool Question(const std::string&) override { return false; }
    Choice Choose(const std::string&, const std::string&, const std::string&,
                  const std::string&) override {
        return Choice::Back;
    }
};

class Null_Url_Opener final : public Url_Opener {
public:
    void Open(const std::string&) override {}
};

// The empty path is also what a real dialog gives when the user cancels, so callers need no
// special case.
class Cancelling_Chooser final : public File_Chooser {
public:
    std::string Open_Path(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::string Save_Path(const std::string&, const std::string&, const std::string&,
                          const std::string&) override {
        return {};
    }
};

Silent_Prompt silent;
Service<Prompt> prompts{silent};

Null_Url_Opener null_opener;
Service<Url_Opener> urls{null_opener};

Icmp_Echo_Client system_echo;
Service<Echo_Client> echo{system_echo};

System_Http_Client system_http;
Service<Http_Client> http{system_http};

System_Program_Starter system_starter;
Service<Program_Starter> starter{system_starter};

Cancelling_Chooser cancelling;
Service<File_Chooser> choosers{cancelling};

} // namespace

Prompt& Prompts() {
    return prompts.Get();
}

void Set_Prompts(Prompt* prompt) {
    prompts.Set(prompt);
}

Url_Opener& Urls() {
    return urls.Get();
}

void Set_Urls(Url_Opener* opener) {
    urls.Set(opener);
}

Echo_Client& Echo() {
    return echo.Get();
}

void Set_Echo(Echo_Client* client) {
    echo.Set(client);
}

Http_Client& Http() {
    return http.Get();
}

void Set_Http(Http_Client* client) {
    http.Set(client);
}

Program_Starter& Starter() {
    return starter.Get();
}

void Set_Starter(Program_Starter* s) {
    starter.Set(s);
}

File_Chooser& File_Choosers() {
    return choosers.Get();
}

void Set_File_Chooser(File_Chooser* chooser) {
    choosers.Set(chooser);
}
