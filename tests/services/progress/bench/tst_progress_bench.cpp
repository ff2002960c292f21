// The median time of recording one correct exercise answer of a signed-in user end to end:
// score, streak, experience, achievements, local preferences; the cloud pushes are started, not
// awaited (they run between the measured answers). Run with: ctest -L bench --output-on-failure.

#include "support/test_main.h"
#include "services/progress/cloud_fixture.h"

#include "services/achievements/achievement_store.h"
#include "services/exercise_score_store.h"
#include "services/player_xp_store.h"
#include "services/task_progress_store.h"

#include <QElapsedTimer>

#include <algorithm>

using namespace progresstest;

namespace {

constexpr double kTargetMs = 2.0;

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
        std::vector<double> ms;
        for (int i = 0; i < kRuns; ++i) {
            const auto kind = ExerciseScoreKind(i % ExerciseKinds::kCount);
            QElapsedTimer t;
            t.start();
            run(ExerciseScoreStore::instance().recordAnswer(kind, true, i));
            ms.push_back(t.nsecsElapsed() / 1e6);
            QVERIFY(settleProgressStores());
        }
        std::sort(ms.begin(), ms.end());
        const double median = ms[kRuns / 2];
        qInfo("one correct answer, signed in: median %.3f ms, min %.3f, max %.3f (target < %.1f ms)%s", median,
              ms.front(), ms.back(), kTargetMs, median < kTargetMs ? "" : "   OVER TARGET");
    }
};

VELTARO_TEST_GUILESS_MAIN(TestProgressBench)
#include "tst_progress_bench.moc"
