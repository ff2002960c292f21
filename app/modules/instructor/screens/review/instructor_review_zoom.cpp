/*
 * Translates button steps into transforms of a shared controller and relays its change signal, so
 * the level and button states are read live from it.
 */
#include "modules/instructor/screens/review/instructor_review_zoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

void InstructorReviewZoomModel::setController(TransformationController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &TransformationController::changed, this, &InstructorReviewZoomModel::changed);
    Q_EMIT changed();
}

QString InstructorReviewZoomModel::levelText() const
{
    return QString::number(qint64(std::round(100.0 * scale()))) + u'%';
}

QSizeF InstructorReviewZoomModel::canvasFor(const QSizeF &available)
{
    auto side = [](qreal length, qreal low, qreal high) {
        // A width of 900 gives 1800; a width of 500 gives 1000, raised to 1400.
        if (!std::isfinite(length) || length >= std::numeric_limits<qreal>::max() / 2)
            return high;
        return std::clamp(2.0 * length, low, high);
    };
    return {side(available.width(), 1400, 3200), side(available.height(), 1100, 2400)};
}

void InstructorReviewZoomModel::zoom(qreal factor)
{
    if (!m_controller)
        return;
    const qreal current = scale();
    const qreal target = std::clamp(current * factor, kMinScale, kMaxScale);
    if (std::abs(target - current) < 1e-9)
        return;
    // canReset compares with exactly 1.0, so a rounding remainder near it must not survive.
    if (std::abs(target - 1.0) < 0.02) {
        m_controller->reset();
        return;
    }
    const QPointF centre(m_paneSize.width() / 2, m_paneSize.height() / 2);
    const QPointF s = m_controller->toScene(centre);
    // The controller maps s to s * target plus the offset. From the identity with centre (400,
    // 300) and target 1.2, the offset is (-80, -60).
    m_controller->setTransform(target, centre - s * target);
}

void InstructorReviewZoomModel::reset()
{
    if (m_controller)
        m_controller->reset();
}
