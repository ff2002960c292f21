#pragma once

#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class QQmlEngine;

namespace veltaro::engine {

class PluginRegistry;

// What the engine offers the application library's entry point.
class AppHost {
public:
    virtual ~AppHost() = default;

    virtual QQmlEngine *qmlEngine() = 0;
    virtual PluginRegistry &plugins() = 0;
    virtual QStringList entrypointArguments() const = 0;
    virtual QString assetDir() const = 0;

    // Starts the interface with the given root frame; may be called later than the entry point returns.
    virtual void runApp(const QUrl &rootComponent, const QVariantMap &initialProperties = {}) = 0;
};

// Signature of the exported entry point: returns 0 when start-up was accepted.
using AppEntrypoint = int (*)(AppHost *host);

} // namespace veltaro::engine
