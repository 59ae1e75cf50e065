#include "core/options/Lang_Pages.h"

#include "core/base/UComon.h"
#include "core/lang/Lang_File.h"
#include "core/lang/ULanguage.h"

#include <algorithm>

Lang_Page Make_Lang_Page(int languages, int page) {
    Lang_Page p;
    p.Page = page;
    p.Pages = languages > 0 ? (languages + Langs_Per_Page - 1) / Langs_Per_Page : 0;
    p.First = (page - 1) * Langs_Per_Page;
    p.Slots = std::clamp(languages - p.First, 0, Langs_Per_Page);
    p.Prev_Visible = page != 1;
    // With no language at all the page count is 0, so Next stays visible
    // on page 1 and simply changes nothing.
    p.Next_Visible = page != p.Pages;
    return p;
}

int Lang_Page_Step(int show_page, int languages, bool forward) {
    const int pages = Make_Lang_Page(languages, show_page).Pages;
    if (forward)
        return pages >= show_page + 1 ? show_page + 1 : show_page;
    return show_page >= 2 ? show_page - 1 : show_page;
}

std::string Lang_Page_Line(const Text_Table& texts, int page, int pages) {
    return texts.Txt(305) + std::to_string(page) + texts.Txt(306) + std::to_string(pages);
}

std::string Lang_Selected_Line(const Text_Table& texts, const std::string& in_use) {
    return texts.Txt(304) + in_use;
}

std::string Lang_Question(const Text_Table& texts, const std::string& in_use,
                          const std::string& chosen) {
    return texts.Txt(316) + in_use + texts.Txt(317) + chosen + texts.Txt(318);
}

void Apply_Language(const std::string& language_dir, const std::string& name, Text_Table& texts,
                    std::string& version) {
    // The name may fall back to English here; the setting changes only on OK.
    std::string loaded = name;
    Load_Language(language_dir, loaded, texts, version);
}
