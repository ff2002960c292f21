/*
 * Drives the four progress stores (task progress, achievements, exercise scores, experience)
 * through guest use, sign-in, user switches and sign-out, and compares what they hold with the
 * local preferences and the embedded cloud. The stores are process-wide singletons, so a fresh
 * cloud fixture is built around each test and is given the function that resets them. The tests on
 * keeping scopes apart run over a table of adapters that reduces a store to small numbers; the
 * others seed preferences or a cloud field and check one store's merge. Stores go on working after
 * a call returns, so a test settles them before it looks at the cloud or at a new scope.
 */
#include "support/test_main.h"
#include "cloud_fixture.h"

#include "services/achievements/achievement_store.h"
#include "services/exercise_score_store.h"
#include "services/player_xp_store.h"
#include "services/task_progress_store.h"

#include <QSet>
#include <nlohmann/json.hpp>

using namespace progresstest;

namespace {

// The prefix is cut off by its length and not compared, so "t12" with prefix "t" gives 12 and "03"
// without a prefix gives 3. A text that is no number becomes 0, a tag the tests don't record, so
// it shows up as a failed comparison.
QSet<int> tagsOf(const QStringList &texts, const QString &prefix = {})
{
    QSet<int> tags;
    for (const QString &t : texts)
        tags.insert(t.mid(prefix.size()).toInt());
    return tags;
}

// One store seen through small numbered values ("tags"): how to record one, and which the
// current scope and a user's cloud field hold.
struct Adapter {
    const char *name;
    // Not owned: it points to a singleton that outlives the table. Tests need it to see when the
    // store has really moved to another user's scope.
    SyncedStoreBase *store;
    // Returns once the value is recorded; the push to the cloud may still be under way, so settle
    // the stores before reading the cloud.
    std::function<void(int)> record;
    // Reading goes through the store and can make it load the current scope, so a call may start a
    // synchronisation as well as return tags.
    std::function<QSet<int>()> local;
    // Expects the value of this store's own field, as userField() returns it, not the user's whole
    // document.
    std::function<QSet<int>(const cloud::Value &)> inCloud;
    const char *field;
};

// The table is built at the first call and not during static initialisation, so the store
// singletons aren't created before main. Its order is fixed afterwards, which lets test rows refer
// to an entry by index.
const std::vector<Adapter> &adapters()
{
    static const std::vector<Adapter> list = {
        {"task progress", &TaskProgressStore::instance(),
         [](int t) { run(TaskProgressStore::instance().markProgrammingCompleted(QStringLiteral("t%1").arg(t))); },
         [] {
             // The set needs a variable of its own: begin() and end() must belong to the same
             // object, and two separate calls would give iterators of two different sets.
             const QSet<QString> ids = run(TaskProgressStore::instance().completedProgrammingIds());
             return tagsOf(QStringList(ids.begin(), ids.end()), QStringLiteral("t"));
         },
         [](const cloud::Value &f) { return tagsOf(f["programming"].toStringList(), QStringLiteral("t")); },
         "taskProgress"},
        {"achievements", &AchievementStore::instance(), [](int t) { run(AchievementStore::instance().unlock(t)); },
         [] {
             // isUnlocked() answers directly from what the store holds, without a task to wait
             // for, so loading has to finish first.
             run(AchievementStore::instance().ensureLoaded());
             QSet<int> tags;
             for (const AchievementDef &d : AchievementCatalog::all()) {
                 if (AchievementStore::instance().isUnlocked(d))
                     tags.insert(d.nr);
             }
             return tags;
         },
         [](const cloud::Value &f) { return tagsOf(f["unlocked"].toStringList()); }, "achievements"},
        {"exercise scores",
         &ExerciseScoreStore::instance(),
         [](int t) { run(ExerciseScoreStore::instance().apply(ExerciseScoreKind(t), true, 1)); },
         [] {
             QSet<int> tags;
             const auto points = run(ExerciseScoreStore::instance().allPoints());
             for (auto it = points.cbegin(); it != points.cend(); ++it) {
                 // The map also lists kinds without points, so a kind counts as recorded from a
                 // score above zero. The cloud side below applies the same test; otherwise the two
                 // sets couldn't be compared.
                 if (it.value() > 0)
                     tags.insert(int(it.key()));
             }
             return tags;
         },
         [](const cloud::Value &f) {
             QSet<int> tags;
             for (const auto &[k, v] : f["scores"].toMap()) {
                 if (v.toDouble() > 0)
                     tags.insert(int(*ExerciseKinds::scoreKindFromName(k)));
             }
             return tags;
         },
         "exerciseScores"},
        {"experience", &PlayerXpStore::instance(), [](int t) { run(PlayerXpStore::instance().award(XpActivity(t))); },
         [] {
             run(PlayerXpStore::instance().ensureLoaded());
             QSet<int> tags;
             // An award leaves a time stamp for its activity, so the keys of that map are the
             // tags. The amount of experience earned plays no part here.
             for (XpActivity a : PlayerXpStore::instance().data().lastDoneMs.keys())
                 tags.insert(int(a));
             return tags;
         },
         [](const cloud::Value &f) {
             QSet<int> tags;
             for (const auto &[k, v] : f["lastDone"].toMap())
                 tags.insert(int(*XpActivityX::fromName(k)));
             return tags;
         },
         "xp"},
    };
    return list;
}

// Every preference of one scope, as text.
QMap<QString, QString> scopeDump(const QString &scope)
{
    Preferences &p = Preferences::instance();
    QMap<QString, QString> dump;
    for (const QString &key : p.keys()) {
        // A scope is recognised by the key's ending: "exercise_score_arp__guest" belongs to
        // "guest", while the old key "exercise_score_arp" without an ending belongs to no dump.
        if (!key.endsWith(QStringLiteral("__") + scope))
            continue;
        // The type of a preference isn't known from its key, so the getters are tried in turn. A
        // value that none of them reads is still listed as "?", so that a key appearing or
        // vanishing changes the dump.
        if (auto list = p.getStringList(key))
            dump.insert(key, list->join(QLatin1Char(',')));
        else if (auto text = p.getString(key))
            dump.insert(key, *text);
        else if (auto d = p.getDouble(key))
            dump.insert(key, QString::number(*d));
        else
            dump.insert(key, QStringLiteral("?"));
    }
    return dump;
}

void addAdapterRows()
{
    // The column name must match the QFETCH in the tests. The row carries the index, because a
    // plain int needs no metatype registration as an Adapter would.
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < adapters().size(); ++i)
        QTest::newRow(adapters()[i].name) << int(i);
}

} // namespace

