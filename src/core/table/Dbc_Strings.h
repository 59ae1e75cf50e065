// Where the quoted strings of a DBC lie, for its readers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// Where the quoted strings of a DBC lie. A string runs to its closing quote
// across lines, and a backslash in it takes the next byte as it is (\" is a
// quote), so a comment may hold a line that reads like a message.
class Dbc_Strings {
public:
    explicit Dbc_Strings(std::string_view bytes) : Bytes(bytes), Backslash(bytes.find('\\')) {}

    // Whether the byte at `at` lies inside a string; asked at offsets that
    // only grow, each byte is looked at once. Most stretches between two
    // messages hold no backslash: their quotes are only counted.
    bool Inside(size_t at) {
        if (Backslash < at || Escaped) {
            Walk(at);
            Backslash = Bytes.find('\\', at);
            return Quoted;
        }
        for (size_t i = Pos; i < at;) {
            // Counted a block at a time in a byte, which the compiler can do
            // for many bytes at once.
            const size_t end = std::min(at, i + 240);
            unsigned char quotes = 0;
            for (; i < end; ++i)
                quotes += Bytes[i] == '"';
            Quoted ^= (quotes & 1) != 0;
        }
        Pos = at;
        return Quoted;
    }

    // The offset of the quote that opens a string never closed; npos when
    // every string closes.
    size_t Unclosed_Quote() const {
        Dbc_Strings all(Bytes);
        all.Walk(Bytes.size());
        return all.Quoted ? all.Opened : std::string_view::npos;
    }

private:
    void Walk(size_t to) {
        for (; Pos < to; ++Pos) {
            const char c = Bytes[Pos];
            if (Escaped) {
                Escaped = false;
            } else if (Quoted && c == '\\') {
                Escaped = true;
            } else if (c == '"') {
                Quoted = !Quoted;
                if (Quoted)
                    Opened = Pos;
            }
        }
    }

    std::string_view Bytes;
    size_t Backslash; // the first at or after Pos, npos when none is left
    size_t Pos = 0;
    bool Quoted = false;
    bool Escaped = false; // the byte at Pos is taken as it is
    size_t Opened = 0;
};
