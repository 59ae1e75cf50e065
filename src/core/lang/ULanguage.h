// The numbered text table: every caption, hint and message by number.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Slot n holds text n, UTF-8. Empty until filled, 800 slots after Default_Texts.
struct Text_Table {
    std::vector<std::string> Slots;

    // Text n; "" for a slot that does not exist.
    std::string Txt(int n) const;
    // Text n with its values filled in (Fill_In).
    std::string Txt(int n, std::initializer_list<std::string_view> values) const;

    size_t size() const { return Slots.size(); }
    bool empty() const { return Slots.empty(); }
    std::string& operator[](size_t n) { return Slots[n]; }
    const std::string& operator[](size_t n) const { return Slots[n]; }
    bool operator==(const Text_Table&) const = default;
};

// The 800 slots with the built-in English texts (" " where none).
Text_Table Default_Texts();

// The one placeholder scheme of the texts: %1 to %9 stand for values[0] to
// values[8], in any order and as often as a translation needs. A value goes in
// as it is (a "%2" inside a typed name stays), and a "%" that names no value
// stays, so that a language file cannot make a text read past its values.
std::string Fill_In(std::string_view text, std::span<const std::string_view> values);
inline std::string Fill_In(std::string_view text, std::initializer_list<std::string_view> values) {
    return Fill_In(text, std::span<const std::string_view>(values.begin(), values.size()));
}