class TestSyncedStores : public QObject {
    Q_OBJECT
    std::unique_ptr<CloudFixture> m_cloud;

private Q_SLOTS:
    void init() { m_cloud = std::make_unique<CloudFixture>(resetProgressStores); }
    void cleanup()
    {
        // The order matters: pending pushes and loads have to end while the cloud they talk to
        // still exists. The stores outlive the fixture and would otherwise carry that work past
        // its end.
        settleProgressStores();
        m_cloud.reset();
    }

    void usersNeverSeeEachOthersValues_data() { addAdapterRows(); }
    // Tag 1 belongs to the guest, 2 to Anna and 3 to Ben, so a wrong set tells whose value leaked.
    // The guest's tag is copied to a user at sign-in, which is why Anna ends with {1, 2} and Ben
    // with {1, 3}, and the guest still has {1} after both.
    void usersNeverSeeEachOthersValues()
    {
        QFETCH(int, row);
        const Adapter &a = adapters()[std::size_t(row)];
        a.record(1);  // as a guest
        QCOMPARE(a.local(), QSet<int>{1});

        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        QVERIFY(settleProgressStores());
        QCOMPARE(a.local(), QSet<int>{1});  // the guest's values handed over
        a.record(2);
        QVERIFY(settleProgressStores());
        QCOMPARE(a.local(), (QSet<int>{1, 2}));
        // Tag 1 was recorded before Anna existed, so finding it here shows that the handed-over
        // values reach her cloud field too and don't stay on this device.
        QCOMPARE(a.inCloud(m_cloud->userField(anna, a.field)), (QSet<int>{1, 2}));

        m_cloud->signOut();
        QVERIFY(settleProgressStores());
        QCOMPARE(a.local(), QSet<int>{1});  // the guest's own, unchanged

        const QString ben = m_cloud->createUser(QStringLiteral("Ben"));
        QVERIFY(settleProgressStores());
        a.record(3);
        QVERIFY(settleProgressStores());
        QCOMPARE(a.local(), (QSet<int>{1, 3}));
        QCOMPARE(a.inCloud(m_cloud->userField(ben, a.field)), (QSet<int>{1, 3}));

        // Without a sign-out in between, the store doesn't pass through the guest scope. Ben's 3
        // would turn up in Anna's set if the values in memory were kept across the switch.
        m_cloud->signIn(QStringLiteral("Anna"));  // straight from one user to the other
        QVERIFY(settleProgressStores());
        QCOMPARE(a.local(), (QSet<int>{1, 2}));
        QCOMPARE(a.inCloud(m_cloud->userField(anna, a.field)), (QSet<int>{1, 2}));

        m_cloud->signOut();
        QVERIFY(settleProgressStores());
        QCOMPARE(a.local(), QSet<int>{1});
    }

