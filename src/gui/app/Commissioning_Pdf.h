// The commissioning sheet as PDF: the same HTML page, laid out by Qt's own
// text engine and written by its PDF writer on A4 pages that break between
// table rows.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPdfWriter;
class QTextDocument;

// A4 portrait, 15 mm margins, 300 dots per inch.
void Sheet_Page_Setup(QPdfWriter& writer);
// The height of the strip a page shows: the printable area less the footer line.
qreal Sheet_Page_Height(QPagedPaintDevice& device);

// The page laid out as one long strip as wide as the device's printable area,
// fonts measured in the device's resolution. Reentrant: runs on a worker thread.
std::unique_ptr<QTextDocument> Layout_Sheet(const std::string& html, QPagedPaintDevice& device);

// One printed page: the strip from Top to Bottom (document coordinates), led
// by the header row of the table it continues (Header_Top to Header_Bottom;
// equal when none).
struct Sheet_Page {
    qreal Top = 0, Bottom = 0;
    qreal Header_Top = 0, Header_Bottom = 0;
};

// Cuts the strip into pages of at most page_height: between table rows (never
// between a header row and the first row under it) and between lines of the
// text outside tables. Qt's own pagination would cut a row whose first line
// still fits on the page. Only something taller than a page is cut inside.
std::vector<Sheet_Page> Paginate_Sheet(const QTextDocument& doc, qreal page_height);

// The PDF, A4 portrait, each page with page_footer at its foot, its %1 the
// title, %2 the page's number and %3 the number of pages.
// Reentrant: runs on a worker thread.
QByteArray Sheet_Pdf(const std::string& html, const std::string& title,
                     const std::string& page_footer);
