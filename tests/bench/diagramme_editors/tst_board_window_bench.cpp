// The board of 500 boxes and 500 routed links in a real window, through its own render loop (a
// window system and the scene graph's render thread, as a user has them): a pointer that moves on
// every 1/60 s drags one box, and after each frame the benchmark measures how many of those
// steps the box trails behind the pointer. Target: at most one step; more says ABOVE TARGET.
// It needs a display: ctest gives it the window system first and offscreen as the fallback, so
// without one (CI) it starts offscreen and skips. Not part of CI (label "bench"); run with
//   DISPLAY=:NN ctest --test-dir <build> -L bench -R board_window --output-on-failure
// (under Xvfb: `Xvfb :NN -screen 0 1380x860x24 &`).

#include "support/test_main.h"
#include "app_navigator.h"
#include "board_bench_model.h"
#include "board_steps.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/test_support.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

class TestBoardWindowBench : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_stubs;
    std::unique_ptr<AppHarness> m_app;

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() == u"offscreen")
            QSKIP("needs a real window: run with a display (DISPLAY set, e.g. under Xvfb)");
        QFile stub(m_stubs.filePath(QStringLiteral("ModuleSelectionScreen.qml")));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("import QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        stub.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub.fileName()));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
        m_app->window()->resize(1280, 720);
        QVERIFY(QTest::qWaitForWindowExposed(m_app->window()));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("BoardBenchScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("BoardBenchScreen"), 10000));
        QVERIFY(m_app->renderFrame());
    }

    void cleanupTestCase() { m_app.reset(); }

    void draggedBoxFollowsThePointer()
    {
        QQuickItem *box = m_app->findVisual(QStringLiteral("benchBox_0"));
        QVERIFY(box);
        const QPoint grip = box->mapToScene(QPointF(30, 20)).toPoint();
        // Twenty moves out and twenty back.
        const std::vector<double> d = pointerDistances(*m_app, grip, box, 40);
        QVERIFY(!d.empty());
        std::vector<double> sorted = d;
        std::sort(sorted.begin(), sorted.end());
        qInfo("drag in a window (%s): the box trails the pointer by a median of %.1f steps of 1/60 s, "
              "at worst %.1f (target at most 1)%s",
              qPrintable(QGuiApplication::platformName()), sorted[sorted.size() / 2], sorted.back(),
              aboveTarget(sorted.back() <= 1));
    }
};

VELTARO_TEST_MAIN(TestBoardWindowBench)
#include "tst_board_window_bench.moc"
