/*
 * Passes page and toast requests on as signals, so callers need not handle the navigator item. The
 * instance can exist before an item is installed; install() supplies it, and each request first
 * checks that it is still there. A true result means that the signal was emitted, not that a page
 * has changed.
 */
#include "app_navigator.h"

#include "page_focus_keeper.h"
#include "platform/qml_singleton.h"
#include "screen_registry.h"
#include "services/toast_presenter.h"


AppNavigator::AppNavigator()
{
    // Services without a user interface of their own show their toasts through the navigator.
    ToastPresenter::install({[this] { return hasNavigator(); },
                             [this](const ToastRequest &request) { showToast(request.toVariantMap()); }});
}

AppNavigator *AppNavigator::instance()
{
    return &AppSingleton<AppNavigator>::instance();
}

AppNavigator *AppNavigator::create(QQmlEngine *, QJSEngine *)
{
    return exposeToQml(instance());
}

void AppNavigator::install(QQuickItem *navigator)
{
    // Without this exit a repeated install would connect destroyed twice and create a second
    // PageFocusKeeper.
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    if (navigator) {
        // Qt clears a QPointer before destroyed is emitted, so listeners already read
        // hasNavigator() as false here.
        connect(navigator, &QObject::destroyed, this, &AppNavigator::navigatorChanged);
        new PageFocusKeeper(navigator);
    }
    Q_EMIT navigatorChanged();
}

bool AppNavigator::isRegistered(const QString &screen) const
{
    return ScreenRegistry::urlOf(screen).has_value();
}

bool AppNavigator::push(const QString &screen, const QVariantMap &properties)
{
    const auto url = ScreenRegistry::urlOf(screen);
    // The address is dereferenced below, so an unregistered screen must leave here.
    if (!hasNavigator() || !url)
        return false;
    Q_EMIT pushRequested(*url, properties);
    return true;
}

bool AppNavigator::replace(const QString &screen, const QVariantMap &properties, Transition transition, int durationMs)
{
    const auto url = ScreenRegistry::urlOf(screen);
    if (!hasNavigator() || !url)
        return false;
    Q_EMIT replaceRequested(*url, properties, transition, durationMs);
    return true;
}

bool AppNavigator::pop()
{
    if (!hasNavigator())
        return false;
    Q_EMIT popRequested();
    return true;
}

bool AppNavigator::showToast(const QVariantMap &toast)
{
    if (!hasNavigator())
        return false;
    Q_EMIT toastRequested(toast);
    return true;
}
