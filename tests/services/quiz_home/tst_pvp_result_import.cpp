/*
 * Runs the duel-result import against a cloud fixture with three users and three duels. Each test
 * writes notifications as their sender, switches back to "me", calls syncFromNotifications and
 * then reads the match history and the win count. Who is signed in matters at every step, since
 * writes and the import both act for the current account. The fixture is built anew for every test
 * and every data row, so no imported duel carries over.
 */
#include "support/test_main.h"
#include "../progress/cloud_fixture.h"
#include "services/preferences.h"
#include "services/pvp_result_import.h"
#include "services/quiz_persistence.h"

#include <QTest>

using namespace progresstest;

// The duel-result import counts a notification only when its duel document backs it.
class TestPvpResultImport : public QObject {
    Q_OBJECT

    std::unique_ptr<CloudFixture> m_cloud;
    // These hold uids as createUser returns them, for documents and queries. signIn and seedDuel
    // take the plain names such as "rival" instead.
    QString m_me, m_rival, m_stranger;

    // A duel played through its turns as the two clients do: the challenger's, then the opponent's
    // when the wanted status is "finished".
    void seedDuel(const QString &id, const QString &challenger, const QString &opponent, int challengerScore,
                  int opponentScore, const QString &status)
    {
        const QString path = QStringLiteral("pvp_challenges/") + id;
        m_cloud->signIn(challenger);
        // The duel is written in steps, each under the account whose turn it is, rather than as
        // one finished document.
        run(CloudStore::instance().set(path, {{QStringLiteral("challengerUid"), m_cloud->uid(challenger)},
                                              {QStringLiteral("opponentUid"), m_cloud->uid(opponent)},
                                              {QStringLiteral("status"), QStringLiteral("challenger_playing")}}));
        run(CloudStore::instance().update(path, {{QStringLiteral("challengerScore"), challengerScore},
                                                 {QStringLiteral("status"), QStringLiteral("waiting_for_opponent")}}));
        // Any other status leaves the duel after the challenger's turn, waiting for the opponent.
        // opponentScore is then not written at all, so the 0 passed for "d-open" never reaches the
        // document.
        if (status != QLatin1String("finished"))
            return;
        m_cloud->signIn(opponent);
        run(CloudStore::instance().update(path, {{QStringLiteral("opponentScore"), opponentScore},
                                                 {QStringLiteral("status"), status}}));
    }
    // Builds a notification addressed to me. The sender is a uid and has to be the account that is
    // signed in when the note is added. Scores are doubles so that a row can carry a fraction.
    cloud::Map note(const QString &sender, const QVariant &challengeId, const QString &result, double self, double other)
    {
        cloud::Map n{{QStringLiteral("uid"), m_me}, {QStringLiteral("senderId"), sender},
                     {QStringLiteral("type"), QStringLiteral("pvp_result")}, {QStringLiteral("result"), result},
                     {QStringLiteral("opponentName"), QStringLiteral("Rival#0001")},
                     {QStringLiteral("scoreSelf"), self}, {QStringLiteral("scoreOther"), other}};
        // An invalid QVariant leaves the key out altogether, which is how the "no challenge id"
        // row differs from one with an empty id.
        if (challengeId.isValid())
            n[QStringLiteral("challengeId")] = challengeId.toString();
        return n;
    }
    PvpStats stats() { return run(QuizPersistence::getPvpStats()); }
    int historySize() { return int(run(QuizPersistence::getPvpMatchHistory(m_me)).size()); }

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, and cleanup() after each,
    // even a failed one.
    void init()
    {
        m_cloud = std::make_unique<CloudFixture>(resetProgressStores);
        m_stranger = m_cloud->createUser(QStringLiteral("stranger"));
        m_rival = m_cloud->createUser(QStringLiteral("rival"));
        m_me = m_cloud->createUser(QStringLiteral("me"));
        // Duels the rival and I played; "d-other" was played by the rival and a stranger.
        seedDuel(QStringLiteral("d-win"), QStringLiteral("me"), QStringLiteral("rival"), 5, 3, QStringLiteral("finished"));
        // Same players and challenger score as "d-win", so the status is what sets this duel
        // apart.
        seedDuel(QStringLiteral("d-open"), QStringLiteral("me"), QStringLiteral("rival"), 5, 0, QStringLiteral("waiting_for_opponent"));
        seedDuel(QStringLiteral("d-other"), QStringLiteral("stranger"), QStringLiteral("rival"), 1, 4, QStringLiteral("finished"));
        // The last seedDuel leaves the rival signed in, so the account has to be switched back
        // before a test starts.
        m_cloud->signIn(QStringLiteral("me"));
    }
    void cleanup() { m_cloud.reset(); }

