/*
 * Holds the window, link and message helpers that screens call as free functions. Link opening
 * goes through a replaceable opener first, then a registered launcher, then the desktop. The toast
 * functions differ in the fields they set on a request, and each hands it to the navigator as a
 * variant map.
 */
#include "widgets/screen_support.h"

#include "app_navigator.h"
#include "engine/plugin_registry.h"
#include "engine/services/url_launcher.h"
#include "platform/app_services.h"
#include "providers/app_l10n.h"
#include "services/toast_presenter.h"

#include <QDesktopServices>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <memory>

namespace {

std::function<bool(const QUrl &)> &urlOpenerOverride()
{
    // Empty until a test sets it, and an empty function tests false in openExternalUrl.
    static std::function<bool(const QUrl &)> opener;
    return opener;
}

} // namespace

namespace ScreenSupport {

void runAfterNextFrame(QQuickWindow *window, QObject *context, std::function<void()> fn)
{
    if (!window) {
        QTimer::singleShot(0, context, std::move(fn));
        return;
    }
    // frameSwapped may come from the render thread: the queued connection brings it back here.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, context,
        [connection, fn = std::move(fn)]() mutable {
            // Disconnecting may drop this lambda's captures: keep what is still needed.
            const std::shared_ptr<QMetaObject::Connection> handle = connection;
            // Two frames may be swapped before this thread handles the first queued call; the
            // second call then finds the handle cleared and fn does not run twice.
            if (!*handle)
                return;
            std::function<void()> run = std::move(fn);
            QObject::disconnect(*handle);
            *handle = {};
            run();
        },
        Qt::QueuedConnection);
    // An idle window may swap no frame by itself, so one is requested.
    window->update();
}

bool openExternalUrl(const QUrl &url)
{
    // Asked before the validity check, so a replaced opener also receives empty and invalid URLs.
    if (urlOpenerOverride())
        return urlOpenerOverride()(url);
    if (!url.isValid() || url.isEmpty())
        return false;
    // A registered launcher's answer is final: when it returns false, the desktop opener is not
    // tried.
    if (auto *registry = AppServices::plugins()) {
        if (auto *launcher = registry->service<veltaro::engine::UrlLauncher>())
            return launcher->launch(url);
    }
    return QDesktopServices::openUrl(url);
}

void setUrlOpenerForTests(std::function<bool(const QUrl &)> opener)
{
    urlOpenerOverride() = std::move(opener);
}

void toast(const QString &text)
{
    ToastRequest request;
    request.text = text;
    AppNavigator::instance()->showToast(request.toVariantMap());
}

void toast(const LocalizedText &text)
{
    toast(text.in(AppL10n::instance()->language()));
}

void toast(const LocalizedText &text, const QObject *page)
{
    ToastRequest request;
    request.text = text.in(AppL10n::instance()->language());
    // A page without a toastArea property yields a null area here.
    if (page)
        request.area = page->property("toastArea").value<QObject *>();
    AppNavigator::instance()->showToast(request.toVariantMap());
}

void toastAboveDialogs(const LocalizedText &text)
{
    ToastRequest request;
    request.text = text.in(AppL10n::instance()->language());
    request.aboveDialogs = true;
    AppNavigator::instance()->showToast(request.toVariantMap());
}

} // namespace ScreenSupport