    void slowPushStaysInItsScope_data() { addAdapterRows(); }
    void slowPushStaysInItsScope()
    {
        QFETCH(int, row);
        const Adapter &a = adapters()[std::size_t(row)];
        const QString ben = m_cloud->createUser(QStringLiteral("Ben"));
        a.record(3);
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        QVERIFY(settleProgressStores());
        // The result is not needed: the call makes the store load Anna's scope, and the settling
        // after it lets the synchronisation finish. That leaves her push as the next transaction
        // the test waits for.
        a.local();
        QVERIFY(settleProgressStores());
        const QMap<QString, QString> benBefore = scopeDump(ben);
        // With an empty dump the comparison at the end would hold without proving anything.
        QVERIFY(!benBefore.isEmpty());

        // Anna's push commits, but its answer is slow; meanwhile Ben signs in. Anna's value is the
        // larger one, so that a merge into Ben's scope would show.
        m_cloud->store->holdTransactions = true;
        const int before = m_cloud->store->transactions;
        a.record(1);
        // The counter rises once the push has reached the cloud. Switching users sooner could mean
        // that no push of Anna's is waiting for its answer, and the case under test wouldn't
        // occur.
        QVERIFY(spinUntil([&] { return m_cloud->store->transactions > before; }));
        m_cloud->signIn(QStringLiteral("Ben"));
        // The answer is released after the store has changed scope. Released earlier, it could
        // still arrive in Anna's scope, where merging it is right.
        QVERIFY(spinUntil([&] { return a.store->scope() == ben; }));
        m_cloud->store->holdTransactions = false;
        QVERIFY(settleProgressStores());

        QCOMPARE(scopeDump(ben), benBefore);
        QVERIFY(!a.local().contains(1));
        QVERIFY(!a.inCloud(m_cloud->userField(ben, a.field)).contains(1));
        // Staying out of Ben's scope must not mean that the value is lost: back in her own scope,
        // Anna has tag 1 both locally and in the cloud.
        m_cloud->signIn(QStringLiteral("Anna"));
        QVERIFY(settleProgressStores());
        QVERIFY(a.local().contains(1));
        QVERIFY(a.inCloud(m_cloud->userField(anna, a.field)).contains(1));
    }

    void slowSyncStaysInItsScope()
    {
        TaskProgressStore &store = TaskProgressStore::instance();
        const QString ben = m_cloud->createUser(QStringLiteral("Ben"));
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        m_cloud->seedUserField(anna, QStringLiteral("taskProgress"), cloud::Map{{"sql", cloud::Array{"fromAnnasCloud"}}});
        // Anna's first synchronisation reads her document, but the answer is slow.
        m_cloud->store->holdGets = true;
        // The task is started but not waited for, since waiting would block on the held read. It
        // is kept in a variable so that it can be finished after the switch to Ben.
        QCoro::Task<void> loading = store.ensureLoaded();
        QVERIFY(spinUntil([&] { return m_cloud->store->gets > 0; }));
        m_cloud->signIn(QStringLiteral("Ben"));
        QVERIFY(spinUntil([&] { return store.scope() == ben; }));
        m_cloud->store->holdGets = false;
        // The load began for Anna and ends while Ben is signed in. Its late answer must leave the
        // store's scope and Ben's ids alone.
        run(std::move(loading));
        QVERIFY(settleProgressStores());
        QCOMPARE(store.scope(), ben);
        QVERIFY(!run(store.completedSqlIds()).contains(QStringLiteral("fromAnnasCloud")));
        m_cloud->signIn(QStringLiteral("Anna"));
        QVERIFY(settleProgressStores());
        QVERIFY(run(store.completedSqlIds()).contains(QStringLiteral("fromAnnasCloud")));
    }

