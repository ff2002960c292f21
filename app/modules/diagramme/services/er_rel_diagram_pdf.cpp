/*
 * Turns an ER diagram or a relational model into a painter that draws it as one scaled picture.
 * Each painter first gets a frame, which holds the scale and the offset; an empty document has
 * none and gets the empty notice instead. A Canvas then sets up the painter's coordinates,
 * positions pass through the frame's map(), and lengths taken from the board are multiplied by the
 * scale. Stacking depends on the order of drawing: lines first, then white-filled shapes that
 * cover them, then the names.
 */
#include "modules/diagramme/services/er_rel_diagram_pdf.h"

#include "modules/diagramme/services/diagram_pdf_listing.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor kBlue(0, 145, 252);
const QColor kDarkGrey(0x42, 0x42, 0x42);
const QColor kMidGrey(0x61, 0x61, 0x61);
// In board units, before scaling. Lines run to diamondCenter() while the outline spans this size
// from diamondTopLeft(), so it must agree with both for the lines to end in the diamond's middle.
constexpr QSizeF kDiamond(100, 58);

// The attribute's offset counts from its entity's top-left corner, so an attribute moves along
// with its entity.
QPointF attributeCentre(const ErEntity &e, const ErAttribute &a)
{
    return e.position + a.offset + QPointF(a.size().width() / 2, a.size().height() / 2);
}

// The drawing's own coordinates: origin at the area's top-left corner, clipped to the box.
struct Canvas {
    // Saves the painter's state here and restores it in the destructor, so pens, fonts, origin and
    // clip set while drawing end with the scope. The clip comes after the translation because its
    // rectangle is given in the moved coordinates.
    Canvas(QPainter &p, const QRectF &area, const ErRelPdfFrame &frame) : p(p)
    {
        p.save();
        p.translate(area.topLeft());
        p.setClipRect(QRectF(QPointF(0, 0), frame.size));
        p.setRenderHint(QPainter::Antialiasing);
    }
    ~Canvas() { p.restore(); }
    QPainter &p;
};

} // namespace

std::optional<ErRelPdfFrame> ErRelPdfFrame::of(const QList<QRectF> &areas)
{
    if (areas.isEmpty())
        return std::nullopt;
    // The maxima start at 0, not at minus infinity: areas spanning -300 to -100 measure 300 wide
    // before the margin, not 200.
    double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = 0, maxY = 0;
    for (const QRectF &r : areas) {
        minX = std::min(minX, r.left());
        minY = std::min(minY, r.top());
        maxX = std::max(maxX, r.right());
        maxY = std::max(maxY, r.bottom());
    }
    ErRelPdfFrame f;
    f.minX = minX;
    f.minY = minY;
    // The 24 is the 12 that map() adds on the left and top, plus as much on the right and bottom.
    // Areas from 0 to 696 by 0 to 376 give 720 by 400, so the scale is min(0.5, 1) = 0.5 and the
    // drawing 360 by 200. The floors of 80 and 60 hold the scale to at most 360 / 80 = 4.5.
    const double w = std::max(maxX - minX + 24, 80.0), h = std::max(maxY - minY + 24, 60.0);
    f.scale = std::min(360 / w, 400 / h);
    f.size = QSizeF(w * f.scale, h * f.scale);
    return f;
}

std::optional<ErRelPdfFrame> erDiagramPdfFrame(const ErDiagramDocument &doc)
{
    if (doc.entities.isEmpty())
        return std::nullopt;
    QList<QRectF> areas;
    for (const auto &e : doc.entities)
        areas << e.localOccupiedRect().translated(e.position).adjusted(-8, -8, 8, 8);
    // Each diamond counts, even where an entity is missing, because the painter draws it all the
    // same.
    for (const auto &r : doc.relations)
        areas << QRectF(doc.diamondTopLeft(r), kDiamond).adjusted(-4, -4, 4, 4);
    return ErRelPdfFrame::of(areas);
}

