#pragma once

#include "modules/diagramme/models/seq_models.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"

#include <QPointF>
#include <QSizeF>

#include <algorithm>
#include <optional>

// The sequence editor's PDF page: its lifelines ("Objekte") and its messages with their kinds
// ("Nachrichten"), as text, in the given language ("de", "en", "es").
DiagramPdfExporter::ContentPainter seqDiagramListingPdf(SeqDocument document, QString language);

// Where a sequence diagram lands in a report panel of at most 360 × 400 points.
struct SeqDiagramPdfFrame {
    double minX = 0;
    double bottom = 120; // the lowest diagram y drawn
    double scale = 1;
    QSizeF size;         // the drawing in points
    // How much larger than the board's its label boxes are (SeqDiagramEditor::messageLabels):
    // more than 1 where the text floor keeps the text larger than the drawing.
    double labelScale = 1;

    QPointF map(QPointF p) const { return {(p.x() - minX + 16) * scale, (p.y() + 16) * scale}; }
    // Points; never below 7 and 6.5 however far the drawing shrinks.
    double headFontSize() const { return std::max(9 * scale, 7.0); }
    double labelFontSize() const { return std::max(8 * scale, 6.5); }
};

// Nothing without lifelines. The heads stand apart as on the board
// (SeqDiagramEditor::keepHeadsApart), in the drawing too.
std::optional<SeqDiagramPdfFrame> seqDiagramPdfFrame(SeqDocument document);
// The drawing for reports: heads, dashed life lines, fragment frames with their tags, guards and
// else lines, message arrows and labels, the texts where the board has them (placed by the
// board's rules, as large as they are printed); a message to its own lifeline is drawn as the
// board's loop. "(leer)" without lifelines; the drawing sits at the area's top-left corner.
DiagramPdfExporter::ContentPainter buildSeqDiagramPdf(SeqDocument document);
// The frame and the drawing from one placing of the labels, as a report takes both (each of the
// two above places them on its own).
struct SeqDiagramPdf {
    std::optional<SeqDiagramPdfFrame> frame;
    DiagramPdfExporter::ContentPainter paint;
};
SeqDiagramPdf seqDiagramPdf(SeqDocument document);