    void legacyKeysAreTheGuestsAndStay()
    {
        Preferences &p = Preferences::instance();
        // The ids are deliberately out of order. Anna's scoped copy comes out sorted, while this
        // key must still read "sel_02", "sel_01" at the end, which shows that it was read but not
        // rewritten.
        p.setStringList(QStringLiteral("completed_sql_task_ids"), {"sel_02", "sel_01"});
        p.setDouble(QStringLiteral("exercise_score_arp"), 6.5);
        p.setStringList(QStringLiteral("achievements_unlocked_v1"), {"03"});
        p.setInt(QStringLiteral("player_xp_total"), 120);
        QCOMPARE(run(TaskProgressStore::instance().completedSqlIds()), (QSet<QString>{"sel_01", "sel_02"}));
        QCOMPARE(run(ExerciseScoreStore::instance().allPoints()).value(ExerciseScoreKind::arp), 6.5);
        run(AchievementStore::instance().ensureLoaded());
        QCOMPARE(AchievementStore::instance().unlockedCount(), 1);
        run(PlayerXpStore::instance().ensureLoaded());
        QCOMPARE(PlayerXpStore::instance().total(), qint64(120));

        // The first apply continues from the legacy score, under the scoped key.
        QCOMPARE(run(ExerciseScoreStore::instance().apply(ExerciseScoreKind::arp, false, 0)), 6.0);
        // The wrong answer takes half a point: 6.5 - 0.5 = 6.0. The result goes to the scoped key,
        // and the old key still holds 6.5 further down.
        QCOMPARE(p.getDouble(QStringLiteral("exercise_score_arp__guest")), 6.0);

        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        QVERIFY(settleProgressStores());
        QCOMPARE(run(TaskProgressStore::instance().completedSqlIds()), (QSet<QString>{"sel_01", "sel_02"}));
        QCOMPARE(p.getStringList(QStringLiteral("completed_sql_task_ids__") + anna), (QStringList{"sel_01", "sel_02"}));
        QCOMPARE(p.getStringList(QStringLiteral("completed_sql_task_ids")), (QStringList{"sel_02", "sel_01"}));
        QCOMPARE(p.getDouble(QStringLiteral("exercise_score_arp")), 6.5);
        QCOMPARE(p.getInt(QStringLiteral("player_xp_total")), qint64(120));
    }

    void taskProgressSync()
    {
        TaskProgressStore &store = TaskProgressStore::instance();
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        // Numbers become their texts; the other lists are written sorted.
        m_cloud->seedUserField(anna, QStringLiteral("taskProgress"),
                               cloud::Map{{"sql", cloud::Array{"sel_02", qint64(7)}}, {"git", cloud::Array{"git_b02", "git_b01"}}});
        QCOMPARE(run(store.completedSqlIds()), (QSet<QString>{"sel_02", "7"}));
        QVERIFY(settleProgressStores());
        cloud::Value field = m_cloud->userField(anna, QStringLiteral("taskProgress"));
        QCOMPARE(field["git"].toStringList(), (QStringList{"git_b01", "git_b02"}));
        QCOMPARE(field["sql"].toStringList(), (QStringList{"7", "sel_02"}));
        QVERIFY(field["updatedAt"].isTimestamp());
        QCOMPARE(field["cmd"].toStringList(), QStringList());
    }

    // The local list is {"a"} in these rows. A write follows when the field is missing or when the
    // cloud adds something to the local list, as "b" does. If the cloud merely lacks "a", the
    // synchronisation alone writes nothing.
    void taskProgressSyncWritesOnlyWhatItMust_data()
    {
        QTest::addColumn<bool>("fieldPresent");
        QTest::addColumn<QStringList>("cloudSql");
        QTest::addColumn<bool>("cloudWritten");
        QTest::newRow("cloud lacks the field") << false << QStringList{} << true;
        QTest::newRow("cloud has more") << true << QStringList{"a", "b"} << true;
        QTest::newRow("cloud has all") << true << QStringList{"a"} << false;
        QTest::newRow("only the local side has more") << true << QStringList{} << false;
    }
    void taskProgressSyncWritesOnlyWhatItMust()
    {
        QFETCH(bool, fieldPresent);
        QFETCH(QStringList, cloudSql);
        QFETCH(bool, cloudWritten);
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        // The key contains the user's id, so it can be set after the user exists, but it must be
        // in place before the first load reads it.
        Preferences::instance().setStringList(QStringLiteral("completed_sql_task_ids__") + anna, {"a"});
        if (fieldPresent)
            m_cloud->seedUserField(anna, QStringLiteral("taskProgress"), cloud::Map{{"sql", cloud::Value::fromStringList(cloudSql)}});
        // Counted after the seeding, so that the test's own preparation isn't mistaken for a write
        // by the store.
        const int writes = m_cloud->store->writes();
        run(TaskProgressStore::instance().ensureLoaded());
        QVERIFY(settleProgressStores());
        QCOMPARE(m_cloud->store->writes() > writes, cloudWritten);
    }

