#include "core/platform/Prompt.h"

namespace {

class Silent_Prompt final : public Prompt {
public:
    void Error(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Information(const std::string&) override {}
    bool Question(const std::string&) override { return false; }
};

Silent_Prompt silent;
Prompt* current = &silent;

} // namespace

Prompt& Prompts() {
    return *current;
}

void Set_Prompts(Prompt* prompt) {
    current = prompt ? prompt : &silent;
}
