/*
 * Shares one service between Urls() and Set_Urls(), built on an opener that ignores every address
 * it is given.
 */
#include "core/platform/Url_Opener.h"

#include "core/platform/Service.h"

namespace {

class Null_Url_Opener final : public Url_Opener {
public:
    void Open(const std::string&) override {}
};

Null_Url_Opener null_opener;
Service<Url_Opener> urls{null_opener};

} // namespace

Url_Opener& Urls() {
    return urls.Get();
}

void Set_Urls(Url_Opener* opener) {
    urls.Set(opener);
}
