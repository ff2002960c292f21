#pragma once

// The drag and figure helpers of the board benchmarks.

#include "support/app_harness.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <ctime>
#include <optional>
#include <vector>

// Under callgrind (valgrind --tool=callgrind --collect-atstart=no), only the steps of a drag are
// counted, and each drag's count is written out under the name its caller gives: instructions
// are the one figure a shared machine's load leaves alone.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BOARD_STEPS_TOGGLE_COUNT() CALLGRIND_TOGGLE_COLLECT
#define BOARD_STEPS_WRITE_COUNT(name) CALLGRIND_DUMP_STATS_AT(name)
inline bool underValgrind() { return RUNNING_ON_VALGRIND != 0; }
#else
#define BOARD_STEPS_TOGGLE_COUNT()
#define BOARD_STEPS_WRITE_COUNT(name)
inline bool underValgrind() { return false; }
#endif

// The time the calling thread has run, in ms: what a step costs, without the time a busy
// machine leaves it waiting for a core (the board is drawn on the same thread).
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The step times of a drag, in ms: each a pointer move and the frame it causes, without the
// platform's idle wait before an update; `work`, the thread's own time of each step.
struct BoardSteps {
    std::vector<double> times;
    std::vector<double> work;
    QPoint end;
    // How far the pointer and the element it drags had gone at the end of the first stretch
    // (a drag there and back ends where it started, whether the element moved or not).
    QPoint pointerAtTurn;
    QPointF elementAtTurn;

    // Whether the element stood where the pointer had moved it, within a pixel and a half.
    bool followed(bool sideways = false) const
    {
        const QPointF off = elementAtTurn - QPointF(pointerAtTurn);
        return std::abs(off.x()) <= 1.5 && (sideways || std::abs(off.y()) <= 1.5) && !pointerAtTurn.isNull();
    }

    double median() const
    {
        std::vector<double> v = times;
        std::sort(v.begin(), v.end());
        return v.empty() ? -1 : v[v.size() / 2];
    }
    double worst() const { return times.empty() ? -1 : *std::max_element(times.begin(), times.end()); }
    double workMedian() const
    {
        std::vector<double> v = work;
        std::sort(v.begin(), v.end());
        return v.empty() ? -1 : v[v.size() / 2];
    }
    // The lowest median of `blocks` equal runs of steps in turn (the stretches of a drag that
    // walks the same points again). On a shared machine a burst of other work can slow a whole
    // stretch several-fold; two boards are compared by the quietest stretch of each.
    double quietestMedian(int blocks) const
    {
        const std::size_t length = times.size() / std::size_t(std::max(1, blocks));
        double best = -1;
        for (std::size_t start = 0; length > 0 && start + length <= times.size(); start += length) {
            std::vector<double> block(times.begin() + std::ptrdiff_t(start), times.begin() + std::ptrdiff_t(start + length));
            std::sort(block.begin(), block.end());
            const double m = block[block.size() / 2];
            best = best < 0 ? m : std::min(best, m);
        }
        return best;
    }
};

// A pointer move and the frame it causes. QTest hands the move over and processes the events it
// posts, which mostly draws that frame already; only where none came is one asked for, so that
// a step is not counted with a second frame that has nothing to draw.
inline bool moveAndDraw(QQuickWindow *w, QPoint at)
{
    QSignalSpy swapped(w, &QQuickWindow::frameSwapped);
    QTest::mouseMove(w, at);
    if (!swapped.isEmpty())
        return true;
    w->update();
    return swapped.wait(5000);
}

// The pause timers of the editors shown under `item`: each a child of an editor's model,
// which is a child of an item of the page.
inline QList<QTimer *> dragPauses(const QQuickItem *item)
{
    QList<QTimer *> found;
    for (QObject *child : item->children())
        if (!qobject_cast<QQuickItem *>(child))
            found += child->findChildren<QTimer *>(QStringLiteral("dragPause"), Qt::FindDirectChildrenOnly);
    for (const QQuickItem *below : item->childItems())
        found += dragPauses(below);
    return found;
}

