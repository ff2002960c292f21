// Start to an interactive main menu with the real catalogue: from the test's start (the engine
// loads the application library, connects the embedded cloud, reads the catalogue and builds
// the root frame) until the menu is the page on top, its hand-over fade has ended and a frame
// of it has been drawn. The splash page's fixed 1600 ms and the 350 ms fade are taken off, so
// the figure is the program's own work. Not part of CI (label "bench"); run with
//   ctest --preset bench -R menu
// One start per process: the application's stores live as long as the process. Over its target
// it says ABOVE TARGET; only a start that does not reach the menu fails.

#include "support/bench_target.h"
#include "support/test_main.h"
#include "support/app_harness.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

class TestMenuBench : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startToInteractiveMenu()
    {
        constexpr qint64 kSplashMs = 1600;
        constexpr qint64 kFadeMs = 350;
        constexpr double kTargetMs = 400;
        TempAppFolders folders;
        QElapsedTimer timer;
        timer.start();
        AppHarness app;
        QString error;
        QVERIFY2(app.start(&error), qPrintable(error));
        const qint64 firstFrame = timer.elapsed();
        QVERIFY(app.waitForPage(QStringLiteral("ModuleSelectionScreen"), 10000));
        QVERIFY(app.renderFrame());
        const qint64 interactive = timer.elapsed();
        const qint64 own = interactive - kSplashMs - kFadeMs;
        qInfo("first frame of the root frame: %lld ms", firstFrame);
        qInfo("main menu interactive: %lld ms, own work without splash and fade: %s", interactive,
              benchFigure(double(own), kTargetMs, "ms", 0).constData());
    }
};

VELTARO_TEST_MAIN(TestMenuBench)
#include "tst_menu_bench.moc"
