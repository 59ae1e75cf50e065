// Opening a web address in the user's browser, or a folder in the file manager.
#pragma once

#include <string>

class Url_Opener {
public:
    virtual ~Url_Opener() = default;
    virtual void Open(const std::string& url) = 0;
};

// The file: address of an absolute path, every byte but letters, digits,
// "-._~" and "/" written as %XX, so that no character of a name (a "#",
// "?", "%" or blank) changes what is opened.
std::string File_Url(const std::string& path);
