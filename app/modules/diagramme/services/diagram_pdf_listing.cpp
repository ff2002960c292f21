/*
 * Writes text and caller-drawn blocks downwards from a running y position. Each writing step asks
 * makeRoom for its height first, draws at m_y and then moves m_y below what it drew; makeRoom may
 * start a page and reset m_y, so positions must be read after it, not before. The painter belongs
 * to the caller and must outlive the listing, which saves its state on construction and restores
 * it on destruction.
 */
#include "modules/diagramme/services/diagram_pdf_listing.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kGrey(0x75, 0x75, 0x75);

} // namespace

DiagramPdfListing::DiagramPdfListing(QPainter &painter, const QRectF &area)
    : m_painter(painter), m_area(area), m_y(area.top()), m_pageTop(area.top())
{
    m_painter.save();
}

DiagramPdfListing::~DiagramPdfListing()
{
    m_painter.restore();
}

QFont DiagramPdfListing::font(double pt, bool bold)
{
    QFont f(QStringLiteral("Helvetica"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}

void DiagramPdfListing::drawEmpty(QPainter &p, const QRectF &area)
{
    p.save();
    p.setFont(font(10));
    p.setPen(kGrey);
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("(leer)"));
    p.restore();
}

void DiagramPdfListing::makeRoom(double height)
{
    // A block taller than a whole page would ask for page after page; at the top of a page it is
    // therefore placed anyway.
    if (m_y + height <= m_area.bottom() || m_y <= m_pageTop)
        return;
    // A device without pages, such as an image, gets no break: the listing runs on past the area's
    // bottom.
    auto *pages = dynamic_cast<QPagedPaintDevice *>(m_painter.device());
    if (!pages || !pages->newPage())
        return;
    // The next page has no title block: the list goes on from the top of its printable area.
    m_y = m_pageTop = m_painter.transform().inverted().map(QPointF(0, 0)).y();
}

QRectF DiagramPdfListing::block(double height)
{
    makeRoom(height);
    const QRectF room(m_area.left(), m_y, m_area.width(), height);
    m_y += height;
    return room;
}

void DiagramPdfListing::write(const QString &text, double pt, bool bold, const QColor &color, double after)
{
    const QFont f = font(pt, bold);
    const double h = QFontMetricsF(f).height();
    makeRoom(h);
    m_painter.setFont(f);
    m_painter.setPen(color);
    m_painter.drawText(QRectF(m_area.left(), m_y, m_area.width(), h), Qt::AlignLeft | Qt::AlignVCenter, text);
    m_y += h + after;
}

void DiagramPdfListing::paragraph(const QString &text, double pt, bool bold, const QColor &color, double before,
                                  double after)
{
    m_y += before;
    m_painter.setFont(font(pt, bold));
    m_painter.setPen(color);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // Measured with practically unlimited height to learn the full wrapped height. The font is set
    // first because the painter measures with its current one. The box is built afterwards, since
    // makeRoom may have moved m_y.
    makeRoom(m_painter.boundingRect(QRectF(m_area.left(), m_y, m_area.width(), 1e6), flags, text).height());
    const QRectF box(m_area.left(), m_y, m_area.width(), std::max(0.0, m_area.bottom() - m_y));
    const QRectF used = m_painter.boundingRect(box, flags, text);
    m_painter.drawText(box, flags, text);
    m_y += used.height() + after;
}

void DiagramPdfListing::heading(const QString &text)
{
    // A heading keeps the first line under it on its page.
    makeRoom(QFontMetricsF(font(12, true)).height() + 6 + QFontMetricsF(font(10)).height());
    write(text, 12, true, Qt::black, 6);
}

void DiagramPdfListing::line(const QString &text)
{
    write(text, 10, false, Qt::black, 2);
}

void DiagramPdfListing::none()
{
    write(QStringLiteral("(keine)"), 10, false, kGrey, 2);
}
