/*
 * Paints small square pictures with QPainter and returns them as QImage values, keeping no state
 * between calls. The button and program pictures use fixed design coordinates that the painter
 * scales to the wanted size, on a transparent ground. The flags are laid out in whole pixels
 * instead, unscaled and opaque.
 */
#include "gui/pictures/Picture_Drawings.h"

#include "gui/app/UStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// Leaves its outline pen and gradient brush set on the painter, so a caller must choose its own
// before drawing on top.
void Disc(QPainter& p, const QColor& fill) {
    QRadialGradient g(40, 35, 60);
    g.setColorAt(0, fill.lighter(135));
    g.setColorAt(1, fill);
    p.setPen(QPen(fill.darker(140), 3));
    p.setBrush(g);
    p.drawEllipse(QRectF(5, 5, 90, 90));
}

void Draw_Info(QPainter& p) {
    Disc(p, QColor(40, 110, 190));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(43, 20, 14, 14));
    p.drawRoundedRect(QRectF(43, 40, 14, 40), 4, 4);
}

void Draw_Options(QPainter& p) {
    const QPointF c(50, 50);
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = 2 * M_PI * i / teeth;
        // The rotation acts on the tooth before the shift to the centre: its tip (0, -46) lands on
        // (50, 4) for i = 0 and on (96, 50) for i = 2.
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotateRadians(a);
        QPainterPath tooth;
        // Spans radius 46 down to 24, inside the body's 33, so the union leaves no gap between
        // tooth and body.
        tooth.addRoundedRect(QRectF(-9, -46, 18, 22), 3, 3);
        gear = gear.united(t.map(tooth));
    }
    QPainterPath body;
    body.addEllipse(c, 33, 33);
    gear = gear.united(body);
    QPainterPath hole;
    hole.addEllipse(c, 13, 13);
    gear = gear.subtracted(hole);
    QLinearGradient g(0, 0, 100, 100);
    g.setColorAt(0, QColor(170, 170, 170));
    g.setColorAt(1, QColor(90, 90, 90));
    p.setPen(QPen(QColor(70, 70, 70), 2.5));
    p.setBrush(g);
    p.drawPath(gear);
}

void Draw_Close(QPainter& p) {
    Disc(p, QColor(200, 45, 40));
    QPen pen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(33, 33), QPointF(67, 67));
    p.drawLine(QPointF(67, 33), QPointF(33, 67));
}

} // namespace

QImage Draw_Button_Picture(Button_Picture which, int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; those outside the drawing would otherwise be
    // arbitrary.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixels / 100.0, pixels / 100.0); // drawn in a 100 x 100 box
    switch (which) {
    case Button_Picture::Info:
        Draw_Info(p);
        break;
    case Button_Picture::Options:
        Draw_Options(p);
        break;
    case Button_Picture::Close:
        Draw_Close(p);
        break;
    }
    return image;
}

QImage Draw_Tessavo_Picture(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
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
    QPainterPath path(QPointF(36, 48));
    // Joins the boxes' facing edges, x = 36 and x = 60, at their mid-height 30 + 36 / 2 = 48.
    path.cubicTo(QPointF(44, 36), QPointF(52, 60), QPointF(60, 48));
    p.drawPath(path);
    p.setPen(QColor(240, 240, 232));
    p.setFont(Verdana_Font(12, true));
    p.drawText(QRectF(0, 70, 96, 20), Qt::AlignCenter, "CAN");
    return image;
}

QImage Draw_Language_Flag(Language_Flag which, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Window_Colour());
    QPainter p(&image);
    // Three bands of a flag 3 : 2, drawn without smoothing: whole pixels of
    // pure colour, stored as they are.
    const int width = size - 4;
    // Integer division rounds down: size 32 gives a flag 28 wide and 18 high, at (2, 7).
    const int height = width * 2 / 3;
    const QRect flag((size - width) / 2, (size - height) / 2, width, height);
    const bool bands_across = which == Language_Flag::Deutsch;
    const QColor colours[2][3] = {{QColor(0, 140, 69), QColor(255, 255, 255), QColor(205, 33, 42)},
                                  {QColor(0, 0, 0), QColor(221, 0, 0), QColor(255, 206, 0)}};
    for (int k = 0; k < 3; ++k) {
        const QColor& colour = colours[bands_across ? 1 : 0][k];
        QRect band = flag;
        if (bands_across) {
            band.setTop(flag.top() + flag.height() * k / 3);
            band.setBottom(flag.top() + flag.height() * (k + 1) / 3 - 1);
        } else {
            // Multiplying before dividing spreads the remainder and leaves no gap: a width of 28
            // gives bands of 9, 9 and 10 pixels. The - 1 is there because QRect's right edge is
            // inclusive.
            band.setLeft(flag.left() + flag.width() * k / 3);
            band.setRight(flag.left() + flag.width() * (k + 1) / 3 - 1);
        }
        p.fillRect(band, colour);
    }
    // A thin frame, so that the white band stands out from the page.
    p.setPen(QColor(120, 120, 120));
    p.setBrush(Qt::NoBrush);
    // An outline drawn from a QRect covers one pixel more than its width and height, so this frame
    // runs just outside the flag on all four sides and hides no band pixel.
    p.drawRect(flag.adjusted(-1, -1, 0, 0));
    return image;
}
