// Starting an external program and waiting for it to end.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Program_Starter {
public:
    virtual ~Program_Starter() = default;
    // Starts `program` with `arguments` (no shell), polls every 10 ms and
    // returns when it has ended or `limit_ms` have passed (then it is left
    // running and reaped later). `waiting` is called after each poll with the
    // elapsed milliseconds. Returns false when the program could not be
    // started at all.
    virtual bool Run_And_Wait(const std::string& program, const std::vector<std::string>& arguments,
                              int limit_ms, const std::function<void(int)>& waiting) = 0;
};

class Posix_Program_Starter final : public Program_Starter {
public:
    bool Run_And_Wait(const std::string& program, const std::vector<std::string>& arguments,
                      int limit_ms, const std::function<void(int)>& waiting) override;
};

Program_Starter& Starter();
void Set_Starter(Program_Starter* starter);
