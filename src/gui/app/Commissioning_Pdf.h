// The commissioning sheet as PDF: the same HTML page, laid out by Qt's own
// text engine on A4 pages and written by its PDF writer.
#pragma once

#include <QByteArray>

#include <memory>
#include <string>

class QPagedPaintDevice;
class QTextDocument;

// The page laid out for device: the document's page size is the printable
// area of one page less a footer line; a table row that would cross a page
// end moves whole to the next page, and a table's header row is repeated
// there. Reentrant: runs on a worker thread.
std::unique_ptr<QTextDocument> Layout_Sheet(const std::string& html, QPagedPaintDevice& device);

// The PDF, A4 portrait, each page with "title - page N of M" at its foot.
// Reentrant: runs on a worker thread.
QByteArray Sheet_Pdf(const std::string& html, const std::string& title);
