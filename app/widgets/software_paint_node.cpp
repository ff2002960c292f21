#include "widgets/software_paint_node.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

void SoftwarePaintNode::render(const RenderState *state)
{
    auto *painter = static_cast<QPainter *>(
        m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
    if (!painter)
        return;
    // The part of the node the frame repaints, in window coordinates: within the clips around
    // it. Empty where none of it shows (outside a clip, or off what changed): painting it then
    // would draw it past its clip, over what lies around.
    const QRegion *clip = state->clipRegion();
    if (clip && clip->isEmpty())
        return;
    ++m_frames;
    const QTransform transform = matrix()->toTransform();
    const auto paintWithin = [&](const QRect *area) {
        painter->save();
        if (area)
            painter->setClipRect(*area, Qt::ReplaceClip);
        painter->setTransform(transform);
        painter->setOpacity(inheritedOpacity());
        paint(*painter);
        painter->restore();
    };
    if (!clip) {
        paintWithin(nullptr);
        return;
    }
    // What changed is often several rectangles (an element, the bands of its lines, a label):
    // each is painted on its own, clipped to it. A clip of several rectangles costs the raster
    // engine a span list of the whole region for every shape, and a shape is then stroked
    // across the box round all of them rather than cut to the rectangle it shows in. The
    // rectangles do not overlap, so every pixel is painted once, as under the whole region.
    for (const QRect &area : *clip)
        paintWithin(&area);
}

QSGRenderNode::RenderingFlags SoftwarePaintNode::flags() const
{
    return m_opaque ? (BoundedRectRendering | OpaqueRendering) : BoundedRectRendering;
}

void SoftwarePaintNode::setBounds(const QRectF &bounds, bool opaque)
{
    m_bounds = bounds;
    m_opaque = opaque;
    markDirty(QSGNode::DirtyMaterial);
}
