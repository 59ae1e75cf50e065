// Every message box of the program goes through one prompt service (the
// windows' Prompts(), gui/platform/Services), so that tests can script the
// answers and read back what was shown.
#pragma once

#include <string>

class Prompt {
public:
    // The answer of Choose: one of its two choices, or back to where the user was.
    enum class Choice { First, Second, Back };

    virtual ~Prompt() = default;
    virtual void Error(const std::string& text) = 0;       // error icon, OK
    virtual void Warning(const std::string& text) = 0;     // warning icon, OK
    virtual void Information(const std::string& text) = 0; // information icon, OK
    virtual bool Question(const std::string& text) = 0;    // question icon, Yes (true) / No
    // Question icon, a button for each choice and a third to go back, which is
    // also the default, Escape and the close box.
    virtual Choice Choose(const std::string& text, const std::string& first,
                          const std::string& second, const std::string& back) = 0;
};
