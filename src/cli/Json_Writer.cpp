/*
 * Builds JSON text in one string, each call appending at once. Value_Start runs before every
 * value, name and opening bracket and settles the comma from the innermost container's flag in
 * First, while After_Key suppresses it for the value after a name. Nesting and pairing are not
 * checked, so the caller must keep a valid order.
 */
#include "cli/Json_Writer.h"

#include <cstdio>

std::string Json_String(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up pass unchanged instead of comparing below 0x20.
    for (unsigned char c : s) {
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
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

void Json_Writer::Value_Start() {
    if (After_Key) {
        After_Key = false;
        return;
    }
    if (First.empty())
        return;
    if (!First.back())
        Out += Spaced ? ", " : ",";
    First.back() = false;
}

Json_Writer& Json_Writer::Open(char bracket) {
    Value_Start();
    Out += bracket;
    // Value_Start has already cleared the outer container's flag, so a sibling after Close gets
    // its comma.
    First.push_back(true);
    return *this;
}

Json_Writer& Json_Writer::Close(char bracket) {
    Out += bracket;
    // Needs an open container: pop_back on an empty vector is undefined.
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
