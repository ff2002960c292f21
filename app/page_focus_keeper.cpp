#include "page_focus_keeper.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

PageFocusKeeper::PageFocusKeeper(QQuickItem *navigator) : QObject(navigator), m_navigator(navigator)
{
    connect(navigator, &QQuickItem::windowChanged, this, &PageFocusKeeper::watch);
    watch(navigator->window());
}

QQuickItem *PageFocusKeeper::currentPage() const
{
    return m_navigator ? m_navigator->property("currentItem").value<QQuickItem *>() : nullptr;
}

void PageFocusKeeper::watch(QQuickWindow *window)
{
    disconnect(m_focusConnection);
    m_window = window;
    if (window)
        m_focusConnection = connect(window, &QQuickWindow::activeFocusItemChanged, this, &PageFocusKeeper::focusMoved);
}

void PageFocusKeeper::focusMoved()
{
    QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
    QQuickItem *page = currentPage();
    if (focused && page && (focused == page || page->isAncestorOf(focused))) {
        m_lastInPage = focused;
        return;
    }
    if (!outsidePages(focused) || m_restoreQueued)
        return;
    // After the event that moved the focus: a popup that opens next takes it on its own.
    m_restoreQueued = true;
    QTimer::singleShot(0, this, &PageFocusKeeper::restore);
}

void PageFocusKeeper::restore()
{
    m_restoreQueued = false;
    QQuickItem *page = currentPage();
    if (!page || !m_window || !outsidePages(m_window->activeFocusItem()))
        return;
    // A closing popup drops the focus as its exit transition starts and is shown until it ends.
    if (popupShown()) {
        m_restoreQueued = true;
        QTimer::singleShot(kPopupPollMs, this, &PageFocusKeeper::restore);
        return;
    }
    QQuickItem *target = m_lastInPage;
    const bool usable = target && page->isAncestorOf(target) && target->isVisible() && target->isEnabled();
    (usable ? target : page)->forceActiveFocus(Qt::PopupFocusReason);
}

bool PageFocusKeeper::popupShown() const
{
    const QList<QQuickItem *> rootItems = m_window->contentItem()->childItems();
    for (QQuickItem *child : rootItems) {
        if (!child->inherits("QQuickOverlay"))
            continue;
        const QList<QQuickItem *> popups = child->childItems();
        for (QQuickItem *popup : popups) {
            if (popup->isVisible() && popup->inherits("QQuickPopupItem"))
                return true;
        }
    }
    return false;
}

bool PageFocusKeeper::outsidePages(QQuickItem *item) const
{
    if (!m_window || !m_navigator)
        return false;
    if (!item)
        return m_window->isActive();
    // The overlay keeps the focus where a popup that had it was destroyed while open; inside
    // the navigator, the window's focus chain may still lead to the page below the top one.
    if (item == m_window->contentItem() || item->isAncestorOf(m_navigator) || item->inherits("QQuickOverlay"))
        return true;
    QQuickItem *page = currentPage();
    return (item == m_navigator || m_navigator->isAncestorOf(item)) && item != page && !(page && page->isAncestorOf(item));
}
