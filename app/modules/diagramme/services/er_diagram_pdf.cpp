#include "modules/diagramme/services/er_diagram_pdf.h"

#include "l10n/localized_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kBlue(0x00, 0x91, 0xFC);
const QColor kMidGrey(0x61, 0x61, 0x61);
const QColor kLightGrey(0x75, 0x75, 0x75);

constexpr double kCardWidth = 170, kCardGap = 10, kCardInset = 8;

QFont pdfFont(double pt, bool bold = false)
{
    QFont f(QStringLiteral("Helvetica"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}

// Draws wrapped text from the top of `y` across `width`; returns its height.
double textBlock(QPainter &p, double x, double y, double width, const QString &text, const QFont &font,
                 const QColor &color)
{
    p.setFont(font);
    p.setPen(color);
    const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 10000),
                                                           Qt::TextWordWrap | Qt::AlignLeft, text);
    p.drawText(QRectF(x, y, width, bounds.height()), Qt::TextWordWrap | Qt::AlignLeft, text);
    return bounds.height();
}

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
    if (r.toCard == ErCardinality::many)
        toCard = r.fromCard == ErCardinality::many ? QStringLiteral("m") : QStringLiteral("n");
    return (from ? from->name : QStringLiteral("?")) + QStringLiteral(" (") + fromCard + QStringLiteral(") —◇ ")
           + r.label + QStringLiteral(" ◇— (") + toCard + QStringLiteral(") ") + (to ? to->name : QStringLiteral("?"));
}

DiagramPdfExporter::ContentPainter buildErDiagramListingPdf(ErDiagramDocument document, QString language)
{
    return [document = std::move(document), language](QPainter &p, const QRectF &area) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double width = area.width();
        double y = area.top();
        y += textBlock(p, area.left(), y, width,
                       LocalizedText{QStringLiteral("Chen-Notation"), QStringLiteral("Chen notation"),
                                       QStringLiteral("Notación Chen")}.in(language),
                       pdfFont(12, true), Qt::black);
        y += 4;
        y += textBlock(p, area.left(), y, width,
                       LocalizedText{QStringLiteral("Rechteck = Entität · Ellipse = Attribut · Raute = Beziehung"),
                                       QStringLiteral("Rectangle = entity · ellipse = attribute · diamond = relationship"),
                                       QStringLiteral("Rectángulo = entidad · elipse = atributo · rombo = relación")}.in(language),
                       pdfFont(9), kMidGrey);
        y += 10;

        // The cards flow left to right and wrap; a row is as high as its highest card.
        const double inner = kCardWidth - 2 * kCardInset;
        const QFont nameFont = pdfFont(11, true);
        const QFont attributeFont = pdfFont(9);
        double x = area.left();
        double rowHeight = 0;
        for (const ErEntity &e : document.entities) {
            const QString name = QStringLiteral("□ ") + e.name;
            double h = kCardInset + textHeight(name, nameFont, inner) + 4;
            for (const ErAttribute &a : e.attributes)
                h += textHeight(attributeLine(a), attributeFont, inner);
            h += kCardInset;
            if (x > area.left() && x + kCardWidth > area.right()) {
                x = area.left();
                y += rowHeight + kCardGap;
                rowHeight = 0;
            }
            p.setPen(QPen(kBlue, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(x, y, kCardWidth, h));
            double cy = y + kCardInset;
            cy += textBlock(p, x + kCardInset, cy, inner, name, nameFont, Qt::black) + 4;
            for (const ErAttribute &a : e.attributes)
                cy += textBlock(p, x + kCardInset, cy, inner, attributeLine(a), attributeFont, Qt::black);
            rowHeight = std::max(rowHeight, h);
            x += kCardWidth + kCardGap;
        }
        if (rowHeight > 0)
            y += rowHeight + kCardGap;

        y += 14;
        y += textBlock(p, area.left(), y, width,
                       LocalizedText{QStringLiteral("Relationen"), QStringLiteral("Relationships"),
                                       QStringLiteral("Relaciones")}.in(language),
                       pdfFont(12, true), Qt::black);
        y += 6;
        if (document.relations.isEmpty()) {
            textBlock(p, area.left(), y, width, QStringLiteral("(keine)"), pdfFont(10), kLightGrey);
        } else {
            for (const ErRelation &r : document.relations)
                y += textBlock(p, area.left(), y, width, erRelationListingLine(r, document), pdfFont(10), Qt::black) + 3;
        }
        p.restore();
    };
}
