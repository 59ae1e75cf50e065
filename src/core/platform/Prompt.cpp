/*
 * Routes Prompts() and Set_Prompts() through one shared service, built on a prompt that drops
 * every message and answers each question with No.
 */
#include "core/platform/Prompt.h"

#include "core/platform/Service.h"

namespace {

class Silent_Prompt final : public Prompt {
public:
    void Error(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Information(const std::string&) override {}
    bool Question(const std::string&) override { return false; }
};

Silent_Prompt silent;
Service<Prompt> prompts{silent};

} // namespace

Prompt& Prompts() {
    return prompts.Get();
}

void Set_Prompts(Prompt* prompt) {
    prompts.Set(prompt);
}
