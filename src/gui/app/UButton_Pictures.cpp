/*
 * Wraps the stored pixels of the button pictures into icons, and paints the program's own picture
 * from shapes at the size asked for.
 */
#include "gui/app/UButton_Pictures.h"

#include "gui/app/Button_Drawings.h"
#include "gui/app/UStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon Stored_Picture(Button_Picture which) {
    // Wrapped without a copy, then copied once into the pixmap.
    QImage image(reinterpret_cast<const uchar*>(Stored_Button_Picture(which)),
                 Button_Picture_Pixels, Button_Picture_Pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before the conversion, since the pixmap takes the ratio over from the image; the double
    // keeps the fraction in the division.
    image.setDevicePixelRatio(double{Button_Picture_Pixels} / Button_Picture_Shown);
    return QIcon(QPixmap::fromImage(image));
}

QIcon Info_Picture() {
    return Stored_Picture(Button_Picture::Info);
}

QIcon Options_Picture() {
    return Stored_Picture(Button_Picture::Options);
}

QIcon Close_Picture() {
    return Stored_Picture(Button_Picture::Close);
}

QPixmap Tessavo_Picture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen width and lettering scale too: at size 48 the factor is 0.5, so the 3-wide line comes
    // out 1.5 pixels wide.
    p.scale(size / 96.0, size / 96.0); // drawn in a 96 x 96 box
    QLinearGradient back(0, 0, 0, 96);
    back.setColorAt(0, QColor(70, 110, 160));
    back.setColorAt(1, QColor(30, 60, 100));
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(2, 2, 92, 92), 14, 14);
    p.setBrush(QColor(240, 240, 232));
    p.drawRoundedRect(QRectF(12, 30, 24, 36), 4, 4);
    p.drawRoundedRect(QRectF(60, 30, 24, 36), 4, 4);
    p.setPen(QPen(QColor(255, 170, 40), 3));
    // Runs from the left box's right edge (12 + 24 = 36) to the other's left edge, at mid-height
    // (30 + 18 = 48).
    QPainterPath path(QPointF(36, 48));
    path.cubicTo(QPointF(44, 36), QPointF(52, 60), QPointF(60, 48));
    p.drawPath(path);
    p.setPen(QColor(240, 240, 232));
    p.setFont(Verdana_Font(12, true));
    p.drawText(QRectF(0, 70, 96, 20), Qt::AlignCenter, "CAN");
    return pixmap;
}
