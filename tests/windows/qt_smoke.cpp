// Qt Widgets as cross-built for Windows: a window in the windowsvista style, drawn offscreen
// and grabbed. Exits 0 only when the picture holds more than one colour (the text was drawn);
// the picture is written to the file named by the argument, for a person to look at.
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: qt_smoke PICTURE.png\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    if (!QApplication::setStyle(QStringLiteral("windowsvista"))) {
        std::fputs("the windowsvista style did not load\n", stderr);
        return 3;
    }
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Repeater A \u2194 Repeater B"));
    layout->addWidget(label);
    layout->addWidget(new QPushButton(QStringLiteral("Connect")));
    window.resize(320, 120);
    window.show();
    QApplication::processEvents();

    const QString family = QFontInfo(label->font()).family();
    const QImage image = window.grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    std::printf("platform %s, style %s, font %s, %dx%d, %lld colours\n",
                qPrintable(QApplication::platformName()), qPrintable(QApplication::style()->name()),
                qPrintable(family), image.width(), image.height(),
                static_cast<long long>(colours.size()));
    if (family.isEmpty()) {
        std::fputs("no font was found: the text would be drawn as boxes\n", stderr);
        return 4;
    }
    if (image.size() != window.size() || colours.size() < 2) {
        std::fputs("the grabbed window is empty\n", stderr);
        return 5;
    }
    if (!image.save(QString::fromLocal8Bit(argv[1]))) {
        std::fputs("the picture could not be written\n", stderr);
        return 6;
    }
    return 0;
}
