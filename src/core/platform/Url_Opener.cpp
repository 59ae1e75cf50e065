#include "core/platform/Url_Opener.h"

namespace {

class Null_Url_Opener final : public Url_Opener {
public:
    void Open(const std::string&) override {}
};

Null_Url_Opener null_opener;
Url_Opener* current = &null_opener;

} // namespace

Url_Opener& Urls() {
    return *current;
}

void Set_Urls(Url_Opener* opener) {
    current = opener ? opener : &null_opener;
}
