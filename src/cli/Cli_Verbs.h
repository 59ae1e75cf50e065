// The verbs of tessavo-cli and their help: the one source of `tessavo-cli --help`,
// `tessavo-cli VERB --help` and, through scripts/make_man_pages, the man page.
#pragma once

#include "cli/Cli.h"

#include <cstdio>
#include <span>

struct Cli_Verb {
    const char* Name;
    const char* Synopsis; // the arguments after the verb
    const char* Summary;  // one line
    const char* Details;  // paragraphs, each line at most 78 characters
    const char* Exit;     // exit statuses, one "N  meaning" a line
    int (*Run)(const Cli_Args&);
};

std::span<const Cli_Verb> Cli_Verbs();

// The list of verbs, one line each.
void Print_Usage(std::FILE* out);
// "usage: tessavo-cli VERB SYNOPSIS" on stderr, for arguments the verb refuses.
void Print_Verb_Usage(const char* verb);
// One verb's whole help.
void Print_Verb_Help(const Cli_Verb& verb, std::FILE* out);
