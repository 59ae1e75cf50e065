#include "gui/app/UButton_Pictures.h"

#include <QImage>

namespace {

QIcon Button_Icon(const char* name) {
    QImage image(QStringLiteral(":/pictures/") + QLatin1String(name));
    image.setDevicePixelRatio(double{Button_Picture_Pixels} / Button_Picture_Shown);
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

QIcon Info_Picture() {
    return Button_Icon("info.png");
}

QIcon Options_Picture() {
    return Button_Icon("options.png");
}

QIcon Close_Picture() {
    return Button_Icon("close.png");
}

QPixmap Tessavo_Picture() {
    return QPixmap(QStringLiteral(":/pictures/tessavo.png"));
}
