/*
 * Draws activity and state diagrams into a PDF panel. Each build function returns a painter that
 * owns its document, so nothing is drawn until the exporter calls it. At that point the node boxes
 * give a frame that maps board positions to the panel, and the lines, the shapes, the node names
 * and the line labels follow in that order, later ones covering earlier ones. A document without
 * nodes has no frame and gets a short placeholder text instead.
 */
#include "modules/diagramme/services/activity_state_diagram_pdf.h"

#include "modules/diagramme/models/activity_diagram_editor.h"
#include "modules/diagramme/models/state_diagram_editor.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor kDarkGrey(0x42, 0x42, 0x42);
const QColor kBlue(0x00, 0x91, 0xFC);
const QColor kEmptyGrey(0x75, 0x75, 0x75);

QFont pdfFont(double pt, bool bold = false)
{
    QFont f(QStringLiteral("Helvetica"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}

// Takes the area in page coordinates, so it must run before the painter is moved to the area's
// corner.
void drawEmpty(QPainter &p, const QRectF &area)
{
    p.setFont(pdfFont(10));
    p.setPen(kEmptyGrey);
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("(leer)"));
}

// A line with an open head of 7 points at its end; widths and head are not scaled.
void strokeArrow(QPainter &p, const DiagramPdfPanelFrame &frame, QPointF from, QPointF to)
{
    const QPointF a = frame.map(from), b = frame.map(to);
    p.setPen(QPen(kDarkGrey, 1.05));
    p.drawLine(a, b);
    // The wings run back from the tip at 0.4 radians to either side of the line. For a line going
    // right they end about 6.4 points left of the tip and 2.7 above and below it.
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
    for (const double wing : {angle - 0.4, angle + 0.4})
        p.drawLine(b, b - 7 * QPointF(std::cos(wing), std::sin(wing)));
}

// A line of two points or more, its head on the last piece.
void strokePath(QPainter &p, const DiagramPdfPanelFrame &frame, const QList<QPointF> &path)
{
    p.setPen(QPen(kDarkGrey, 1.05));
    // Stops before the last piece, which strokeArrow() draws with the head: four points give two
    // plain pieces and one arrow, two points only the arrow.
    for (qsizetype i = 1; i + 1 < path.size(); ++i)
        p.drawLine(frame.map(path[i - 1]), frame.map(path[i]));
    strokeArrow(p, frame, path[path.size() - 2], path.last());
}

// A name centred in the node's box, bold, with 2 points of room on every side.
void drawNodeName(QPainter &p, const DiagramPdfPanelFrame &frame, const QRectF &box, const QString &name)
{
    const QRectF mapped(frame.map(box.topLeft()), box.size() * frame.scale);
    // Text shrinks with the panel only down to 6.5 points: at scale 0.5 the size would be 4.25, so
    // 6.5 is used.
    p.setFont(pdfFont(std::max(8.5 * frame.scale, 6.5), true));
    p.setPen(Qt::black);
    p.drawText(mapped.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, name);
}

// A label box of `width` at the label's place beside the line (as the board's chip: off the
// line itself), its top 6 points above the place, wrapping.
void drawEdgeLabel(QPainter &p, const DiagramPdfPanelFrame &frame, const QList<QPointF> &path,
                   const DiagramLineLabel &place, double width, const QString &text)
{
    // The place is worked out in board units and mapped afterwards, while the box's width and the
    // 6 points above are panel units and stay the same at any scale.
    const QPointF at = frame.map(diagramLineChipCentre(path, place, text));
    p.setFont(pdfFont(std::max(7.5 * frame.scale, 6.0)));
    p.setPen(Qt::black);
    p.drawText(QRectF(at.x() - width / 2, at.y() - 6, width, 10000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               text);
}

// The painter keeps its pen and brush from one node to the next, so each case sets both. The white
// fills hide the lines already drawn beneath a shape.
void drawActivityShape(QPainter &p, const DiagramPdfPanelFrame &frame, const ActivityNode &node)
{
    const QRectF box(frame.map(node.position), node.size * frame.scale);
    switch (node.kind) {
    case ActivityNodeKind::action:
        p.setPen(QPen(kBlue, 1.1));
        p.setBrush(Qt::white);
        p.drawRect(box);
        break;
    case ActivityNodeKind::initial:
        p.setPen(Qt::NoPen);
        p.setBrush(kDarkGrey);
        p.drawEllipse(box);
        break;
    case ActivityNodeKind::final_:
        p.setPen(QPen(kDarkGrey, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box);
        p.setPen(Qt::NoPen);
        p.setBrush(kDarkGrey);
        // These are radii taken from the full width and height, so the core is 64% of the ring's
        // size: a 30 wide box gets a core 19.2 across.
        p.drawEllipse(box.center(), 0.32 * box.width(), 0.32 * box.height());
        break;
    case ActivityNodeKind::decision:
    case ActivityNodeKind::merge: {
        const QPointF c = box.center();
        const QPolygonF diamond{QPointF(c.x(), box.top()), QPointF(box.right(), c.y()), QPointF(c.x(), box.bottom()),
                                QPointF(box.left(), c.y())};
        p.setPen(QPen(kDarkGrey, 1.1));
        p.setBrush(Qt::white);
        p.drawPolygon(diamond);
        break;
    }
    case ActivityNodeKind::fork:
    case ActivityNodeKind::join:
        p.setPen(Qt::NoPen);
        p.setBrush(kDarkGrey);
        p.drawRect(box);
        break;
    }
    p.setBrush(Qt::NoBrush);
}

// A stored side's point at t along it (t clamped to 0..1).
QPointF activityEdgePoint(const QRectF &box, DiagramNesw side, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // t runs left to right on the top and bottom sides and top to bottom on the others. For a 100
    // x 40 box at the origin, side s with t 0.25 gives (25, 40).
    switch (side) {
    case DiagramNesw::n: return {box.left() + box.width() * t, box.top()};
    case DiagramNesw::s: return {box.left() + box.width() * t, box.bottom()};
    case DiagramNesw::w: return {box.left(), box.top() + box.height() * t};
    case DiagramNesw::e: break;
    }
    return {box.right(), box.top() + box.height() * t};
}

// Follows the same scheme as drawActivityShape(): every case sets its own pen and brush, and the
// brush is cleared at the end.
void drawStateShape(QPainter &p, const DiagramPdfPanelFrame &frame, const StateNode &node)
{
    const QRectF box(frame.map(node.position), node.size * frame.scale);
    switch (node.kind) {
    case StateNodeKind::simple:
        p.setPen(QPen(kBlue, 1.1));
        p.setBrush(Qt::white);
        p.drawRect(box);
        break;
    case StateNodeKind::initial:
        p.setPen(Qt::NoPen);
        p.setBrush(kDarkGrey);
        p.drawEllipse(box);
        break;
    case StateNodeKind::final_: {
        p.setPen(QPen(kDarkGrey, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box);
        p.setPen(Qt::NoPen);
        p.setBrush(kDarkGrey);
        p.drawEllipse(box.center(), 0.32 * box.width(), 0.32 * box.height());
        break;
    }
    case StateNodeKind::choice: {
        const QPointF c = box.center();
        const QPolygonF diamond{QPointF(c.x(), box.top()), QPointF(box.right(), c.y()), QPointF(c.x(), box.bottom()),
                                QPointF(box.left(), c.y())};
        p.setPen(QPen(kDarkGrey, 1.1));
        p.setBrush(Qt::white);
        p.drawPolygon(diamond);
        break;
    }
    case StateNodeKind::fork:
        p.setPen(Qt::NoPen);
        p.setBrush(kDarkGrey);
        p.drawRect(box);
        break;
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace

// Every box is grown by 12, and 28 more is added to the whole extent, before it is scaled to fit
// 360 x 400. One 100 x 50 box at (40, 30) gives w = 124 + 28 = 152 and h = 74 + 28 = 102, so the
// scale is 360 / 152, about 2.37, and the panel about 360 x 242.
std::optional<DiagramPdfPanelFrame> diagramPdfPanelFrame(const QList<QRectF> &boxes)
{
    if (boxes.isEmpty())
        return std::nullopt;
    // The largest edges start at 0, so they never fall below it.
    double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = 0, maxY = 0;
    for (const QRectF &r : boxes) {
        minX = std::min(minX, r.left() - 12);
        minY = std::min(minY, r.top() - 12);
        // With all boxes left of zero the extent still reaches to 0: a box from -200 to -100 gives
        // minX -212 and maxX 0, not -88.
        maxX = std::max(maxX, r.right() + 12);
        maxY = std::max(maxY, r.bottom() + 12);
    }
    // The lower limits keep a tiny diagram from being blown up without bound: at w = 80 the scale
    // is 4.5, the largest possible.
    const double w = std::max(maxX - minX + 28, 80.0);
    const double h = std::max(maxY - minY + 28, 60.0);
    DiagramPdfPanelFrame frame;
    frame.minX = minX;
    frame.minY = minY;
    // The smaller ratio is used for both directions, so the panel fits both limits and keeps its
    // proportions.
    frame.scale = std::min(360 / w, 400 / h);
    frame.size = QSizeF(w * frame.scale, h * frame.scale);
    return frame;
}

// Only node boxes count. Flows and labels do not widen the frame, and the painter clips to it.
std::optional<DiagramPdfPanelFrame> activityDiagramPdfFrame(const ActivityDocument &document)
{
    QList<QRectF> boxes;
    for (const auto &n : document.nodes)
        boxes.append(n.rect());
    return diagramPdfPanelFrame(boxes);
}

// The ends are in board coordinates. Without a stored side, t is ignored and the end faces the
// other node's centre; a flow with a missing node has no ends.
std::optional<std::pair<QPointF, QPointF>> activityFlowPdfEnds(const ActivityDocument &document,
                                                              const ActivityFlow &flow)
{
    const ActivityNode *from = document.nodeById(flow.fromId);
    const ActivityNode *to = document.nodeById(flow.toId);
    if (!from || !to)
        return std::nullopt;
    auto end = [](const ActivityNode &node, const ActivityNode &other, const std::optional<DiagramNesw> &side,
                  double t) {
        return side ? activityEdgePoint(node.rect(), *side, t) : diagramEdgeToward(node.rect(), other.center());
    };
    return std::pair{end(*from, *to, flow.fromSide, flow.fromT), end(*to, *from, flow.toSide, flow.toT)};
}

DiagramPdfExporter::ContentPainter buildActivityDiagramPdf(ActivityDocument document)
{
    return [document = std::move(document)](QPainter &p, const QRectF &area) {
        p.save();
        const auto frame = activityDiagramPdfFrame(document);
        if (!frame) {
            drawEmpty(p, area);
            p.restore();
            return;
        }
        // From here on the origin is the panel's corner, which is what the clip and all mapped
        // positions assume.
        p.translate(area.topLeft());
        p.setClipRect(QRectF(QPointF(), frame->size));
        p.setRenderHint(QPainter::Antialiasing);
        // The flows as the board draws them, bent round nodes where it does.
        const QList<QList<QPointF>> paths = activityFlowPaths(document);
        for (const QList<QPointF> &path : paths) {
            // strokePath() reads the last two points, so a shorter path must be skipped.
            if (path.size() >= 2)
                strokePath(p, *frame, path);
        }
        // Shapes come after the flows so that their fills cover the lines, and names wait until
        // all shapes are done so that no later shape hides one.
        for (const auto &n : document.nodes)
            drawActivityShape(p, *frame, n);
        for (const auto &n : document.nodes) {
            // Bars, start and end nodes get no name; a diamond gets one only if it is not blank.
            const bool diamond = n.kind == ActivityNodeKind::decision || n.kind == ActivityNodeKind::merge;
            if (n.kind == ActivityNodeKind::action || (diamond && !n.name.trimmed().isEmpty()))
                drawNodeName(p, *frame, n.rect(), n.name);
        }
        for (qsizetype i = 0; i < document.flows.size(); ++i) {
            const ActivityFlow &f = document.flows[i];
            const QString label = f.displayLabel().trimmed();
            if (label.isEmpty())
                continue;
            // Paths are matched to flows by index, so the list must hold an entry for every flow
            // in document order, even one that is not drawn.
            const QList<QPointF> &path = paths[i];
            if (path.size() < 2)
                continue;
            drawEdgeLabel(p, *frame, path,
                          DiagramLineLabel(f.labelT, f.labelSide, ActivityDiagramEditor::kLabelTMin,
                                           ActivityDiagramEditor::kLabelTMax),
                          72, label);
        }
        p.restore();
    };
}

std::optional<DiagramPdfPanelFrame> stateDiagramPdfFrame(const StateDocument &document)
{
    QList<QRectF> boxes;
    for (const auto &n : document.nodes)
        boxes.append(n.rect());
    return diagramPdfPanelFrame(boxes);
}

// The document is moved into the returned painter, which can therefore outlive the caller's copy
// and be run more than once.
DiagramPdfExporter::ContentPainter buildStateDiagramPdf(StateDocument document)
{
    return [document = std::move(document)](QPainter &p, const QRectF &area) {
        p.save();
        const auto frame = stateDiagramPdfFrame(document);
        if (!frame) {
            drawEmpty(p, area);
            p.restore();
            return;
        }
        p.translate(area.topLeft());
        p.setClipRect(QRectF(QPointF(), frame->size));
        p.setRenderHint(QPainter::Antialiasing);
        // The lines as the board draws them: in lanes, bent round states, a self loop round
        // the right of its state.
        const StateTransitionEndMap boardEnds = stateTransitionEndMap(document);
        for (const auto &t : document.transitions) {
            // Lines and triggers look up the same map by transition id, so a transition without an
            // entry gets neither.
            const auto e = boardEnds.constFind(t.id);
            if (e == boardEnds.constEnd())
                continue;
            if (t.fromId != t.toId) {
                strokePath(p, *frame, e->line());
                continue;
            }
            // A self loop takes its points from the state itself, so an entry in the map must mean
            // that this state exists.
            strokePath(p, *frame, stateSelfLoopPoints(*document.nodeById(t.fromId), t));
        }
        for (const auto &n : document.nodes)
            drawStateShape(p, *frame, n);
        for (const auto &n : document.nodes)
            if (n.kind == StateNodeKind::simple && !n.name.trimmed().isEmpty())
                drawNodeName(p, *frame, n.rect(), n.name);
        // A trigger beside its line at the board's gap, placed by the printed text's own size.
        const QFont font = pdfFont(std::max(7.5 * frame->scale, 6.0));
        // Set after the names, as drawNodeName() changes font and pen; nothing in the loop below
        // changes them again.
        p.setFont(font);
        p.setPen(Qt::black);
        // Measured for the painter's own device, since the same point size can have other metrics
        // at another resolution.
        const QFontMetricsF metrics(font, p.device());
        for (const auto &t : document.transitions) {
            const QString label = t.label().trimmed();
            const auto e = boardEnds.constFind(t.id);
            if (label.isEmpty() || e == boardEnds.constEnd())
                continue;
            DiagramLabelRequest request = StateDiagramEditor::labelRequest(document, t, boardEnds);
            const QSizeF printed =
                metrics.boundingRect(QRectF(0, 0, 80, 10000), Qt::AlignHCenter | Qt::TextWordWrap, label).size();
            // Placement works in board units, so the printed size is divided by the scale: 40 x 12
            // on paper at scale 0.5 takes up 80 x 24 on the board.
            request.size = printed / frame->scale;
            const QRectF box = diagramLineLabelRect(request, request.label);
            const QPointF at = frame->map(box.center());
            // The width must equal the 80 used for measuring, or the text could wrap differently
            // and no longer fit the measured height.
            p.drawText(QRectF(at.x() - 40, at.y() - printed.height() / 2, 80, printed.height()),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
        }
        p.restore();
    };
}
