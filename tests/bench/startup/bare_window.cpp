// The reference for the start-up benchmark: a bare Qt Quick Material window, built with the
// same flags as the app, that reports its first frame and peak memory in the host's trace format.

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {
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
} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    x: 10; y: 10; width: 1280; height: 720; visible: true
    Label { anchors.centerIn: parent; text: "Veltaro" }
}
)");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    const int closeAfterMs = qEnvironmentVariableIntValue("VELTARO_HOST_CLOSE_AFTER_MS");
    bool first = true;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (!first)
            return;
        first = false;
        std::fprintf(stderr, "host: first frame after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
        QTimer::singleShot(closeAfterMs, window, [window] { window->close(); });
    });
    const int rc = QGuiApplication::exec();
    std::fprintf(stderr, "host: peak memory %ld kB\n", peakResidentKb());
    return rc;
}
