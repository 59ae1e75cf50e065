// A URL opener for tests: records every address instead of opening it.
#pragma once

#include "core/platform/Url_Opener.h"
#include "gui/platform/Services.h"

#include <string>
#include <vector>

class Fake_Url_Opener final : public Url_Opener {
public:
    Fake_Url_Opener() { Set_Urls(this); }
    ~Fake_Url_Opener() override { Set_Urls(nullptr); }
    void Open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};