DiagramPdfExporter::ContentPainter buildErDiagramPdf(ErDiagramDocument document)
{
    return [doc = std::move(document)](QPainter &p, const QRectF &area) {
        const auto frame = erDiagramPdfFrame(doc);
        // Returns before the Canvas exists, so the notice is drawn in the painter's own
        // coordinates.
        if (!frame) {
            DiagramPdfListing::drawEmpty(p, area);
            return;
        }
        const double s = frame->scale;
        Canvas canvas(p, area, *frame);
        p.setPen(QPen(kDarkGrey, 1));
        for (const auto &r : doc.relations) {
            // From where the board's line leaves each box.
            const QPointF centre = doc.diamondCenter(r);
            const QPointF diamond = frame->map(centre);
            // The line end is found in board units and mapped afterwards. A missing entity drops
            // only its own half of the line.
            if (const ErEntity *from = doc.entityById(r.fromEntityId))
                p.drawLine(frame->map(erLineEnd(from->rect(), centre, r.fromSide)), diamond);
            if (const ErEntity *to = doc.entityById(r.toEntityId))
                p.drawLine(diamond, frame->map(erLineEnd(to->rect(), centre, r.toSide)));
        }
        for (const auto &e : doc.entities)
            for (const auto &a : e.attributes)
                p.drawLine(frame->map(e.center()), frame->map(attributeCentre(e, a)));
        p.setPen(QPen(kBlue, 1.2));
        // This brush stays set for the ovals and diamonds too, and hides the lines that run on to
        // their centres.
        p.setBrush(Qt::white);
        for (const auto &e : doc.entities)
            p.drawRect(QRectF(frame->map(e.position), QSizeF(ErEntity::kWidth, ErEntity::kHeight) * s));
        p.setPen(QPen(kMidGrey, 0.9));
        // 28 and 14 are radii, so an oval measures 56 by 28 on the board.
        for (const auto &e : doc.entities)
            for (const auto &a : e.attributes)
                p.drawEllipse(frame->map(attributeCentre(e, a)), 28 * s, 14 * s);
        p.setPen(QPen(kDarkGrey, 1.1));
        for (const auto &r : doc.relations) {
            const QRectF d(frame->map(doc.diamondTopLeft(r)), kDiamond * s);
            p.drawPolygon(QPolygonF{QPointF(d.center().x(), d.top()), QPointF(d.right(), d.center().y()),
                                    QPointF(d.center().x(), d.bottom()), QPointF(d.left(), d.center().y())});
        }

        p.setPen(Qt::black);
        // Text shrinks with the drawing only down to a floor: at scale 0.5 the name would be 4.5
        // and stays at 7. It follows the scale from about 0.78 upwards.
        const QFont entityFont = DiagramPdfListing::font(std::max(9 * s, 7.0), true);
        const QFont attributeFont = DiagramPdfListing::font(std::max(7 * s, 5.5));
        for (const auto &e : doc.entities) {
            p.setFont(entityFont);
            p.drawText(QRectF(frame->map(e.position), QSizeF(ErEntity::kWidth, ErEntity::kHeight) * s),
                       Qt::AlignCenter | Qt::TextWordWrap, e.name);
            p.setFont(attributeFont);
            for (const auto &a : e.attributes) {
                const QPointF c = frame->map(attributeCentre(e, a));
                // The box is 56 points wide at any scale and starts 6 above the oval's centre; its
                // height of 1000 lets a long name wrap downwards without being cut off by the box.
                p.drawText(QRectF(c.x() - 28, c.y() - 6, 56, 1000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                           a.name + (a.isPrimaryKey ? QStringLiteral(" (PK)") : QString()));
            }
        }
        p.setFont(DiagramPdfListing::font(std::max(8 * s, 6.0), true));
        for (const auto &r : doc.relations) {
            const QPointF c = frame->map(doc.diamondCenter(r));
            p.drawText(QRectF(c.x() - 36, c.y() - 6, 72, 1000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                       r.label);
        }
    };
}

std::optional<ErRelPdfFrame> relModelPdfFrame(const RelModelDocument &doc)
{
    if (doc.tables.isEmpty())
        return std::nullopt;
    QList<QRectF> areas;
    for (const auto &t : doc.tables)
        areas << t.rect().adjusted(-8, -8, 8, 8);
    return ErRelPdfFrame::of(areas);
}

DiagramPdfExporter::ContentPainter buildRelModelPdf(RelModelDocument document)
{
    return [doc = std::move(document)](QPainter &p, const QRectF &area) {
        const auto frame = relModelPdfFrame(doc);
        if (!frame) {
            DiagramPdfListing::drawEmpty(p, area);
            return;
        }
        const double s = frame->scale;
        Canvas canvas(p, area, *frame);
        p.setPen(QPen(kDarkGrey, 1));
        for (const auto &fk : doc.foreignKeys) {
            const RelTable *from = doc.tableById(fk.fromTableId);
            const RelTable *to = doc.tableById(fk.toTableId);
            // A key with a missing table is left out whole, as its line needs both ends.
            if (!from || !to)
                continue;
            const QPointF a = frame->map({from->center().x(), from->columnCenterY(fk.fromColumn)});
            const QPointF b = frame->map({to->center().x(), to->columnCenterY(fk.toColumn)});
            p.drawLine(a, b);
            const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
            for (const double wing : {angle - 0.4, angle + 0.4})
                p.drawLine(b, b - 6 * QPointF(std::cos(wing), std::sin(wing)));
        }
        QColor pale = kBlue;
        pale.setAlpha(34);
        const QFont nameFont = DiagramPdfListing::font(std::max(9 * s, 7.0), true);
        const QFont rowFont = DiagramPdfListing::font(std::max(7 * s, 5.5));
        // All cards are filled before any text is drawn, so where two cards overlap, the white of
        // one can't cover the other's names.
        for (const auto &t : doc.tables) {
            const QRectF card(frame->map(t.position), t.size() * s);
            p.setPen(QPen(kBlue, 1.15));
            p.setBrush(Qt::white);
            p.drawRect(card);
            p.drawLine(QPointF(card.left(), card.top() + 40 * s), QPointF(card.right(), card.top() + 40 * s));
        }
        p.setBrush(Qt::NoBrush);
        for (const auto &t : doc.tables) {
            const QRectF card(frame->map(t.position), t.size() * s);
            const QRectF header(card.topLeft(), QSizeF(200 * s, 40 * s));
            p.fillRect(header, pale);
            p.setPen(Qt::black);
            p.setFont(nameFont);
            p.drawText(header, Qt::AlignCenter | Qt::TextWordWrap, t.name);
            p.setFont(rowFont);
            // Rows are 22 high beneath the header of 40: the third column (k = 2) starts at 84 on
            // the board, or 42 points below the card's top at scale 0.5.
            for (qsizetype k = 0; k < t.columns.size(); ++k) {
                const RelColumn &c = t.columns[k];
                QString line = (c.isPrimaryKey ? QStringLiteral("PK ") : QString()) + c.name;
                // A type of nothing but spaces counts as none, so no dangling colon follows the
                // name.
                if (!c.type.trimmed().isEmpty())
                    line += QStringLiteral(" : ") + c.type;
                p.drawText(QRectF(card.left() + 4, card.top() + (40 + 22 * double(k)) * s, 200 * s - 8, 22 * s),
                           Qt::AlignLeft | Qt::AlignVCenter, line);
            }
        }
    };
}
