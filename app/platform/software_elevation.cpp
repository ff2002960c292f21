#include "platform/software_elevation.h"

#include <QGuiApplication>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace {

// Called on the engine's loader thread too: it reads nothing that changes.
class ElevationSwap final : public QQmlAbstractUrlInterceptor {
public:
    QUrl intercept(const QUrl &url, DataType type) override
    {
        if (type == QmlFile && url.path().endsWith(QLatin1String("/QtQuick/Controls/Material/impl/ElevationEffect.qml")))
            return QUrl(QStringLiteral("qrc:/Veltaro/widgets/SoftwareElevationEffect.qml"));
        return url;
    }
};

// The renderer the application's windows draw with: the first window's, else a new one's.
bool drawsInSoftware()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            return quick->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    }
    const QQuickWindow probe;
    return probe.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

} // namespace

void installSoftwareElevation(QQmlEngine *engine)
{
    static ElevationSwap swap;
    if (!drawsInSoftware() || engine->urlInterceptors().contains(&swap))
        return;
    engine->addUrlInterceptor(&swap);
}
