/*
 * Tests that what one process does in a shared data folder reaches another that is already
 * running. The test process holds a client with its store and sign-in, while a helper process does
 * one command on the same folder and exits. Each check waits for the helper's "ok" first, then
 * spins the event loop until the client's callback has delivered the change.
 */
#include "support/test_main.h"
#include "cloud_test_util.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

using namespace cloudtest;

namespace {

// Runs the peer process to its end; gives its last line ("ok" or the error).
QString peer(const QString &dir, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(CLOUD_PEER), QStringList{dir} + args);
    // Also false when the helper could not start; the text returned is not "ok", so the caller's
    // comparison fails and shows it.
    if (!p.waitForFinished(30000))
        return QStringLiteral("peer did not finish");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// One running application on the folder: its own client, sign-in and store.
struct Window {
    // Declared first because the two members below are built from it; sharing it is what lets a
    // sign-in set the uid the store acts for.
    std::shared_ptr<local::LocalBackend> backend = std::make_shared<local::LocalBackend>();
    std::shared_ptr<AuthService> auth = std::make_shared<local::LocalAuth>(backend);
    std::shared_ptr<DocumentStore> store = std::make_shared<local::SqliteDocumentStore>(backend);

    explicit Window(const QString &dir)
    {
        QVERIFY(run(store->start(CloudOptions{dir})).ok());
        QVERIFY(run(auth->start(CloudOptions{dir})).ok());
    }
};

} // namespace

class TestTwoProcesses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void duelReachesTheOpponentAtOnce()
    {
        QTemporaryDir dir;
        Window opponent(dir.path());
        opponent.backend->setUid(QStringLiteral("opp"));
        std::vector<QString> seen;
        // The helper commits twice: the new duel has status "challenger_playing" and does not
        // match, so it is the second commit, the hand-on, that brings it into this result.
        auto sub = opponent.store->listen(Query::of("pvp_challenges")
                                              .whereEqual("opponentUid", "opp")
                                              .whereEqual("status", "waiting_for_opponent"),
                                          [&](const QuerySnapshot &s) {
                                              // A snapshot carries the whole result, so the list
                                              // is replaced; its size is 1 after the first round
                                              // and 2 after the second.
                                              seen.clear();
                                              for (const DocSnapshot &d : s.docs)
                                                  seen.push_back(d.id);
                                          });
        // The first evaluation has run; the duel comes before the first look for other processes.
        spinUntil([] { return false; }, 100);
        // Two duels one after the other: each must arrive on its own, not with the next one.
        for (int round = 1; round <= 2; ++round) {
            QCOMPARE(peer(dir.path(), {QStringLiteral("duel"), QStringLiteral("chal"), QStringLiteral("opp")}),
                     QStringLiteral("ok"));
            // Started once the helper has exited, so its start-up and its 300 ms pause do not
            // count. The wait is longer than the limit, so a late arrival is reported with its
            // time.
            QElapsedTimer t;
            t.start();
            QVERIFY2(spinUntil([&] { return int(seen.size()) == round; }, 3000), qPrintable(QString::number(seen.size())));
            QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        }
    }

    void signInAndOutReachEveryWindow()
    {
        QTemporaryDir dir;
        QCOMPARE(peer(dir.path(), {QStringLiteral("signin"), QStringLiteral("Mia"), QStringLiteral("secret-1")}),
                 QStringLiteral("ok"));
        // Opened after the helper has ended, so Mia's session can only come from the folder.
        Window window(dir.path());
        QCOMPARE(window.auth->currentUser()->displayName, QStringLiteral("Mia"));
        std::vector<std::optional<User>> events;
        auto sub = window.auth->onStateChanged([&](const std::optional<User> &u) { events.push_back(u); });
        // The listener first reports the present state; that event is awaited and cleared, so the
        // next one comes from the helper's sign-in.
        QVERIFY(spinUntil([&] { return !events.empty(); }));
        events.clear();

        QCOMPARE(peer(dir.path(), {QStringLiteral("signin"), QStringLiteral("Ben"), QStringLiteral("secret-2")}),
                 QStringLiteral("ok"));
        QVERIFY(spinUntil([&] { return !events.empty(); }, 3000));
        QVERIFY(events.back());
        QCOMPARE(events.back()->displayName, QStringLiteral("Ben"));
        QCOMPARE(window.auth->currentUser()->displayName, QStringLiteral("Ben"));
        // The store acts for the user the window shows.
        QCOMPARE(window.backend->uid(), std::optional<QString>(events.back()->uid));

        events.clear();
        QCOMPARE(peer(dir.path(), {QStringLiteral("signout")}), QStringLiteral("ok"));
        QVERIFY(spinUntil([&] { return !events.empty(); }, 3000));
        QVERIFY(!events.back());
        QVERIFY(!window.auth->currentUser());
        QVERIFY(!window.backend->uid());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestTwoProcesses)
#include "tst_two_processes.moc"
