// Opening a web address in the user's browser.
#pragma once

#include <string>

class Url_Opener {
public:
    virtual ~Url_Opener() = default;
    virtual void Open(const std::string& url) = 0;
};

// Until the window layer installs the real one, addresses are dropped.
Url_Opener& Urls();
void Set_Urls(Url_Opener* opener);
