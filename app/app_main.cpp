#include "engine/app_host.h"

#include <QQmlEngine>
#include <QQuickStyle>

extern void qml_register_types_Veltaro();

extern "C" Q_DECL_EXPORT int veltaro_app_main(veltaro::engine::AppHost *host)
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    qml_register_types_Veltaro();
    host->qmlEngine()->addImportPath(QStringLiteral("qrc:/"));
    host->runApp(QUrl(QStringLiteral("qrc:/Veltaro/MyApp.qml")));
    return 0;
}
