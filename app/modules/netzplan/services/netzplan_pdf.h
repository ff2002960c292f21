#pragma once

#include "modules/diagramme/services/diagram_pdf_exporter.h"
#include "modules/netzplan/models/netzplan_builder_draft.h"

#include <QHash>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QStringList>

#include <optional>

class QPainter;

// The printable drawing of a network plan: a header line naming the critical path and the
// scaled plan with its node boxes and arrows. Texts are German.
namespace NetzplanPdf {

struct Options {
    std::optional<QStringList> criticalPath;
    std::optional<QList<NetzplanEdge>> edges;
    std::optional<NetzplanLayout> layout;
    double maxWidth = 740;
    double maxHeight = 400;
    QHash<QString, QStringList> wrongFields;
    // Only the activities the layout places are drawn (a learner's board shows what was placed);
    // otherwise the others get places of their own.
    bool onlyLaidOut = false;
};

struct Arrow {
    QList<QPointF> route;  // in box units, y down
    QPolygonF head;
};

// Everything drawn, in box units (the box's top left is 0, 0).
struct Drawing {
    QString header;
    bool headerMarksErrors = false;
    double scale = 1;
    QSizeF box;
    // Mapped top-left corner of each drawn node.
    NetzplanLayout corners;
    QList<Arrow> arrows;
};

Drawing layout(const NetzplanPlan &plan, const NetzplanTimes &times, const Options &options = {});
// The header line 4 units above the box; `origin` is the top left of the header.
void paint(QPainter &painter, QPointF origin, const NetzplanPlan &plan, const NetzplanTimes &times,
           const Options &options = {});
// The page content of the plan with all options at their defaults, and the export's file name
// ("netzplan_" and the milliseconds since the epoch).
DiagramPdfExporter::ContentPainter pageContent(const NetzplanPlan &plan, const NetzplanTimes &times);
QString exportFileName();

} // namespace NetzplanPdf
