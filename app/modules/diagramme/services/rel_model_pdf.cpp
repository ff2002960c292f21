/*
 * Paints a relational model as rows of table cards followed by its foreign keys as text lines. The
 * callback measures the fonts once through cardMetrics(), reserves every row of cards as one block
 * of the listing and has drawCard() paint at the place that block returns. Reserving and painting
 * share the same CardMetrics, so a change to a card's layout has to be made in both its height()
 * and drawCard(). The listing hands out the room on the page, so its calls have to come in reading
 * order.
 */
#include "modules/diagramme/services/rel_model_pdf.h"

#include "l10n/app_localizations.h"
#include "modules/diagramme/services/diagram_pdf_listing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor kBlue(0x00, 0x91, 0xFC);

constexpr double kCardWidth = 170, kCardGap = 10, kInner = 6, kKeyWidth = 28;

QFont font(double pt, bool bold = false)
{
    QFont f(QStringLiteral("Helvetica"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}

// A card of 3 columns is headerHeight + 6 + 3 × rowHeight + 6 high; one without columns still
// keeps 12 below its header.
struct CardMetrics {
    double headerHeight;
    double rowHeight;
    double height(const RelTable &t) const { return headerHeight + kInner + rowHeight * double(t.columns.size()) + kInner; }
};

CardMetrics cardMetrics()
{
    const double name = QFontMetricsF(font(11, true)).height();
    // The bold key mark and the regular name and type share a row, so the taller font decides. The
    // 2 added is the space between rows, which drawCard() takes off again for its text boxes.
    const double row = std::max(QFontMetricsF(font(7, true)).height(), QFontMetricsF(font(8)).height());
    return {kInner + name + kInner, row + 2};
}

void drawCard(QPainter &p, const RelTable &t, QPointF at, const CardMetrics &m)
{
    const QRectF card(at, QSizeF(kCardWidth, m.height(t)));
    QColor pale = kBlue;
    pale.setAlpha(34);
    QPainterPath outline;
    outline.addRoundedRect(card, 4, 4);
    // The header is filled as a plain rectangle, and the clip rounds its upper corners. It must
    // end before the outline is drawn, or the outer half of that stroke would be cut away.
    p.save();
    p.setClipPath(outline);
    p.fillRect(QRectF(at, QSizeF(kCardWidth, m.headerHeight)), pale);
    p.restore();
    p.setPen(QPen(kBlue, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);

    p.setPen(Qt::black);
    p.setFont(font(11, true));
    p.drawText(QRectF(at.x() + kInner, at.y() + kInner, kCardWidth - 2 * kInner, m.headerHeight - 2 * kInner),
               Qt::AlignCenter, t.name);

    // Key mark 28 wide, then name and type sharing the rest 2.2 : 1.6.
    const double inner = kCardWidth - 2 * kInner;
    // With 170 wide cards inner is 158, which leaves 130 beside the key mark: about 75.3 for the
    // name and 54.7 for the type.
    const double nameWidth = (inner - kKeyWidth) * 2.2 / 3.8;
    const double typeWidth = inner - kKeyWidth - nameWidth;
    double y = at.y() + m.headerHeight + kInner;
    const double x = at.x() + kInner;
    for (const RelColumn &c : t.columns) {
        const double h = m.rowHeight - 2;
        p.setFont(font(7, true));
        p.setPen(kBlue);
        p.drawText(QRectF(x, y, kKeyWidth - 3, h), Qt::AlignLeft | Qt::AlignVCenter, c.keyLabel());
        p.setFont(font(8));
        p.setPen(Qt::black);
        p.drawText(QRectF(x + kKeyWidth, y, nameWidth - 4, h), Qt::AlignLeft | Qt::AlignVCenter, c.name);
        p.drawText(QRectF(x + kKeyWidth + nameWidth, y, typeWidth, h), Qt::AlignLeft | Qt::AlignVCenter, c.type);
        y += m.rowHeight;
    }
}

} // namespace

QString relModelListingLine(const RelModelDocument &document, const RelForeignKey &fk)
{
    // A key may name a table that is no longer in the document, hence the null check. A table that
    // exists with an empty name gives an empty text, not "?".
    const auto tableName = [&](const QString &id) {
        const RelTable *t = document.tableById(id);
        return t ? t->name : QStringLiteral("?");
    };
    const auto column = [](const QString &c) { return c.isEmpty() ? QStringLiteral("?") : c; };
    return tableName(fk.fromTableId) + u'.' + column(fk.fromColumn) + QStringLiteral(" → ") + tableName(fk.toTableId)
        + u'.' + column(fk.toColumn);
}

DiagramPdfExporter::ContentPainter buildRelModelListingPdf(RelModelDocument document, QString language)
{
    // The callback owns its document and language, so it can run after the caller's own are gone.
    return [document = std::move(document), language = std::move(language)](QPainter &p, const QRectF &area) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // A list longer than the page goes on over further pages.
        DiagramPdfListing listing(p, area);
        listing.heading(chooseText(language, {QStringLiteral("Tabelle"), QStringLiteral("Table"), QStringLiteral("Tabla")}));
        listing.block(2);

        // The cards flow left to right and wrap; a row is as high as its highest card, and a row
        // that does not fit goes on the next page.
        const CardMetrics metrics = cardMetrics();
        // The last card of a row needs no gap after it, so one gap is added to the width: 530
        // holds (530 + 10) / 180 = 3 cards, 529 only 2. The minimum of 1 also keeps the loop below
        // advancing on a narrow area.
        const int perRow = std::max(1, int((area.width() + kCardGap) / (kCardWidth + kCardGap)));
        for (qsizetype first = 0; first < document.tables.size(); first += perRow) {
            const qsizetype end = std::min(document.tables.size(), first + perRow);
            double rowHeight = 0;
            for (qsizetype i = first; i < end; ++i)
                rowHeight = std::max(rowHeight, metrics.height(document.tables[i]));
            // Asked for once per row and before any of its cards is painted, so that cards side by
            // side share one top edge and stay on one page.
            const QRectF row = listing.block(rowHeight);
            for (qsizetype i = first; i < end; ++i)
                drawCard(p, document.tables[i], QPointF(row.left() + double(i - first) * (kCardWidth + kCardGap), row.top()),
                         metrics);
            listing.block(kCardGap);
        }

        listing.block(16);
        listing.heading(chooseText(language, {QStringLiteral("Fremdschlüssel"), QStringLiteral("Foreign keys"),
                                              QStringLiteral("Claves foráneas")}));
        if (document.foreignKeys.isEmpty())
            listing.none();
        for (const RelForeignKey &fk : document.foreignKeys)
            listing.paragraph(relModelListingLine(document, fk), 10, false, Qt::black, 0, 3);
        p.restore();
    };
}
