// The command-line rules of the updater's home system: blanks separate, double
// quotes group, a backslash run before a quote is halved and an odd one makes
// the quote literal. Where programs get an argument list instead of a command
// line, a parameter text is split by these rules.
#pragma once

#include <string>
#include <vector>

// `text` in double quotes, escaped so that Split_Command_Line gives it back.
std::string Quote_Argument(const std::string& text);

// The arguments quoted and joined by blanks: the parameter text that
// Split_Command_Line gives back as these arguments.
std::string Join_Arguments(const std::vector<std::string>& args);

// The arguments a command line stands for.
std::vector<std::string> Split_Command_Line(const std::string& text);
