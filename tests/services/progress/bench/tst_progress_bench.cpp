// The median time of recording one correct exercise answer of a signed-in user end to end:
// score, streak, experience, achievements, local preferences; the cloud pushes are started, not
// awaited (they run between the measured answers). Over its target it says ABOVE TARGET; only a
// wrong result fails. Run with: ctest --preset bench -R progress.

#include "support/bench_target.h"
#include "support/test_main.h"
#include "services/progress/cloud_fixture.h"

#include "services/achievements/achievement_store.h"
#include "services/exercise_score_store.h"
#include "services/player_xp_store.h"
#include "services/task_progress_store.h"

#include "services/preferences.h"

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>

using namespace progresstest;

namespace {

constexpr double kTargetMs = 2.0;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

class TestProgressBench : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneCorrectAnswer()
    {
        CloudFixture cloud(resetProgressStores);
        cloud.createUser(QStringLiteral("Anna"));
        run(ExerciseScoreStore::instance().ensureLoaded());
        run(PlayerXpStore::instance().ensureLoaded());
        run(AchievementStore::instance().ensureLoaded());
        QVERIFY(settleProgressStores());

        constexpr int kRuns = 41;
        std::vector<double> ms, cpu;
        for (int i = 0; i < kRuns; ++i) {
            const auto kind = ExerciseScoreKind(i % ExerciseKinds::kCount);
            QElapsedTimer t;
            const double cpuBefore = threadCpuMs();
            t.start();
            run(ExerciseScoreStore::instance().recordAnswer(kind, true, i));
            ms.push_back(t.nsecsElapsed() / 1e6);
            cpu.push_back(threadCpuMs() - cpuBefore);
            QVERIFY(settleProgressStores());
        }
        // An answer has the preference file written once, on a thread of its own: its disk sync
        // takes what the machine's disk takes.
        std::vector<double> write;
        for (int i = 0; i < kRuns; ++i) {
            QElapsedTimer t;
            t.start();
            Preferences::instance().setInt(QStringLiteral("bench_write"), i);
            write.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        const double answer = median(ms);
        qInfo("one correct answer, signed in: median %.3f ms, min %.3f, max %.3f (target < %.1f ms)%s", answer,
              ms.front(), ms.back(), kTargetMs, benchMark(answer < kTargetMs));
        qInfo("  of it on the processor: median %.3f ms; a preference-file write, left to a background thread: median %.3f ms",
              median(cpu), median(write));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestProgressBench)
#include "tst_progress_bench.moc"