    void taskProgressMarksOnceAndNotWhenOffline()
    {
        TaskProgressStore &store = TaskProgressStore::instance();
        m_cloud->createUser(QStringLiteral("Anna"));
        run(store.ensureLoaded());
        QVERIFY(settleProgressStores());
        run(store.markProgrammingCompleted(QStringLiteral("p1")));
        QVERIFY(settleProgressStores());
        // The push of the first mark has to be over before this count, or it would be taken for
        // one caused by the repeated mark.
        const int writes = m_cloud->store->writes();
        run(store.markProgrammingCompleted(QStringLiteral("p1")));
        QVERIFY(settleProgressStores());
        QCOMPARE(m_cloud->store->writes(), writes);  // nothing new: no push

        m_cloud->store->failAll = true;  // offline while signed in
        run(store.markProgrammingCompleted(QStringLiteral("p2")));
        QVERIFY(settleProgressStores());
        // The failed push doesn't undo the mark: "p2" stays in the local set next to "p1".
        QCOMPARE(run(store.completedProgrammingIds()), (QSet<QString>{"p1", "p2"}));
    }

    void scoresSync_data()
    {
        QTest::addColumn<double>("local");
        QTest::addColumn<double>("inCloud");
        QTest::addColumn<double>("localAfter");
        QTest::addColumn<bool>("cloudWritten");
        QTest::newRow("cloud larger") << 10.0 << 12.0 << 12.0 << true;
        QTest::newRow("local larger") << 12.0 << 10.0 << 12.0 << true;
        // Both sides keep their own value in this row: the local score stays 10.0005 and the cloud
        // stays at 10.0. A lead of 0.01 in the next row is enough for a write.
        QTest::newRow("local ahead by 0.0005") << 10.0005 << 10.0 << 10.0005 << false;
        QTest::newRow("local ahead by 0.01") << 10.01 << 10.0 << 10.01 << true;
        QTest::newRow("equal") << 3.0 << 3.0 << 3.0 << false;
    }
    void scoresSync()
    {
        QFETCH(double, local);
        QFETCH(double, inCloud);
        QFETCH(double, localAfter);
        QFETCH(bool, cloudWritten);
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        Preferences::instance().setDouble(QStringLiteral("exercise_score_dns__") + anna, local);
        cloud::Map scores{{"dns", inCloud}};
        // The remaining kinds are seeded with zero, so that dns is the one score that differs and
        // a write can be put down to it.
        for (ExerciseScoreKind kind : ExerciseKinds::allScoreKinds()) {
            if (kind != ExerciseScoreKind::dns)
                scores[ExerciseKinds::nameOf(kind)] = 0.0;
        }
        m_cloud->seedUserField(anna, QStringLiteral("exerciseScores"), cloud::Map{{"scores", scores}});
        const int writes = m_cloud->store->writes();
        QCOMPARE(run(ExerciseScoreStore::instance().allPoints()).value(ExerciseScoreKind::dns), localAfter);
        QVERIFY(settleProgressStores());
        QCOMPARE(m_cloud->store->writes() > writes, cloudWritten);
        QCOMPARE(m_cloud->userField(anna, QStringLiteral("exerciseScores"))["scores"]["dns"].toDouble(),
                 cloudWritten ? std::max(local, inCloud) : inCloud);
    }

