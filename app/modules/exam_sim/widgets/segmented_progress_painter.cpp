/*
 * Draws a rounded progress bar as a Qt Quick item. The setters store a value or colour and emit a
 * signal when it really changed; paint() then hands the stored state to the static paintBar(),
 * which works from its arguments alone and so can also draw without an item.
 */
#include "modules/exam_sim/widgets/segmented_progress_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr qreal kRadius = 6;
constexpr qreal kHatchStep = 6;
constexpr qreal kHatchWidth = 1.2;
} // namespace

SegmentedProgressPainter::SegmentedProgressPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SegmentedProgressPainter::setValue(double value)
{
    // qFuzzyCompare compares relatively and is no use against 0, so both sides are shifted by 1: a
    // step from 0 to 0.001 compares 1.0 with 1.001 and repaints.
    if (qFuzzyCompare(1.0 + m_value, 1.0 + value))
        return;
    m_value = value;
    Q_EMIT valueChanged();
    update();
}

void SegmentedProgressPainter::setFillColor(const QColor &color)
{
    if (m_fill == color)
        return;
    m_fill = color;
    Q_EMIT colorsChanged();
    update();
}

void SegmentedProgressPainter::setTrackColor(const QColor &color)
{
    if (m_track == color)
        return;
    m_track = color;
    Q_EMIT colorsChanged();
    update();
}

void SegmentedProgressPainter::setHatchColor(const QColor &color)
{
    if (m_hatch == color)
        return;
    m_hatch = color;
    Q_EMIT colorsChanged();
}

void SegmentedProgressPainter::paint(QPainter *painter)
{
    paintBar(*painter, size(), m_value, m_fill, m_track, m_hatch);
}

void SegmentedProgressPainter::paintBar(QPainter &painter, const QSizeF &size, double value, const QColor &fill,
                                        const QColor &track, const QColor &hatch)
{
    const qreal w = size.width();
    const qreal h = size.height();
    if (w <= 0 || h <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, w, h), kRadius, kRadius);
    painter.fillPath(shape, track);

    const qreal v = std::clamp(value, 0.0, 1.0) * w;
    painter.setClipPath(shape);
    if (v > 0)
        painter.fillRect(QRectF(0, 0, v, h), fill);
    if (v < w) {
        // Intersecting keeps the rounded outline set above; replacing the clip would let the
        // hatching run into the corners.
        painter.setClipRect(QRectF(v, 0, w - v, h), Qt::IntersectClip);
        painter.setPen(QPen(hatch, kHatchWidth));
        // Lines rise to the right over the full height. With v = 40 and h = 10 the first runs from
        // (30, 10) to (40, 0) and meets the fill's edge, so no bare wedge remains beside it.
        for (qreal x = v - h; x < w + h; x += kHatchStep)
            painter.drawLine(QPointF(x, h), QPointF(x + h, 0));
    }
    painter.restore();
}
