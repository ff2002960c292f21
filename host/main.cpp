#include "host/host_rules.h"
#include "host/host_window.h"
#include "host/scene_graph_choice.h"
#include "host/platform/system_layer.h"
#include "host/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

using namespace veltaro;

namespace {

// Peak resident memory in kB, for the start-up trace.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void trace(const char *format, qint64 value)
{
    std::fprintf(stderr, format, static_cast<long long>(value));
    std::fflush(stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();

    host::platform::attachParentConsole();
    host::platform::ComApartment com;

    // Taken before the toolkit strips its own options from argv.
    const QStringList entrypointArguments = host::collectEntrypointArguments(argc, argv);

    QCoreApplication::setOrganizationName(QStringLiteral("Veltaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Veltaro"));
    QGuiApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);

    // The configuration folder as the application library picks it.
    QString configDir = qEnvironmentVariable("VELTARO_CONFIG_DIR");
    if (configDir.isEmpty())
        configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    host::SingleInstance instance(configDir);
    if (!instance.claim()) {
        std::fprintf(stderr, "veltaroapp: already running with this configuration folder; brought that window to the front\n");
        return 0;
    }

    // Reading the system's font list is a large part of a start, and the first styled text
    // waits for it: a worker reads it while the window, the engine and the application load.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });

    const QString webView = host::webViewDataFolder(host::platform::localAppDataFolder());
    if (!webView.isEmpty()) {
        QDir().mkpath(webView);
        qputenv("WEBVIEW2_USER_DATA_FOLDER", webView.toUtf8());
    } else {
        qunsetenv("WEBVIEW2_USER_DATA_FOLDER");
    }

    const auto project = engine::EngineProject::fromProjectDir(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")), entrypointArguments);

    // Start-up trace and a timed close, for the start-up benchmark and the process tests.
    const bool tracing = qEnvironmentVariableIsSet("VELTARO_HOST_TRACE");
    // Before the first window: the renderer it draws with.
    const host::SceneGraphChoice renderer = host::chooseSceneGraphRenderer();
    if (tracing) {
        std::fprintf(stderr, "host: OpenGL \"%s\", %s\n", qPrintable(renderer.glRenderer),
                     renderer.software ? "drawn by the software renderer" : "renderer left as it is");
        trace("host: renderer chosen after %lld ms\n", sinceStart.elapsed());
    }

    host::AppHostWindow window(project);
    bool closeOk = false;
    const int closeAfterMs = qEnvironmentVariableIntValue("VELTARO_HOST_CLOSE_AFTER_MS", &closeOk);
    QObject::connect(&window, &host::AppHostWindow::shown, &window, [&] {
        if (tracing)
            trace("host: window shown after %lld ms\n", sinceStart.elapsed());
    });
    QObject::connect(&window, &host::AppHostWindow::firstFrame, &window, [&] {
        if (tracing)
            trace("host: first frame after %lld ms\n", sinceStart.elapsed());
        if (closeOk)
            QTimer::singleShot(closeAfterMs, &window, [&window] { window.window()->close(); });
    });

    QObject::connect(&instance, &host::SingleInstance::activationRequested, &window, [&] {
        window.showTopLevel();
        if (QQuickWindow *w = window.window()) {
            w->raise();
            w->requestActivate();
        }
        if (tracing)
            trace("host: brought to the front after %lld ms\n", sinceStart.elapsed());
    });

    if (!window.createTopLevel(QString::fromLatin1(host::kWindowTitle), host::kWindowOrigin, host::kWindowSize))
        return 1;
    window.setQuitWhenClosed(true);
    const int rc = QGuiApplication::exec();
    window.destroyTopLevel();
    if (tracing)
        trace("host: peak memory %lld kB\n", peakResidentKb());
    return rc;
}
