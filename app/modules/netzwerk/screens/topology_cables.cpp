/*
 * Paints ready-made lines with one round-capped pen; the setters store a value, signal the change
 * and request the repaint that reads it.
 */
#include "topology_cables.h"

#include <QLineF>
#include <QPainter>
#include <QPen>

TopologyCablesItem::TopologyCablesItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void TopologyCablesItem::setLines(const QVariantList &lines)
{
    // There is no equality test here, so handing over an equal list also signals and repaints.
    m_lines = lines;
    Q_EMIT linesChanged();
    update();
}

void TopologyCablesItem::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT linesChanged();
    update();
}

void TopologyCablesItem::setLineWidth(qreal width)
{
    if (qFuzzyCompare(width, m_lineWidth))
        return;
    m_lineWidth = width;
    Q_EMIT linesChanged();
    update();
}

void TopologyCablesItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    for (const QVariant &line : m_lines) {
        // Entries that can't become a QLineF are skipped.
        if (line.canConvert<QLineF>())
            painter->drawLine(line.value<QLineF>());
    }
}
