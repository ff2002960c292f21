/*
 * Keeps the left pane's size as a fraction, so both panes follow when the total width changes.
 * start() sets the fraction, dragBy() moves it, and the widths are worked out anew at each read.
 */
#include "widgets/horizontal_split.h"

#include <algorithm>

qreal HorizontalSplitModel::clampShare(qreal share, qreal minimum, qreal maximum)
{
    return std::min(std::max(share, minimum), maximum);
}

qreal HorizontalSplitModel::availableWidth(qreal totalWidth, qreal handleWidth)
{
    return std::max(totalWidth - handleWidth, qreal(1));
}

qreal HorizontalSplitModel::leftPaneWidth(qreal share, qreal minimum, qreal maximum, qreal available)
{
    return clampShare(share * available, minimum * available, maximum * available);
}

qreal HorizontalSplitModel::shareAfterDrag(qreal share, qreal dx, qreal minimum, qreal maximum, qreal available)
{
    // With 1000 available, a share of 0.5 dragged by 100 becomes 0.6; a drag by 400 gives 0.9,
    // held at 0.8. availableWidth() is at least 1, so its result never makes this divide by zero.
    return clampShare((share * available + dx) / available, minimum, maximum);
}

qreal HorizontalSplitModel::leftWidth() const
{
    return leftPaneWidth(m_leftFraction, m_minimumLeftShare, m_maximumLeftShare,
                         availableWidth(m_totalWidth, m_handleWidth));
}

qreal HorizontalSplitModel::rightWidth() const
{
    return std::max(m_totalWidth - rightX(), qreal(0));
}

void HorizontalSplitModel::start()
{
    m_leftFraction = clampShare(m_initialLeftShare, m_minimumLeftShare, m_maximumLeftShare);
    Q_EMIT layoutChanged();
}

void HorizontalSplitModel::dragBy(qreal dx)
{
    const qreal next = shareAfterDrag(m_leftFraction, dx, m_minimumLeftShare, m_maximumLeftShare,
                                      availableWidth(m_totalWidth, m_handleWidth));
    if (next == m_leftFraction)
        return;
    m_leftFraction = next;
    Q_EMIT layoutChanged();
}
