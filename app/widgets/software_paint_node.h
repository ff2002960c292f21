#pragma once

#include <QRectF>
#include <QSGRenderNode>

class QPainter;
class QQuickWindow;

// A scene-graph node that Qt Quick's software renderer lets paint itself with QPainter: in its
// item's coordinates, within its bounds, clipped to what the frame repaints (so a node under a
// small change repaints only that part), with the item's opacity. Where a frame repaints several
// rectangles of the node, paint() is called once for each, clipped to it. The painter's state is
// restored afterwards.
class SoftwarePaintNode : public QSGRenderNode {
public:
    explicit SoftwarePaintNode(QQuickWindow *window) : m_window(window) {}

    void render(const RenderState *state) final;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override;
    QRectF rect() const override { return m_bounds; }

protected:
    // `opaque`: the node covers all of its bounds with opaque paint.
    void setBounds(const QRectF &bounds, bool opaque = false);
    virtual void paint(QPainter &painter) = 0;
    // The frames rendered that painted this node, the current one while it paints (from 1).
    quint64 frame() const { return m_frames; }

private:
    QQuickWindow *m_window;
    quint64 m_frames = 0;
    QRectF m_bounds;
    bool m_opaque = false;
};
