/*
 * Fits a use-case diagram into a box of given size and returns a painter callback that draws it.
 * The frame function measures the document and picks one scale; the callback works the frame out
 * again on each call and sends document coordinates through its map. Later layers cover earlier
 * ones: boundary, stick figures, links, the other nodes, actor names, then link labels. Positions
 * and boxes scale with the diagram, while fonts, pen widths and arrow heads keep fixed sizes.
 */
#include "modules/diagramme/services/use_case_diagram_pdf.h"

#include "modules/diagramme/services/diagram_pdf_listing.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QPainter>
#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kStroke(0x42, 0x42, 0x42);
const QColor kBlue(0x00, 0x91, 0xFC);

// Dashes of 5 every 8.5 along the whole path.
void dashedPath(QPainter &p, const QList<QPointF> &path)
{
    // Carried over corners so that the spacing does not restart on each piece. A first piece of
    // length 20 gets dashes at 0, 8.5 and 17, the last cut at 20; s ends at 25.5, so the next
    // piece starts its first dash at 5.5.
    double at = 0; // where along the path the next dash begins, from the start of the piece
    for (qsizetype i = 1; i < path.size(); ++i) {
        const QPointF a = path[i - 1], b = path[i];
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Repeated points give a piece of no length, which has no direction to divide out.
        if (len <= 0)
            continue;
        const QPointF dir = (b - a) / len;
        double s = at;
        for (; s < len; s += 8.5)
            p.drawLine(a + dir * std::max(s, 0.0), a + dir * std::min(s + 5, len));
        at = s - len;
    }
}

// The point `length` behind the tip against the direction `angle`, in radians. Calling it with the
// line's angle plus and minus a spread gives the two rear corners of an arrow head.
QPointF back(QPointF tip, double angle, double length)
{
    return tip - length * QPointF(std::cos(angle), std::sin(angle));
}

// Takes a box already mapped to points and draws with the caller's pen and brush, so the head is
// hollow only while the brush is off. In a box 40 wide and 80 high the head has radius 5.2, the
// neck lies 13.4 below the top, the hip 44 and the feet 62.4.
void stickFigure(QPainter &p, const QRectF &box)
{
    const double a = box.width(), k = box.height();
    const double r = 0.13 * std::min(a, k);
    const double cx = box.left() + a / 2, t = box.top();
    const double neck = t + 2 * r + 3, hip = t + 0.55 * k;
    p.drawEllipse(QPointF(cx, t + r + 3), r, r);
    p.drawLine(QPointF(cx, neck), QPointF(cx, hip));
    const double arms = neck + 0.28 * (hip - neck);
    p.drawLine(QPointF(cx - 0.32 * a, arms), QPointF(cx + 0.32 * a, arms));
    p.drawLine(QPointF(cx, hip), QPointF(cx - 0.22 * a, t + 0.78 * k));
    p.drawLine(QPointF(cx, hip), QPointF(cx + 0.22 * a, t + 0.78 * k));
}

} // namespace

std::optional<UseCaseDiagramPdfFrame> useCaseDiagramPdfFrame(const UcDocument &doc, double maxWidth, double maxHeight)
{
    if (doc.nodes.isEmpty() && doc.links.isEmpty())
        return std::nullopt;
    // The system boundary starts the extent, so it is included even when all nodes lie in one
    // corner of it or outside.
    double left = doc.systemBounds.left(), top = doc.systemBounds.top();
    double right = doc.systemBounds.right(), bottom = doc.systemBounds.bottom();
    for (const auto &n : doc.nodes) {
        left = std::min(left, n.position.x() - 16);
        top = std::min(top, n.position.y() - 16);
        right = std::max(right, n.position.x() + n.size.width() + 16);
        bottom = std::max(bottom, n.position.y() + n.size.height() + 16);
    }
    // A link that goes round the nodes may pass outside them all.
    for (const QList<QPointF> &path : ucLinkPaths(doc))
        for (const QPointF &q : path) {
            left = std::min(left, q.x() - 8);
            top = std::min(top, q.y() - 8);
            right = std::max(right, q.x() + 8);
            bottom = std::max(bottom, q.y() + 8);
        }
    UseCaseDiagramPdfFrame f;
    f.extent = QRectF(QPointF(left, top), QPointF(right, bottom));
    // The 24 is the room of 12 on both sides that map adds on the left and top. The minimum of 80
    // × 60 keeps the divisors above zero and limits how far a tiny diagram is enlarged.
    const double w = std::max(right - left + 24, 80.0), h = std::max(bottom - top + 24, 60.0);
    // The tighter side decides, so proportions hold. An extent of 1456 × 406 becomes 1480 × 430;
    // in 740 × 430 the factors are 0.5 and 1, so the drawing is 740 × 215. A small diagram gets a
    // factor above 1.
    f.scale = std::min(maxWidth / w, maxHeight / h);
    f.size = QSizeF(w * f.scale, h * f.scale);
    return f;
}

