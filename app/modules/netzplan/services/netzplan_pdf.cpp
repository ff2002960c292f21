/*
 * Turns a network plan into a drawing in two stages. layout() works out the header text, the
 * scale, the node corners and the arrow routes without a painter; paint() calls it, draws the
 * result and fills in the times. Input positions are in plan units, where a node takes 176 by 118,
 * and layout() shifts and scales them into box units. paint() repeats the same node proportions,
 * so a change to them must be made in both. No state is kept between calls.
 */
#include "netzplan_pdf.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace NetzplanPdf {

namespace {

const QColor kBlue(0x00, 0x91, 0xFC);
const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kRed(0xB7, 0x1C, 0x1C);
const QColor kLightRed(0xFF, 0xCD, 0xD2);
const QColor kPaleRed(0xFF, 0xEB, 0xEE);

// An unset value prints as "-", which keeps an empty field distinct from an entered 0.
QString valueText(const std::optional<int> &v)
{
    return v ? QString::number(*v) : QStringLiteral("-");
}

} // namespace

// The order of steps matters: all positions must be settled before the bounds are taken, the
// bounds fix the scale, and corners and arrows need both.
Drawing layout(const NetzplanPlan &plan, const NetzplanTimes &times, const Options &options)
{
    // Times move nothing in the geometry; paint() reads them when it fills the cells.
    Q_UNUSED(times);
    Drawing d;
    // A path in the options replaces the plan's own, even when it is empty. The steps A, C, D
    // print as "A-C-D".
    const QStringList path = options.criticalPath.value_or(plan.criticalPath());
    d.header = QStringLiteral("Kritischer Pfad: ") + (path.isEmpty() ? QStringLiteral("—") : path.join(u'-'));
    // An activity listed with no wrong fields does not count; one non-empty list is enough to turn
    // the header red.
    for (auto it = options.wrongFields.cbegin(); it != options.wrongFields.cend(); ++it)
        d.headerMarksErrors |= !it.value().isEmpty();
    if (d.headerMarksErrors)
        d.header += QStringLiteral("  ·  Fehler rot markiert");

    NetzplanLayout positions = options.layout ? *options.layout
                               : plan.activities().isEmpty() ? NetzplanLayout()
                                                             : NetzplanGenerator::autoLayout(plan);
    int k = 0;
    for (const NetzplanActivity &a : plan.activities()) {
        if (options.onlyLaidOut || netzplanPosition(positions, a.id))
            continue;
        // Activities without a position fill a grid of four columns. k = 5 lands in column 1, row
        // 1, at (24 + 224, 24 + 146) = (248, 170).
        positions.append({a.id, QPointF(24 + (k % 4) * 224, 24 + (k / 4) * 146)});
        ++k;
    }
    double minX = 0, minY = 0, right = 200, bottom = 120;
    // With no positions the defaults stay and give a 276 by 200 box; the extreme start values
    // below are only usable once a node has replaced them.
    if (!positions.isEmpty()) {
        minX = minY = std::numeric_limits<double>::max();
        right = bottom = std::numeric_limits<double>::lowest();
        for (const auto &[id, p] : positions) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            right = std::max(right, p.x() + 176);
            bottom = std::max(bottom, p.y() + 118);
        }
    }
    const double w = std::max(200.0, right - minX + 76);
    const double h = std::max(160.0, bottom - minY + 80);
    // Shrinks to fit both limits but never enlarges. With the default limits, a plan of 1480 by
    // 500 gets min(740 / 1480, 400 / 500, 1) = 0.5.
    d.scale = std::min({options.maxWidth / w, options.maxHeight / h, 1.0});
    d.box = QSizeF(w * d.scale, h * d.scale);
    const double s = d.scale;
    // Puts the leftmost and topmost edges at 28 before scaling, so negative positions work too. Of
    // the 76 and 80 added to the size, 48 remain on the right and 52 below.
    const auto map = [&](QPointF p) { return QPointF((p.x() - minX + 28) * s, (p.y() - minY + 28) * s); };
    for (const NetzplanActivity &a : plan.activities())
        if (const auto p = netzplanPosition(positions, a.id))
            d.corners.append({a.id, map(*p)});

    QList<NetzplanEdge> edges;
    if (options.edges) {
        edges = *options.edges;
    } else {
        for (const NetzplanActivity &a : plan.activities())
            for (const QString &p : a.predecessors)
                edges.append({p, a.id});
    }
    QHash<QString, QList<NetzplanEdge>> incoming, outgoing;
    QList<NetzplanEdge> drawn;
    for (const NetzplanEdge &e : edges) {
        // Drops edges with an unplaced end. The sorting and the route loop below dereference both
        // positions without a check and rely on this.
        if (!netzplanPosition(positions, e.from) || !netzplanPosition(positions, e.to))
            continue;
        drawn.append(e);
        incoming[e.to].append(e);
        outgoing[e.from].append(e);
    }
    const auto yOf = [&](const QString &id) { return netzplanPosition(positions, id)->y(); };
    for (auto &list : incoming)
        std::stable_sort(list.begin(), list.end(), [&](const NetzplanEdge &a, const NetzplanEdge &b) {
            // Higher sources come first, so the ports on a node follow the vertical order of the
            // nodes they come from. The id breaks ties, which keeps the result independent of the
            // edge order.
            return yOf(a.from) != yOf(b.from) ? yOf(a.from) < yOf(b.from) : a.from < b.from;
        });
    for (auto &list : outgoing)
        std::stable_sort(list.begin(), list.end(), [&](const NetzplanEdge &a, const NetzplanEdge &b) {
            return yOf(a.to) != yOf(b.to) ? yOf(a.to) < yOf(b.to) : a.to < b.to;
        });

    const double headLength = std::max(5.0, 7.5 * s);
    for (const NetzplanEdge &e : drawn) {
        const QPointF from = *netzplanPosition(positions, e.from);
        const QPointF to = *netzplanPosition(positions, e.to);
        const QPointF start = map(from + QPointF(176, 59));
        const QList<NetzplanEdge> &in = incoming.value(e.to);
        const qsizetype n = in.size();
        const qsizetype idx = std::max<qsizetype>(0, in.indexOf(e));
        // A single arrow enters at mid-height, 59 of 118. Several share the 74 high box that
        // starts 22 below the corner: two arrows enter at about 46.7 and 71.3. Equal edges share a
        // port, since indexOf finds the first.
        const double portY = n > 1 ? to.y() + 22 + double(idx + 1) / double(n + 1) * 74 : to.y() + 59;
        const QPointF end = map(QPointF(to.x(), portY));
        const bool fanOut = outgoing.value(e.from).size() > 1;
        Arrow arrow;
        if (std::abs(start.y() - end.y()) < 1.5 && end.x() >= start.x()) {
            arrow.route = {start, end};
        } else {
            // The x of the vertical leg. Arrows fanning out from one node bend 14 after the start
            // and so share a trunk; others bend 16 before the target. With start 100 and end 148
            // that is 132; with end 115 there is no room, so the middle, 107.5, is taken.
            std::optional<double> m;
            if (fanOut && end.x() > start.x() + 20)
                m = start.x() + 14;
            else if (end.x() - 16 > start.x() + 6)
                m = end.x() - 16;
            else if (end.x() >= start.x())
                m = start.x() + (end.x() - start.x()) / 2;
            // A target left of the start has no m: the line runs vertically at the source's right
            // edge, then back to the left.
            if (m)
                arrow.route = {start, QPointF(*m, start.y()), QPointF(*m, end.y()), end};
            else
                arrow.route = {start, QPointF(start.x(), end.y()), end};
        }
        const QPointF before = arrow.route.at(arrow.route.size() - 2);
        // The head follows the last leg. If that leg has no length, atan2(0, 0) is 0 and the head
        // points right.
        const double theta = std::atan2(end.y() - before.y(), end.x() - before.x());
        arrow.head = QPolygonF{end, end - headLength * QPointF(std::cos(theta - 0.4), std::sin(theta - 0.4)),
                               end - headLength * QPointF(std::cos(theta + 0.4), std::sin(theta + 0.4))};
        d.arrows.append(arrow);
    }
    return d;
}

