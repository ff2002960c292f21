#pragma once

#include "modules/diagramme/models/use_case_models.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Where a use-case diagram lands in a box of at most maxWidth × maxHeight points: the boundary
// and every node grown by 16, with 12 of room around.
struct UseCaseDiagramPdfFrame {
    QRectF extent;
    double scale = 1;
    QSizeF size; // the drawing in points

    QPointF map(QPointF p) const
    {
        return {(p.x() - extent.left() + 12) * scale, (p.y() - extent.top() + 12) * scale};
    }
};

// Nothing for a document without nodes and links.
std::optional<UseCaseDiagramPdfFrame> useCaseDiagramPdfFrame(const UcDocument &document, double maxWidth = 740,
                                                             double maxHeight = 430);
// The drawing: the boundary with its name, stick figures, use-case pills and system boxes, the
// links with their heads and the include/extend labels. "(leer)" for an empty document; the
// drawing sits at the area's top-left corner. The editor's export keeps 740 × 430, reports ask
// for 360 × 400.
DiagramPdfExporter::ContentPainter buildUseCaseDiagramPdf(UcDocument document, double maxWidth = 740,
                                                          double maxHeight = 430);
