#include "cli/Cli.h"
#include "cli/Cli_Verbs.h"
#include "cli/Json_Writer.h"
#include "core/base/UComon.h"
#include "core/lang/Lang_File.h"
#include "core/lang/ULanguage.h"

#include <cstdio>
#include <string>
#include <vector>

// tessavo-cli lang FILE [--json]: one language file read over the English
// texts as the configurator reads it; shows what a translator changed.
int Cli_Lang(const Cli_Args& args) {
    std::string file;
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json") {
            json = true;
        } else if (a.starts_with("--") || !file.empty()) {
            std::fprintf(stderr, "tessavo-cli lang: unexpected argument '%s'\n", a.c_str());
            return 2;
        } else {
            file = a;
        }
    }
    if (file.empty()) {
        Print_Verb_Usage("lang");
        return 2;
    }
    const Text_Table english = Default_Texts();
    Text_Table texts = english;
    std::string version;
    bool has_version = false;
    try {
        has_version = Read_Lang_File(file, texts, version);
    } catch (const File_Error& e) {
        std::fprintf(stderr, "tessavo-cli lang: %s\n", e.what());
        return 1;
    }

    std::string out;
    if (json) {
        Json_Writer j(true);
        j.Begin_Object().Key("version");
        if (has_version)
            j.String(version);
        else
            j.Null();
        j.Key("texts").Begin_Array();
        for (const std::string& text : texts.Slots)
            j.String(text);
        j.End_Array().End_Object();
        out = j.Text() + "\n";
    } else {
        out = "version: " + (has_version ? Json_String(version) : "none") + "\n";
        int changed = 0;
        for (size_t n = 0; n < texts.size(); ++n) {
            if (texts[n] == english[n])
                continue;
            ++changed;
            out += std::to_string(n) + " " + Json_String(texts[n]) + "\n";
        }
        out += std::to_string(changed) + " of " + std::to_string(texts.size()) +
               " texts differ from English\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
