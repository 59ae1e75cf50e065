// A scripted prompt service for tests: records every box and answers
// questions from a queue (Yes when the queue is empty, unless told otherwise),
// and choices from another (Back when it is empty).
#pragma once

#include "core/platform/Prompt.h"
#include "gui/platform/Services.h"

#include <deque>
#include <string>
#include <vector>

class Fake_Prompt final : public Prompt {
public:
    enum class Kind { Error, Warning, Information, Question, Choice };
    struct Shown {
        Kind kind;
        std::string text;
    };

    Fake_Prompt() { Set_Prompts(this); }
    ~Fake_Prompt() override { Set_Prompts(nullptr); }
    Fake_Prompt(const Fake_Prompt&) = delete;
    Fake_Prompt& operator=(const Fake_Prompt&) = delete;

    void Error(const std::string& text) override { shown.push_back({Kind::Error, text}); }
    void Warning(const std::string& text) override { shown.push_back({Kind::Warning, text}); }
    void Information(const std::string& text) override {
        shown.push_back({Kind::Information, text});
    }
    bool Question(const std::string& text) override {
        shown.push_back({Kind::Question, text});
        // The box is already recorded here, so a question counts in shown even without a queued
        // answer. With answers {false} and the default left alone, two questions return false,
        // then true.
        if (answers.empty())
            return default_answer;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }

    Choice Choose(const std::string& text, const std::string& first, const std::string& second,
                  const std::string& back) override {
        shown.push_back({Kind::Choice, text});
        buttons = {first, second, back};
        if (choices.empty())
            return Choice::Back;
        const Choice c = choices.front();
        choices.pop_front();
        return c;
    }

    void Next_Answer(bool yes) { answers.push_back(yes); }
    void Next_Choice(Choice c) { choices.push_back(c); }

    std::vector<Shown> shown;
    std::deque<bool> answers;
    std::deque<Choice> choices;
    std::vector<std::string> buttons; // of the last choice shown
    bool default_answer = true;
};
