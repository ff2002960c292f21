// The nine diagram editors, each with a saved diagram of 150 elements and 200 links, opened as
// a user opens them (from the open dialog), offscreen: the time from the press on the dialog's
// row to the first frame of the board, and the median and worst step of a drag with the mouse
// (a pointer move and its frame); the structogram, which has no elements to move, drags a
// palette symbol over its frame. The editor and the bare board (500 boxes and links) take
// turns, three times each: each opens, takes the same drag and is left again. Each one's median
// and worst step are the lowest of its three turns, and the editor's median is printed as a
// ratio to the bare board's, so both are measured in the same minutes and a machine that slows
// down for a while slows a turn of each. Each drag walks its 80 steps there, back and there
// again, and its median is that of the quietest of the three stretches. Before it, a pointer
// that moves on at 60 Hz whatever the board does drags the element there and back; the distance
// between the two at each frame, in pointer steps, gives a median and a worst figure (also the
// lowest of the turns). A pan across each board compares a frame drawn during it with the board
// drawn at rest at the same place. In the first turn, last, "Anordnen" is pressed: the longest the window
// then leaves a frame undrawn, and when the new layout is on screen. Targets: under 1 s to open
// (the first time), under 16 ms a step, a ratio of at most 1.5, the element at most one step
// behind the pointer, the window answering within 1 s while "Anordnen" works. A figure that misses its
// target says ABOVE TARGET; only a wrong result fails (at release the dragged element stands
// where the pointer moved it). Not part of CI (label "bench"); run with
//   ctest --test-dir <build> -L bench -R diagramme_editors/tst_diagram_editors --output-on-failure

#include "support/test_main.h"
#include "app_navigator.h"
#include "board_steps.h"
#include "editor_cases.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

using namespace editor_bench;

constexpr double kOpenTargetMs = 1000;
// "Anordnen" answers within a second (or works on and lets the window answer meanwhile).
constexpr double kArrangeTargetMs = 1000;
constexpr double kStepTargetMs = 16;
constexpr double kRatioTarget = 1.5;
// A frame while panning shows the board as at rest: only the port dots of an element the
// pointer passes over may differ (a board drawn stretched differs nearly everywhere).
constexpr double kPanDifferenceTarget = 0.02;
// The dragged element at most one pointer step behind a pointer that moves at 60 Hz.
constexpr double kDistanceTarget = 1;
// A drag's 80 steps there, back and there again.
constexpr int kDragSteps = 80;
constexpr int kStretches = 3;
// Turns of the editor and the bare board.
constexpr int kTurns = 3;

} // namespace

