/*
 * Searches the items below a page depth first, stopping at the first whose `holdsTypedText`
 * property reads true.
 */
#include "widgets/leave_rule.h"

#include <QQuickItem>

bool LeaveRule::holdsTypedText(QQuickItem *page)
{
    if (!page)
        return false;
    const QList<QQuickItem *> children = page->childItems();
    for (QQuickItem *child : children) {
        if (child->property("holdsTypedText").toBool() || holdsTypedText(child))
            return true;
    }
    return false;
}
