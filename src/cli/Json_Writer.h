// The JSON output of the verbs, written in order as it is built.
#pragma once

#include <concepts>
#include <string>
#include <vector>

// JSON string literal of a UTF-8 text.
std::string Json_String(const std::string& s);

class Json_Writer {
public:
    // spaced: ", " between members and ": " after a name; otherwise no blanks.
    explicit Json_Writer(bool spaced = false) : Spaced(spaced) {}

    Json_Writer& Begin_Object() { return Open('{'); }
    Json_Writer& End_Object() { return Close('}'); }
    Json_Writer& Begin_Array() { return Open('['); }
    Json_Writer& End_Array() { return Close(']'); }
    // The name of the next member of the open object.
    Json_Writer& Key(const std::string& name);
    Json_Writer& String(const std::string& text);
    Json_Writer& Bool(bool value);
    Json_Writer& Null();
    template <std::integral T> Json_Writer& Number(T value) {
        Value_Start();
        Out += std::to_string(value);
        return *this;
    }

    const std::string& Text() const { return Out; }

private:
    Json_Writer& Open(char bracket);
    Json_Writer& Close(char bracket);
    // The separator before a member, unless it follows its name or opens its container.
    void Value_Start();

    bool Spaced;
    std::string Out;
    std::vector<bool> First; // per open container: nothing written in it yet
    bool After_Key = false;
};
