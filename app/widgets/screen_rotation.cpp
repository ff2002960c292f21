#include "widgets/screen_rotation.h"

#include <QQmlEngine>

ScreenRotation::ScreenRotation() : m_allowed(allOrientations()) {}

ScreenRotation *ScreenRotation::instance()
{
    return &AppSingleton<ScreenRotation>::instance();
}

ScreenRotation *ScreenRotation::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QList<ScreenRotation::Orientation> ScreenRotation::orientationsAfterToggle(bool portrait)
{
    if (portrait)
        return {LandscapeLeft, LandscapeRight};
    return {PortraitUp};
}

QList<ScreenRotation::Orientation> ScreenRotation::allOrientations()
{
    return {PortraitUp, PortraitDown, LandscapeLeft, LandscapeRight};
}

QCoro::Task<> ScreenRotation::setAllowed(QList<Orientation> orientations)
{
    // Nothing to ask of the desktop window system; the request is kept for whoever reads it.
    if (m_allowed != orientations) {
        m_allowed = orientations;
        Q_EMIT allowedOrientationsChanged();
    }
    co_return;
}

QCoro::Task<> ScreenRotation::toggle(bool portrait)
{
    co_await setAllowed(orientationsAfterToggle(portrait));
}

QCoro::Task<> ScreenRotation::unlockAll()
{
    co_await setAllowed(allOrientations());
}

void ScreenRotation::requestToggle(bool portrait)
{
    // The task finishes at once here; a dropped task would still run to its end.
    (void)toggle(portrait);
}

void ScreenRotation::requestUnlockAll()
{
    (void)unlockAll();
}

QList<int> ScreenRotation::allowedOrientationsForQml() const
{
    QList<int> list;
    for (Orientation o : m_allowed)
        list.append(int(o));
    return list;
}
