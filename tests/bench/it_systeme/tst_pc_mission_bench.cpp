// The exhaustive search for a mission's cheapest passing build, run when a review reveals the
// solution: target under 50 ms for each difficulty. Not part of CI (label "bench"); run with
//   ctest --preset bench -R pc_mission
// Each figure is the best of several runs, so a busy machine disturbs it less; one over its
// target says ABOVE TARGET, and only a wrong result fails.

#include "support/bench_target.h"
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
        for (const auto difficulty : {PcMissionDifficulty::easy, PcMissionDifficulty::medium, PcMissionDifficulty::hard}) {
            SeededRandom random(1);
            const PcMission mission = PcMissionGenerator::generate(random, difficulty);
            double best = 1e9;
            int tried = 0;
            PcBuild build;
            for (int run = 0; run < 5; ++run) {
                QElapsedTimer timer;
                timer.start();
                build = PcMissionGenerator::sampleSolution(mission, &tried);
                best = std::min(best, timer.nsecsElapsed() / 1e6);
            }
            qInfo("sample solution, difficulty %d: %.1f ms over %d builds (target < %.0f ms)%s", int(difficulty), best, tried,
                  kTargetMs, benchMark(best < kTargetMs));
            QVERIFY(PcMissionGenerator::evaluate(mission, build).passed);
        }
    }
};

VELTARO_TEST_GUILESS_MAIN(TestPcMissionBench)
#include "tst_pc_mission_bench.moc"
