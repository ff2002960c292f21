// The nine diagram editors, each with a saved diagram of 150 elements and 200 links, opened as
// a user opens them (from the open dialog), offscreen: the time from the press on the dialog's
// row to the first frame of the board, and the steps of a drag with the mouse (a pointer move
// and its frame); the structogram, which has no elements to move, drags a palette symbol over
// its frame. The editor's drag and the bare board's take turns, six rounds each, 40 steps there
// and back. The bare board is the shared board with plain boxes and a line layer and no editor
// behind it, opened over the editor and left again: at the editors' size (150 boxes 15 a row,
// the editors' 200 links routed again each step) as the reference, the links of the box it drags
// drawn as the editor draws the link of the element it drags (one straight line where nothing
// stands in the way, or at right angles) and the others at right angles; beside it with the
// dragged box's links drawn the other way, and at 500 boxes and links as well. The
// median and worst step are the lowest of the rounds; the ratio compares the quiet work of a
// step (the thread's own time, the least of each step over the rounds, then the median over the
// steps) with the bare board's taken in the same rounds, so that neither a core shared with
// other work nor a burst of it moves the ratio much. Before it, a pointer that moves on at 60 Hz
// whatever the board does drags the element there and back; the distance between the two at
// each frame, in pointer steps, gives a median and a worst figure. A pan across each board
// compares a frame drawn during it with the board drawn at rest at the same place. Last,
// "Anordnen" is pressed: the longest the window then leaves a frame undrawn, and when the new
// layout is on screen.
// Targets: under 1 s to open, under 16 ms a step, a ratio of at most 1.5 to the bare board of
// the editors' size whose dragged box's links are drawn as the editor's, the element at most
// one step behind the pointer, the window answering within 1 s while "Anordnen" works. A
// figure that misses its target says ABOVE TARGET; only a wrong result fails (the dragged
// element stands where the pointer moved it). Not part of CI
// (label "bench"); run with
//   ctest --preset bench -R tst_diagram_editors_bench
// The CPU times swing by a third on a machine shared with other work; the instructions of a
// step do not: tests/bench/diagramme_editors/count-instructions runs a row under callgrind
// (one round, no pointer race or "Anordnen") and prints its step's instructions beside the
// bare board's.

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
// A drag's 80 steps, there and back.
constexpr int kDragSteps = 80;
constexpr int kStretches = 3;
// Rounds of a stretch of the editor's and one of the bare board's.
constexpr int kRounds = 6;
// The bare board at the editors' size, the same with the dragged box's links drawn straight, or
// at 500 boxes and links.
enum class BareSize { editors, editorsStraight, large };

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
    static void lowest(double &best, double figure) { best = best < 0 ? figure : std::min(best, figure); }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.empty() ? -1 : v[v.size() / 2];
    }
    // The figures of a drag over its rounds: the lowest median and worst step, and its quiet
    // work. A round's drag walks the same points as the others, so the least work of each step
    // over the rounds is that step without the bursts of other work on a shared machine; the
    // median of those is the quiet work of a step, for the editor as for the bare board dragged
    // in the same rounds.
    struct Figures {
        double median = -1;
        double worst = -1;
        std::vector<double> work, boardWork, straightBoardWork, largeBoardWork;
        void add(const BoardSteps &steps, const BoardSteps &board, const BoardSteps &straightBoard,
                 const BoardSteps &largeBoard)
        {
            lowest(median, steps.median());
            lowest(worst, steps.worst());
            lowestEach(work, steps.work);
            lowestEach(boardWork, board.work);
            lowestEach(straightBoardWork, straightBoard.work);
            lowestEach(largeBoardWork, largeBoard.work);
        }
        static void lowestEach(std::vector<double> &least, const std::vector<double> &work)
        {
            if (least.empty())
                least = work;
            for (std::size_t i = 0; i < std::min(least.size(), work.size()); ++i)
                least[i] = std::min(least[i], work[i]);
        }
    };
    // The steps before a drag passes its threshold move nothing; they are left out of the work.
    static constexpr std::size_t kStillSteps = 5;
    static double quietWork(const std::vector<double> &least)
    {
        return median(std::vector<double>(least.begin() + std::ptrdiff_t(std::min(kStillSteps, least.size())), least.end()));
    }
    // Against the bare board of the editors' size whose dragged box's links are drawn as the
    // editor draws its dragged element's (`rightAngled`, else straight), and beside it drawn the
    // other way: a long slanted line costs the software renderer many times a right-angled one
    // (it repaints the line's whole box and all under it), so only the same moving drawing shows
    // what the editor adds.
    static void printSteps(const char *what, const Figures &steps, bool rightAngled)
    {
        const double work = quietWork(steps.work), largeBoard = quietWork(steps.largeBoardWork);
        const double board = quietWork(rightAngled ? steps.boardWork : steps.straightBoardWork),
                     other = quietWork(rightAngled ? steps.straightBoardWork : steps.boardWork);
        const double ratio = work / board;
        qInfo("%s: median step %.2f ms (target < %.0f ms)%s, worst %.2f ms (target < %.0f ms)%s; quiet work %.2f ms a "
              "step, %.2f times the bare board's %.2f ms at the editors' size, its dragged box's links %s as this "
              "editor's (target <= %.1f)%s, %.2f times its %.2f ms with them %s, %.2f times its %.2f ms at 500 boxes",
              what, steps.median, kStepTargetMs, aboveTarget(steps.median < kStepTargetMs), steps.worst,
              kStepTargetMs, aboveTarget(steps.worst < kStepTargetMs), work, ratio, board,
              rightAngled ? "at right angles" : "straight", kRatioTarget, aboveTarget(ratio <= kRatioTarget),
              work / other, other, rightAngled ? "straight" : "at right angles", work / largeBoard, largeBoard);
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

    // The measure of the editors: the bare board, its links routed again each step, opened over
    // the page shown, a box dragged there and back, and left again. At the editors' size (their
    // elements and their very links, 15 a row as theirs stand, at the spacing of most of them; its
    // box 0 has the links of the element the editors drag), its links at right angles or box 0's
    // each a straight line, else 500 boxes and links. `counted` names its instructions under
    // callgrind.
    void dragBareBoard(BoardSteps *steps, BareSize size, int stretches = 2, const char *counted = "bare500")
    {
        const QString under = m_app->currentPage()->objectName();
        QVariantMap properties;
        if (size != BareSize::large)
            properties = {{QStringLiteral("straightBox"), size == BareSize::editorsStraight ? 0 : -1},
                          {QStringLiteral("boxCount"), kElements},
                          {QStringLiteral("linkCount"), kLinks},
                          {QStringLiteral("columns"), 15},
                          {QStringLiteral("boxSpacing"), QSizeF(240, 180)},
                          {QStringLiteral("linkSeed"), kLinkSeed}};
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("BoardBenchScreen"), properties));
        QVERIFY(waitForPage(QStringLiteral("BoardBenchScreen")));
        QVERIFY(m_app->renderFrame());
        QQuickItem *box = item(QStringLiteral("benchBox_0"));
        QVERIFY(box);
        *steps = dragSteps(*m_app, box->mapToScene(QPointF(30, 20)).toPoint(), kDragSteps / 2, stretches, box,
                           counted);
        QVERIFY(!steps->times.empty());
        QVERIFY2(steps->followed(), "the box did not follow the pointer");
        AppNavigator::instance()->pop();
        QVERIFY(waitForPage(under));
    }
    void bareBoard()
    {
        BoardSteps steps;
        dragBareBoard(&steps, BareSize::large, 2 * kStretches);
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
        QQuickWindow *w = m_app->window();
        QTest::mouseMove(w, at);
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        std::vector<double> steps;
        bool cached = false;
        QImage moving;
        for (int i = 0; i < 16; ++i) {
            at -= QPoint(15, 9);
            QElapsedTimer t;
            t.start();
            QVERIFY(moveAndDraw(w, at));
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
        double openMs = 0;
        openEditor(*m_app, c, &openMs);
        if (QTest::currentTestFailed())
            return;
        qInfo("%s, open %d elements / %d links: %.0f ms from the press to the first frame (target < %.0f ms)%s",
              c.screen, kElements, kLinks, openMs, kOpenTargetMs, aboveTarget(openMs < kOpenTargetMs));
        QQuickItem *element = item(QString::fromLatin1(c.element));
        QVERIFY(element);
        // First, while the element stands apart from the others (the drags below may leave a
        // lifeline head under its neighbour's).
        // Under callgrind one round counts the instructions; times mean nothing there.
        const bool counting = underValgrind();
        if (counting)
            qInfo("links drawn %s", c.rightAngled ? "at right angles" : "straight");
        if (c.kind != DiagramKind::struktogramm && !counting) {
            const std::vector<double> d = pointerDistances(*m_app, element->mapToScene(c.grip).toPoint(), element);
            QVERIFY(!d.empty());
            std::vector<double> sorted = d;
            std::sort(sorted.begin(), sorted.end());
            const double distanceMedian = sorted[sorted.size() / 2], distanceWorst = sorted.back();
            QTest::qWait(400); // past a double press on the element just released
            qInfo("%s, pointer moving at 60 Hz: the element %.1f steps behind it at the median frame (target <= "
                  "%.0f)%s, %.1f at the worst (target <= %.0f)%s",
                  c.screen, distanceMedian, kDistanceTarget, aboveTarget(distanceMedian <= kDistanceTarget),
                  distanceWorst, kDistanceTarget, aboveTarget(distanceWorst <= kDistanceTarget));
        }
        std::optional<QPoint> over;
        if (c.over) {
            const QQuickItem *target = item(QString::fromLatin1(c.over));
            QVERIFY(target);
            over = target->mapToScene(QPointF(target->width() / 2, 60)).toPoint();
        }
        Figures drag, resize;
        for (int round = 0; round < (counting ? 1 : kRounds); ++round) {
            const bool moves = c.kind != DiagramKind::struktogramm;
            const BoardSteps steps = dragSteps(*m_app, element->mapToScene(c.grip).toPoint(), kDragSteps / 2, 2,
                                               moves ? element : nullptr, "editor", over);
            QVERIFY(!steps.times.empty());
            // A lifeline head moves sideways only.
            if (moves)
                QVERIFY2(steps.followed(c.kind == DiagramKind::sequence),
                         qPrintable(QStringLiteral("moved %1,%2 for %3,%4")
                                        .arg(steps.elementAtTurn.x())
                                        .arg(steps.elementAtTurn.y())
                                        .arg(steps.pointerAtTurn.x())
                                        .arg(steps.pointerAtTurn.y())));
            BoardSteps resized;
            if (c.kind == DiagramKind::classDiagram) {
                // A resize step of the same box through its corner handle: a step's cost grows with
                // the links of the box (each long line is painted again), so only the same box's
                // drag compares with it.
                // Selected by a click (a click on it selected would edit its name).
                if (!item(QStringLiteral("resize_se")) || !item(QStringLiteral("resize_se"))->isVisible())
                    QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, element->mapToScene(c.grip).toPoint());
                QTRY_VERIFY(item(QStringLiteral("resize_se")) && item(QStringLiteral("resize_se"))->isVisible());
                QVERIFY(m_app->renderFrame());
                QQuickItem *handle = item(QStringLiteral("resize_se"));
                resized = dragSteps(*m_app, centre(handle).toPoint(), kDragSteps / 2, 2, handle, "resize");
                QVERIFY(!resized.times.empty());
                QVERIFY2(resized.followed(), qPrintable(QStringLiteral("resized %1,%2 for %3,%4")
                                        .arg(resized.elementAtTurn.x())
                                        .arg(resized.elementAtTurn.y())
                                        .arg(resized.pointerAtTurn.x())
                                        .arg(resized.pointerAtTurn.y())));
            }
            // The bare board's drags right after, over the editor.
            BoardSteps bare, straightBare, largeBare;
            dragBareBoard(&bare, BareSize::editors, 2, c.rightAngled ? "bare" : "bareOther");
            if (QTest::currentTestFailed())
                return;
            dragBareBoard(&straightBare, BareSize::editorsStraight, 2, c.rightAngled ? "bareOther" : "bare");
            if (QTest::currentTestFailed())
                return;
            dragBareBoard(&largeBare, BareSize::large);
            if (QTest::currentTestFailed())
                return;
            drag.add(steps, bare, straightBare, largeBare);
            if (!resized.times.empty())
                resize.add(resized, bare, straightBare, largeBare);
        }
        printSteps(qPrintable(QStringLiteral("%1, drag one of %2").arg(screen).arg(kElements)), drag, c.rightAngled);
        if (!resize.work.empty())
            printSteps("ClassDiagramScreen, resize one of 150", resize, c.rightAngled);
        // Last, as it moves every element.
        if (c.kind != DiagramKind::struktogramm && !counting)
            arrange(c);
        backToStart();
    }
};

VELTARO_TEST_MAIN(TestDiagramEditorsBench)
#include "tst_diagram_editors_bench.moc"
