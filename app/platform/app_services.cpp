#include "platform/app_services.h"

#include "engine/app_host.h"
#include "engine/project.h"
#include "platform/app_assets.h"
#include "platform/software_elevation.h"

#include <QQmlEngine>
#include <QQuickStyle>

extern void qml_register_types_Veltaro();

namespace {
veltaro::engine::AppHost *&hostRef()
{
    static veltaro::engine::AppHost *host = nullptr;
    return host;
}
} // namespace

void AppServices::prepareEngine(QQmlEngine *engine, const QString &assetDir)
{
    // The style must be chosen before the first control is created.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    installSoftwareElevation(engine);
    static const bool registered = [] {
        qml_register_types_Veltaro();
        return true;
    }();
    Q_UNUSED(registered);
    // The host's engine has the path already, and its loader thread may be reading the list.
    const QString imports = QString::fromLatin1(veltaro::engine::kApplicationImportPath);
    if (!engine->importPathList().contains(imports))
        engine->addImportPath(imports);
    AppAssets::setAssetDir(assetDir);
}

void AppServices::attach(veltaro::engine::AppHost *host)
{
    hostRef() = host;
    prepareEngine(host->qmlEngine(), host->assetDir());
}

veltaro::engine::PluginRegistry *AppServices::plugins()
{
    return hostRef() ? &hostRef()->plugins() : nullptr;
}

QUrl AppServices::rootFrameUrl()
{
    return QUrl(QStringLiteral("qrc:/Veltaro/MyApp.qml"));
}
