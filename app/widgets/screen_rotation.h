#pragma once

#include "utils/app_singleton.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The orientation switch behind ScreenRotateButton. A desktop window has no orientation
// lock, so a request is only remembered; the rules of which orientations to allow are here.
class ScreenRotation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<int> allowedOrientations READ allowedOrientationsForQml NOTIFY allowedOrientationsChanged)

public:
    enum Orientation { PortraitUp, PortraitDown, LandscapeLeft, LandscapeRight };
    Q_ENUM(Orientation)

    static ScreenRotation *instance();
    friend class AppSingleton<ScreenRotation>;
    static ScreenRotation *create(QQmlEngine *, QJSEngine *);

    // A view at least as tall as wide counts as portrait.
    Q_INVOKABLE static bool isPortrait(qreal width, qreal height) { return width <= height; }
    // Portrait switches to the two landscape orientations, landscape to portrait up.
    static QList<Orientation> orientationsAfterToggle(bool portrait);
    static QList<Orientation> allOrientations();

    QCoro::Task<> toggle(bool portrait);
    // Screens that show the button call this when they close.
    QCoro::Task<> unlockAll();

    // The same for QML, which cannot await.
    Q_INVOKABLE void requestToggle(bool portrait);
    Q_INVOKABLE void requestUnlockAll();

    QList<Orientation> allowedOrientations() const { return m_allowed; }
    QList<int> allowedOrientationsForQml() const;

Q_SIGNALS:
    void allowedOrientationsChanged();

private:
    ScreenRotation();
    QCoro::Task<> setAllowed(QList<Orientation> orientations);
    QList<Orientation> m_allowed;
};
