#pragma once

#include <QQmlEngine>

// Hands an app-wide object to QML as a singleton; the application keeps owning it.
template <class T>
T *exposeToQml(T *instance)
{
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}
