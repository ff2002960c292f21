/*
 * Covers the host's start-up decisions that can be checked without opening a window. Most are
 * plain functions from a value to a result: window geometry from the dpi, the drawing choice from
 * the renderer name, arguments from argv, the web view folder and the dark title bar. The last
 * test fills a PluginRegistry through registerNativePlugins and then asks it for the services, so
 * registration has to come before any lookup.
 */
#include "support/test_main.h"
#include "engine/plugin_registry.h"
#include "engine/services/printing.h"
#include "engine/services/sqlite_library.h"
#include "engine/services/url_launcher.h"
#include "host/host_rules.h"
#include "host/plugin_registration.h"
#include "host/scene_graph_choice.h"

#include <QTest>

using namespace veltaro;

class TestHostRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowGeometryScalesWithDpi_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("expected");
        // 96 dpi is the base, where the origin 10,10 and the size 1280 x 720 stay as they are.
        QTest::newRow("96 dpi") << 96 << QRect(10, 10, 1280, 720);
        // The factor is 120 / 96 = 1.25. The origin 12.5 becomes 12, where rounding would give 13,
        // and the size comes out even at 1600 x 900.
        QTest::newRow("120 dpi") << 120 << QRect(12, 12, 1600, 900);
        QTest::newRow("144 dpi") << 144 << QRect(15, 15, 1920, 1080);
        // 1280 * 100 / 96 is 1333.3 and becomes 1333, the origin 10.4 becomes 10, and the height
        // is exactly 750.
        QTest::newRow("truncated, not rounded") << 100 << QRect(10, 10, 1333, 750);
    }
    void windowGeometryScalesWithDpi()
    {
        QFETCH(int, dpi);
        QFETCH(QRect, expected);
        QCOMPARE(host::scaleWindowGeometry(host::kWindowOrigin, host::kWindowSize, dpi), expected);
    }

    // Only a rasteriser on the processor hands the drawing to Qt Quick's software renderer.
    void softwareRasterisersAreKnownByName_data()
    {
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
        QTest::newRow("softpipe") << "softpipe" << true;
        QTest::newRow("swrast") << "Software Rasterizer" << true;
        // "LLVM" in the name is no sign of software drawing, since drivers for real cards mention
        // it too. A match on that word alone would take the card out of use.
        QTest::newRow("a card whose driver names LLVM") << "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)"
                                                         << false;
        QTest::newRow("integrated graphics") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
        QTest::newRow("a card") << "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2" << false;
        // An unknown renderer is not treated as software, so an empty name leaves the choice as it
        // is for a card.
        QTest::newRow("no OpenGL read") << "" << false;
    }
    void softwareRasterisersAreKnownByName()
    {
        QFETCH(QString, renderer);
        QFETCH(bool, software);
        QCOMPARE(host::isSoftwareRasteriser(renderer), software);
    }

    void entrypointArgumentsSkipProgramName_data()
    {
        QTest::addColumn<QByteArrayList>("argv");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("program name only") << QByteArrayList{"veltaroapp"} << QStringList{};
        QTest::newRow("a and b") << QByteArrayList{"veltaroapp", "a", "b"} << QStringList{"a", "b"};
        QTest::newRow("UTF-8 text") << QByteArrayList{"veltaroapp", "Prüfung"} << QStringList{"Prüfung"};
        // The argument that cannot be decoded stays in the list as an empty string, so "ok" keeps
        // its position and later arguments do not move up.
        QTest::newRow("invalid UTF-8 becomes empty") << QByteArrayList{"veltaroapp", "\xff\xfe", "ok"}
                                                      << QStringList{"", "ok"};
    }
    void entrypointArgumentsSkipProgramName()
    {
        QFETCH(QByteArrayList, argv);
        QFETCH(QStringList, expected);
        // Holds bare pointers into the byte arrays of argv, which must stay alive and unchanged
        // until the call below is done.
        std::vector<const char *> raw;
        for (const QByteArray &a : argv)
            raw.push_back(a.constData());
        QCOMPARE(host::collectEntrypointArguments(int(raw.size()), raw.data()), expected);
        // A null pointer gives an empty string as well, so a null entry needs no check by the
        // caller.
        QCOMPARE(host::argumentToUtf8(nullptr), QString());
    }

    void webViewFolderLiesUnderLocalAppData()
    {
        QCOMPARE(host::webViewDataFolder(QStringLiteral("/home/u/.local/share")),
                 QStringLiteral("/home/u/.local/share/Veltaro/Quorelle/WebView2"));
        // With no base folder the result is empty too, not a relative path such as
        // "Veltaro/Quorelle/WebView2" that would land in the working directory.
        QCOMPARE(host::webViewDataFolder(QString()), QString());
    }

    void titleBarFollowsSystemSetting()
    {
        QCOMPARE(host::titleBarDarkMode(0u), std::optional<bool>(true));
        QCOMPARE(host::titleBarDarkMode(1u), std::optional<bool>(false));
        // 0 means dark, and any other number means light, not just 1. A setting that could not be
        // read stays without a value, so the caller can tell it from light.
        QCOMPARE(host::titleBarDarkMode(7u), std::optional<bool>(false));
        QCOMPARE(host::titleBarDarkMode(std::nullopt), std::optional<bool>());
    }

    void pluginsRegisterInFixedOrderAndPublishServices()
    {
        engine::PluginRegistry registry;
        host::registerNativePlugins(registry);
        // The list is compared with its order, so a new plugin must be added here at the place
        // where it is registered.
        QCOMPARE(registry.registeredPlugins(),
                 (QStringList{"CloudFirestorePluginCApi", "WebSignInPlugin", "FirebaseAuthPluginCApi",
                              "FirebaseCorePluginCApi", "PrintingPlugin", "SqliteLibraryPlugin",
                              "UrlLauncherPlugin", "VideoPlayerPlugin"}));
        QVERIFY(registry.service<engine::Printing>());
        QVERIFY(registry.service<engine::SqliteLibrary>());
        // A published service may still be unusable, so this also asks that it has at least one
        // library name to try.
        QVERIFY(!registry.service<engine::SqliteLibrary>()->libraryNames().isEmpty());
        auto *launcher = registry.service<engine::UrlLauncher>();
        QVERIFY(launcher);
        // The publisher is looked up under the service's own constant, which ties the service name
        // to the plugin that is expected to offer it.
        QCOMPARE(registry.publisherOf(QString::fromLatin1(engine::UrlLauncher::kServiceName)),
                 QStringLiteral("UrlLauncherPlugin"));
        QVERIFY(launcher->canLaunch(QUrl(QStringLiteral("https://example.org/datenschutz"))));
        // Web addresses pass and local files do not, so a link cannot be used to start a program
        // such as /bin/sh.
        QVERIFY(!launcher->canLaunch(QUrl(QStringLiteral("file:///bin/sh"))));
        // A missing file is reported through the return value false, not by an exception.
        QVERIFY(!registry.service<engine::Printing>()->openPdf(QStringLiteral("/no/such/file.pdf")));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestHostRules)
#include "tst_host_rules.moc"
