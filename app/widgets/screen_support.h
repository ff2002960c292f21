#pragma once

#include "l10n/localized_text.h"

#include <QObject>
#include <QUrl>

#include <functional>

class QQuickWindow;

// Small steps that several screens and their view models share.
namespace ScreenSupport {

// Runs fn once, on the UI thread, after the window has put its next frame on screen; without a
// window on the next turn of the event loop. Nothing runs when `context` is gone by then.
void runAfterNextFrame(QQuickWindow *window, QObject *context, std::function<void()> fn);

// Opens a web page in the system browser through the engine's URL launcher (the desktop's own
// opener when no launcher is registered); false when it could not be opened.
bool openExternalUrl(const QUrl &url);
// Tests replace the opener; an empty function restores the real one.
void setUrlOpenerForTests(std::function<bool(const QUrl &)> opener);

// A snack bar with the text on the current page; a LocalizedText in the active language.
void toast(const QString &text);
void toast(const LocalizedText &text);
// The same for the page `page` (an AppPage, possibly inside another one): over its toastArea,
// where it has one.
void toast(const LocalizedText &text, const QObject *page);
// The same over the open dialogs and their grey backdrop: what a dialog reports of itself.
void toastAboveDialogs(const LocalizedText &text);

} // namespace ScreenSupport
