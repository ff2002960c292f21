#pragma once

#include "engine/app_host.h"
#include "engine/engine_export.h"
#include "engine/plugin_registry.h"
#include "engine/project.h"

#include <QLibrary>
#include <QObject>

#include <memory>

class QQmlComponent;
class QQmlEngine;

namespace veltaro::engine {

// Loads the application library from the project folder and runs its entry point.
class VELTARO_ENGINE_EXPORT Engine : public QObject, public AppHost {
    Q_OBJECT
public:
    explicit Engine(EngineProject project, QObject *parent = nullptr);
    ~Engine() override;

    // Loads the library and calls its entry point; on failure returns false with a message.
    bool run(QString *error);

    QQmlEngine *qmlEngine() override;
    PluginRegistry &plugins() override { return m_plugins; }
    QStringList entrypointArguments() const override { return m_project.entrypointArguments; }
    QString assetDir() const override { return m_project.assetDir(); }
    void runApp(const QUrl &rootComponent, const QVariantMap &initialProperties) override;

    const EngineProject &project() const { return m_project; }

Q_SIGNALS:
    void appStarted(const QUrl &rootComponent, const QVariantMap &initialProperties);

private:
    EngineProject m_project;
    PluginRegistry m_plugins;
    std::unique_ptr<QQmlEngine> m_qml;
    // Imports Qt Quick on the engine's loader thread while the application library loads.
    std::unique_ptr<QQmlComponent> m_quickImports;
    QLibrary m_library;
};

} // namespace veltaro::engine
