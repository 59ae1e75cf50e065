// A file chooser for tests: answers with the paths queued, "" (given up) when
// none is left, and records what each dialog would have asked.
#pragma once

#include "gui/platform/Services.h"

#include <deque>
#include <string>
#include <vector>

// Registers itself through Set_File_Chooser for as long as it lives; the destructor sets null, not
// an earlier chooser, so lifetimes should not overlap. Each dialog call first records its request
// in asked, then takes its answer from the front of paths, so tests queue paths beforehand and
// inspect asked afterwards.
class Fake_File_Chooser final : public File_Chooser {
public:
    struct Asked {
        bool save;
        // For an open dialog, where holds the folder and suffix stays empty; for a save, where
        // holds the suggested path.
        std::string title, where, filter, suffix;
    };

    Fake_File_Chooser() { Set_File_Chooser(this); }
    ~Fake_File_Chooser() override { Set_File_Chooser(nullptr); }
    Fake_File_Chooser(const Fake_File_Chooser&) = delete;
    Fake_File_Chooser& operator=(const Fake_File_Chooser&) = delete;

    std::string Open_Path(const std::string& title, const std::string& folder,
                          const std::string& filter) override {
        asked.push_back({false, title, folder, filter, {}});
        return Next();
    }
    std::string Save_Path(const std::string& title, const std::string& suggested,
                          const std::string& filter, const std::string& suffix) override {
        asked.push_back({true, title, suggested, filter, suffix});
        return Next();
    }

    std::deque<std::string> paths;
    std::vector<Asked> asked;

private:
    std::string Next() {
        if (paths.empty())
            return {};
        std::string p = paths.front();
        paths.pop_front();
        return p;
    }
};
