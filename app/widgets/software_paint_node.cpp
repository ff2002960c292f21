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
    painter->save();
    if (clip)
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    paint(*painter);
    painter->restore();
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
