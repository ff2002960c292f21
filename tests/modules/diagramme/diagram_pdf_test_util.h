#pragma once

#include "modules/diagramme/services/diagram_pdf_exporter.h"

#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <memory>

namespace pdftest {

// The framed page titled `title` of one content, written into `dir` and read back with Qt PDF;
// `area` receives the content's area. Null where it cannot be written or read.
inline std::unique_ptr<QPdfDocument> readBack(const DiagramPdfExporter::ContentPainter &content, QTemporaryDir &dir,
                                              const QString &title, QRectF *area = nullptr)
{
    const QByteArray bytes = DiagramPdfExporter::buildLandscapeDiagram(
        [&](QPainter &p, const QRectF &a) {
            if (area)
                *area = a;
            content(p, a);
        },
        title);
    QFile file(dir.filePath(QStringLiteral("out.pdf")));
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(bytes);
    file.close();
    auto pdf = std::make_unique<QPdfDocument>();
    if (pdf->load(file.fileName()) != QPdfDocument::Error::None)
        return nullptr;
    return pdf;
}

// The text of every page, one after the other, white space folded.
inline QString allText(QPdfDocument &pdf)
{
    QString text;
    for (int page = 0; page < pdf.pageCount(); ++page)
        text += pdf.getAllText(page).text().simplified() + u' ';
    return text;
}

} // namespace pdftest
