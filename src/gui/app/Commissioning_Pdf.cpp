#include "gui/app/Commissioning_Pdf.h"

#include "core/lang/ULanguage.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>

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

// Where a page may end, and the header row a page starting there repeats.
struct Cut {
    qreal Y;
    qreal Header_Top = 0, Header_Bottom = 0;
};

// The text of a table row from the top of its highest cell text to the
// bottom of its lowest.
std::pair<qreal, qreal> Row_Extent(const QTextTable& table, int row,
                                   QAbstractTextDocumentLayout& layout) {
    qreal top = 1e30, bottom = -1e30;
    for (int c = 0; c < table.columns(); ++c) {
        const QTextTableCell cell = table.cellAt(row, c);
        top = std::min(top, layout.blockBoundingRect(cell.firstCursorPosition().block()).top());
        bottom =
            std::max(bottom, layout.blockBoundingRect(cell.lastCursorPosition().block()).bottom());
    }
    return {top, bottom};
}

void Table_Cuts(QTextTable& table, QAbstractTextDocumentLayout& layout, std::vector<Cut>& cuts) {
    // No cut at the table's top: its heading stays with it, and the cut
    // before the heading's line is taken instead.
    const QRectF frame = layout.frameBoundingRect(&table);
    const int header_rows = std::min(table.format().headerRowCount(), table.rows());
    std::vector<std::pair<qreal, qreal>> rows;
    for (int r = 0; r < table.rows(); ++r)
        rows.push_back(Row_Extent(table, r, layout));
    // Between two rows the cut runs midway through their borders and padding.
    auto between = [&](int r) { return (rows[size_t(r) - 1].second + rows[size_t(r)].first) / 2; };
    const qreal header_bottom =
        header_rows > 0 && header_rows < table.rows() ? between(header_rows) : frame.top();
    // The first row stays with the header above it.
    for (int r = std::max(1, header_rows + 1); r < table.rows(); ++r)
        cuts.push_back({between(r), frame.top(), header_bottom});
    cuts.push_back({frame.bottom()});
}

void Block_Cuts(const QTextBlock& block, QAbstractTextDocumentLayout& layout,
                std::vector<Cut>& cuts) {
    const QRectF rect = layout.blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    for (int i = 0; lines && i < lines->lineCount(); ++i)
        cuts.push_back({rect.top() + lines->lineAt(i).y()});
    cuts.push_back({rect.bottom()});
}

} // namespace

std::unique_ptr<QTextDocument> Layout_Sheet(const std::string& html, QPagedPaintDevice& device) {
    // A long page is laid out in steps paced by a timer, which needs an event
    // dispatcher: a worker thread that Qt did not start gets one with its first
    // event loop object. The loop never runs; the pagination asks for every
    // position, which lays the rest out at once.
    const QEventLoop dispatcher;
    auto doc = std::make_unique<QTextDocument>();
    // Fonts are measured in the device's own resolution, so the lines found
    // here are those drawn.
    doc->documentLayout()->setPaintDevice(&device);
    doc->setTextWidth(device.pageLayout().paintRectPixels(device.logicalDpiX()).width());
    doc->setHtml(QString::fromStdString(html));
    return doc;
}

std::vector<Sheet_Page> Paginate_Sheet(const QTextDocument& doc, qreal page_height) {
    QAbstractTextDocumentLayout& layout = *doc.documentLayout();
    std::vector<Cut> cuts;
    for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
            Table_Cuts(*table, layout, cuts);
        else if (it.currentFrame())
            cuts.push_back({layout.frameBoundingRect(it.currentFrame()).bottom()});
        else
            Block_Cuts(it.currentBlock(), layout, cuts);
    }
    const qreal end = layout.documentSize().height();
    cuts.push_back({end});
    std::stable_sort(cuts.begin(), cuts.end(),
                     [](const Cut& a, const Cut& b) { return a.Y < b.Y; });

    std::vector<Sheet_Page> pages;
    Sheet_Page page;
    while (page.Top < end) {
        const qreal limit = page.Top + page_height - (page.Header_Bottom - page.Header_Top);
        // The last cut that fits; none: something taller than a page is cut where the page ends.
        Cut cut{std::min(limit, end)};
        for (const Cut& c : cuts) {
            if (c.Y > limit)
                break;
            if (c.Y > page.Top)
                cut = c;
        }
        page.Bottom = cut.Y;
        pages.push_back(page);
        page = {cut.Y, 0, cut.Header_Top, cut.Header_Bottom};
    }
    return pages;
}

void Sheet_Page_Setup(QPdfWriter& writer) {
    writer.setResolution(Dots_Per_Inch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(Margin_Mm, Margin_Mm, Margin_Mm, Margin_Mm),
                                     QPageLayout::Millimeter));
}

qreal Sheet_Page_Height(QPagedPaintDevice& device) {
    return device.pageLayout().paintRectPixels(device.logicalDpiX()).height() -
           Footer_Height(device);
}

QByteArray Sheet_Pdf(const std::string& html, const std::string& title,
                     const std::string& page_footer) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        Sheet_Page_Setup(writer);
        writer.setTitle(QString::fromStdString(title));
        writer.setCreator("Tessavo");
        const std::unique_ptr<QTextDocument> doc = Layout_Sheet(html, writer);
        const QRectF printable = writer.pageLayout().paintRectPixels(writer.logicalDpiX());
        const qreal footer = Footer_Height(writer);
        const std::vector<Sheet_Page> pages = Paginate_Sheet(*doc, Sheet_Page_Height(writer));
        QAbstractTextDocumentLayout& layout = *doc->documentLayout();
        QPainter painter(&writer);
        // Draws the strip from top to bottom at y on the page.
        auto draw = [&](qreal top, qreal bottom, qreal y) {
            painter.save();
            painter.translate(0, y - top);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, top, printable.width(), bottom - top);
            painter.setClipRect(context.clip);
            layout.draw(&painter, context);
            painter.restore();
        };
        for (size_t n = 0; n < pages.size(); ++n) {
            if (n > 0)
                writer.newPage();
            const Sheet_Page& p = pages[n];
            const qreal header = p.Header_Bottom - p.Header_Top;
            if (header > 0)
                draw(p.Header_Top, p.Header_Bottom, 0);
            draw(p.Top, p.Bottom, header);
            painter.setFont(Footer_Font());
            painter.drawText(
                QRectF(0, printable.height() - footer, printable.width(), footer),
                Qt::AlignRight | Qt::AlignBottom,
                QString::fromStdString(Fill_In(
                    page_footer, {title, std::to_string(n + 1), std::to_string(pages.size())})));
        }
    }
    buffer.close();
    return bytes;
}
