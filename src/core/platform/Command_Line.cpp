/*
 * Quotes arguments into one command line and splits such a line again. Both sides keep the same
 * rule: backslashes are special only in front of a quote, where each pair stands for one and an
 * odd one left over makes the quote literal.
 */
#include "core/platform/Command_Line.h"

namespace {

bool Is_Separator(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// A quote inside (possible in a folder name on Linux, never on Windows) is
// escaped, so Split_Command_Line gives the text back unchanged; any other text
// is simply enclosed in quotes.
std::string Quote_Argument(const std::string& text) {
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows their meaning. One before a
        // quote is written as 1 * 2 + 1 = 3, which splits back into one backslash and a literal
        // quote.
        if (c == '"')
            out.append(backslashes * 2 + 1, '\\');
        else
            out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

std::vector<std::string> Split_Command_Line(const std::string& text) {
    std::vector<std::string> args;
    std::string current;
    bool in_argument = false;
    bool in_quotes = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            size_t n = 0;
            while (i < text.size() && text[i] == '\\') {
                ++n;
                ++i;
            }
            in_argument = true;
            if (i < text.size() && text[i] == '"') {
                current.append(n / 2, '\\');
                if (n % 2)
                    current += '"';
                else
                    in_quotes = !in_quotes;
            } else {
                current.append(n, '\\');
                // The inner loop stopped on the character after the run; stepping back lets the
                // outer ++i land on it.
                --i;
            }
        } else if (c == '"') {
            // Set even if nothing follows between the quotes, so "" gives an empty argument
            // instead of none.
            in_argument = true;
            in_quotes = !in_quotes;
        } else if (Is_Separator(c) && !in_quotes) {
            if (in_argument)
                args.push_back(current);
            current.clear();
            in_argument = false;
        } else {
            current += c;
            in_argument = true;
        }
    }
    if (in_argument)
        args.push_back(current);
    return args;
}

std::string Join_Arguments(const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& a : args)
        joined += (joined.empty() ? "" : " ") + Quote_Argument(a);
    return joined;
}
