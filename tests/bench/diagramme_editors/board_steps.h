#pragma once

// The drag and figure helpers of the board benchmarks.

#include "support/app_harness.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <vector>

// The step times of a drag, in ms: each a pointer move and the frame it causes, without the
// platform's idle wait before an update.
struct BoardSteps {
    std::vector<double> times;
    QPoint end;

    double median() const
    {
        std::vector<double> v = times;
        std::sort(v.begin(), v.end());
        return v.empty() ? -1 : v[v.size() / 2];
    }
    double worst() const { return times.empty() ? -1 : *std::max_element(times.begin(), times.end()); }
};

// A drag with the left button from `from`, in `count` real pointer steps of a few pixels (the
// first one past the drag threshold); released at the end unless `hold`.
inline BoardSteps dragSteps(const AppHarness &app, QPoint from, int count = 80, bool hold = false)
{
    QWindow *w = app.window();
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    BoardSteps steps;
    QPoint at = from;
    for (int i = 0; i < count; ++i) {
        at += QPoint(i % 2 ? 4 : -1, 2);
        QElapsedTimer t;
        t.start();
        QTest::mouseMove(w, at);
        if (!app.renderFrame())
            return {};
        steps.times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    if (!hold)
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    steps.end = at;
    return steps;
}

// Printed after a figure that misses its target.
inline const char *aboveTarget(bool met)
{
    return met ? "" : " ABOVE TARGET";
}