void paint(QPainter &painter, QPointF origin, const NetzplanPlan &plan, const NetzplanTimes &times, const Options &options)
{
    const Drawing d = layout(plan, times, options);
    painter.save();
    QFont header = painter.font();
    header.setBold(true);
    header.setPointSizeF(9);
    painter.setFont(header);
    painter.setPen(d.headerMarksErrors ? kRed : kBlue);
    const QFontMetricsF hm(header);
    // drawText takes the baseline, so the ascent is added to keep the top of the text at the
    // origin.
    painter.drawText(QPointF(origin.x(), origin.y() + hm.ascent()), d.header);

    const QPointF boxOrigin(origin.x(), origin.y() + hm.height() + 4);
    painter.translate(boxOrigin);
    // Must follow the translate, since the clip rectangle is given in box units. Arrows are then
    // drawn before the nodes, whose filled boxes cover any line passing beneath.
    painter.setClipRect(QRectF(QPointF(0, 0), d.box));
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = d.scale;
    QPen arrowPen(kBlue, std::max(1.2, 1.6 * s));
    for (const Arrow &a : d.arrows) {
        painter.setPen(arrowPen);
        for (qsizetype i = 0; i + 1 < a.route.size(); ++i)
            painter.drawLine(a.route.at(i), a.route.at(i + 1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBlue);
        painter.drawPolygon(a.head);
    }

    // Node sizes stop shrinking at 0.32: a scale of 0.2 still gives boxes 176 * 0.32 = 56.32 wide.
    const double t = std::clamp(s, 0.32, 1.0);
    const auto font = [&](double size) {
        QFont f = painter.font();
        f.setBold(true);
        f.setPointSizeF(size);
        return f;
    };
    // The lower bounds keep small plans legible: at t = 0.5 the times would be 5.5 points and are
    // drawn at 8.5.
    const QFont timeFont = font(std::clamp(11 * t, 8.5, 12.0));
    const QFont idFont = font(std::clamp(12 * t, 8.0, 12.0));
    const QFont labelFont = font(std::clamp(10 * t, 7.5, 10.0));
    const QFont cellFont = font(std::clamp(8.5 * t, 7.0, 9.0));
    const QFont durationFont = font(0.9 * idFont.pointSizeF());
    const double width = 176 * t;
    // At full size a time row, the box and another row add up to 22 + 74 + 22 = 118, the height
    // layout() assumes for a node.
    const double row = std::max(14.0, 22 * t);
    const double boxH = 74 * t;
    const QList<NetzplanActivity> &acts = plan.activities();
    for (const auto &[id, corner] : d.corners) {
        const NetzplanActivity &a = plan.activity(id);
        const NodeUserTimes tm = times.value(id);
        const QStringList wrong = options.wrongFields.value(id);
        // Green marks the first and last activity in plan order. The list cannot be empty here,
        // because every corner belongs to one of its activities.
        const QColor frame = (acts.first().id == id || acts.last().id == id) ? kGreen : kBlue;
        const QRectF box(corner.x(), corner.y() + row, width, boxH);
        painter.setPen(wrong.isEmpty() ? QPen(frame, 1.5) : QPen(kRed, 2.2));
        painter.setBrush(wrong.isEmpty() ? QColor(Qt::white) : kPaleRed);
        painter.drawRect(box);
        painter.setPen(QPen(frame, 1.5));
        const double half = boxH / 2;
        painter.drawLine(QPointF(box.left(), box.top() + half), QPointF(box.right(), box.top() + half));
        const double cell = 50 * t;
        painter.drawLine(QPointF(box.left() + cell, box.top()), QPointF(box.left() + cell, box.bottom()));
        const double rest = (width - cell) / 2;
        painter.drawLine(QPointF(box.left() + cell + rest, box.top() + half), QPointF(box.left() + cell + rest, box.bottom()));

        const auto text = [&](const QRectF &r, const QFont &f, const QString &value, int align, bool marked) {
            // The fill comes before the text, which it would otherwise cover.
            if (marked)
                painter.fillRect(r, kLightRed);
            painter.setFont(f);
            painter.setPen(marked ? kRed : QColor(Qt::black));
            painter.drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine, value);
        };
        text(QRectF(box.left(), box.top(), cell, half), idFont, a.id, Qt::AlignHCenter, false);
        const QFontMetricsF lm(labelFont);
        text(QRectF(box.left() + cell, box.top(), width - cell, half), labelFont,
             a.label.isEmpty() ? QStringLiteral("-") : lm.elidedText(a.label, Qt::ElideRight, width - cell - 4),
             Qt::AlignHCenter, false);
        text(QRectF(box.left(), box.top() + half, cell, half), durationFont, QString::number(a.duration), Qt::AlignHCenter, false);
        text(QRectF(box.left() + cell, box.top() + half, rest, half), cellFont, QStringLiteral("GP ") + valueText(tm.gp),
             Qt::AlignHCenter, wrong.contains(QStringLiteral("GP")));
        text(QRectF(box.left() + cell + rest, box.top() + half, rest, half), cellFont, QStringLiteral("FP ") + valueText(tm.fp),
             Qt::AlignHCenter, wrong.contains(QStringLiteral("FP")));
        // Each time gets 40 percent of the width, leaving a gap of 20 percent between left and
        // right. FAZ and FEZ stand above the box, SAZ and SEZ below.
        const double vw = 0.4 * width;
        text(QRectF(corner.x() + 3, corner.y(), vw - 6, row), timeFont, valueText(tm.faz), Qt::AlignLeft, wrong.contains("FAZ"));
        text(QRectF(corner.x() + width - vw + 3, corner.y(), vw - 6, row), timeFont, valueText(tm.fez), Qt::AlignRight,
             wrong.contains("FEZ"));
        text(QRectF(corner.x() + 3, box.bottom(), vw - 6, row), timeFont, valueText(tm.saz), Qt::AlignLeft, wrong.contains("SAZ"));
        text(QRectF(corner.x() + width - vw + 3, box.bottom(), vw - 6, row), timeFont, valueText(tm.sez), Qt::AlignRight,
             wrong.contains("SEZ"));
    }
    painter.restore();
}

DiagramPdfExporter::ContentPainter pageContent(const NetzplanPlan &plan, const NetzplanTimes &times)
{
    // Captures copies, so the painter can run after the caller's plan and times are gone.
    return [plan, times](QPainter &painter, const QRectF &area) { paint(painter, area.topLeft(), plan, times); };
}

QString exportFileName()
{
    return QStringLiteral("netzplan_") + QString::number(QDateTime::currentMSecsSinceEpoch());
}

} // namespace NetzplanPdf
