// A scripted prompt service for tests: records every box and answers
// questions from a queue (Yes when the queue is empty, unless told otherwise).
#pragma once

#include "core/platform/Prompt.h"
#include "gui/platform/Services.h"

#include <deque>
#include <string>
#include <vector>

// Installs itself through Set_Prompts on construction and resets that to null on destruction, so a
// second instance should not overlap it. Every call is appended to shown in order, whatever its
// kind, while Question alone consumes an entry from answers.
class Fake_Prompt final : public Prompt {
public:
    enum class Kind { Error, Warning, Information, Question };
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

    void Next_Answer(bool yes) { answers.push_back(yes); }

    std::vector<Shown> shown;
    std::deque<bool> answers;
    bool default_answer = true;
};
