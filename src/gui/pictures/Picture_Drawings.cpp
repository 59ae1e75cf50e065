#include "gui/pictures/Picture_Drawings.h"

#include "gui/app/UStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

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
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotateRadians(a);
        QPainterPath tooth;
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
    path.cubicTo(QPointF(44, 36), QPointF(52, 60), QPointF(60, 48));
    p.drawPath(path);
    p.setPen(QColor(240, 240, 232));
    p.setFont(Verdana_Font(12, true));
    p.drawText(QRectF(0, 70, 96, 20), Qt::AlignCenter, "CAN");
    return image;
}
