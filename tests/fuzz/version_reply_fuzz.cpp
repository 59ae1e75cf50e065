// The version reply of the maker's site: any reply is read without harm and
// "newer" means a version above this program's. A reply in the site's form
// (first two bytes: the version number, the rest: blanks and letter case) is
// read as that number.
#include "Fuzz_Support.h"

#include "core/base/UComon.h"
#include "core/options/Version_Check.h"

#include <cstdio>

namespace {

class Fixed_Reply final : public Http_Client {
public:
    explicit Fixed_Reply(std::string reply) : reply_(std::move(reply)) {}
    std::string Get(const std::string&, const std::vector<std::string>&, std::stop_token) override {
        return reply_;
    }

private:
    std::string reply_;
};

bool Newer(const std::string& reply) {
    Fixed_Reply http(reply);
    return Check_Version(http, "http://127.0.0.1:9");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const int mine = Conv_Version(Program_Version);
    FUZZ_CHECK(mine == 1001);
    if (Newer(reply))
        FUZZ_CHECK(Conv_Version(Trim(reply)) > mine);

    if (size < 2)
        return 0;
    const int version = (data[0] << 8 | data[1]) % 10000;
    char number[16];
    std::snprintf(number, sizeof number, "%d.%03d", version / 1000, version % 1000);
    const std::string blanks = size > 2 && (data[2] & 1) ? "  \r\n" : "";
    const std::string word = size > 2 && (data[2] & 2) ? "ver." : "VER.";
    const std::string well_formed = blanks + word + " " + number + blanks;
    FUZZ_CHECK(Conv_Version(Trim(well_formed)) == version);
    FUZZ_CHECK(Newer(well_formed) == (version > mine));
    return 0;
}
