// The numbered text table: every caption, hint and message by number.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Slot n holds text n, UTF-8. Empty until filled, 800 slots after Default_Texts.
struct Text_Table {
    std::vector<std::string> Slots;

    // Text n; "" for a slot that does not exist.
    std::string Txt(int n) const;

    size_t size() const { return Slots.size(); }
    bool empty() const { return Slots.empty(); }
    std::string& operator[](size_t n) { return Slots[n]; }
    const std::string& operator[](size_t n) const { return Slots[n]; }
    bool operator==(const Text_Table&) const = default;
};

// The 800 slots with the built-in English texts (" " where none).
Text_Table Default_Texts();
