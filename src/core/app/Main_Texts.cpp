/*
 * Chooses the main window's configuration lines, with Project_Dir alone deciding whether one is
 * open, and shortens the site's address.
 */
#include "core/app/Main_Texts.h"

#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"

bool Configuration_Open(const Configuration& configuration) {
    return !configuration.Project_Dir.empty();
}

Configuration_Lines Open_Configuration_Lines(const Configuration& configuration,
                                             const Text_Table& texts) {
    if (Configuration_Open(configuration))
        return {texts.Txt(11), configuration.Project_Name};
    return {texts.Txt(9), texts.Txt(10)};
}

std::string Maker_Site_Text(const std::string& endpoint) {
    std::string s = endpoint;
    const size_t scheme = s.find("://");
    if (scheme != std::string::npos)
        s.erase(0, scheme + 3);
    while (!s.empty() && s.back() == '/')
        s.pop_back();
    return s;
}