DiagramPdfExporter::ContentPainter buildUseCaseDiagramPdf(UcDocument document, double maxWidth, double maxHeight)
{
    // The callback owns its document, so it can run after the builder has returned. The area gives
    // only the position; the size comes from maxWidth and maxHeight.
    return [document = std::move(document), maxWidth, maxHeight](QPainter &p, const QRectF &area) {
        const auto frame = useCaseDiagramPdfFrame(document, maxWidth, maxHeight);
        if (!frame) {
            DiagramPdfListing::drawEmpty(p, area);
            return;
        }
        const double s = frame->scale;
        auto box = [&](const QRectF &r) { return QRectF(frame->map(r.topLeft()), r.size() * s); };
        p.save();
        p.translate(area.topLeft());
        // Set after the translation, so the clip is in the same local coordinates that map
        // returns.
        p.setClipRect(QRectF(QPointF(0, 0), frame->size));
        p.setRenderHint(QPainter::Antialiasing);

        const QRectF boundary = box(document.systemBounds);
        p.setPen(QPen(QColor(0x61, 0x61, 0x61), 1.2));
        p.setBrush(QColor(0xE8, 0xE8, 0xE8));
        p.drawRect(boundary);
        p.setFont(DiagramPdfListing::font(9, true));
        p.setPen(Qt::black);
        p.drawText(boundary.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, document.systemName);

        // The brush stays off until the node boxes are drawn; stick-figure heads and the outline
        // of the triangle heads rely on that.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kStroke, 1.1));
        for (const auto &n : document.nodes)
            if (n.kind == UcNodeKind::actor)
                stickFigure(p, box(n.rect()));

        // Read by link index here and again for the labels, so the paths must match document.links
        // in number and order.
        const QList<QList<QPointF>> paths = ucLinkPaths(document);
        for (qsizetype i = 0; i < document.links.size(); ++i) {
            const UcLink &l = document.links[i];
            if (paths[i].size() < 2)
                continue;
            // The head sits on the last piece; the line stops short of it.
            QList<QPointF> path = paths[i];
            const QPointF a = path[path.size() - 2], b = path.last();
            const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
            if (len < 1)
                continue;
            const bool headed = l.kind != UcLinkKind::association;
            // The 11 is in document units, as the path is mapped only afterwards. When the last
            // piece is shorter than that, the cap moves its end back to a rather than beyond it.
            if (headed)
                path.last() = b - (b - a) * (std::min(11.0, len) / len);
            for (QPointF &q : path)
                q = frame->map(q);
            // Taken from the unshortened ends, so the tip of the head touches the real end of the
            // link.
            const QPointF ma = frame->map(a), mb = frame->map(b);
            p.setPen(QPen(kStroke, 1.05));
            if (l.kind == UcLinkKind::include || l.kind == UcLinkKind::extend)
                dashedPath(p, path);
            else
                p.drawPolyline(QPolygonF(path));
            const double angle = std::atan2(mb.y() - ma.y(), mb.x() - ma.x());
            if (l.kind == UcLinkKind::generalization) {
                QPainterPath tri;
                tri.moveTo(mb);
                tri.lineTo(back(mb, angle - 0.45, 10));
                tri.lineTo(back(mb, angle + 0.45, 10));
                tri.closeSubpath();
                // The white fill hides whatever lies under the triangle before its outline is
                // drawn.
                p.fillPath(tri, Qt::white);
                p.drawPath(tri);
            } else if (headed) {
                p.drawLine(mb, back(mb, angle - 0.4, 8));
                p.drawLine(mb, back(mb, angle + 0.4, 8));
            }
        }

        for (const auto &n : document.nodes) {
            if (n.kind == UcNodeKind::actor)
                continue;
            const QRectF r = box(n.rect());
            // Half the height as radius makes the short ends full half circles, which gives the
            // pill; other boxes get slightly rounded corners.
            const double radius = n.kind == UcNodeKind::useCase ? r.height() / 2 : 3;
            p.setPen(QPen(kBlue, 1));
            p.setBrush(Qt::white);
            p.drawRoundedRect(r, radius, radius);
            p.setFont(DiagramPdfListing::font(8, true));
            p.setPen(Qt::black);
            p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, n.name);
        }

        p.setFont(DiagramPdfListing::font(7.5));
        for (const auto &n : document.nodes) {
            if (n.kind != UcNodeKind::actor)
                continue;
            const QRectF r = box(n.rect());
            // The name starts at 0.78 of the box height, exactly where stickFigure ends the feet.
            // The height of 1000 lets a long name wrap below the node's box instead of being
            // limited by it.
            p.drawText(QRectF(r.left(), r.top() + 0.78 * r.height(), r.width(), 1000),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, n.name);
        }

        QFont italic = DiagramPdfListing::font(7.5);
        italic.setItalic(true);
        p.setFont(italic);
        for (qsizetype i = 0; i < document.links.size(); ++i) {
            const UcLink &l = document.links[i];
            if ((l.kind != UcLinkKind::include && l.kind != UcLinkKind::extend) || paths[i].isEmpty())
                continue;
            // The label centre is found in document units on the unshortened path and mapped
            // afterwards.
            const QPointF at =
                frame->map(diagramLineChipCentre(paths[i], DiagramLineLabel(l.labelT, l.labelSide, 0.18, 0.82), ucLinkChipText(l.kind)));
            // Drawing text at a point places its baseline there, so the ascent is added to put the
            // top of the text 6 above the centre. The left edge is a fixed 28 before it, whatever
            // the text's width.
            p.drawText(QPointF(at.x() - 28, at.y() - 6 + QFontMetricsF(italic).ascent()),
                       ucLinkChipText(l.kind));
        }
        p.restore();
    };
}
