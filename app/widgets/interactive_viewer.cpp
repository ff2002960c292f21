/*
 * Turns wheel, drag and pinch input into one scale and translation, and decides when a panning
 * view may be shown from an image. wheel(), pan() and zoom() work out a transform and hand it to
 * effectiveController(), whose setTransform() emits changed() when it differs. noteTransform()
 * must follow each change: it compares the scale with the one noted before, and so tells a pan
 * step from a zoom.
 */
#include "widgets/interactive_viewer.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

QMatrix4x4 TransformationController::matrix() const
{
    QMatrix4x4 m;
    // QMatrix4x4 applies the last added step first, so points are scaled and then shifted, as in
    // toViewport(). Swapping the two calls would scale the translation too.
    m.translate(float(m_translation.x()), float(m_translation.y()));
    m.scale(float(m_scale), float(m_scale));
    return m;
}

void TransformationController::setTransform(qreal scale, const QPointF &translation)
{
    // The negated test also turns away NaN. A scale that stays above zero keeps the division in
    // toScene() defined.
    if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(translation.x()) || !std::isfinite(translation.y()))
        return;
    if (qFuzzyCompare(scale, m_scale) && translation == m_translation)
        return;
    m_scale = scale;
    m_translation = translation;
    Q_EMIT changed();
}

void TransformationController::translateContent(const QPointF &delta)
{
    setTransform(m_scale, m_translation + delta * m_scale);
}

QPointF TransformationController::toScene(const QPointF &viewportPoint) const
{
    return (viewportPoint - m_translation) / m_scale;
}

QPointF TransformationController::toViewport(const QPointF &contentPoint) const
{
    return contentPoint * m_scale + m_translation;
}

InteractiveViewerModel::InteractiveViewerModel(QObject *parent) : QObject(parent)
{
    m_panRest.setSingleShot(true);
    m_panRest.setInterval(kPanRestMs);
    connect(&m_panRest, &QTimer::timeout, this, [this] { setPanCache(false); });
}

void InteractiveViewerModel::setController(TransformationController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    Q_EMIT controllerChanged();
}

TransformationController *InteractiveViewerModel::effectiveController()
{
    // The QPointer turns null when the given controller is destroyed; the viewer then falls back
    // to its own.
    if (m_controller)
        return m_controller;
    if (!m_owned)
        m_owned = new TransformationController(this);
    return m_owned;
}

bool InteractiveViewerModel::modifierZoom(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ControlModifier | Qt::MetaModifier);
}

InteractiveViewerModel::WheelAction InteractiveViewerModel::wheelAction(bool panEnabled, bool zoomEnabled,
                                                                        Qt::KeyboardModifiers modifiers)
{
    if (!panEnabled && !zoomEnabled)
        return WheelAction::Ignore;
    if (zoomEnabled && modifierZoom(modifiers))
        return WheelAction::Zoom;
    return panEnabled ? WheelAction::Pan : WheelAction::Nothing;
}

QPointF InteractiveViewerModel::scrollDelta(const QPoint &angleDelta, const QPoint &pixelDelta)
{
    // Pixel deltas win where the device sends them. Both branches flip Qt's sign, so that positive
    // y scrolls down.
    if (!pixelDelta.isNull())
        return -QPointF(pixelDelta);
    // One notch (120 units) scrolls as far as Qt Quick's own flickables do.
    const int lines = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::styleHints()->wheelScrollLines() : 3;
    // With 3 lines the factor is 0.6, so an angle delta of -120 scrolls 72 pixels down.
    return -QPointF(angleDelta) * (lines * 24.0 / 120.0);
}

qreal InteractiveViewerModel::wheelZoomFactor(qreal scrollDeltaY)
{
    // The exponential makes opposite scrolls cancel out: 72 down gives about 0.70, 72 up about
    // 1.43, and their product is 1.
    return std::exp(-scrollDeltaY / 200.0);
}

qreal InteractiveViewerModel::clampAxis(qreal translation, qreal scale, qreal viewportLength, qreal low, qreal high)
{
    // For a viewport of 400 and content from 0 to 1000, scale 1 allows -600 to 0. At scale 0.2 the
    // content is 200 long, the limits cross (200 and 0), and the range becomes 0 to 200.
    const qreal lowest = viewportLength - scale * high;
    const qreal highest = -scale * low;
    // An infinite boundary margin ends here and leaves the translation free.
    if (!std::isfinite(lowest) || !std::isfinite(highest))
        return translation;
    // Content smaller than the viewport (zoomed out beyond its boundary) stays wholly in view
    // rather than being dragged off it.
    if (!(lowest <= highest))
        return std::clamp(translation, highest, lowest);
    return std::clamp(translation, lowest, highest);
}

