#include "gui/app/Commissioning_Pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

constexpr int Dots_Per_Inch = 300;
constexpr double Margin_Mm = 15;

QFont Footer_Font() {
    QFont font;
    font.setFamily("sans-serif");
    font.setPointSizeF(7.5);
    return font;
}

// The height kept free at the foot of each page for its number.
qreal Footer_Height(QPaintDevice& device) {
    return QFontMetricsF(Footer_Font(), &device).height() * 2;
}

} // namespace

std::unique_ptr<QTextDocument> Layout_Sheet(const std::string& html, QPagedPaintDevice& device) {
    auto doc = std::make_unique<QTextDocument>();
    // Fonts are measured in the device's own resolution, so the page breaks
    // found here are those of the pages drawn.
    doc->documentLayout()->setPaintDevice(&device);
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    doc->setPageSize(QSizeF(page.width(), page.height() - Footer_Height(device)));
    doc->setHtml(QString::fromStdString(html));
    return doc;
}

QByteArray Sheet_Pdf(const std::string& html, const std::string& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(Dots_Per_Inch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(Margin_Mm, Margin_Mm, Margin_Mm, Margin_Mm),
                                         QPageLayout::Millimeter));
        writer.setTitle(QString::fromStdString(title));
        writer.setCreator("Tessavo");
        const std::unique_ptr<QTextDocument> doc = Layout_Sheet(html, writer);
        const QSizeF page = doc->pageSize();
        const int pages = doc->pageCount();
        const QString name = QString::fromStdString(title);
        QPainter painter(&writer);
        for (int n = 0; n < pages; ++n) {
            if (n > 0)
                writer.newPage();
            painter.save();
            painter.translate(0, -n * page.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, n * page.height(), page.width(), page.height());
            painter.setClipRect(context.clip);
            doc->documentLayout()->draw(&painter, context);
            painter.restore();
            painter.setFont(Footer_Font());
            const QRectF foot(0, page.height(), page.width(), Footer_Height(writer));
            painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                             QString("%1 - page %2 of %3").arg(name).arg(n + 1).arg(pages));
        }
    }
    buffer.close();
    return bytes;
}
