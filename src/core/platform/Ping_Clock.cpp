/*
 * Reads the steady clock in whole milliseconds from an arbitrary epoch, so only differences
 * between readings mean anything.
 */
#include "core/platform/Ping_Clock.h"

#include <chrono>
#include <thread>

int64_t Steady_Ping_Clock::Now_Ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Steady_Ping_Clock::Sleep_Ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