// A drag with the left button from `from`, in `count` real pointer steps of a few pixels (the
// first one past the drag threshold), then back over the same points and forth again until it
// has walked `stretches` times; released at the end. With `element`, how far it went meanwhile.
// `counted`: the name its steps' instructions are written out under (see above).
inline BoardSteps dragSteps(QQuickWindow *w, QPoint from, int count = 80, int stretches = 1,
                            const QQuickItem *element = nullptr, const char *counted = "steps",
                            std::optional<QPoint> leadIn = std::nullopt)
{
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    BoardSteps steps;
    QPoint at = from;
    // Taken there first, uncounted.
    if (leadIn) {
        for (int i = 1; i <= 8; ++i)
            if (!moveAndDraw(w, from + (*leadIn - from) * i / 8))
                return {};
        at = from = *leadIn;
    }
    const QPointF elementFrom = element ? element->mapToScene(QPointF()) : QPointF();
    // Under callgrind a step takes about a hundred times as long as it does natively, so an
    // editor's pause timer (150 ms) would fire between steps, and draw the board at rest where a
    // real drag never does: it waits for the release meanwhile.
    std::vector<std::pair<QTimer *, int>> pauses;
    if (underValgrind())
        for (QTimer *pause : dragPauses(w->contentItem())) {
            pauses.emplace_back(pause, pause->interval());
            pause->setInterval(3600 * 1000);
        }
    QSignalSpy framesDrawn(w, &QQuickWindow::frameSwapped);
    const auto forth = [](int i) { return QPoint(i % 2 ? 4 : -1, 2); };
    for (int stretch = 0; stretch < stretches; ++stretch) {
        for (int i = 0; i < count; ++i) {
            at += stretch % 2 ? -forth(count - 1 - i) : forth(i);
            QElapsedTimer t;
            t.start();
            const double cpu = threadCpuMs();
            BOARD_STEPS_TOGGLE_COUNT();
            const bool drawn = moveAndDraw(w, at);
            BOARD_STEPS_TOGGLE_COUNT();
            if (!drawn)
                return {};
            steps.work.push_back(threadCpuMs() - cpu);
            steps.times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        if (stretch == 0) {
            steps.pointerAtTurn = at - from;
            if (element)
                steps.elementAtTurn = element->mapToScene(QPointF()) - elementFrom;
        }
    }
    const qsizetype frames = framesDrawn.size();
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    BOARD_STEPS_WRITE_COUNT(counted);
    for (const auto &[pause, interval] : pauses)
        pause->setInterval(interval);
    // The frames its instructions paid for. Not callgrind's calls of the frame functions: those
    // also take in the calls made while it counted nothing (since the last count written out:
    // the frames of opening the editor or the bare board), about 1.6 a step for an editor.
    if (underValgrind())
        qInfo("%s: %.2f frames a step, %d pause timers held", counted, double(frames) / double(steps.times.size()),
              int(pauses.size()));
    steps.end = at;
    return steps;
}
inline BoardSteps dragSteps(const AppHarness &app, QPoint from, int count = 80, int stretches = 1,
                            const QQuickItem *element = nullptr, const char *counted = "steps",
                            std::optional<QPoint> leadIn = std::nullopt)
{
    return dragSteps(app.window(), from, count, stretches, element, counted, leadIn);
}

// A pointer that moves on by `step` every 1/60 s whatever the board does, as a hand does, with
// `element` dragged from `from` for `ticks` ticks, there and back. A platform hands the board
// only the latest place of the pointer, so each turn moves it there and draws a frame; after the
// frame, the distance between where the pointer has got to meanwhile and where the element
// stands, in steps. The element moves along x only (a lifeline head does), and ends where it
// started.
inline std::vector<double> pointerDistances(const AppHarness &app, QPoint from, const QQuickItem *element,
                                            int ticks = 60, QPoint step = QPoint(6, 0))
{
    constexpr double kTickNs = 1e9 / 60;
    QQuickWindow *w = app.window();
    const double startX = element->mapToScene(QPointF()).x();
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    // Past the drag threshold first, so that every tick moves the element.
    const QPoint origin = from + QPoint(12, 0);
    if (!moveAndDraw(w, origin))
        return {};
    const double offset = element->mapToScene(QPointF()).x() - startX - 12;
    const auto at = [&](int tick) { return origin + step * (tick <= ticks / 2 ? tick : ticks - tick); };
    std::vector<double> distances;
    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    const auto due = [&] { return std::min(ticks, int(double(clock.nsecsElapsed()) / kTickNs) + 1); };
    while (sent < ticks) {
        const int tick = due();
        if (tick == sent) {
            QTest::qSleep(1);
            continue;
        }
        sent = tick;
        if (!moveAndDraw(w, at(tick)))
            return {};
        const double pointer = at(due()).x() - from.x();
        const double moved = element->mapToScene(QPointF()).x() - startX - offset;
        distances.push_back(std::abs(pointer - moved) / std::abs(double(step.x())));
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, at(ticks));
    return distances;
}

// Printed after a figure that misses its target.
inline const char *aboveTarget(bool met)
{
    return met ? "" : " ABOVE TARGET";
}
