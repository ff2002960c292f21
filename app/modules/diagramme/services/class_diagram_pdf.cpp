/*
 * Turns a class diagram into a callback that paints it, scaled to fit a given width and height.
 * The frame computed from the class boxes supplies the scale and maps diagram coordinates to the
 * page; fonts, pens and line decorations keep fixed sizes on the page. Painting goes in layers:
 * relation lines, then class boxes, then multiplicities, with each relation routed once and its
 * path used for both line and labels.
 */
#include "modules/diagramme/services/class_diagram_pdf.h"

#include "modules/diagramme/utils/diagram_geometry.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor kBlue(0x00, 0x91, 0xFC);
const QColor kLine(0x42, 0x42, 0x42);

QFont pdfFont(double pt, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("Helvetica"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Draws the box scaled but its text at fixed point sizes, so at a small scale the rows may need
// more height than the box has; the clip cuts off what does not fit.
void drawClass(QPainter &p, const UmlClass &c, const ClassDiagramPdfFrame &frame)
{
    const QPointF at = frame.map(c.position);
    const QSizeF size = c.size() * frame.scale;
    const QRectF box(at, size);
    p.save();
    p.setClipRect(box);
    p.fillRect(box, Qt::white);
    QString name = c.name;
    // Interface takes precedence: a class flagged as both gets only the interface label and an
    // upright header.
    if (c.isInterface)
        name = QStringLiteral("<<interface>> ") + name;
    else if (c.isAbstract)
        name = QStringLiteral("<<abstract>> ") + name;
    const QFont header = pdfFont(8, true, c.isAbstract && !c.isInterface);
    const double headerHeight = QFontMetricsF(header).height() + 6;
    QColor band = kBlue;
    band.setAlpha(34);
    p.fillRect(QRectF(at, QSizeF(size.width(), headerHeight)), band);
    p.setPen(Qt::black);
    p.setFont(header);
    p.drawText(QRectF(at.x() + 3, at.y() + 3, size.width() - 6, headerHeight - 6), Qt::AlignCenter, name);
    double y = at.y() + headerHeight;
    const auto attributes = c.attributes();
    const auto methods = c.methods();
    auto row = [&](const ClassMember &m, bool italic) {
        const QFont f = pdfFont(6.5, false, italic);
        const double h = QFontMetricsF(f).height() + 0.8;
        p.setFont(f);
        // Takes off the padding and the visibility column, then splits the rest 22 to 15 between
        // signature and type. In a box 128 wide, inner is 111 and the signature gets 66; the type
        // starts at 80 and ends at 125, 3 before the border.
        const double inner = size.width() - 6 - 8 - 3;
        const double sigW = inner * 22 / 37;
        p.drawText(QRectF(at.x() + 3, y, 8, h), Qt::AlignVCenter | Qt::AlignLeft, classVisibilitySymbol(m.visibility));
        p.drawText(QRectF(at.x() + 11, y, sigW, h), Qt::AlignVCenter | Qt::AlignLeft, m.signatureLabel());
        p.drawText(QRectF(at.x() + 14 + sigW, y, inner - sigW, h), Qt::AlignVCenter | Qt::AlignLeft, m.typeDisplay());
        y += h;
    };
    for (const auto &m : attributes)
        row(m, false);
    // The separator needs both sections; with one of them empty there is nothing to divide.
    if (!attributes.isEmpty() && !methods.isEmpty()) {
        y += 1.5;
        p.fillRect(QRectF(at.x(), y, size.width(), 0.6), QColor(0xBD, 0xBD, 0xBD));
        y += 2.1;
    }
    // Abstract methods are italic, except in an interface, where the header already says it.
    for (const auto &m : methods)
        row(m, m.isAbstract && !c.isInterface);
    // The border comes after the restore because the clip to the box would cut away the outer half
    // of its stroke.
    p.restore();
    p.setPen(QPen(kBlue, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
}

// The relation as the board draws it: along its routed line, the decorations turned to its
// first and last piece.
void drawRelation(QPainter &p, const ClassRelation &r, const QList<QPointF> &path, const ClassDiagramPdfFrame &frame)
{
    // Measured in diagram units, before scaling. Without two distinct ends there is no usable
    // direction for the decorations.
    if (path.size() < 2 || QLineF(path.first(), path.last()).length() < 1)
        return;
    const auto unit = [](QPointF a, QPointF b) {
        const QPointF d = b - a;
        const double l = std::hypot(d.x(), d.y());
        // Two equal points give a zero vector instead of a division by zero.
        return l > 0 ? d / l : QPointF();
    };
    const QPointF start = path.first(), end = path.last();
    const QPointF uStart = unit(path[0], path[1]), uEnd = unit(path[path.size() - 2], end);
    QList<QPointF> line = path;
    const auto kind = r.kind;
    // The line starts 15 units in, so that it does not run through the hollow diamond, whose far
    // tip lies 14.45 from the start.
    if (kind == ClassRelationKind::aggregation || kind == ClassRelationKind::composition)
        line.first() = start + 15 * uStart;
    if (kind == ClassRelationKind::inheritance || kind == ClassRelationKind::realization
        || kind == ClassRelationKind::dependency)
        line.last() = end - 11 * uEnd;
    QPolygonF mapped;
    for (const QPointF &point : std::as_const(line))
        mapped << frame.map(point);
    const QPen pen(kLine, 1.05);
    p.setPen(pen);
    if (kind == ClassRelationKind::dependency || kind == ClassRelationKind::realization) {
        // Dashes of 5 every 8.5 along the whole line.
        double at = 0;
        // Works on mapped points, so the dashes have the same length at any scale. The variable at
        // holds the distance covered by earlier pieces and carries the pattern round corners.
        for (qsizetype i = 1; i < mapped.size(); ++i) {
            const QPointF a = mapped[i - 1], dd = mapped[i] - a;
            const double l = std::hypot(dd.x(), dd.y());
            if (l <= 0)
                continue;
            const QPointF uu = dd / l;
            // Starts one period early to finish a dash begun on the previous piece. With at = 12,
            // s starts at 17 - 12 - 8.5 = -3.5: the dash is drawn from 0 to 1.5, and the next one
            // runs from 5 to 10. A dash that ended before the corner is skipped.
            for (double s = std::ceil(at / 8.5) * 8.5 - at - 8.5; s < l; s += 8.5)
                if (s + 5 > 0)
                    p.drawLine(a + std::max(s, 0.0) * uu, a + std::min(s + 5, l) * uu);
            at += l;
        }
    } else {
        p.drawPolyline(mapped);
    }
    // Decorations sit on the true ends of the path, not on the shortened line.
    const QPointF ms = frame.map(start), me = frame.map(end);
    const double theta = std::atan2(uEnd.y(), uEnd.x()), thetaStart = std::atan2(uStart.y(), uStart.x());
    auto polar = [](QPointF o, double r, double ang) { return o + QPointF(r * std::cos(ang), r * std::sin(ang)); };
    if (kind == ClassRelationKind::inheritance || kind == ClassRelationKind::realization) {
        // The negative radius steps back from the tip against the line's direction. For a line
        // going right, the two corners lie about 9 behind the tip and 4.3 above and below it.
        const QPolygonF tri{me, polar(me, -10, theta + 0.45), polar(me, -10, theta - 0.45)};
        p.setBrush(Qt::white);
        p.drawPolygon(tri);
    } else if (kind == ClassRelationKind::dependency) {
        p.drawLine(me, polar(me, -8, theta + 0.4));
        p.drawLine(me, polar(me, -8, theta - 0.4));
    } else if (kind == ClassRelationKind::composition || kind == ClassRelationKind::aggregation) {
        const QPolygonF diamond{ms, polar(ms, 8.5, thetaStart + 0.7), polar(ms, 14.45, thetaStart),
                                polar(ms, 8.5, thetaStart - 0.7)};
        p.setBrush(kind == ClassRelationKind::composition ? QBrush(kLine) : QBrush(Qt::white));
        p.drawPolygon(diamond);
    }
    p.setBrush(Qt::NoBrush);
}

// Writes the multiplicities at both ends of a relation. The positions are found on the unscaled
// path and mapped afterwards; blank texts are skipped.
void drawMults(QPainter &p, const ClassRelation &r, const QList<QPointF> &path, const ClassDiagramPdfFrame &frame)
{
    p.setFont(pdfFont(8));
    p.setPen(Qt::black);
    auto label = [&](const QString &text, bool fromEnd, double t, int side, double tMin, double tMax) {
        if (text.trimmed().isEmpty() || path.size() < 2)
            return;
        // Centred on its place, as the board's chip is: the place search kept that box clear.
        const QPointF at = frame.map(classMultCentre(path, fromEnd, DiagramLineLabel(t, side, tMin, tMax), text));
        p.drawText(QRectF(at - QPointF(100, 6), QSizeF(200, 12)), Qt::AlignHCenter | Qt::AlignTop, text);
    };
    // The two ranges do not meet, which keeps the first label in the first part of the line and
    // the second in the last.
    label(r.fromMult, true, r.fromMultT, r.fromMultSide, 0.1, 0.34);
    label(r.toMult, false, r.toMultT, r.toMultSide, 0.66, 0.9);
}

} // namespace

// Bounding box of all classes with 24 around it and another 24 to the right and below. A class of
// 200 by 100 at (72, 48) gives w = 296 - 48 + 24 = 272 and h = 172 - 24 + 24 = 172. Without
// classes there is no box and the result is empty.
std::optional<ClassDiagramPdfFrame> classDiagramPdfFrame(const ClassDiagramDocument &document, double maxWidth,
                                                         double maxHeight)
{
    if (document.classes.isEmpty())
        return std::nullopt;
    double minX = std::numeric_limits<double>::max(), minY = minX, maxX = 0, maxY = 0;
    for (const auto &c : document.classes) {
        const QRectF r = c.rect();
        minX = std::min(minX, r.x() - 24);
        minY = std::min(minY, r.y() - 24);
        maxX = std::max(maxX, r.right() + 24);
        maxY = std::max(maxY, r.bottom() + 24);
    }
    const double w = std::max(maxX - minX + 24, 80.0);
    const double h = std::max(maxY - minY + 24, 60.0);
    ClassDiagramPdfFrame frame;
    frame.minX = minX;
    frame.minY = minY;
    // The smaller ratio makes both directions fit without distortion. It can exceed 1, so a small
    // diagram is enlarged.
    frame.scale = std::min(maxWidth / w, maxHeight / h);
    frame.size = QSizeF(w * frame.scale, h * frame.scale);
    return frame;
}

// The document is taken by value and moved into the callback, which can therefore run after the
// caller's copy has changed or gone.
DiagramPdfExporter::ContentPainter buildClassDiagramPdf(ClassDiagramDocument document, double maxWidth,
                                                        double maxHeight)
{
    return [document = std::move(document), maxWidth, maxHeight](QPainter &p, const QRectF &area) {
        const auto frame = classDiagramPdfFrame(document, maxWidth, maxHeight);
        p.save();
        if (!frame) {
            p.setFont(pdfFont(10));
            p.setPen(QColor(0x75, 0x75, 0x75));
            p.drawText(area, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("(leer)"));
            p.restore();
            return;
        }
        // Moves the origin to the corner of the area first, because the clip and all mapped points
        // count from there.
        p.translate(area.topLeft());
        p.setClipRect(QRectF(QPointF(), frame->size));
        p.setRenderHint(QPainter::Antialiasing);
        // Holds one path per relation in the same order, since the loops below pair them by index.
        QList<QList<QPointF>> paths;
        const ClassRelationRouter router(document);
        for (const auto &r : document.relations)
            paths << router.path(r);
        for (qsizetype i = 0; i < document.relations.size(); ++i)
            drawRelation(p, document.relations[i], paths[i], *frame);
        // The boxes are filled white and cover any line running beneath them; the multiplicities
        // follow last so that no box hides them.
        for (const auto &c : document.classes)
            drawClass(p, c, *frame);
        for (qsizetype i = 0; i < document.relations.size(); ++i)
            drawMults(p, document.relations[i], paths[i], *frame);
        p.restore();
    };
}
