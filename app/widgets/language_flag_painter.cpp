/*
 * Paints a flag chosen by language code from plain rectangles, dots or a gradient. setCode()
 * requests a repaint when the code differs; paint() then clips to the circle and leaves the
 * drawing to paintFlag(), which uses no item state.
 */
#include "language_flag_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Each band is half a pixel taller than its share, so that no hairline shows between two.
void band(QPainter &p, const QRectF &r, double top, double height, QColor color)
{
    // At a height of 30, three bands are each 10.5 tall. Painted from top to bottom, each covers
    // the extra half pixel of the one before; the clip in paint() cuts off the last one's.
    p.fillRect(QRectF(r.left(), r.top() + top, r.width(), height + 0.5), color);
}

} // namespace

LanguageFlagPainter::LanguageFlagPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void LanguageFlagPainter::setCode(const QString &code)
{
    if (m_code == code)
        return;
    m_code = code;
    Q_EMIT codeChanged();
    update();
}

void LanguageFlagPainter::paint(QPainter *painter)
{
    const QRectF square(0, 0, width(), height());
    QPainterPath circle;
    circle.addEllipse(square);
    // Has to be set before paintFlag(), which fills the whole square.
    painter->setClipPath(circle);
    paintFlag(*painter, square, m_code);
}

void LanguageFlagPainter::paintFlag(QPainter &p, const QRectF &r, const QString &code)
{
    const double h = r.height();
    const double w = r.width();
    if (code == QLatin1String("de")) {
        const double third = h / 3.0;
        band(p, r, 0, third, QColor(0xFF000000));
        band(p, r, third, third, QColor(0xFFDD0000));
        band(p, r, 2 * third, third, QColor(0xFFFFCE00));
        return;
    }
    if (code == QLatin1String("es")) {
        band(p, r, 0, h / 4, QColor(0xFFAA151B));
        band(p, r, h / 4, h / 2, QColor(0xFFF1BF00));
        band(p, r, 3 * h / 4, h / 4, QColor(0xFFAA151B));
        return;
    }
    if (code == QLatin1String("en")) {
        const double stripe = h / 13.0;
        for (int i = 0; i < 13; ++i)
            band(p, r, i * stripe, stripe, i % 2 == 0 ? QColor(0xFFB22234) : QColor(Qt::white));
        // The field covers the upper seven of the thirteen stripes, so it is painted after them.
        const QRectF field(r.left(), r.top(), w * 0.42, stripe * 7);
        p.fillRect(field, QColor(0xFF3C3B6E));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const double radius = w * 0.025;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Adding 0.5 centres each dot in its cell: at a width of 100 the field is 42 wide,
                // its cells 10.5, and the first dot sits at 5.25.
                const QPointF centre(field.left() + (j + 0.5) * field.width() / 4.0,
                                     field.top() + (i + 0.5) * field.height() / 3.0);
                p.drawEllipse(centre, radius, radius);
            }
        }
        return;
    }
    QLinearGradient gradient(r.topLeft(), r.bottomRight());
    gradient.setColorAt(0, QColor(0xFF4FC3F7));
    gradient.setColorAt(1, QColor(0xFF1565C0));
    p.fillRect(r, gradient);
}
