// Writes the pictures the windows show: make_pictures RESOURCES LANGUAGES
// (scripts/make_pictures runs it on src/gui/resources and languages/): the
// buttons and the program's picture as PNG files, the flags of the languages
// shipped as the BMP files a language folder holds.
#include "gui/app/UButton_Pictures.h"
#include "gui/options/USoftOptions.h"
#include "gui/pictures/Picture_Drawings.h"

#include "core/base/UComon.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// A PNG uncompressed (quality 100: deflate level 0), so that the program's
// start reads the pixels by copying them rather than inflating them. Each file
// whole or not at all.
void Save(const QImage& image, const std::string& path, const char* format = "PNG") {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, 100))
        throw std::runtime_error("cannot encode " + path);
    Write_File_Atomic(path, bytes.toStdString());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_pictures RESOURCES LANGUAGES\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const std::string folder = argv[1];
    const std::string languages = argv[2];
    const std::pair<Button_Picture, const char*> buttons[] = {
        {Button_Picture::Info, "info.png"},
        {Button_Picture::Options, "options.png"},
        {Button_Picture::Close, "close.png"}};
    try {
        for (const auto& [which, name] : buttons)
            Save(Draw_Button_Picture(which, Button_Picture_Pixels), Path_Join(folder, name));
        Save(Draw_Tessavo_Picture(Tessavo_Picture_Size), Path_Join(folder, "tessavo.png"));
        const std::pair<Language_Flag, const char*> flags[] = {
            {Language_Flag::Italiano, "Italiano.bmp"}, {Language_Flag::Deutsch, "Deutsch.bmp"}};
        for (const auto& [which, name] : flags)
            Save(Draw_Language_Flag(which, Language_Flag_Size), Path_Join(languages, name), "BMP");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
