#include "engine/engine.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cstdio>

namespace veltaro::engine {

Engine::Engine(EngineProject project, QObject *parent)
    : QObject(parent), m_project(std::move(project)), m_qml(std::make_unique<QQmlEngine>())
{
    // The application's QML modules lie below the resource root. The import paths are set
    // before the loader thread starts: it reads them while it loads, unguarded, so the
    // application adding one later raced it and could crash the start.
    m_qml->addImportPath(QString::fromLatin1(kApplicationImportPath));
    m_quickImports = std::make_unique<QQmlComponent>(m_qml.get(), QUrl(QStringLiteral("qrc:/veltaro/engine/QuickImports.qml")),
                                                     QQmlComponent::Asynchronous);
}

Engine::~Engine()
{
    // Objects created by the application must go before its code is unloaded; the library
    // itself stays mapped, as the QML type registrations point into it.
    m_quickImports.reset();
    m_qml.reset();
}

QQmlEngine *Engine::qmlEngine()
{
    return m_qml.get();
}

bool Engine::run(QString *error)
{
    const QString path = m_project.applicationLibrary();
    if (!QFileInfo::exists(path)) {
        *error = QStringLiteral("application library not found: %1").arg(path);
        return false;
    }
    m_library.setFileName(path);
    QElapsedTimer loading;
    loading.start();
    if (!m_library.load()) {
        *error = QStringLiteral("cannot load the application library: %1").arg(m_library.errorString());
        return false;
    }
    // Loading runs the library's static set-up, the modules' registrations among them.
    if (qEnvironmentVariableIsSet("VELTARO_HOST_TRACE"))
        std::fprintf(stderr, "app: library load %.1f ms\n", loading.nsecsElapsed() / 1e6);
    const QByteArray name = m_project.entrypointName.isEmpty() ? QByteArray(kDefaultEntrypoint)
                                                               : m_project.entrypointName.toUtf8();
    auto entry = reinterpret_cast<AppEntrypoint>(m_library.resolve(name.constData()));
    if (!entry) {
        *error = QStringLiteral("the application library has no entry point \"%1\": %2")
                     .arg(QString::fromUtf8(name), m_library.errorString());
        return false;
    }
    const int rc = entry(this);
    if (rc != 0) {
        *error = QStringLiteral("the application entry point failed with code %1").arg(rc);
        return false;
    }
    return true;
}

void Engine::runApp(const QUrl &rootComponent, const QVariantMap &initialProperties)
{
    Q_EMIT appStarted(rootComponent, initialProperties);
}

} // namespace veltaro::engine
