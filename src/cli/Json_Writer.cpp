/*
 * Builds JSON text piece by piece in one string. Each value or name first passes through
 * Value_Start, which decides on the comma from two pieces of state: After_Key and the stack First
 * with one entry per open container. Open pushes an entry and Close pops it, so calls must be
 * properly nested.
 */
#include "cli/Json_Writer.h"

#include "core/base/Utf8.h"

#include <cstdio>

std::string Json_String(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else if (const size_t n = Utf8_Sequence_Length(s, i); n > 1) {
                // A sequence of several bytes is copied whole; continue skips the increment below,
                // which would pass over one byte too many.
                out.append(s, i, n);
                i += n;
                continue;
            } else if (n == 0) {
                // A JSON reader refuses the whole text for one byte that is no
                // UTF-8: such a byte is shown as U+FFFD instead.
                out += Utf8_Replacement;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    return out + "\"";
}

// For {"a":[1,2]} the name a finds First true and gets no comma, the array follows its name and
// clears After_Key, 1 is first in the array, and 2 finds First false and gets the comma.
void Json_Writer::Value_Start() {
    if (After_Key) {
        After_Key = false;
        return;
    }
    // The outermost value has no container and so needs no separator.
    if (First.empty())
        return;
    if (!First.back())
        Out += Spaced ? ", " : ",";
    First.back() = false;
}

Json_Writer& Json_Writer::Open(char bracket) {
    Value_Start();
    Out += bracket;
    First.push_back(true);
    return *this;
}

// Needs an open container, since popping an empty vector is undefined.
Json_Writer& Json_Writer::Close(char bracket) {
    Out += bracket;
    First.pop_back();
    return *this;
}

Json_Writer& Json_Writer::Key(const std::string& name) {
    Value_Start();
    Out += Json_String(name);
    Out += Spaced ? ": " : ":";
    After_Key = true;
    return *this;
}

Json_Writer& Json_Writer::String(const std::string& text) {
    Value_Start();
    Out += Json_String(text);
    return *this;
}

Json_Writer& Json_Writer::Bool(bool value) {
    Value_Start();
    Out += value ? "true" : "false";
    return *this;
}

Json_Writer& Json_Writer::Null() {
    Value_Start();
    Out += "null";
    return *this;
}