    void scoresKeepUnknownCloudKindsAndRejectBadValues()
    {
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        m_cloud->seedUserField(anna, QStringLiteral("exerciseScores"),
                               cloud::Map{{"scores", cloud::Map{{"futureKind", 4.0}, {"arp", 2.0}}}});
        run(ExerciseScoreStore::instance().ensureLoaded());
        QVERIFY(settleProgressStores());
        // A kind this program doesn't know must survive the rewrite of the map, or scores stored
        // under it would be lost. It gets no local preference, though.
        QCOMPARE(m_cloud->userField(anna, QStringLiteral("exerciseScores"))["scores"]["futureKind"].toDouble(), 4.0);
        QVERIFY(!Preferences::instance().contains(QStringLiteral("exercise_score_futureKind__") + anna));

        // A value that is no number ends the synchronisation of the next user without a write.
        const QString ben = m_cloud->createUser(QStringLiteral("Ben"));
        m_cloud->seedUserField(ben, QStringLiteral("exerciseScores"), cloud::Map{{"scores", cloud::Map{{"arp", "9"}}}});
        const int writes = m_cloud->store->writes();
        QVERIFY(settleProgressStores());
        // The text "9" is not turned into a number. Zero also shows that Anna's 2.0 for the same
        // kind didn't pass over to Ben.
        QCOMPARE(run(ExerciseScoreStore::instance().allPoints()).value(ExerciseScoreKind::arp), 0.0);
        QCOMPARE(m_cloud->store->writes(), writes);
    }

    void wrongAnswerPenaltyLastsUntilThePush()
    {
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        Preferences::instance().setDouble(QStringLiteral("exercise_score_dns__") + anna, 10.0);
        m_cloud->seedUserField(anna, QStringLiteral("exerciseScores"), cloud::Map{{"scores", cloud::Map{{"dns", 10.0}}}});
        run(ExerciseScoreStore::instance().ensureLoaded());
        QVERIFY(settleProgressStores());
        QCOMPARE(run(ExerciseScoreStore::instance().apply(ExerciseScoreKind::dns, false, 0)), 9.5);
        // Read before the stores settle, so the push hasn't finished and the penalty is still
        // there: 10.0 - 0.5 = 9.5. The push then merges with the cloud's 10.0, the larger value
        // wins, and the penalty is gone.
        QCOMPARE(Preferences::instance().getDouble(QStringLiteral("exercise_score_dns__") + anna), 9.5);
        QVERIFY(settleProgressStores());
        QCOMPARE(Preferences::instance().getDouble(QStringLiteral("exercise_score_dns__") + anna), 10.0);
    }

    void scoresHandOverTheGuestsLargerValues()
    {
        Preferences &p = Preferences::instance();
        p.setDouble(QStringLiteral("exercise_score_arp__guest"), 7.0);
        run(ExerciseScoreStore::instance().ensureLoaded());
        // The user's own score was recorded on this machine before.
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        // Set before the stores settle, so that the hand-over finds scores of Anna's own. For arp
        // the guest's 7.0 beats her 3.0; for dns the guest has nothing and her 5.0 stays.
        p.setDouble(QStringLiteral("exercise_score_arp__") + anna, 3.0);
        p.setDouble(QStringLiteral("exercise_score_dns__") + anna, 5.0);
        QVERIFY(settleProgressStores());
        const auto points = run(ExerciseScoreStore::instance().allPoints());
        QCOMPARE(points.size(), 35);
        QCOMPARE(points.value(ExerciseScoreKind::arp), 7.0);
        QCOMPARE(points.value(ExerciseScoreKind::dns), 5.0);
        QCOMPARE(p.getDouble(QStringLiteral("exercise_score_arp__guest")), 7.0);
    }

    void achievementsMergeOnSignIn()
    {
        AchievementStore &store = AchievementStore::instance();
        run(store.unlock(1));  // as a guest
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        m_cloud->signOut();
        QVERIFY(settleProgressStores());
        // The first sign-in was needed to get Anna's id for this key. The list is replaced while
        // she is signed out, so the store reads it afresh at the next sign-in and has to join "02"
        // with the guest's "01".
        Preferences::instance().setStringList(QStringLiteral("achievements_unlocked_v1__") + anna, {"02"});
        m_cloud->signIn(QStringLiteral("Anna"));
        QVERIFY(settleProgressStores());
        QCOMPARE(Preferences::instance().getStringList(QStringLiteral("achievements_unlocked_v1__") + anna),
                 (QStringList{"01", "02"}));
        QCOMPARE(Preferences::instance().getStringList(QStringLiteral("achievements_unlocked_v1__guest")),
                 QStringList{"01"});
        QCOMPARE(m_cloud->userField(anna, QStringLiteral("achievements"))["unlocked"].toStringList(),
                 (QStringList{"01", "02"}));
    }

