// The language pages of the options window: six languages a page, the page
// line, the language question, and loading a chosen language for this run.
#pragma once

#include "core/lang/ULanguage.h"

#include <string>

constexpr int Langs_Per_Page = 6;

// What one page of the language list shows.
struct Lang_Page {
    int Page = 1;  // counted from 1
    int Pages = 0; // (languages + 5) / 6; 0 without any language
    int Slots = 0; // languages on this page (0..6)
    int First = 0; // index in the list of the language in slot 1
    bool Prev_Visible = false;
    bool Next_Visible = false;
};

Lang_Page Make_Lang_Page(int languages, int page);

// The page after a click on Next (forward) or Previous; unchanged at either end.
int Lang_Page_Step(int show_page, int languages, bool forward);

// Text 305 + page + text 306 + pages.
std::string Lang_Page_Line(const Text_Table& texts, int page, int pages);
// Text 304 + the language in use.
std::string Lang_Selected_Line(const Text_Table& texts, const std::string& in_use);
// Text 316 + in use + text 317 + chosen + text 318.
std::string Lang_Question(const Text_Table& texts, const std::string& in_use,
                          const std::string& chosen);

// Loads the language `name` from language_dir over the default texts into
// texts and version, for the running program; the Language_Name setting is
// not touched (it changes only on OK). Passes on Load_Language's File_Error.
void Apply_Language(const std::string& language_dir, const std::string& name, Text_Table& texts,
                    std::string& version);
