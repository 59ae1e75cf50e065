#include "core/platform/File_Chooser.h"

#include "core/platform/Service.h"

namespace {

class Cancelling_Chooser final : public File_Chooser {
public:
    std::string Save_Path(const std::string&, const std::string&, const std::string&,
                          const std::string&) override {
        return {};
    }
};

Cancelling_Chooser cancelling;
Service<File_Chooser> choosers{cancelling};

} // namespace

File_Chooser& File_Choosers() {
    return choosers.Get();
}

void Set_File_Chooser(File_Chooser* chooser) {
    choosers.Set(chooser);
}
