// A board with 500 boxes and 500 routed links, offscreen: the median frame time while panning
// and while dragging one box with the mouse (its links routed again on every step), each the
// frame's own work without the platform's idle wait before an update, and the line hit test.
// Targets: under 8 ms a pan frame, under 16 ms a drag step and under 0.5 ms a hit test; a
// figure that misses its target says ABOVE TARGET, but only a wrong result fails. Not part of
// CI (label "bench"); run with
//   ctest --test-dir <build> -L bench -R diagramme_editors/tst_diagram_board --output-on-failure

#include "support/test_main.h"
#include "app_navigator.h"
#include "board_bench_model.h"
#include "board_steps.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

class TestDiagramBoardBench : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_stubs;
    std::unique_ptr<AppHarness> m_app;

    // Median of the time from a change to its frame on screen, in ms.
    double frameTimes(const std::function<void(int)> &step, int frames = 60)
    {
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) {
            QElapsedTimer t;
            t.start();
            step(i);
            if (!m_app->renderFrame())
                return -1;
            times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        return median(times);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QFile stub(m_stubs.filePath(QStringLiteral("ModuleSelectionScreen.qml")));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("import QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        stub.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub.fileName()));
        AppHarness::deliverUpdatesAtOnce();
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
        m_app->window()->resize(1280, 720);
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("BoardBenchScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("BoardBenchScreen"), 10000));
        QVERIFY(m_app->renderFrame());
        QVERIFY(BoardBenchModel::current);
    }

    void cleanupTestCase() { m_app.reset(); }

    void panning()
    {
        QObject *viewer = m_app->findVisual(QStringLiteral("diagramBoardViewer"));
        QVERIFY(viewer);
        auto *transform = viewer->property("transformation").value<QObject *>();
        QVERIFY(transform);
        const double ms = frameTimes([&](int i) {
            QMetaObject::invokeMethod(transform, "setTransform", Q_ARG(qreal, 1.0), Q_ARG(QPointF, QPointF(-8.0 * i, -5.0 * i)));
        });
        qInfo("pan: median frame %.2f ms (target < 8 ms)%s", ms, aboveTarget(ms < 8));
        QVERIFY(ms > 0);
    }

    void draggingOneBox()
    {
        // Back from the pan: the box in view, at scale 1.
        auto *transform = m_app->findVisual(QStringLiteral("diagramBoardViewer"))->property("transformation").value<QObject *>();
        QVERIFY(transform);
        QMetaObject::invokeMethod(transform, "setTransform", Q_ARG(qreal, 1.0), Q_ARG(QPointF, QPointF()));
        QVERIFY(m_app->renderFrame());
        QQuickItem *box = m_app->findVisual(QStringLiteral("benchBox_0"));
        QVERIFY(box);
        const QPointF start(box->x(), box->y());
        const QPoint from = box->mapToScene(QPointF(30, 20)).toPoint();
        const BoardSteps steps = dragSteps(*m_app, from);
        QVERIFY(!steps.times.empty());
        qInfo("drag one box (500 links routed again each step): median step %.2f ms, worst %.2f ms (target < 16 ms)%s",
              steps.median(), steps.worst(), aboveTarget(steps.median() < 16));
        // The box went where the pointer went.
        QCOMPARE((QPointF(box->x(), box->y()) - start).toPoint(), steps.end - from);
    }

    void lineHitTest()
    {
        const DiagramBoardLines &lines = BoardBenchModel::current->lines();
        QCOMPARE(lines.size(), 500);
        std::vector<double> times;
        int hits = 0;
        for (int i = 0; i < 400; ++i) {
            const QPointF p(13.0 * i, 7.5 * i);
            QElapsedTimer t;
            t.start();
            hits += lines.lineAt(p, 8).has_value();
            times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        qInfo("line hit test: median %.4f ms over 500 lines (target < 0.5 ms)%s, %d of 400 points hit", median(times),
              aboveTarget(median(times) < 0.5), hits);
    }
};

VELTARO_TEST_MAIN(TestDiagramBoardBench)
#include "tst_diagram_board_bench.moc"
