// ParGen.xml: the 31 parameters read are written back and read again
// unchanged; the address check says the same of both.
#include "Fuzz_Support.h"

#include "core/base/UComon.h"
#include "core/pargen/ParGen.h"
#include "core/pargen/ParGen_Check.h"

namespace {

bool Same(const General_Parameters& a, const General_Parameters& b) {
    return ParGen_Element_Texts(a) == ParGen_Element_Texts(b) && a.Boud0 == b.Boud0 &&
           a.Boud1 == b.Boud1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path =
        Fuzz_File("ParGen.xml", std::string(reinterpret_cast<const char*>(data), size));
    General_Parameters first;
    try {
        first = Read_ParGen_File(path);
    } catch (const File_Error&) {
        return 0; // not well-formed: nothing read, nothing to keep
    }
    const std::string copy = Fuzz_Dir() + "/ParGen_copy.xml";
    Write_ParGen_File(copy, first);
    const std::string saved = Fuzz_Read(copy);
    const General_Parameters second = Read_ParGen_File(copy);
    FUZZ_CHECK(Same(first, second));
    FUZZ_CHECK(Check_Addresses(first) == Check_Addresses(second));
    Write_ParGen_File(copy, second);
    FUZZ_CHECK(Fuzz_Read(copy) == saved);
    return 0;
}
