// Writes the program's icon as a PNG at build time, drawn by the same code as the
// About window's picture: make_icon OUT.png SIZE
#include "gui/app/UButton_Pictures.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon OUT.png SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "make_icon: size must be 16 to 1024\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    // Saved beside the target and renamed, so a failed run leaves no half icon.
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString part = out + ".part";
    if (!Tessavo_Picture(size).save(part, "PNG") ||
        std::rename(part.toLocal8Bit().constData(), argv[1]) != 0) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        std::remove(part.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
