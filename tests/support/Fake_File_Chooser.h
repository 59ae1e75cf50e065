// A file chooser for tests: records each request and answers with a path
// set beforehand ("" is a cancelled dialog).
#pragma once

#include "gui/platform/Services.h"

#include <string>
#include <vector>

class Fake_File_Chooser final : public File_Chooser {
public:
    struct Request {
        std::string title, suggested, filter, suffix;
    };

    Fake_File_Chooser() { Set_File_Chooser(this); }
    ~Fake_File_Chooser() override { Set_File_Chooser(nullptr); }
    Fake_File_Chooser(const Fake_File_Chooser&) = delete;
    Fake_File_Chooser& operator=(const Fake_File_Chooser&) = delete;

    std::string Save_Path(const std::string& title, const std::string& suggested,
                          const std::string& filter, const std::string& suffix) override {
        requests.push_back({title, suggested, filter, suffix});
        return answer;
    }

    std::vector<Request> requests;
    std::string answer;
};
