// One answer of a signed-in user against the embedded cloud: how much cloud work it causes.

#include "support/test_main.h"
#include "cloud_fixture.h"

#include "services/achievements/achievement_store.h"
#include "services/achievements/achievement_tracker.h"
#include "services/exercise_score_store.h"
#include "services/player_xp_store.h"
#include "services/task_progress_store.h"

#include <algorithm>

using namespace progresstest;

class TestProgressSignedIn : public QObject {
    Q_OBJECT
    std::unique_ptr<CloudFixture> m_cloud;

    void signInWithManyBadges()
    {
        m_cloud->createUser(QStringLiteral("Anna"));
        run(PlayerXpStore::instance().ensureLoaded());
        run(ExerciseScoreStore::instance().ensureLoaded());
        AchievementStore &store = AchievementStore::instance();
        // Most conditions already hold and their badges are unlocked.
        run(store.updateStats([](AchievementStats s) {
            s.totalCorrect = 1000;
            s.bestStreak = 30;
            s.sqlAny = s.sqlJoinDone = s.sqlCourseDone = s.linuxDone = s.cmdDone = s.gitDone = true;
            s.pvpWins = 30;
            s.survivalBestRun = 60;
            s.discordOpened = true;
            for (const char *kind : {"dns", "arp", "vlan", "routing", "firewall", "raid", "subnettingV4"})
                s.byKind[QLatin1String(kind)] = 120;
            return s;
        }));
        run(store.unlockMany(AchievementTracker::conditionsMet(store.stats(), std::nullopt)));
        QVERIFY(settleProgressStores());
        QVERIFY(store.unlockedCount() > 20);
    }

private Q_SLOTS:
    void init() { m_cloud = std::make_unique<CloudFixture>(resetProgressStores); }
    void cleanup()
    {
        settleProgressStores();
        m_cloud.reset();
    }

    void oneAnswerReadsTheCloudOncePerStore()
    {
        signInWithManyBadges();
        const int gets = m_cloud->store->gets;
        const int transactions = m_cloud->store->transactions;
        QCOMPARE(run(ExerciseScoreStore::instance().apply(ExerciseScoreKind::dns, true, 3)), 1.0);
        QVERIFY(settleProgressStores());
        // The experience and achievement stores compare with the cloud once each; the score store
        // did so at its first load. Each store pushes once.
        QCOMPARE(m_cloud->store->gets - gets, 2);
        QCOMPARE(m_cloud->store->transactions - transactions, 3);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestProgressSignedIn)
#include "tst_progress_signed_in.moc"
