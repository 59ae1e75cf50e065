// Choosing a file to read or to write goes through one service, so that tests
// can name the file instead of a dialog asking for it.
#pragma once

#include <string>

class File_Chooser {
public:
    virtual ~File_Chooser() = default;
    // A file to read, "" when the user gives up. `filter` lists patterns the
    // dialog's way: "Tables (*.csv *.dbc *.log);;All files (*)".
    virtual std::string Open_Path(const std::string& title, const std::string& folder,
                                  const std::string& filter) = 0;
    // A file to write, "" when the user gives up. `suggested` is a full path;
    // `suffix` is added to a name typed without one ("pdf").
    virtual std::string Save_Path(const std::string& title, const std::string& suggested,
                                  const std::string& filter, const std::string& suffix) = 0;
};
