// Draws the main window's button pictures when the program is built and writes
// them as a C++ source of pixel values: make_button_pictures OUT.cpp
#include "gui/app/Button_Drawings.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_button_pictures OUT.cpp\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    // The generated source holds one array row per picture, in the order of the Button_Picture
    // values, because the function written at the end indexes the array with that enum.
    std::string text = "// Made by make_button_pictures when the program was built.\n"
                       "#include \"gui/app/Button_Drawings.h\"\n\n"
                       "namespace {\n\nconstexpr uint32_t Pixels[" +
                       std::to_string(Button_Picture_Count) + "][" +
                       std::to_string(Button_Picture_Pixels * Button_Picture_Pixels) + "] = {\n";
    for (int which = 0; which < Button_Picture_Count; ++which) {
        const QImage image =
            Draw_Button_Picture(static_cast<Button_Picture>(which), Button_Picture_Pixels);
        text += "    {";
        for (int y = 0; y < Button_Picture_Pixels; ++y) {
            // Each line is fetched on its own rather than by running on from the previous one, and
            // is read as one 32-bit value per pixel.
            const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
            for (int x = 0; x < Button_Picture_Pixels; ++x) {
                // A value such as "0xFF00FF00," takes 11 characters and the closing zero, so 16
                // bytes are enough.
                char value[16];
                std::snprintf(value, sizeof value, "0x%08X,", row[x]);
                text += value;
            }
            text += "\n     ";
        }
        text += "},\n";
    }
    text += "};\n\n} // namespace\n\n"
            "const uint32_t* Stored_Button_Picture(Button_Picture which) {\n"
            "    return Pixels[static_cast<int>(which)];\n}\n";
    // Written beside the target and renamed, so a failed run leaves no half file.
    const std::string out = argv[1], part = out + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    const bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The order of the tests matters: fclose runs even after a short write, its result counts
    // because buffered data may fail only then, and the rename happens only once the file is
    // closed and complete.
    if (!f || std::fclose(f) != 0 || !written || std::rename(part.c_str(), out.c_str()) != 0) {
        std::fprintf(stderr, "make_button_pictures: cannot write %s\n", out.c_str());
        std::remove(part.c_str());
        return 1;
    }
    return 0;
}
