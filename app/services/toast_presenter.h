#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

// A toast for the bottom of the current page, handed to the navigator's snack-bar queue.
struct ToastRequest {
    QString leading;            // shown first, e.g. a sign
    int leadingPixelSize = 20;
    QString text;               // fills the rest of the row
    bool boldText = false;
    QColor background;          // invalid: the theme's colour
    bool persistent = false;    // false: hidden after the display time
    int displayMs = 0;          // 0: the queue's default display time
    bool aboveDialogs = false;  // over open dialogs and their backdrop: a dialog's own failure
    // The item along whose bottom it stands (a page's toastArea, which holds no control
    // there); none: the toast area of the page on top, else the window's bottom.
    QPointer<QObject> area;

    QVariantMap toVariantMap() const;
};

// How services reach the navigator's toasts without depending on the user interface: the
// navigator installs itself here. Without one, nothing is shown.
namespace ToastPresenter {

struct Target {
    std::function<bool()> hasContext;  // a page is there to show a toast on
    std::function<void(const ToastRequest &)> show;
};

void install(Target target);
bool hasContext();
// False when there is no page to show it on.
bool show(const ToastRequest &request);

} // namespace ToastPresenter
