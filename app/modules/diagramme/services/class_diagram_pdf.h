#pragma once

#include "modules/diagramme/models/class_models.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"

#include <QPointF>
#include <QSizeF>

// A class diagram as PDF page content: boxes, relation lines with their decorations and the
// multiplicity labels, scaled (up or down) into a box of at most maxWidth x maxHeight points.
struct ClassDiagramPdfFrame {
    double minX = 0, minY = 0;
    double scale = 1;
    QSizeF size;  // the drawing in points

    // A diagram point on the drawing, measured from its top-left corner.
    QPointF map(QPointF p) const { return {(p.x() - minX + 12) * scale, (p.y() - minY + 12) * scale}; }
};

// Nothing for a document without classes.
std::optional<ClassDiagramPdfFrame> classDiagramPdfFrame(const ClassDiagramDocument &document, double maxWidth = 740,
                                                         double maxHeight = 430);
DiagramPdfExporter::ContentPainter buildClassDiagramPdf(ClassDiagramDocument document, double maxWidth = 740,
                                                        double maxHeight = 430);
