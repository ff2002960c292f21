/*
 * Returns a painter that owns the lines and, on each call, writes them in order as paragraphs
 * through a fresh listing, which can go on over further pages.
 */
#include "modules/diagramme/services/diagram_listing_pdf.h"

#include "modules/diagramme/services/diagram_pdf_listing.h"

DiagramPdfExporter::ContentPainter diagramTextListingPdf(QList<DiagramPdfTextLine> lines)
{
    return [lines = std::move(lines)](QPainter &p, const QRectF &area) {
        DiagramPdfListing listing(p, area);
        for (const DiagramPdfTextLine &line : lines)
            listing.paragraph(line.text, line.pointSize, line.bold, line.color, line.spaceBefore, line.spaceAfter);
    };
}
