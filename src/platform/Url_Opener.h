// Opening a web address in the user's browser.
#pragma once

#include <string>
#include <vector>

class Url_Opener {
public:
    virtual ~Url_Opener() = default;
    virtual void Open(const std::string& url) = 0;
};

// Until the window layer installs the real one, addresses are dropped.
Url_Opener& Urls();
void Set_Urls(Url_Opener* opener);

class Fake_Url_Opener final : public Url_Opener {
public:
    Fake_Url_Opener() { Set_Urls(this); }
    ~Fake_Url_Opener() override { Set_Urls(nullptr); }
    void Open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};