    void notificationsAreCheckedAgainstTheirDuel_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QVariant>("challengeId");
        QTest::addColumn<QString>("result");
        QTest::addColumn<double>("self");
        QTest::addColumn<double>("other");
        QTest::addColumn<int>("verdict");
        using V = PvpResultImport::Verdict;
        // The fraction is cut off, not rounded: 5.9 becomes 5 and matches the duel's 5:3, whereas
        // 6 would be a mismatch. The history must then show 5 as well.
        QTest::newRow("sound win, fraction dropped") << "rival" << QVariant("d-win") << "win" << 5.9 << 3.0 << int(V::imported);
        QTest::newRow("no challenge id") << "rival" << QVariant() << "win" << 5.0 << 3.0 << int(V::noChallenge);
        // The duel and its scores match; the result word alone rules this one out.
        QTest::newRow("aborted is no result") << "rival" << QVariant("d-win") << "aborted" << 5.0 << 3.0 << int(V::notAResult);
        QTest::newRow("unknown duel") << "rival" << QVariant("d-none") << "win" << 5.0 << 3.0 << int(V::unknownDuel);
        QTest::newRow("duel not finished") << "rival" << QVariant("d-open") << "win" << 5.0 << 0.0 << int(V::unknownDuel);
        // Id, result and scores all fit "d-win", but the stranger played no part in it. Matching
        // numbers are not enough; the sender has to be one of the two players.
        QTest::newRow("forged by a stranger") << "stranger" << QVariant("d-win") << "win" << 5.0 << 3.0 << int(V::notParticipant);
        QTest::newRow("someone else's duel") << "rival" << QVariant("d-other") << "win" << 4.0 << 1.0 << int(V::unknownDuel);
        QTest::newRow("scores raised") << "rival" << QVariant("d-win") << "win" << 9.0 << 3.0 << int(V::scoreMismatch);
        // The scores are the true 5:3, so it is the word "lose" that contradicts them. The result
        // has to agree with the scores, not just be a known word.
        QTest::newRow("loss turned into a win") << "rival" << QVariant("d-win") << "lose" << 5.0 << 3.0 << int(V::scoreMismatch);
    }
    void notificationsAreCheckedAgainstTheirDuel()
    {
        QFETCH(QString, sender);
        QFETCH(QVariant, challengeId);
        QFETCH(QString, result);
        QFETCH(double, self);
        QFETCH(double, other);
        QFETCH(int, verdict);
        // Each notification as its sender would write it (the rules demand senderId == sender).
        m_cloud->signIn(sender);
        run(CloudStore::instance().add(QStringLiteral("notifications"), note(m_cloud->uid(sender), challengeId, result, self, other)));
        m_cloud->signIn(QStringLiteral("me"));
        const cloud::QuerySnapshot mine = run(CloudStore::instance().query(
            cloud::Query::of(QStringLiteral("notifications")).whereEqual(QStringLiteral("uid"), m_me)));
        QCOMPARE(int(mine.docs.size()), 1);

        run(PvpResultImport::syncFromNotifications());
        // Every verdict other than imported expects the same outcome: no history entry and no win.
        const bool counted = verdict == int(PvpResultImport::Verdict::imported);
        QCOMPARE(historySize(), counted ? 1 : 0);
        QCOMPARE(stats().win, counted ? 1 : 0);
        if (counted) {
            // Reading the first entry is fine here, because a failed size check above would
            // already have left the function. The default of -1 makes a missing field fail the
            // comparison instead of passing for a score.
            const auto entry = run(QuizPersistence::getPvpMatchHistory(m_me)).first();
            QCOMPARE(entry.value("myScore", -1), 5);
            QCOMPARE(entry.value("theirScore", -1), 3);
        }
    }

    // Once imported, a duel never counts again: not on the next run, not after it left the
    // hundred-entry history, not from a second notification about it.
    void eachDuelCountsOnce()
    {
        m_cloud->signIn(QStringLiteral("rival"));
        run(CloudStore::instance().add(QStringLiteral("notifications"), note(m_rival, QStringLiteral("d-win"), QStringLiteral("win"), 5, 3)));
        // A second document about the same duel, present before the first run, so one pass already
        // meets the duplicate.
        run(CloudStore::instance().add(QStringLiteral("notifications"), note(m_rival, QStringLiteral("d-win"), QStringLiteral("win"), 5, 3)));
        m_cloud->signIn(QStringLiteral("me"));
        run(PvpResultImport::syncFromNotifications());
        run(PvpResultImport::syncFromNotifications());
        // Three chances to count, two notes and a repeated run, yet one win in total.
        QCOMPARE(stats(), (PvpStats{1, 0, 0}));
        // Drops the stored history to stand in for an entry that has been pushed out. The third
        // run must neither add a win nor refill the history, so the record of imported duels
        // cannot rest on the history alone.
        Preferences::instance().remove(QuizPersistence::pvpHistoryKey(m_me));
        run(PvpResultImport::syncFromNotifications());
        QCOMPARE(stats(), (PvpStats{1, 0, 0}));
        QCOMPARE(historySize(), 0);
    }

    // A field of the wrong type stops the import there; what came before stays.
    void wrongFieldTypeStopsTheImport()
    {
        m_cloud->signIn(QStringLiteral("rival"));
        cloud::Map bad = note(m_rival, QStringLiteral("d-win"), QStringLiteral("win"), 5, 3);
        // A number where the import expects text. The rest of the note is a sound win, so only
        // this field can stop it.
        bad[QStringLiteral("result")] = cloud::Value(qint64(1));
        run(CloudStore::instance().add(QStringLiteral("notifications"), bad));
        m_cloud->signIn(QStringLiteral("me"));
        // Has to be registered before the import runs. It also acts as a check: the test fails if
        // no debug message with this beginning appears. The pattern leaves the end open, as the
        // error text follows there.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^DEBUG: PvP-Ergebnis-Sync fehlgeschlagen: ")));
        run(PvpResultImport::syncFromNotifications());
        QCOMPARE(historySize(), 0);
    }

    void signedOutDoesNothing()
    {
        // The fixture stays alive and only the account is gone; the import must return normally
        // and the stats must read as their defaults.
        m_cloud->signOut();
        run(PvpResultImport::syncFromNotifications());
        QCOMPARE(stats(), PvpStats{});
    }
};

VELTARO_TEST_GUILESS_MAIN(TestPvpResultImport)
#include "tst_pvp_result_import.moc"