    void achievementsIgnoreCorruptCloudStats()
    {
        AchievementStore &store = AchievementStore::instance();
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        m_cloud->seedUserField(anna, QStringLiteral("achievements"),
                               cloud::Map{{"unlocked", cloud::Array{"05"}}, {"stats", cloud::Map{{"totalCorrect", "many"}}}});
        run(store.updateStats([](AchievementStats s) {
            s.totalCorrect = 3;
            return s;
        }));
        QVERIFY(settleProgressStores());
        // The unreadable statistics don't take the rest of the field with them: id 5 is still
        // merged. The local count of 3 then replaces the text "many" in the cloud.
        QVERIFY(store.isUnlocked(*AchievementCatalog::byNr(5)));
        QCOMPARE(store.stats().totalCorrect, 3);
        const cloud::Value field = m_cloud->userField(anna, QStringLiteral("achievements"));
        QCOMPARE(field["stats"]["totalCorrect"].toInt(), qint64(3));
        QCOMPARE(field["stats"]["bestExamPercent"].type(), cloud::Value::Type::Double);

        // A corrupt local text loads as fresh statistics and leaves the unlocked ids alone.
        Preferences::instance().setString(QStringLiteral("achievements_stats_v1__guest"), QStringLiteral("{not json"));
        Preferences::instance().setStringList(QStringLiteral("achievements_unlocked_v1__guest"), {"09"});
        m_cloud->signOut();
        QVERIFY(settleProgressStores());
        QCOMPARE(store.stats().totalCorrect, 0);
        QCOMPARE(store.unlockedCount(), 1);
    }

    void currentStreakBreaksForSignedInUsers()
    {
        AchievementStore &store = AchievementStore::instance();
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        AchievementStats cloudStats;
        cloudStats.currentStreak = 5;
        cloudStats.bestStreak = 5;
        cloudStats.totalCorrect = 5;
        m_cloud->seedUserField(anna, QStringLiteral("achievements"),
                               cloud::Map{{"unlocked", cloud::Array{}}, {"stats", SyncedStoreBase::cloudFromJson(cloudStats.toJson())}});
        run(store.ensureLoaded());
        QVERIFY(settleProgressStores());
        // This proves that the cloud's statistics did arrive. Without it, the zero streak on the
        // next line could simply mean that nothing had been merged.
        QCOMPARE(store.stats().totalCorrect, 5);
        QCOMPARE(store.stats().currentStreak, 0);  // the streak of this device, not the cloud's

        run(store.updateStats([](AchievementStats s) {
            s.currentStreak = 3;
            return s;
        }));
        QVERIFY(settleProgressStores());
        // The cloud holds a streak of 3 by now. A merge that took the larger value, as for
        // bestStreak, would bring the 3 back and the streak could not break.
        run(store.updateStats([](AchievementStats s) {  // a wrong answer
            s.currentStreak = 0;
            return s;
        }));
        QVERIFY(settleProgressStores());
        run(store.ensureLoaded());
        QVERIFY(settleProgressStores());
        QCOMPARE(store.stats().currentStreak, 0);
        QCOMPARE(store.stats().bestStreak, 5);
        QCOMPARE(m_cloud->userField(anna, QStringLiteral("achievements"))["stats"]["currentStreak"].toInt(), qint64(0));
    }

    void experienceMerges()
    {
        PlayerXpStore &xp = PlayerXpStore::instance();
        Preferences &p = Preferences::instance();
        p.setInt(QStringLiteral("player_xp_total___guest"), 500);
        run(xp.award(XpActivity::dns));
        const qint64 guestTotal = xp.total();
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        m_cloud->signOut();
        QVERIFY(settleProgressStores());
        p.setInt(QStringLiteral("player_xp_total__") + anna, 300);
        p.setString(QStringLiteral("player_xp_events__") + anna,
                    QStringLiteral(R"([{"k":"arp","t":%1}])").arg(QDateTime::currentMSecsSinceEpoch() - 1000));
        m_cloud->signIn(QStringLiteral("Anna"));
        QVERIFY(settleProgressStores());
        QCOMPARE(xp.scope(), anna);
        QCOMPARE(xp.total(), guestTotal);
        // The two events are the guest's dns award and the arp entry written for Anna. A dns award
        // joined in twice would make it three.
        QCOMPARE(xp.data().events.size(), 2);
        QCOMPARE(xp.data().today.value(XpActivity::dns), 1);
        QCOMPARE(m_cloud->userField(anna, QStringLiteral("xp"))["total"].toInt(), guestTotal);
        QCOMPARE(m_cloud->userField(anna, QStringLiteral("xp"))["title"].toString(), levelFromXp(guestTotal).title);
    }

