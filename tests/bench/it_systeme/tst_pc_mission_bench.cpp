// The exhaustive search for a mission's cheapest passing build, run when a review reveals the
// solution: each difficulty must stay under 50 ms. Not part of CI (label "bench"); run with
//   ctest --test-dir <build> -L bench --output-on-failure
// Each figure is the best of several runs, so a busy machine disturbs it less.

#include "support/test_main.h"
#include "modules/it_systeme/models/pc_missions.h"
#include "utils/seeded_random.h"

#include <QElapsedTimer>
#include <QTest>

class TestPcMissionBench : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sampleSolution()
    {
        constexpr double kTargetMs = 50;
        bool above = false;
        for (const auto difficulty : {PcMissionDifficulty::easy, PcMissionDifficulty::medium, PcMissionDifficulty::hard}) {
            SeededRandom random(1);
            const PcMission mission = PcMissionGenerator::generate(random, difficulty);
            double best = 1e9;
            int tried = 0;
            for (int run = 0; run < 5; ++run) {
                QElapsedTimer timer;
                timer.start();
                PcMissionGenerator::sampleSolution(mission, &tried);
                best = std::min(best, timer.nsecsElapsed() / 1e6);
            }
            const bool over = best >= kTargetMs;
            above = above || over;
            qInfo("sample solution, difficulty %d: %.1f ms over %d builds (target < %.0f ms)%s", int(difficulty), best, tried,
                  kTargetMs, over ? " ABOVE TARGET" : "");
        }
        QVERIFY2(!above, "ABOVE TARGET");
    }
};

VELTARO_TEST_GUILESS_MAIN(TestPcMissionBench)
#include "tst_pc_mission_bench.moc"
