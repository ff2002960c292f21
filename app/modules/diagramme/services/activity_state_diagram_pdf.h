#pragma once

#include "modules/diagramme/models/activity_models.h"
#include "modules/diagramme/models/state_models.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Activity and state diagrams as one framed panel of a PDF report: the node shapes, the edges
// with open arrowheads and the labels, scaled (up or down) into at most 360 × 400 points.

// The panel of the node boxes; each box counts grown by 12 on every side.
struct DiagramPdfPanelFrame {
    double minX = 0, minY = 0;
    double scale = 1;
    QSizeF size; // the drawing in points

    // A diagram point on the drawing, measured from its top-left corner.
    QPointF map(QPointF p) const { return {(p.x() - minX + 14) * scale, (p.y() - minY + 14) * scale}; }
};

// Nothing without boxes.
std::optional<DiagramPdfPanelFrame> diagramPdfPanelFrame(const QList<QRectF> &boxes);

// --- Activity diagrams (every notation prints alike) ---

std::optional<DiagramPdfPanelFrame> activityDiagramPdfFrame(const ActivityDocument &document);
// Where a flow's line runs in the PDF: a stored side's port at the flow's position, else where
// the line between the two centres leaves the box; none when a node is missing.
std::optional<std::pair<QPointF, QPointF>> activityFlowPdfEnds(const ActivityDocument &document,
                                                              const ActivityFlow &flow);
// "(leer)" for a document without nodes; the drawing sits at the area's top-left corner.
DiagramPdfExporter::ContentPainter buildActivityDiagramPdf(ActivityDocument document);

// --- State diagrams ---

std::optional<DiagramPdfPanelFrame> stateDiagramPdfFrame(const StateDocument &document);
// "(leer)" for a document without states; the drawing sits at the area's top-left corner. The
// lines and triggers lie where the board draws them.
DiagramPdfExporter::ContentPainter buildStateDiagramPdf(StateDocument document);
