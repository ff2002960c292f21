/*
 * Paints a filled rectangle with an inner border through a single paint node. updatePaintNode()
 * copies the item's size, colours and border width into the node, and paint() then works from that
 * copy alone. A change of size has to request an update itself, as the node keeps its old
 * rectangle until the next set().
 */
#include "modules/diagramme/screens/use_case_frame_face.h"

#include "widgets/software_paint_node.h"

#include <QPainter>

#include <algorithm>

namespace {

class FrameFaceNode : public SoftwarePaintNode {
public:
    using SoftwarePaintNode::SoftwarePaintNode;

    void set(const QRect &rect, const QColor &fill, const QColor &pen, qreal penWidth)
    {
        m_rect = rect;
        m_fill = fill;
        m_pen = pen;
        m_penWidth = penWidth;
        // The fill is not painted under the border, so the flag also needs an opaque pen whenever
        // there is a border.
        setBounds(QRectF(rect), fill.alpha() == 255 && (penWidth <= 0 || pen.alpha() == 255));
    }

protected:
    void paint(QPainter &painter) override
    {
        // The fills of Qt's software rectangle node, in its order: the border's top and bottom
        // between its sides, the sides, then the inside.
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QRectF r(m_rect);
        if (m_penWidth > 0 && m_pen.alpha() > 0) {
            // Each strip takes at most half the rectangle: at width 10 and pen 8, the sides are 5
            // wide and meet, and the top and bottom strips, now without width, fail isValid().
            const qreal across = std::min(m_penWidth, r.width() * 0.5);
            const qreal down = std::min(m_penWidth, r.height() * 0.5);
            const QRectF sides[] = {
                QRectF(QPointF(r.x() + across, r.y()), QPointF(r.right() - across, r.y() + down)),
                QRectF(QPointF(r.x() + across, r.bottom() - down), QPointF(r.right() - across, r.bottom())),
                QRectF(QPointF(r.x(), r.y()), QPointF(r.x() + across, r.bottom())),
                QRectF(QPointF(r.right() - across, r.y()), QPointF(r.right(), r.bottom()))};
            for (const QRectF &side : sides)
                if (side.isValid())
                    painter.fillRect(side, m_pen);
        }
        QRectF inside = r.marginsRemoved(QMarginsF(m_penWidth, m_penWidth, m_penWidth, m_penWidth));
        // A border wider than half the rectangle would leave a negative inside (10 - 16 = -6), so
        // it is held at 0.
        inside.setWidth(std::max<qreal>(0, inside.width()));
        inside.setHeight(std::max<qreal>(0, inside.height()));
        if (m_fill.alpha() > 0)
            painter.fillRect(inside, m_fill);
    }

private:
    QRect m_rect;
    QColor m_fill, m_pen;
    qreal m_penWidth = 0;
};

} // namespace

void UseCaseFrameFace::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    DiagramSoftwareFace::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *UseCaseFrameFace::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = faceNode<FrameFaceNode>(old);
    if (!node)
        return nullptr;
    // A fully transparent border counts as no border, so the fill reaches the edge.
    const qreal pen = m_borderColor.alpha() > 0 ? m_borderWidth : 0;
    node->set(QRectF(0, 0, width(), height()).toAlignedRect(), m_color, m_borderColor, pen);
    return node;
}
