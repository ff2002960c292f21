#pragma once

#include "utils/app_singleton.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The global key of the root navigator: services reach the page on top through it to push,
// replace and show overlays. The root frame installs its navigator; before that, and on the
// start-up error page, there is none and every request does nothing (and says so).
class AppNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasNavigator READ hasNavigator NOTIFY navigatorChanged)

public:
    enum Transition { Default, Fade };
    Q_ENUM(Transition)

    static AppNavigator *instance();
    friend class AppSingleton<AppNavigator>;
    static AppNavigator *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void install(QQuickItem *navigator);
    bool hasNavigator() const { return !m_navigator.isNull(); }
    // The navigator itself, or null before the root frame is built.
    QQuickItem *currentState() const { return m_navigator; }

    Q_INVOKABLE bool isRegistered(const QString &screen) const;
    // Each returns false when there is no navigator or the screen is not registered.
    Q_INVOKABLE bool push(const QString &screen, const QVariantMap &properties = {});
    Q_INVOKABLE bool replace(const QString &screen, const QVariantMap &properties = {},
                             AppNavigator::Transition transition = Default, int durationMs = 0);
    Q_INVOKABLE bool pop();
    // Hands a toast to the snack-bar queue at the bottom of the current page (keys of
    // ToastRequest::toVariantMap); false when there is no navigator.
    Q_INVOKABLE bool showToast(const QVariantMap &toast);

Q_SIGNALS:
    void navigatorChanged();
    // Carried out by the root frame on its StackView.
    void pushRequested(const QUrl &url, const QVariantMap &properties);
    void replaceRequested(const QUrl &url, const QVariantMap &properties, int transition, int durationMs);
    void popRequested();
    void toastRequested(const QVariantMap &toast);

private:
    AppNavigator();
    QPointer<QQuickItem> m_navigator;
};
