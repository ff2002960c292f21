#include "host/scene_graph_choice.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace veltaro::host {

namespace {

// The renderer string of the OpenGL a window would get; empty where there is none.
QString openGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto *renderer = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    QString name = renderer ? QString::fromLatin1(renderer) : QString();
    context.doneCurrent();
    return name;
}

} // namespace

bool isSoftwareRasteriser(const QString &glRenderer)
{
    // "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer"; a card's driver may
    // name LLVM too ("AMD Radeon ... LLVM 15.0.6"), so the compiler alone says nothing.
    for (const QLatin1String name : {QLatin1String("llvmpipe"), QLatin1String("softpipe"),
                                     QLatin1String("software rasterizer"), QLatin1String("swrast")}) {
        if (glRenderer.contains(name, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

SceneGraphChoice chooseSceneGraphRenderer()
{
    for (const char *chosen : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND", "QMLSCENE_DEVICE"}) {
        if (!qEnvironmentVariableIsEmpty(chosen))
            return {};
    }
    // Without windows on a screen Qt Quick draws with its software renderer by itself.
    if (QGuiApplication::platformName() == u"offscreen" || QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        return {};
    SceneGraphChoice choice{openGlRenderer()};
    choice.software = isSoftwareRasteriser(choice.glRenderer);
    if (choice.software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return choice;
}

} // namespace veltaro::host
