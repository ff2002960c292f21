#pragma once

#include <QUrl>

class QQmlEngine;

namespace veltaro::engine {
class AppHost;
class PluginRegistry;
} // namespace veltaro::engine

// What the application takes from the engine once at start: the QML engine, the asset
// folder and the plug-ins' services.
class AppServices {
public:
    // Sets the style, registers the QML module with the engine and remembers the host.
    static void attach(veltaro::engine::AppHost *host);
    // The same for a bare QML engine (tests without a host).
    static void prepareEngine(QQmlEngine *engine, const QString &assetDir);

    static veltaro::engine::PluginRegistry *plugins();
    static QUrl rootFrameUrl();
};
