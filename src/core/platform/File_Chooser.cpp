#include "core/platform/File_Chooser.h"

#include "core/platform/Service.h"

namespace {

class No_File_Chooser final : public File_Chooser {
public:
    std::string Open_Path(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::string Save_Path(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
};

// Defined before choosers, which is built from it.
No_File_Chooser none;
Service<File_Chooser> choosers{none};

} // namespace

File_Chooser& File_Choosers() {
    return choosers.Get();
}

void Set_File_Chooser(File_Chooser* chooser) {
    choosers.Set(chooser);
}
