// Frame times of the network builder page with a large network (100 devices, 150 cables),
// offscreen: panning the canvas and dragging a device. Not part of CI (label "bench"); run with
//   ctest --test-dir <build> -L bench -R netzwerk_builder --output-on-failure
// Each figure is the median frame, its own work without the platform's idle wait before an
// update; the target is below 8 ms for panning and below 16 ms for dragging, and a figure above
// it is reported as a warning line so the run still shows every figure.

#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/netzwerk/screens/network_builder_screen.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

constexpr int kFrames = 60;
constexpr double kPanTargetMs = 8.0;
constexpr double kDragTargetMs = 16.0;

} // namespace

class TestNetworkBuilderBench : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_pages;
    std::unique_ptr<AppHarness> m_app;
    NetworkBuilderScreenModel *m_vm = nullptr;

    double medianFrameMs(const std::function<void(int)> &step)
    {
        std::vector<double> times;
        for (int i = 0; i < kFrames; ++i) {
            QElapsedTimer timer;
            timer.start();
            step(i);
            m_app->renderFrame();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    static void report(const char *what, double ms, double targetMs)
    {
        qInfo("%s: median frame %.2f ms (target below %.0f ms)%s", what, ms, targetMs,
              ms < targetMs ? "" : " ABOVE TARGET");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(registerMenuStandIn(m_pages));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        AppHarness::deliverUpdatesAtOnce();
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("NetworkBuilderScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("NetworkBuilderScreen")));
        m_vm = m_app->currentPage()->property("builder").value<NetworkBuilderScreenModel *>();
        QVERIFY(m_vm);
        QTRY_VERIFY(m_vm->title() == QStringLiteral("Mein Netzwerk"));

        // Ten rows of ten: switches in the first column, PCs and routers elsewhere.
        for (int i = 0; i < 100; ++i) {
            const QString type = i % 10 == 0 ? QStringLiteral("switchDevice") : i % 10 == 5 ? QStringLiteral("router") : QStringLiteral("pc");
            m_vm->addDevice(type, 70 + (i % 10) * 135, 50 + (i / 10) * 88);
        }
        const NetworkSaveDocument &doc = m_vm->document();
        QStringList ids;
        for (const NetDevice &d : doc.devices)
            ids << d.id;
        int cables = 0;
        for (int step = 1; cables < 150; ++step) {
            for (int i = 0; i + step < ids.size() && cables < 150; i += 2) {
                const QPointF target = *doc.position(ids[i + step]);
                const int before = int(doc.links.size());
                m_vm->startLinkDrag(ids[i], int(NetPortSide::right));
                m_vm->updateLinkDrag(target.x() + 60, target.y() + 45);
                m_vm->endLinkDrag();
                cables += int(doc.links.size()) - before;
            }
        }
        QCOMPARE(doc.devices.size(), 100);
        QCOMPARE(doc.links.size(), 150);
        QVERIFY(m_app->renderFrame());
    }
    void cleanupTestCase() { m_app.reset(); }

    void panning()
    {
        QQuickItem *viewer = m_app->findVisual(QStringLiteral("builderViewer"));
        QVERIFY(viewer);
        auto *transformation = viewer->property("transformation").value<QObject *>();
        QVERIFY(transformation);
        const double ms = medianFrameMs([transformation](int i) {
            const QPointF delta(i % 20 < 10 ? -6 : 6, 3);
            QMetaObject::invokeMethod(transformation, "translateContent", Q_ARG(QPointF, delta));
        });
        report("panning", ms, kPanTargetMs);
    }

    void draggingADevice()
    {
        const QString id = m_vm->document().devices.at(44).id;
        m_vm->beginDeviceDrag(id);
        const double ms = medianFrameMs([this, &id](int i) { m_vm->moveDevice(id, i % 20 < 10 ? 4 : -4, 2); });
        m_vm->endDeviceDrag();
        report("dragging a device", ms, kDragTargetMs);
    }
};

VELTARO_TEST_MAIN(TestNetworkBuilderBench)
#include "tst_network_builder_bench.moc"
