#include "modules/diagramme/services/diagram_listing_pdf.h"

#include <QFont>
#include <QPainter>

DiagramPdfExporter::ContentPainter diagramTextListingPdf(QList<DiagramPdfTextLine> lines)
{
    return [lines = std::move(lines)](QPainter &p, const QRectF &area) {
        p.save();
        double y = area.top();
        for (const DiagramPdfTextLine &line : lines) {
            y += line.spaceBefore;
            QFont font(QStringLiteral("Helvetica"));
            font.setPointSizeF(line.pointSize);
            font.setBold(line.bold);
            p.setFont(font);
            p.setPen(line.color);
            const QRectF box(area.left(), y, area.width(), std::max(0.0, area.bottom() - y));
            const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
            const QRectF used = p.boundingRect(box, flags, line.text);
            p.drawText(box, flags, line.text);
            y += used.height() + line.spaceAfter;
        }
        p.restore();
    };
}
