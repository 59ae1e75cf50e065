// The image decoder of dump: any file is read within its bound, and an image
// it finds sound is byte for byte the one the compiler writes for the fields
// it decoded.
#include "Fuzz_Support.h"

#include "core/base/UComon.h"
#include "core/image/Image_Decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path =
        Fuzz_File("bank.bin", std::string(reinterpret_cast<const char*>(data), size));
    const Image_File file = Read_Device_Image_File(path);
    FUZZ_CHECK(file.Problem.empty() == (size == Device_Image_Size));
    if (!file.Problem.empty())
        return 0;
    FUZZ_CHECK(std::equal(file.Image.begin(), file.Image.end(), data));
    const Decoded_Image d = Decode_Device_Image(file.Image);
    FUZZ_CHECK(d.Pairs.size() == std::min<size_t>(d.CobID_Count, Table_Entry_Count));
    const std::vector<std::string> problems = Image_Problems(d);
    if (!problems.empty())
        return 0;
    std::vector<CobID_Pair> pairs;
    for (const auto& [original, modify] : d.Pairs)
        pairs.push_back({original.Raw, modify.Raw});
    FUZZ_CHECK(Compose_Device_Image(d.Parameters, pairs) == file.Image);
    return 0;
}
