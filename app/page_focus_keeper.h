#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

// Gives the keys back to the page on top whenever a popup, sheet, overlay or dialog closes.
// A closing popup hands the keyboard focus to the window's root item, where no page sees
// Escape or Alt+Left; the keeper then focuses the control of the page that last had it (the
// one that opened the popup, as a rule), else the page itself.
class PageFocusKeeper : public QObject {
    Q_OBJECT

public:
    // `navigator`: the root frame's StackView; the keeper lives as long as it.
    explicit PageFocusKeeper(QQuickItem *navigator);

    // The page on top of the navigator, or null.
    QQuickItem *currentPage() const;

private:
    void watch(QQuickWindow *window);
    void focusMoved();
    void restore();
    // True while a popup of the window's overlay is shown (it owns the keys then).
    bool popupShown() const;
    // True when keys on `item` reach no page on top: the window's root, the frame around the
    // navigator, the popups' overlay, or a page below the top one.
    bool outsidePages(QQuickItem *item) const;

    static constexpr int kPopupPollMs = 50;

    QPointer<QQuickItem> m_navigator;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_lastInPage;
    QMetaObject::Connection m_focusConnection;
    bool m_restoreQueued = false;
};
