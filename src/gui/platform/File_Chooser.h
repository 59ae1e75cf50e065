// Asking the user where to save a file. The window layer installs its file
// dialog; tests install a double, so that no dialog ever opens in a test.
#pragma once

#include <string>

class File_Chooser {
public:
    virtual ~File_Chooser() = default;
    // The path chosen, "" when the user cancels. suggested is the folder and
    // name offered first, filter names the files shown ("PDF files (*.pdf)"),
    // suffix is added to a name typed without one ("pdf").
    virtual std::string Save_Path(const std::string& title, const std::string& suggested,
                                  const std::string& filter, const std::string& suffix) = 0;
};