    void experienceSync_data()
    {
        QTest::addColumn<qint64>("local");
        QTest::addColumn<qint64>("inCloud");
        QTest::addColumn<bool>("cloudWritten");
        QTest::newRow("cloud ahead") << qint64(800) << qint64(900) << true;
        QTest::newRow("local ahead") << qint64(900) << qint64(800) << true;
        QTest::newRow("equal") << qint64(900) << qint64(900) << false;
    }
    void experienceSync()
    {
        QFETCH(qint64, local);
        QFETCH(qint64, inCloud);
        QFETCH(bool, cloudWritten);
        PlayerXpStore &xp = PlayerXpStore::instance();
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        Preferences::instance().setInt(QStringLiteral("player_xp_total__") + anna, local);
        // Just the total is seeded. The row with equal totals therefore also shows that a field
        // without a log or time stamps is no reason to write.
        m_cloud->seedUserField(anna, QStringLiteral("xp"), cloud::Map{{"total", inCloud}});
        const int writes = m_cloud->store->writes();
        run(xp.ensureLoaded());
        QVERIFY(settleProgressStores());
        QCOMPARE(xp.total(), std::max(local, inCloud));
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("player_xp_total__") + anna), std::max(local, inCloud));
        QCOMPARE(m_cloud->store->writes() > writes, cloudWritten);
        QCOMPARE(m_cloud->userField(anna, QStringLiteral("xp"))["total"].toInt(), std::max(local, inCloud));
    }

    void experienceSyncJoinsTheLog()
    {
        PlayerXpStore &xp = PlayerXpStore::instance();
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        // One event lies a minute back and is kept; the other is nine days older and drops out of
        // the log. Times in milliseconds fit exactly into a double, so the added 0.4 is the sole
        // fraction, and it must be gone after loading.
        const qint64 at = QDateTime::currentMSecsSinceEpoch() - 60'000;
        const qint64 old = at - 9 * 86'400'000LL;
        m_cloud->seedUserField(anna, QStringLiteral("xp"),
                               cloud::Map{{"total", 50},
                                          {"lastDone", cloud::Map{{"dns", double(at) + 0.4}, {"bogus", at}}},
                                          {"events", cloud::Array{cloud::Map{{"k", "dns"}, {"t", double(at)}},
                                                                  cloud::Map{{"k", "noSuchActivity"}, {"t", at}},
                                                                  cloud::Map{{"k", "arp"}, {"t", old}}}}});
        int notified = 0;
        auto connection = QObject::connect(&xp, &PlayerXpStore::changed, [&] { ++notified; });
        run(xp.ensureLoaded());
        QVERIFY(settleProgressStores());
        // The lambda refers to a local counter, but the store lives on after this test. A
        // connection left in place would write to a variable that no longer exists.
        QObject::disconnect(connection);
        QVERIFY(notified >= 1);
        // Of the three seeded events one remains: the unknown activity name is skipped and the old
        // arp entry is left out. Neither that entry nor "bogus" leaves a time stamp in the map
        // checked next.
        QCOMPARE(xp.data().events, (QList<XpEvent>{XpEvent{XpActivity::dns, at}}));
        QCOMPARE(xp.data().lastDoneMs, (QMap<XpActivity, qint64>{{XpActivity::dns, at}}));
        QCOMPARE(xp.data().today.value(XpActivity::dns), 1);  // rebuilt from the joined log
        QCOMPARE(xp.preview(XpActivity::dns).halved, false);
    }
};

// The class is declared in a source file, so the moc output has to be included at the end, after
// the full declaration, for its slots to be found.
VELTARO_TEST_GUILESS_MAIN(TestSyncedStores)
#include "tst_synced_stores.moc"