QPointF InteractiveViewerModel::alignedOffset(int alignment, const QSizeF &viewport, const QSizeF &child)
{
    qreal x = 0;
    qreal y = 0;
    if (alignment & Qt::AlignHCenter)
        x = (viewport.width() - child.width()) / 2;
    else if (alignment & Qt::AlignRight)
        x = viewport.width() - child.width();
    if (alignment & Qt::AlignVCenter)
        y = (viewport.height() - child.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        y = viewport.height() - child.height();
    return {x, y};
}

QRectF InteractiveViewerModel::boundary() const
{
    const qreal m = m_boundaryMargin;
    return QRectF(m_childRect.left() - m, m_childRect.top() - m, m_childRect.width() + 2 * m,
                  m_childRect.height() + 2 * m);
}

QPointF InteractiveViewerModel::clampedTranslation(qreal scale, const QPointF &translation) const
{
    const qreal m = m_boundaryMargin;
    const qreal left = m_childRect.left() - m;
    const qreal right = m_childRect.right() + m;
    const qreal top = m_childRect.top() - m;
    const qreal bottom = m_childRect.bottom() + m;
    return {clampAxis(translation.x(), scale, m_viewportSize.width(), left, right),
            clampAxis(translation.y(), scale, m_viewportSize.height(), top, bottom)};
}

bool InteractiveViewerModel::wheel(const QPoint &angleDelta, const QPoint &pixelDelta, int modifiers,
                                   const QPointF &position)
{
    const QPointF delta = scrollDelta(angleDelta, pixelDelta);
    switch (wheelAction(m_panEnabled, m_zoomEnabled, Qt::KeyboardModifiers(modifiers))) {
    case WheelAction::Ignore: return false;
    case WheelAction::Nothing: return true;
    case WheelAction::Zoom: zoom(wheelZoomFactor(delta.y()), position); return true;
    case WheelAction::Pan: {
        // Wheel panning is not held within the boundary, unless the viewer asks for it.
        TransformationController *c = effectiveController();
        // Both branches shift the view by the scroll distance times the scale: 72 at scale 2 moves
        // it 144 viewport pixels. pan() adds its delta unscaled, so that the content follows the
        // pointer.
        if (m_wheelHeld)
            c->setTransform(c->scale(), clampedTranslation(c->scale(), c->translation() - delta * c->scale()));
        else
            c->translateContent(-delta);
        return true;
    }
    }
    return false;
}

void InteractiveViewerModel::pan(const QPointF &viewportDelta)
{
    if (!m_panEnabled)
        return;
    TransformationController *c = effectiveController();
    c->setTransform(c->scale(), clampedTranslation(c->scale(), c->translation() + viewportDelta));
}

void InteractiveViewerModel::zoom(qreal factor, const QPointF &focalPoint)
{
    if (!m_zoomEnabled || !(factor > 0) || !std::isfinite(factor))
        return;
    TransformationController *c = effectiveController();
    qreal next = c->scale() * factor;
    // The child with its margin may not shrink below the viewport.
    const QRectF bounds = boundary();
    if (bounds.width() > 0 && bounds.height() > 0 && std::isfinite(bounds.width()) && std::isfinite(bounds.height())) {
        const qreal across = m_viewportSize.width() / bounds.width(), down = m_viewportSize.height() / bounds.height();
        // A viewport of 800 × 600 over bounds of 1000 × 1000 gives 0.8 across and 0.6 down: the
        // scale stops at 0.8, or at 0.6 when the child fills the view.
        next = std::max(next, m_childFillsView ? std::min(across, down) : std::max(across, down));
    }
    // std::clamp needs its low limit not above its high one, hence the inner min. Coming last, the
    // maximum scale also wins over the fit above.
    next = std::clamp(next, std::min(m_minimumScale, m_maximumScale), m_maximumScale);
    // The content point under the focal point has to be read before the scale changes. From the
    // identity, zooming by 2 around x = 100 gives a translation of 100 - 200 = -100, which puts
    // content point 100 back at 100; the boundary may then shift it.
    const QPointF contentPoint = c->toScene(focalPoint);
    const QPointF translation = focalPoint - contentPoint * next;
    c->setTransform(next, clampedTranslation(next, translation));
}

void InteractiveViewerModel::noteTransform()
{
    if (!m_cachesPan)
        return;
    TransformationController *c = effectiveController();
    const qreal scale = c->scale();
    // The noted scale starts at 0, which no controller's scale can be, so the first call never
    // counts as a pan step.
    const bool panning = scale == m_panCacheScale;
    m_panCacheScale = scale;
    if (!panning || m_childRect.isEmpty() || m_viewportSize.isEmpty()) {
        setPanCache(false);
        return;
    }
    const QRectF child(QPointF(), m_childRect.size());
    // The viewport's top left corner in content coordinates, less the child's own offset, gives
    // the visible part in the child's coordinates, cut to the child.
    const QRectF view = QRectF(c->toScene(QPointF()) - m_childRect.topLeft(), m_viewportSize / scale) & child;
    if (!m_panCached || !m_panCacheRect.contains(view)) {
        // Half a view on every side: the next steps stay inside.
        QRectF rect = view.adjusted(-view.width() / 2, -view.height() / 2, view.width() / 2, view.height() / 2) & child;
        const double pixels = scale * m_devicePixelRatio;
        const QSize size(int(std::ceil(rect.width() * pixels)), int(std::ceil(rect.height() * pixels)));
        // The part as large as its image's whole pixels: each pixel of the image one of the
        // screen (the image is drawn unfiltered).
        rect.setSize(QSizeF(size) / pixels);
        // The rectangle is empty when no part of the child is in view.
        if (rect.isEmpty() || size.width() > kPanCacheMaxPixels || size.height() > kPanCacheMaxPixels) {
            setPanCache(false);
            return;
        }
        setPanCache(true, rect, size);
    }
    // Each pan step restarts the timer, so the image is dropped only once the steps pause for
    // kPanRestMs.
    m_panRest.start();
}

void InteractiveViewerModel::setPanCache(bool cached, const QRectF &rect, QSize size)
{
    // Stopped before the early return below, so that no timeout stays pending once the cache is
    // dropped.
    if (!cached)
        m_panRest.stop();
    if (cached == m_panCached && rect == m_panCacheRect && size == m_panCacheSize)
        return;
    m_panCached = cached;
    m_panCacheRect = rect;
    m_panCacheSize = size;
    Q_EMIT panCacheChanged();
}

InteractiveViewerStage::InteractiveViewerStage(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick would not call childMouseEventFilter() for the items inside.
    setFiltersChildMouseEvents(true);
}

bool InteractiveViewerStage::childMouseEventFilter(QQuickItem *item, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)
        Q_EMIT pressed();
    return QQuickItem::childMouseEventFilter(item, event);
}