class TestDiagramEditorsBench : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_stubs;
    std::unique_ptr<AppHarness> m_app;

    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }
    QPointF centre(QQuickItem *i) const { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)); }
    bool waitForPage(const QString &name) const { return editor_bench::waitForPage(*m_app, name); }
    void backToStart() { editor_bench::backToStart(*m_app); }
    // The figures of a drag over its turns: the lowest median and the lowest worst step.
    struct Figures {
        double median = -1;
        double worst = -1;
        void add(const BoardSteps &steps)
        {
            const auto lower = [](double &best, double figure) { best = best < 0 ? figure : std::min(best, figure); };
            lower(median, steps.quietestMedian(kStretches));
            lower(worst, steps.worst());
        }
    };
    // The step figures of a drag, with the ratio to the bare board's.
    static void printSteps(const char *what, const Figures &steps, double boardStepMs)
    {
        const double ratio = steps.median / boardStepMs;
        qInfo("%s: median step %.2f ms (target < %.0f ms)%s, worst %.2f ms (target < %.0f ms)%s, %.2f times the bare "
              "board's %.2f ms (target <= %.1f)%s",
              what, steps.median, kStepTargetMs, aboveTarget(steps.median < kStepTargetMs), steps.worst,
              kStepTargetMs, aboveTarget(steps.worst < kStepTargetMs), ratio, boardStepMs, kRatioTarget,
              aboveTarget(ratio <= kRatioTarget));
    }

    // "Anordnen" pressed as a user presses it: the time until the window answers again (the
    // longest frame meanwhile) and until the new layout is on screen.
    void arrange(const EditorCase &c)
    {
        QQuickItem *button = item(QStringLiteral("arrangeButton"));
        QVERIFY(button && button->isEnabled());
        QObject *model = m_app->currentPage()->findChild<QObject *>(QString::fromLatin1(c.model));
        QVERIFY(model);
        QVERIFY(m_app->renderFrame());
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, centre(button).toPoint());
        double longestFrameMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        QVERIFY(m_app->renderFrame());
        while (model->property("arranging").toBool()) {
            QElapsedTimer frame;
            frame.start();
            QTest::qWait(16);
            QVERIFY(m_app->renderFrame());
            longestFrameMs = std::max(longestFrameMs, static_cast<double>(frame.nsecsElapsed()) / 1e6 - 16);
            QVERIFY2(t.elapsed() < 60000, "the arrangement never ended");
        }
        QVERIFY(m_app->renderFrame());
        const double doneMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        qInfo("%s, \"Anordnen\" on %d elements: the window answers within %.0f ms (target < %.0f ms)%s, the new "
              "layout on screen after %.0f ms",
              c.screen, kElements, longestFrameMs, kArrangeTargetMs, aboveTarget(longestFrameMs < kArrangeTargetMs),
              doneMs);
        QVERIFY(m_app->currentPage()->findChild<QObject *>(QString::fromLatin1(c.model))->property("canUndo").toBool());
    }

    // The part of a window grab the board's viewer shows.
    QImage boardShot(QQuickItem *viewer) const
    {
        if (!m_app->renderFrame())
            return {};
        const QImage window = m_app->grab();
        const qreal ratio = window.devicePixelRatio();
        const QRectF shown = viewer->mapRectToScene(QRectF(0, 0, viewer->width(), viewer->height()));
        return window.copy(QRectF(shown.topLeft() * ratio, shown.size() * ratio).toAlignedRect()).convertToFormat(QImage::Format_RGB32);
    }
    // The share of pixels that differ by more than a shade.
    static double differing(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size() || a.isNull())
            return 1;
        qint64 count = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x)
                if (std::abs(qRed(p[x]) - qRed(q[x])) > 8 || std::abs(qGreen(p[x]) - qGreen(q[x])) > 8
                    || std::abs(qBlue(p[x]) - qBlue(q[x])) > 8)
                    ++count;
        }
        return double(count) / (double(a.width()) * a.height());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QFile stub(m_stubs.filePath(QStringLiteral("ModuleSelectionScreen.qml")));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("import QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        stub.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub.fileName()));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        AppHarness::deliverUpdatesAtOnce();
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        // One document of each kind: the three notations of activities open the same one.
        saveDocuments();
        // Large saves first: the start page may take longer than a page change.
        QVERIFY2(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 30000),
                 qPrintable(m_app->currentPage() ? m_app->currentPage()->objectName() : QStringLiteral("(no page)")));
        m_app->window()->resize(1280, 900);
    }
    void cleanupTestCase() { m_app.reset(); }

    // The measure of the editors: the bare board, 500 boxes and 500 links routed again each step.
    void dragBareBoard(BoardSteps *steps)
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("BoardBenchScreen")));
        QVERIFY(waitForPage(QStringLiteral("BoardBenchScreen")));
        QVERIFY(m_app->renderFrame());
        QQuickItem *box = item(QStringLiteral("benchBox_0"));
        QVERIFY(box);
        const QPointF start(box->x(), box->y());
        const QPoint from = box->mapToScene(QPointF(30, 20)).toPoint();
        *steps = dragSteps(*m_app, from, kDragSteps, kStretches);
        QVERIFY(!steps->times.empty());
        QCOMPARE((QPointF(box->x(), box->y()) - start).toPoint(), steps->end - from);
        backToStart();
    }
    void bareBoard()
    {
        BoardSteps steps;
        dragBareBoard(&steps);
        if (QTest::currentTestFailed())
            return;
        qInfo("bare board, drag one of 500 boxes: median step %.2f ms, worst %.2f ms (target < %.0f ms)%s",
              steps.quietestMedian(kStretches), steps.worst(), kStepTargetMs,
              aboveTarget(steps.quietestMedian(kStretches) < kStepTargetMs));
    }

    // A pan by the pointer across the board of 150 elements: a frame drawn while it pans (an
    // image of the board then moves in its place) against the board drawn at rest at the same
    // place, and the median pan step. A frame that differs from the resting board is a wrong
    // result.
    void panFrame_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(editorCases().size()); ++i)
            if (editorCases()[i].kind != DiagramKind::struktogramm)
                QTest::newRow(editorCases()[i].screen) << i;
    }
    void panFrame()
    {
        QFETCH(int, index);
        const EditorCase &c = editorCases()[std::size_t(index)];
        double openMs = 0;
        openEditor(*m_app, c, &openMs);
        if (QTest::currentTestFailed())
            return;
        QQuickItem *viewer = item(QStringLiteral("diagramBoardViewer"));
        QQuickItem *canvas = item(QStringLiteral("diagramBoardCanvas"));
        QVERIFY(viewer && canvas);
        // From the board's empty corner, up and to the left, so the view moves down and right.
        QPoint at = canvas->mapToScene(QPointF(12, 14)).toPoint();
        QWindow *w = m_app->window();
        QTest::mouseMove(w, at);
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        std::vector<double> steps;
        bool cached = false;
        QImage moving;
        for (int i = 0; i < 16; ++i) {
            at -= QPoint(15, 9);
            QElapsedTimer t;
            t.start();
            QTest::mouseMove(w, at);
            QVERIFY(m_app->renderFrame());
            steps.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            if (i == 11) {
                cached = viewer->property("panCached").toBool();
                moving = boardShot(viewer);
            }
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        QObject *shown = item(QStringLiteral("board"))->property("transformation").value<QObject *>();
        QVERIFY(shown);
        const QPointF panned = shown->property("translation").toPointF();
        QVERIFY2(panned.x() < -100 && panned.y() < -60, "the board did not pan");
        // Back to where the frame was drawn, once the board is drawn itself again.
        QTRY_VERIFY(!viewer->property("panCached").toBool());
        std::sort(steps.begin(), steps.end());
        QVERIFY(QMetaObject::invokeMethod(shown, "setTransform", Q_ARG(qreal, shown->property("scale").toReal()),
                                          Q_ARG(QPointF, panned + QPointF(4 * 15, 4 * 9))));
        const QImage resting = boardShot(viewer);
        const double share = differing(moving, resting);
        qInfo("%s, pan over %d elements: a frame while panning (%s) differs from the board at rest in %.2f %% of its "
              "pixels (target at most %.0f %%)%s; median pan step %.2f ms (target < %.0f ms)%s",
              c.screen, kElements, cached ? "an image of the board" : "the board itself", share * 100, kPanDifferenceTarget * 100,
              aboveTarget(share <= kPanDifferenceTarget), steps[steps.size() / 2], kStepTargetMs,
              aboveTarget(steps[steps.size() / 2] < kStepTargetMs));
        backToStart();
        QVERIFY2(share <= kPanDifferenceTarget, "a frame during the pan shows the board otherwise than at rest");
    }

    void openAndDrag_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(editorCases().size()); ++i)
            QTest::newRow(editorCases()[i].screen) << i;
    }
    void openAndDrag()
    {
        QFETCH(int, index);
        const EditorCase &c = editorCases()[std::size_t(index)];
        const QString screen = QString::fromLatin1(c.screen);
        Figures drag, resize, board;
        // The distance between the pointer and the dragged element at each frame, in steps.
        double distanceMedian = -1, distanceWorst = -1;
        const auto lowest = [](double &best, double figure) { best = best < 0 ? figure : std::min(best, figure); };
        for (int turn = 0; turn < kTurns; ++turn) {
            double openMs = 0;
            openEditor(*m_app, c, &openMs);
            if (QTest::currentTestFailed())
                return;
            if (turn == 0)
                qInfo("%s, open %d elements / %d links: %.0f ms from the press to the first frame (target < %.0f ms)%s",
                      c.screen, kElements, kLinks, openMs, kOpenTargetMs, aboveTarget(openMs < kOpenTargetMs));
            QQuickItem *element = item(QString::fromLatin1(c.element));
            QVERIFY(element);
            // First, while the element stands apart from the others (the drag below may leave a
            // lifeline head under its neighbour's).
            if (c.kind != DiagramKind::struktogramm) {
                const std::vector<double> d = pointerDistances(*m_app, element->mapToScene(c.grip).toPoint(), element);
                QVERIFY(!d.empty());
                std::vector<double> sorted = d;
                std::sort(sorted.begin(), sorted.end());
                lowest(distanceMedian, sorted[sorted.size() / 2]);
                lowest(distanceWorst, sorted.back());
                QTest::qWait(400); // past a double press on the element just released
            }
            const QPointF startPos(element->x(), element->y());
            const QPoint from = element->mapToScene(c.grip).toPoint();
            const BoardSteps steps = dragSteps(*m_app, from, kDragSteps, kStretches);
            QVERIFY(!steps.times.empty());
            if (c.kind != DiagramKind::struktogramm) {
                const QPointF moved = QPointF(element->x(), element->y()) - startPos;
                const QPointF pointer = steps.end - from;
                QVERIFY2(std::abs(moved.x() - pointer.x()) <= 1.5,
                         qPrintable(QStringLiteral("moved %1 for %2").arg(moved.x()).arg(pointer.x())));
                // A lifeline head moves sideways only.
                if (c.kind != DiagramKind::sequence)
                    QVERIFY2(std::abs(moved.y() - pointer.y()) <= 1.5,
                             qPrintable(QStringLiteral("moved %1 for %2").arg(moved.y()).arg(pointer.y())));
            }
            drag.add(steps);
            if (c.kind == DiagramKind::classDiagram) {
                // A resize step of the same box through its corner handle: a step's cost grows with
                // the links of the box (each long line is painted again), so only the same box's
                // drag compares with it.
                QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, element->mapToScene(c.grip).toPoint());
                QTRY_VERIFY(item(QStringLiteral("resize_se")) && item(QStringLiteral("resize_se"))->isVisible());
                QVERIFY(m_app->renderFrame());
                const BoardSteps steps =
                    dragSteps(*m_app, centre(item(QStringLiteral("resize_se"))).toPoint(), kDragSteps, kStretches);
                QVERIFY(!steps.times.empty());
                resize.add(steps);
            }
            // Last, as it moves every element.
            if (turn == 0 && c.kind != DiagramKind::struktogramm)
                arrange(c);
            backToStart();
            BoardSteps bare;
            dragBareBoard(&bare);
            if (QTest::currentTestFailed())
                return;
            board.add(bare);
        }
        printSteps(qPrintable(QStringLiteral("%1, drag one of %2").arg(screen).arg(kElements)), drag, board.median);
        if (resize.median >= 0)
            printSteps("ClassDiagramScreen, resize one of 150", resize, board.median);
        if (distanceMedian >= 0)
            qInfo("%s, pointer moving at 60 Hz: the element %.1f steps behind it at the median frame (target <= "
                  "%.0f)%s, %.1f at the worst (target <= %.0f)%s",
                  c.screen, distanceMedian, kDistanceTarget, aboveTarget(distanceMedian <= kDistanceTarget),
                  distanceWorst, kDistanceTarget, aboveTarget(distanceWorst <= kDistanceTarget));
    }
};

VELTARO_TEST_MAIN(TestDiagramEditorsBench)
#include "tst_diagram_editors_bench.moc"
