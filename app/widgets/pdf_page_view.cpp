/*
 * Draws one page of a PDF and keeps the rendered image, so a plain repaint does not render again.
 * A new source, page or width drops the image and asks for a repaint; paint then renders at the
 * size the screen needs.
 */
#include "widgets/pdf_page_view.h"

#include <QPainter>
#include <QPdfDocument>
#include <QQuickWindow>
#include <QUrl>

PdfPageView::PdfPageView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    m_document = new QPdfDocument(this);
    connect(this, &QQuickItem::widthChanged, this, [this] {
        m_cache = {};
        update();
    });
}

PdfPageView::~PdfPageView() = default;

void PdfPageView::setSource(const QString &path)
{
    if (path == m_source)
        return;
    m_source = path;
    // Closing first means an empty path leaves no document: loaded is false and pageCount is 0.
    m_document->close();
    const QUrl url(path);
    const QString file = url.isLocalFile() ? url.toLocalFile() : path;
    if (!file.isEmpty() && m_document->load(file) != QPdfDocument::Error::None)
        qWarning("PDF could not be loaded: %s", qPrintable(path));
    m_cache = {};
    update();
    Q_EMIT sourceChanged();
}

void PdfPageView::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    m_cache = {};
    update();
    Q_EMIT sourceChanged();
}

bool PdfPageView::loaded() const
{
    return m_document->status() == QPdfDocument::Status::Ready;
}

int PdfPageView::pageCount() const
{
    return loaded() ? m_document->pageCount() : 0;
}

qreal PdfPageView::aspect() const
{
    // The layout gets a usable ratio even without a valid page, and the width test below avoids
    // dividing by zero.
    if (!loaded() || m_page < 0 || m_page >= pageCount())
        return 1.414;
    const QSizeF size = m_document->pagePointSize(m_page);
    return size.width() > 0 ? size.height() / size.width() : 1.414;
}

void PdfPageView::paint(QPainter *painter)
{
    if (!loaded() || m_page < 0 || m_page >= pageCount() || width() < 1)
        return;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Counted in device pixels: width 300 with aspect 1.5 on a screen of ratio 2 gives 600 by 900.
    // A changed ratio changes the target and so renders anew.
    const QSize target(int(width() * dpr), int(width() * aspect() * dpr));
    if (m_cache.size() != target)
        m_cache = m_document->render(m_page, target);
    painter->fillRect(QRectF(0, 0, width(), height()), Qt::white);
    painter->drawImage(QRectF(0, 0, width(), width() * aspect()), m_cache);
}
