#pragma once

#include "modules/diagramme/models/er_models.h"
#include "modules/diagramme/models/rel_models.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// ER diagrams and relational models drawn for the exam reports: one box of at most 360 × 400
// points holding the whole diagram, scaled (up or down) to fit.

// The box of a set of element areas (each already widened by its margin), with 12 of room; the
// right and bottom never measure from below 0.
struct ErRelPdfFrame {
    double minX = 0, minY = 0;
    double scale = 1;
    QSizeF size; // the drawing in points

    QPointF map(QPointF p) const { return {(p.x() - minX + 12) * scale, (p.y() - minY + 12) * scale}; }
    static std::optional<ErRelPdfFrame> of(const QList<QRectF> &areas);
};

// Nothing without entities.
std::optional<ErRelPdfFrame> erDiagramPdfFrame(const ErDiagramDocument &document);
// Relationship lines, attribute lines, entity boxes, attribute ovals and diamonds, with the
// names over them; "(leer)" without entities. The drawing sits at the area's top-left corner.
DiagramPdfExporter::ContentPainter buildErDiagramPdf(ErDiagramDocument document);

// Nothing without tables.
std::optional<ErRelPdfFrame> relModelPdfFrame(const RelModelDocument &document);
// Foreign-key arrows beneath the table cards, each card with its name and column rows (rows
// past the 17th run below the card); "(leer)" without tables.
DiagramPdfExporter::ContentPainter buildRelModelPdf(RelModelDocument document);
