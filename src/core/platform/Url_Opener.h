// Opening a web address in the user's browser.
#pragma once

#include <string>

class Url_Opener {
public:
    virtual ~Url_Opener() = default;
    virtual void Open(const std::string& url) = 0;
};
