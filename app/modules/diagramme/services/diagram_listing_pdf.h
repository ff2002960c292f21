#pragma once

#include "modules/diagramme/services/diagram_pdf_exporter.h"

#include <QColor>
#include <QList>
#include <QString>

// A diagram printed as a text listing: styled lines from top to bottom, each wrapped to the
// page width, with its own space above and below.
struct DiagramPdfTextLine {
    QString text;
    double pointSize = 10;
    bool bold = false;
    QColor color = Qt::black;
    double spaceBefore = 0;
    double spaceAfter = 0;

    bool operator==(const DiagramPdfTextLine &) const = default;
};

DiagramPdfExporter::ContentPainter diagramTextListingPdf(QList<DiagramPdfTextLine> lines);
