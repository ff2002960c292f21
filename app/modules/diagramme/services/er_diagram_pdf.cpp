/*
 * Lays out an ER diagram as text over PDF pages: a legend, a grid of entity cards and one line per
 * relationship. The painter it returns owns its document and language, so it can run after the
 * caller's copies are gone. Vertical placement goes through one DiagramPdfListing, which hands out
 * a block per card row, so a row's height must be known before anything in it is drawn. Cards are
 * therefore measured first and painted second, and both passes must use the same texts, fonts and
 * width.
 */
#include "modules/diagramme/services/er_diagram_pdf.h"

#include "l10n/localized_text.h"
#include "modules/diagramme/services/diagram_pdf_listing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kBlue(0x00, 0x91, 0xFC);
const QColor kMidGrey(0x61, 0x61, 0x61);

// Text gets 170 - 2 * 8 = 154 of a card's width; the gap separates cards both across and down.
constexpr double kCardWidth = 170, kCardGap = 10, kCardInset = 8;

// Draws wrapped text from the top of `y` across `width`; returns its height.
double textBlock(QPainter &p, double x, double y, double width, const QString &text, const QFont &font,
                 const QColor &color)
{
    p.setFont(font);
    p.setPen(color);
    // The height of 10000 only gives the text room to wrap; the bounds that come back hold the
    // height it really takes.
    const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 10000),
                                                           Qt::TextWordWrap | Qt::AlignLeft, text);
    p.drawText(QRectF(x, y, width, bounds.height()), Qt::TextWordWrap | Qt::AlignLeft, text);
    return bounds.height();
}

// Measures with the same flags and box as textBlock(); if the two differed, a card's frame would
// no longer match the text inside it.
double textHeight(const QString &text, const QFont &font, double width)
{
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignLeft, text).height();
}

QString attributeLine(const ErAttribute &a)
{
    return QStringLiteral("○ ") + a.name + (a.isPrimaryKey ? QStringLiteral(" (PK)") : QString());
}

} // namespace

QString erRelationListingLine(const ErRelation &r, const ErDiagramDocument &document)
{
    const ErEntity *from = document.entityById(r.fromEntityId);
    const ErEntity *to = document.entityById(r.toEntityId);
    const QString fromCard = r.fromCard == ErCardinality::one ? QStringLiteral("1") : QStringLiteral("n");
    QString toCard = QStringLiteral("1");
    // "m" appears only opposite an "n": many to many reads (n) and (m), one to many (1) and (n),
    // many to one (n) and (1).
    if (r.toCard == ErCardinality::many)
        toCard = r.fromCard == ErCardinality::many ? QStringLiteral("m") : QStringLiteral("n");
    return (from ? from->name : QStringLiteral("?")) + QStringLiteral(" (") + fromCard + QStringLiteral(") —◇ ")
           + r.label + QStringLiteral(" ◇— (") + toCard + QStringLiteral(") ") + (to ? to->name : QStringLiteral("?"));
}

DiagramPdfExporter::ContentPainter buildErDiagramListingPdf(ErDiagramDocument document, QString language)
{
    return [document = std::move(document), language](QPainter &p, const QRectF &area) {
        // A list longer than the page goes on over further pages.
        DiagramPdfListing listing(p, area);
        p.setRenderHint(QPainter::Antialiasing);
        listing.paragraph(LocalizedText{QStringLiteral("Chen-Notation"), QStringLiteral("Chen notation"),
                                        QStringLiteral("Notación Chen")}.in(language),
                          12, true, Qt::black, 0, 4);
        listing.paragraph(LocalizedText{QStringLiteral("Rechteck = Entität · Ellipse = Attribut · Raute = Beziehung"),
                                        QStringLiteral("Rectangle = entity · ellipse = attribute · diamond = relationship"),
                                        QStringLiteral("Rectángulo = entidad · elipse = atributo · rombo = relación")}
                              .in(language),
                          9, false, kMidGrey, 0, 10);

        // The cards flow left to right and wrap; a row is as high as its highest card, and a row
        // that does not fit goes on the next page.
        const double inner = kCardWidth - 2 * kCardInset;
        const QFont nameFont = DiagramPdfListing::font(11, true);
        const QFont attributeFont = DiagramPdfListing::font(9);
        const auto nameOf = [](const ErEntity &e) -> QString { return QStringLiteral("□ ") + e.name; };
        // Adds up the same steps the drawing loop takes: inset, name, 4, attributes, inset. A
        // change to the spacing in one place has to be made in the other.
        const auto heightOf = [&](const ErEntity &e) {
            double h = kCardInset + textHeight(nameOf(e), nameFont, inner) + 4;
            for (const ErAttribute &a : e.attributes)
                h += textHeight(attributeLine(a), attributeFont, inner);
            return h + kCardInset;
        };
        // The last card in a row needs no gap after it, so one gap is added to the width before
        // dividing: 530 gives 540 / 180 = 3 cards, 529 gives 2. At least 1 keeps the loop below
        // advancing on an area narrower than a card.
        const int perRow = std::max(1, int((area.width() + kCardGap) / (kCardWidth + kCardGap)));
        for (qsizetype first = 0; first < document.entities.size(); first += perRow) {
            // The last row may be short: 7 entities at 3 per row give 0 to 3, 3 to 6 and 6 to 7.
            const qsizetype end = std::min(document.entities.size(), first + perRow);
            double rowHeight = 0;
            for (qsizetype i = first; i < end; ++i)
                rowHeight = std::max(rowHeight, heightOf(document.entities[i]));
            const QRectF row = listing.block(rowHeight);
            double x = row.left();
            for (qsizetype i = first; i < end; ++i) {
                const ErEntity &e = document.entities[i];
                p.setPen(QPen(kBlue, 1));
                p.setBrush(Qt::NoBrush);
                // Each frame has its own card's height, so a shorter card ends above the bottom of
                // its row.
                p.drawRect(QRectF(x, row.top(), kCardWidth, heightOf(e)));
                double cy = row.top() + kCardInset;
                cy += textBlock(p, x + kCardInset, cy, inner, nameOf(e), nameFont, Qt::black) + 4;
                for (const ErAttribute &a : e.attributes)
                    cy += textBlock(p, x + kCardInset, cy, inner, attributeLine(a), attributeFont, Qt::black);
                x += kCardWidth + kCardGap;
            }
            listing.block(kCardGap);
        }

        listing.gap();
        listing.heading(LocalizedText{QStringLiteral("Relationen"), QStringLiteral("Relationships"),
                                      QStringLiteral("Relaciones")}.in(language));
        if (document.relations.isEmpty())
            listing.none();
        for (const ErRelation &r : document.relations)
            listing.paragraph(erRelationListingLine(r, document), 10, false, Qt::black, 0, 3);
    };
}
