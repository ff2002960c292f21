#pragma once

#include <QQmlEngine>

// Hands an app-wide object to QML as a singleton; the application keeps owning it. The
// object comes from AppSingleton, which never destroys or replaces it (a reset for tests
// changes its state in place), so the pointer an engine caches stays valid.
template <class T>
T *exposeToQml(T *instance)
{
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}
