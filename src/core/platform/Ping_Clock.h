// The time a reachability check is measured on: the system's steady clock,
// or a test's own that the test moves itself.
#pragma once

#include <cstdint>

class Ping_Clock {
public:
    virtual ~Ping_Clock() = default;
    virtual int64_t Now_Ms() = 0;
    virtual void Sleep_Ms(int ms) = 0;
    // Of a wait for the outside (a reply on a socket) that may last ms on
    // this clock, how long to block for real: all of it, but on a clock that
    // a test moves, which moves on by ms itself.
    virtual int Blocking_Ms(int ms) { return ms; }
};

class Steady_Ping_Clock final : public Ping_Clock {
public:
    int64_t Now_Ms() override;
    void Sleep_Ms(int ms) override;
};
