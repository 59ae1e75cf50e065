// The Qt implementations of the platform layer's window-side services.
#pragma once

#include "core/platform/Prompt.h"
#include "core/platform/Url_Opener.h"
#include "gui/platform/File_Chooser.h"

class QWidget;

// Modal message boxes over the active window, titled with the program's name,
// their text shown as plain text.
class Qt_Prompt final : public Prompt {
public:
    void Error(const std::string& text) override;
    void Warning(const std::string& text) override;
    void Information(const std::string& text) override;
    bool Question(const std::string& text) override;
    Choice Choose(const std::string& text, const std::string& first, const std::string& second,
                  const std::string& back) override;
};

// The system's web browser.
class Qt_Url_Opener final : public Url_Opener {
public:
    void Open(const std::string& url) override;
};

// The platform's file dialogs over the active window.
class Qt_File_Chooser final : public File_Chooser {
public:
    std::string Open_Path(const std::string& title, const std::string& folder,
                          const std::string& filter) override;
    std::string Save_Path(const std::string& title, const std::string& suggested,
                          const std::string& filter, const std::string& suffix) override;
};

// Names the program (message box titles). It sets no display name, so that
// window titles stay exactly the captions the windows give.
void Name_Application();

// Installs the three above (called once by the program entry).
void Install_Qt_Platform();
