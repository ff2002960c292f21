/*
 * Checks plugin registration, project paths and start-up failures against folders and libraries
 * made for the test. A registrar taken from the registry publishes a service, which the registry
 * then hands out by type and traces back to its plugin by name. Engine works on an EngineProject
 * built from a folder and reports through the error text of run(), while ViewController reports
 * through its failed signal. Error messages are compared by a part of their text, so the words
 * around that part may change.
 */
#include "support/test_main.h"
#include "engine/engine.h"
#include "engine/plugin_registry.h"
#include "engine/view_controller.h"
#include "support/qml_test_support.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace veltaro::engine;

namespace {
// The registry is asked for this service by type and for its publisher by name, so the literal
// "Greeter" used with publisherOf must stay equal to kServiceName.
struct Greeter {
    static constexpr const char *kServiceName = "Greeter";
    QString hello() const { return QStringLiteral("hallo"); }
};
} // namespace

class TestEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registryKeepsOrderAndServices()
    {
        PluginRegistry registry;
        PluginRegistrar *a = registry.registrarForPlugin(QStringLiteral("A"));
        registry.registrarForPlugin(QStringLiteral("B"));
        // Asking again for a known name gives back the same registrar, so "A" stands once in the
        // list and keeps its place before "B".
        QCOMPARE(registry.registrarForPlugin(QStringLiteral("A")), a);
        QCOMPARE(registry.registeredPlugins(), (QStringList{"A", "B"}));
        // Registering a plugin publishes nothing by itself: the lookup stays null until publish()
        // has run.
        QVERIFY(!registry.service<Greeter>());
        a->publish(std::make_shared<Greeter>());
        QCOMPARE(registry.service<Greeter>()->hello(), QStringLiteral("hallo"));
        QCOMPARE(registry.publisherOf(QStringLiteral("Greeter")), QStringLiteral("A"));
    }

    void projectPathsLieInDataFolder()
    {
        // The trailing slash of the input must not be doubled: "/opt/veltaro/data/" gives
        // "/opt/veltaro/data/assets".
        const auto p = EngineProject::fromProjectDir(QStringLiteral("/opt/veltaro/data/"), {QStringLiteral("x")});
        QCOMPARE(p.assetDir(), QStringLiteral("/opt/veltaro/data/assets"));
        QCOMPARE(p.applicationLibrary(), QStringLiteral("/opt/veltaro/data/libapp.so"));
        QCOMPARE(p.entrypointArguments, QStringList{QStringLiteral("x")});
    }

    void unloadableLibrariesAreReported_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("message");
        // Empty content matches neither branch of the test below, so the folder stays without a
        // libapp.so.
        QTest::newRow("missing") << QString() << "application library not found";
        QTest::newRow("not a library") << "garbage" << "cannot load the application library";
        QTest::newRow("no entry point") << "engine" << "has no entry point";
    }
    void unloadableLibrariesAreReported()
    {
        QFETCH(QString, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString lib = QDir(dir.path()).filePath(QStringLiteral("libapp.so"));
        if (content == u"garbage") {
            QFile f(lib);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not an ELF file");
        } else if (content == u"engine") {
            // A real shared library that lacks the entry point.
            QVERIFY(QFile::copy(QDir(builtBinDir()).filePath(QStringLiteral("libveltaro_engine.so")), lib));
        }
        Engine engine(EngineProject::fromProjectDir(dir.path(), {}));
        QString error;
        QVERIFY(!engine.run(&error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // The application's import path is in place before the engine's loader thread starts, so
    // the application never has to change the list while that thread reads it.
    void applicationImportPathIsSetFromTheStart()
    {
        QTemporaryDir dir;
        Engine engine(EngineProject::fromProjectDir(dir.path(), {}));
        QVERIFY(engine.qmlEngine()->importPathList().contains(QString::fromLatin1(kApplicationImportPath)));
    }

    void rootFrameThatCannotBeCreatedFails()
    {
        QQuickWindow window;
        ViewController controller(&window, EngineProject::fromProjectDir(QStringLiteral("/nonexistent"), {}));
        bool shown = false;
        controller.setNextFrameCallback([&] { shown = true; });
        // The spy has to be connected before runApp, and the count is read right after it with no
        // event loop between, so the failure must be emitted within the call.
        QSignalSpy failed(&controller, &ViewController::failed);
        controller.engine()->runApp(QUrl(QStringLiteral("qrc:/no/such/Root.qml")), {});
        QCOMPARE(failed.count(), 1);
        QVERIFY(failed.first().first().toString().contains(QLatin1String("cannot create the root frame")));
        QVERIFY(!shown);
        QVERIFY(!window.isVisible());
    }
};

VELTARO_TEST_MAIN(TestEngine)
#include "tst_engine.moc"
