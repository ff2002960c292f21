/*
 * Drives the friend list, duels and notification inbox end to end against a cloud store in a
 * temporary folder, with the profiles Anna, Ben and Cem. initTestCase builds the catalogue, store
 * and accounts once, and the slots then run in declared order on that shared state. A slot plays
 * several people by switching the account through signInAs; friend entries then arrive through
 * live queries, so they are awaited and not read at once. Duels are played by small coroutine
 * players that stand in for the quiz screen. Writes that the services would not make go to the
 * store directly through writeAs or seed.
 */
#include "support/test_main.h"
#include "cloud_test_util.h"

#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_services.h"
#include "services/cloud/cloud_store.h"
#include "services/preferences.h"
#include "services/quiz_assets.h"
#include "services/quiz_persistence.h"
#include "services/quiz_provider.h"
#include "services/social/duel_records.h"
#include "services/social/friend_list.h"
#include "services/social/notification_inbox.h"
#include "services/social/notification_records.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <nlohmann/json.hpp>

using namespace cloudtest;

namespace {

// Used both to create the profiles and to sign in to them, so one value has to serve both places.
const QString kPassword = QStringLiteral("pass-word-1");

// Six questions; the first answer is the right one in the catalogue.
QByteArray catalogue()
{
    // The split matters to the duel test: q1 to q4 are "Netze", q5 and q6 "BWL", so a duel in
    // "Netze" can never have more than four questions. With three answers each and the right one
    // at stored position 0, expected scores can be worked out by hand from an answer order.
    QByteArray out = "[";
    for (int i = 1; i <= 6; ++i) {
        if (i > 1)
            out += ",";
        out += QStringLiteral(R"({"id":"q%1","frage":"Frage %1","kategorie":"%2","antworten":[)"
                              R"({"text":"richtig","korrekt":true},{"text":"falsch a","korrekt":false},)"
                              R"({"text":"falsch b","korrekt":false}],"Pruefung":"Teil 1"})")
                   .arg(i)
                   .arg(i <= 4 ? QStringLiteral("Netze") : QStringLiteral("BWL"))
                   .toUtf8();
    }
    return out + "]";
}

// Runs a task to its end and unwraps the value. A failed task is logged and yields a default T,
// and the test goes on, so the checks after the call have to notice the missing effect.
template <class T>
T ok(QCoro::Task<T> task)
{
    auto r = run(std::move(task));
    if (!r.ok())
        qWarning() << "task failed:" << (r.error ? r.error->message() : r.otherError);
    // A void task has no value to dereference, so this branch must not be compiled for it.
    if constexpr (!std::is_void_v<T>) {
        if (!r.ok())
            return T();
        return *r.value;
    }
}

// The counterpart of ok() for tasks that should fail: it returns the error text, and an empty
// string means the task succeeded. That is why callers compare with a message or check that the
// result is not empty.
template <class T>
QString failure(QCoro::Task<T> task)
{
    auto r = run(std::move(task));
    return r.ok() ? QString() : (r.error ? r.error->message() : r.otherError);
}

// A player that answers every question with the position given per question (-1 = time-out).
Duel::Player answering(QList<int> positions, std::optional<Duel::Play> *seen = nullptr)
{
    // The captures live in the closure and not in the coroutine frame, so the Player has to
    // outlive the task it returns. The variable behind seen must live as long, because it is
    // written when the duel calls the player.
    return [positions, seen](Duel::Play play) -> QCoro::Task<std::optional<QuizResult>> {
        if (seen)
            *seen = play;
        QuizResult r;
        // Surplus positions are cut off, but a short list is not filled up: answering({}) gives a
        // result with no answers at all.
        r.answerIndices = positions.mid(0, play.questions.size());
        r.score = Duel::scoreOf(play.questions, r.answerIndices);
        co_return r;
    };
}

// Positions that pick the right (or a wrong) answer on every arranged question.
QList<int> choose(const QList<QuestionPtr> &questions, bool right)
{
    // Positions refer to the order shown to the player, not to the catalogue. If a question is
    // arranged as {2, 0, 1}, its right answer is at position 1 and the first wrong one at position
    // 0. A question without a matching answer would add nothing and shift the later entries; the
    // catalogue has both kinds in each question.
    QList<int> out;
    for (const QuestionPtr &q : questions) {
        for (int k = 0; k < q->antworten.size(); ++k) {
            if (q->antworten.at(k).korrekt == right) {
                out << k;
                break;
            }
        }
    }
    return out;
}

QString resultText(const nlohmann::ordered_json &match)
{
    // A match without a result reads as an empty text, so the comparison in the test fails and no
    // exception is thrown.
    return QString::fromStdString(match.value("result", std::string()));
}

} // namespace

class TestSocialFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;
    // Members are destroyed in reverse order, so the auth and the client go before the temporary
    // folder whose path they were given.
    std::unique_ptr<Client> m_client;
    std::shared_ptr<local::LocalAuth> m_auth;
    // Filled once in initTestCase. value() gives an empty uid for an unknown name, while
    // operator[] would also insert an entry for it, so names must be spelt exactly as they are
    // there.
    QHash<QString, QString> m_uids;  // profile name -> uid

    QuizProvider *provider() { return QuizProvider::instance(); }
    FriendList &friends() { return *FriendList::instance(); }

    // Switches the account the services act for. A signed-in user is signed out first, and the
    // function returns only after CloudAuth reports the uid recorded for that name.
    void signInAs(const QString &name)
    {
        if (CloudAuth::instance().uid())
            QVERIFY(run(CloudAuth::instance().signOut()).ok());
        QVERIFY(run(CloudAuth::instance().signIn(Credential::local(name, kPassword))).ok());
        // The live queries deliver the user's requests.
        QVERIFY(spinUntil([&] { return CloudAuth::instance().uid() == m_uids.value(name); }));
        // Runs the event loop a little longer so that waiting deliveries can arrive. It is no
        // guarantee that they have, so tests that need a certain entry still call waitForStatus.
        QTest::qWait(50);
    }

    // Looks in the list of whoever is signed in. The other person may have sent or received the
    // request, so both ends are compared. The entry is a copy and does not follow later updates.
    std::optional<Friend> entryFor(const QString &otherName)
    {
        for (const Friend &f : friends().friends()) {
            if (f.requesterId == m_uids.value(otherName) || f.targetId == m_uids.value(otherName))
                return f;
        }
        return std::nullopt;
    }

    // The entry is fetched again on each poll because the list changes underneath. A missing entry
    // counts as "not yet", so this also covers waiting for a new request to appear.
    bool waitForStatus(const QString &otherName, FriendStatus status)
    {
        return spinUntil([&] {
            const std::optional<Friend> f = entryFor(otherName);
            return f && f->status == status;
        });
    }

    // Writes straight into the store with the caller's rights, for forged writes.
    CloudError::Code writeAs(const QString &name, Batch batch)
    {
        // Only the backend's identity changes, the signed-in account stays. run() finishes the
        // commit before the identity is put back; without that step later service calls would act
        // with the rights of the wrong person.
        m_client->backend->setUid(m_uids.value(name));
        auto r = run(m_client->store->commit(std::move(batch)));
        m_client->backend->setUid(CloudAuth::instance().uid());
        // The return type has no value for success, so Internal stands for a commit that went
        // through. The allowed request in forgedWritesAreRefused is checked against it.
        return r.ok() ? CloudError::Code::Internal : r.code();
    }

    QList<nlohmann::ordered_json> history(const QString &name)
    {
        return QCoro::waitFor(QuizPersistence::getPvpMatchHistory(m_uids.value(name)));
    }

private Q_SLOTS:
    // The order matters: the folders come first because the asset and store paths lie under their
    // root, and the catalogue is written and its folder set before the provider loads it. If a
    // check fails here, Qt Test skips the slots.
    void initTestCase()
    {
        m_folders = std::make_unique<TempAppFolders>();
        Preferences::instance().reload();
        const QString assets = m_folders->root() + QStringLiteral("/assets");
        QDir().mkpath(assets);
        QFile f(assets + QStringLiteral("/fragen.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(catalogue());
        // Closing flushes the buffered text. The file object is still in scope when the questions
        // are loaded, so without this the provider could read an incomplete file.
        f.close();
        QuizAssets::setAssetDir(assets);
        ok(provider()->loadQuestions());
        // ok() merely logs a failed load, so this count is what stops the suite when the catalogue
        // was not read.
        QCOMPARE(provider()->allQuestions().size(), 6);

        const QString dir = m_folders->root() + QStringLiteral("/cloud");
        QDir().mkpath(dir);
        m_client = std::make_unique<Client>(dir);
        // The auth and the store share one backend, so signing in also decides the rights with
        // which the store is used.
        m_auth = std::make_shared<local::LocalAuth>(m_client->backend);
        QVERIFY(run(m_auth->start(CloudOptions{dir})).ok());
        CloudStore::install(m_client->store);
        CloudAuth::install(m_auth);
        for (const QString &name : {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cem")}) {
            const auto user = run(m_auth->createLocalProfile(name, kPassword));
            QVERIFY(user.ok());
            const QString uid = user.value->uid;
            m_uids.insert(name, uid);
            const QString nickname = name + QStringLiteral("#0001");
            // The document id is the nickname in lower case, while the user record keeps the
            // original spelling. That lets "BEN#0001" and "ben#0001" lead to the same uid.
            m_client->seed(QStringLiteral("nicknames/") + nickname.toLower(), {{"uid", uid}});
            m_client->seed(QStringLiteral("users/") + uid, {{"nickname", nickname}});
        }
        QVERIFY(run(m_auth->signOut()).ok());
        FriendList::ensureInstalled();
    }

    void cleanupTestCase()
    {
        // Taken down in the reverse order of the set-up: friend list, cloud services, asset
        // folder.
        friends().setBackend(nullptr);
        CloudServices::reset();
        QuizAssets::setAssetDir(QString());
    }

    // Both people must arrive at the same document id, or one friendship could exist twice. The
    // smaller uid goes first, compared by code unit: "B" is 66 and "b" is 98, so the key is "B_b",
    // where a locale-aware sort may put "b" first.
    void pairKeyIsTheSameFromBothSides_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("key");
        QTest::newRow("ordered") << "a" << "b" << "a_b";
        QTest::newRow("reversed") << "b" << "a" << "a_b";
        QTest::newRow("code units, not locale") << "b" << "B" << "B_b";
    }
    void pairKeyIsTheSameFromBothSides()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, key);
        QCOMPARE(FriendList::friendshipDocId(a, b), key);
    }

    // An unusable status falls back to accepted, whether it is absent, unknown or not text,
    // whereas an id or note of the wrong type throws. In the throwing rows the status and note
    // columns are only filler, since the test returns before it reads them.
    void friendCacheReadsTolerantly_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hasNote");
        QTest::newRow("no status is a friend") << R"({"id":"x","nickname":"N"})" << false << int(FriendStatus::accepted) << false;
        QTest::newRow("unknown status") << R"({"status":"FriendStatus.sent"})" << false << int(FriendStatus::accepted) << false;
        QTest::newRow("status not text") << R"({"status":3})" << false << int(FriendStatus::accepted) << false;
        QTest::newRow("sent with note") << R"({"status":"sent","localNote":"Jim"})" << false << int(FriendStatus::sent) << true;
        QTest::newRow("id not text") << R"({"id":5})" << true << 0 << false;
        QTest::newRow("note not text") << R"({"localNote":[1]})" << true << 0 << false;
    }
    void friendCacheReadsTolerantly()
    {
        QFETCH(QString, json);
        QFETCH(bool, throws);
        QFETCH(int, status);
        QFETCH(bool, hasNote);
        const auto parsed = nlohmann::ordered_json::parse(json.toStdString());
        if (throws) {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, friendFromJson(parsed));
            return;
        }
        const Friend f = friendFromJson(parsed);
        QCOMPARE(int(f.status), status);
        QCOMPARE(f.localNote.has_value(), hasNote);
        // Whatever was read, fallback status included, must survive being written and read again
        // unchanged.
        QCOMPARE(friendFromJson(friendToJson(f)), f);
    }

    // Unusable input gives no orders at all, never a partial result: "[[2,0" does not yield a
    // first order {2, 0}, and the flat "[1,2]" is not taken as one order.
    void answerOrderReadsTextAndNestedArrays_data()
    {
        QTest::addColumn<int>("kind");  // 0 text, 1 nested array, 2 other
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("text") << 0 << "[[2,0,1],[1,0,2]]" << 2;
        QTest::newRow("broken text") << 0 << "[[2,0" << 0;
        QTest::newRow("not a list of lists") << 0 << "[1,2]" << 0;
        QTest::newRow("nested array") << 1 << "" << 2;
        QTest::newRow("number") << 2 << "" << 0;
    }
    void answerOrderReadsTextAndNestedArrays()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, count);
        Value stored = kind == 0 ? Value(text) : kind == 1 ? Value(Array{Value(Array{2, 0, 1}), Value(Array{1, 0, 2})}) : Value(7);
        const QList<QList<int>> orders = Duel::parseAnswerOrder(stored);
        QCOMPARE(orders.size(), count);
        // The rows that expect no orders must skip this, because first() needs a list that is not
        // empty.
        if (count)
            QCOMPARE(orders.first(), (QList<int>{2, 0, 1}));
    }

    void answerOrderArrangesAndSkipsUnknownPositions()
    {
        Question q;
        q.antworten = {{"A", true}, {"B", false}, {"C", false}};
        // Each entry names the stored answer to show next: 2 gives C, 0 gives A, 7 does not exist
        // and is dropped, 1 gives B. Three answers remain, with no gap where the 7 stood.
        const QList<Answer> shown = Duel::applyAnswerOrder(q, {2, 0, 7, 1});
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0).text, QStringLiteral("C"));
        QCOMPARE(shown.at(1).text, QStringLiteral("A"));
        QCOMPARE(Duel::answerOrderText({{2, 0, 1}, {1, 0}}), QStringLiteral("[[2,0,1],[1,0]]"));
        SeededRandom r(42);
        QList<int> order = Duel::generateAnswerOrder(q, r);
        // Sorting removes the shuffle, so the check holds for any permutation and does not depend
        // on the sequence this seed produces.
        std::sort(order.begin(), order.end());
        QCOMPARE(order, (QList<int>{0, 1, 2}));
    }

    // Column a is the score of the challenged player and b that of the challenger. The row 3 and 5
    // is therefore a defeat for the one who was challenged.
    void outcomeTable_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("challengerBody");
        QTest::newRow("opponent loses") << 3 << 5 << "lose" << "VERLOREN!" << "Du hast gegen Anna verloren! Score: 3:5"
                                        << "Du hast gegen ben#0001 gewonnen! (5:3)";
        QTest::newRow("opponent wins") << 4 << 1 << "win" << "GEWONNEN!" << "Du hast gegen Anna gewonnen! Score: 4:1"
                                       << "Du hast gegen ben#0001 verloren. (1:4)";
        QTest::newRow("nil all") << 0 << 0 << "draw" << "UNENTSCHIEDEN!" << "Unentschieden gegen Anna! Score: 0:0"
                                 << "Unentschieden gegen ben#0001! (0:0)";
    }
    void outcomeTable()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, opponent);
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, challengerBody);
        const Duel::Outcome o = Duel::decide(a, b, QStringLiteral("Anna"));
        QCOMPARE(o.opponentResult, opponent);
        QCOMPARE(o.defenderTitle, title);
        QCOMPARE(o.defenderBody, body);
        // The challenger reads the same duel from the other side, so the scores are passed the
        // other way round: a = 3, b = 5 becomes "gewonnen! (5:3)".
        QCOMPARE(NotificationRecords::pvpResultBody(o.challengerResult, QStringLiteral("ben#0001"), b, a), challengerBody);
    }

    void inboxHidesPendingResultsAndBatchesDeletes()
    {
        QVERIFY(!NotificationInbox::isVisible({{"type", "pvp_challenge"}}));
        QVERIFY(!NotificationInbox::isVisible({{"type", "pvp_result"}, {"result", "pending"}}));
        QVERIFY(NotificationInbox::isVisible({{"type", "pvp_result"}, {"result", "win"}}));
        // A notification without a type stays visible: hiding is the exception for certain kinds,
        // not the default.
        QVERIFY(NotificationInbox::isVisible({}));
        auto sizes = [](int n) {
            QStringList paths;
            for (int i = 0; i < n; ++i)
                paths << QStringLiteral("notifications/n%1").arg(i);
            QList<int> out;
            for (const Batch &b : NotificationInbox::deleteBatches(paths))
                out << b.size();
            return out;
        };
        // A batch takes at most 450 deletes, so 453 paths need a second one for the last 3.
        // Exactly 450 must not leave an empty batch behind, and no paths mean no batch.
        QCOMPARE(sizes(453), (QList<int>{450, 3}));
        QCOMPARE(sizes(450), (QList<int>{450}));
        QCOMPARE(sizes(0), (QList<int>{}));
    }

    // Two profiles on one store: request, accept, duel, result, both histories.
    void twoProfilesBefriendAndDuel()
    {
        signInAs(QStringLiteral("Anna"));
        QCOMPARE(failure(friends().addFriend(QStringLiteral("anna#0001"))),
                 QStringLiteral("Exception: Du kannst dich nicht selbst als Freund hinzufügen"));
        // The slash would make this name part of a longer document path, so it has to be answered
        // like a nickname nobody has.
        QCOMPARE(failure(friends().addFriend(QStringLiteral("../users/x#0001"))), QStringLiteral("Exception: Benutzer nicht gefunden"));
        QCOMPARE(failure(friends().addFriend(QStringLiteral("Nobody#9999"))), QStringLiteral("Exception: Benutzer nicht gefunden"));
        ok(friends().addFriend(QStringLiteral("BEN#0001")));
        QVERIFY(waitForStatus(QStringLiteral("Ben"), FriendStatus::sent));
        QCOMPARE(entryFor(QStringLiteral("Ben"))->nickname, QStringLiteral("BEN#0001"));  // as typed
        QCOMPARE(entryFor(QStringLiteral("Ben"))->id, FriendList::friendshipDocId(m_uids["Anna"], m_uids["Ben"]));
        // The pair already has an open request, so a different spelling of the same name must not
        // create another one.
        QCOMPARE(failure(friends().addFriend(QStringLiteral("ben#0001"))),
                 QStringLiteral("Exception: Freundschaft oder Anfrage existiert bereits"));

        signInAs(QStringLiteral("Ben"));
        QVERIFY(waitForStatus(QStringLiteral("Anna"), FriendStatus::pending));
        QCOMPARE(entryFor(QStringLiteral("Anna"))->nickname, QStringLiteral("Anna#0001"));
        // The request notification, from Anna.
        const auto inbox = run(CloudStore::instance().query(NotificationInbox::notificationsQuery(m_uids["Ben"])));
        // Exactly one also shows that the repeated request, which was refused above, left no
        // second notification.
        QCOMPARE(inbox.value->docs.size(), std::size_t(1));
        QCOMPARE(inbox.value->docs.front().value("senderId").toString(), m_uids["Anna"]);
        ok(NotificationInbox::acceptFriendRequest(inbox.value->docs.front().id, m_uids["Anna"]));
        QVERIFY(waitForStatus(QStringLiteral("Anna"), FriendStatus::accepted));
        // Accepting the same notification again finds no open request.
        QCOMPARE(failure(NotificationInbox::acceptFriendRequest(QStringLiteral("gone"), m_uids["Anna"])),
                 QStringLiteral("Exception: Keine offene Anfrage gefunden"));
        // Set here and checked near the end, after Ben has signed out and in again.
        ok(friends().updateFriendNote(entryFor(QStringLiteral("Anna"))->id, QStringLiteral("Anni")));

        // Ben challenges Anna: every answer right on the duel's four questions.
        std::optional<Duel::Play> challengerPlay;
        Duel::StartInput in;
        // The spaces are there on purpose: the record checked below must hold the trimmed
        // "anna#0001".
        in.opponent = QStringLiteral("  anna#0001 ");
        in.category = QStringLiteral("Netze");
        in.questionCount = 10;  // more than the pool: all four are played
        in.secondsPerQuestion = 15;
        bool allRight = true;
        // The player writes to locals of this function by reference. That works because waitFor
        // does not return before the duel task has ended.
        Duel::Player challenger = [&](Duel::Play p) -> QCoro::Task<std::optional<QuizResult>> {
            challengerPlay = p;
            QuizResult r;
            r.answerIndices = choose(p.questions, allRight);
            // A time-out earns no point, so four right answers become the challenger score of 3
            // that the record and the final result show.
            r.answerIndices[3] = -1;  // one time-out
            r.score = Duel::scoreOf(p.questions, r.answerIndices);
            co_return r;
        };
        const Duel::StartReport started = QCoro::waitFor(Duel::start(in, challenger));
        QCOMPARE(int(started.kind), int(Duel::StartReport::Kind::sent));
        QVERIFY(challengerPlay);
        QCOMPARE(challengerPlay->questions.size(), 4);
        const Map record = *m_client->raw(QStringLiteral("pvp_challenges/") + started.challengeId);
        QCOMPARE(valueOf(record, "status").toString(), QStringLiteral("waiting_for_opponent"));
        QCOMPARE(valueOf(record, "opponentName").toString(), QStringLiteral("anna#0001"));
        QCOMPARE(valueOf(record, "questionCount").toInt(), 4);
        QCOMPARE(valueOf(record, "challengerScore").toInt(), 3);
        // The order is kept as text, in the form answerOrderText writes and parseAnswerOrder reads
        // back.
        QVERIFY(valueOf(record, "answerOrder").isString());

        // Anna sees the open challenge and plays it with Ben's answer order and clock; she
        // bans one of the questions first, which must not matter.
        signInAs(QStringLiteral("Anna"));
        QVERIFY(waitForStatus(QStringLiteral("Ben"), FriendStatus::accepted));
        const auto open = run(CloudStore::instance().query(NotificationInbox::openChallengesQuery(m_uids["Anna"])));
        QCOMPARE(open.value->docs.size(), std::size_t(1));
        ok(provider()->banQuestion(challengerPlay->questions.first()->id));
        std::optional<Duel::Play> opponentPlay;
        Duel::Player opponent = [&](Duel::Play p) -> QCoro::Task<std::optional<QuizResult>> {
            opponentPlay = p;
            QuizResult r;
            r.answerIndices = choose(p.questions, true);
            const QList<int> wrong = choose(p.questions, false);
            // Two of the four right picks are replaced by wrong ones, which leaves Anna with 2
            // against Ben's 3.
            r.answerIndices[0] = wrong[0];  // two wrong
            r.answerIndices[1] = wrong[1];
            r.score = Duel::scoreOf(p.questions, r.answerIndices);
            co_return r;
        };
        const auto outcome = QCoro::waitFor(Duel::accept(started.challengeId, opponent));
        // Lifted before the first check on the outcome: a failed check leaves the function, and
        // the ban would then stay in the shared provider for the later slots.
        ok(provider()->unbanQuestion(challengerPlay->questions.first()->id));
        QVERIFY(outcome);
        QCOMPARE(opponentPlay->secondsPerQuestion, std::optional<int>(15));
        QCOMPARE(opponentPlay->challengerScore, std::optional<int>(3));
        // Both players must see the same questions with the same answers at the same positions,
        // otherwise stored positions would mean different things to each of them.
        for (int i = 0; i < 4; ++i) {
            for (int k = 0; k < 3; ++k)
                QCOMPARE(opponentPlay->questions.at(i)->antworten.at(k), challengerPlay->questions.at(i)->antworten.at(k));
        }
        QCOMPARE(outcome->defenderTitle, QStringLiteral("VERLOREN!"));
        QCOMPARE(outcome->defenderBody, QStringLiteral("Du hast gegen Ben#0001 verloren! Score: 2:3"));
        QCOMPARE(valueOf(*m_client->raw(QStringLiteral("pvp_challenges/") + started.challengeId), "status").toString(),
                 QStringLiteral("finished"));
        QCOMPARE(history(QStringLiteral("Anna")).size(), 1);
        QCOMPARE(resultText(history(QStringLiteral("Anna")).first()), QStringLiteral("lose"));
        // Played once: a second acceptance is refused.
        QVERIFY(!failure(Duel::accept(started.challengeId, opponent)).isEmpty());

        // Ben's inbox holds the result; importing it twice records it once.
        signInAs(QStringLiteral("Ben"));
        const auto results = run(CloudStore::instance().query(NotificationInbox::notificationsQuery(m_uids["Ben"])));
        std::vector<DocSnapshot> visible = NotificationInbox::visible(results.value->docs);
        // The notification is written from the receiver's side: Ben's own score of 3 comes first,
        // while Anna's message for the same duel reads 2:3. Its title also differs in case from
        // the "GEWONNEN!" of the defender.
        QVERIFY(std::any_of(visible.begin(), visible.end(), [](const DocSnapshot &d) {
            return d.value("type").toString() == QLatin1String("pvp_result") && d.value("title").toString() == QLatin1String("Gewonnen!")
                && d.value("scoreSelf").toInt() == 3 && d.value("scoreOther").toInt() == 2
                && d.value("opponentName").toString() == QLatin1String("anna#0001");
        }));
        QCoro::waitFor(NotificationInbox::syncPvpResultsFromNotifications());
        QCoro::waitFor(NotificationInbox::syncPvpResultsFromNotifications());
        QCOMPARE(history(QStringLiteral("Ben")).size(), 1);
        QCOMPARE(resultText(history(QStringLiteral("Ben")).first()), QStringLiteral("win"));

        // Ben's alias for Anna came back from the cloud after the sign-in switch.
        QCOMPARE(entryFor(QStringLiteral("Anna"))->displayName(), QStringLiteral("Anni"));

        // Deleting everything empties the inbox.
        ok(NotificationInbox::clearAll());
        QCOMPARE(run(CloudStore::instance().query(NotificationInbox::notificationsQuery(m_uids["Ben"]))).value->docs.size(),
                 std::size_t(0));
    }

    // The access rules refuse what a forged client would write; the acceptance refuses a duel
    // that is not the user's to play.
    void forgedWritesAreRefused()
    {
        const QString anna = m_uids["Anna"], cem = m_uids["Cem"];
        const QString key = FriendList::friendshipDocId(anna, cem);
        Batch accepted;
        accepted.set(QStringLiteral("friend_requests/") + key,
                     {{"requesterId", cem}, {"targetId", anna}, {"status", "accepted"}, {"requesterName", "Cem"}});
        QCOMPARE(writeAs(QStringLiteral("Cem"), std::move(accepted)), CloudError::Code::PermissionDenied);

        // This request has to be stored for the next step to mean something: the update to
        // accepted then meets an existing document and is refused because the requester may not
        // accept his own request.
        Batch pending;
        pending.set(QStringLiteral("friend_requests/") + key, {{"requesterId", cem}, {"targetId", anna}, {"status", "pending"}});
        QCOMPARE(writeAs(QStringLiteral("Cem"), std::move(pending)), CloudError::Code::Internal);  // allowed
        Batch selfAccept;
        selfAccept.update(QStringLiteral("friend_requests/") + key, Map{{"status", "accepted"}});
        QCOMPARE(writeAs(QStringLiteral("Cem"), std::move(selfAccept)), CloudError::Code::PermissionDenied);

        // A result notification in someone else's name.
        Batch forgedNote;
        forgedNote.set(QStringLiteral("notifications/forged"),
                       NotificationRecords::pvpResult(cem, anna, QStringLiteral("x"), QStringLiteral("win"), 9, 0, QStringLiteral("anna")));
        QCOMPARE(writeAs(QStringLiteral("Cem"), std::move(forgedNote)), CloudError::Code::PermissionDenied);

        // A duel Cem challenges Anna to: Anna may not touch the challenger's score, Cem not the
        // opponent's, and Cem cannot finish it himself.
        m_client->seed(QStringLiteral("pvp_challenges/d1"),
                       {{"challengerUid", cem}, {"opponentUid", anna}, {"challengerName", "Cem#0001"},
                        {"questionIds", Value::fromStringList({"q1", "q2"})}, {"answerOrder", "[[0,1,2],[0,1,2]]"},
                        {"challengerAnswers", Array{1, 1}}, {"challengerScore", 2}, {"status", "waiting_for_opponent"}});
        Batch lowerScore;
        lowerScore.update(QStringLiteral("pvp_challenges/d1"), Map{{"challengerScore", 0}});
        QCOMPARE(writeAs(QStringLiteral("Anna"), std::move(lowerScore)), CloudError::Code::PermissionDenied);
        Batch finishForOther;
        finishForOther.update(QStringLiteral("pvp_challenges/d1"), Map{{"opponentScore", 0}, {"status", "finished"}});
        QCOMPARE(writeAs(QStringLiteral("Cem"), std::move(finishForOther)), CloudError::Code::PermissionDenied);

        // The claimed score 2 is recounted from the stored answers: both were wrong.
        signInAs(QStringLiteral("Ben"));
        // The refusal must also leave the record open, because Anna plays the same duel next.
        QVERIFY(!failure(Duel::accept(QStringLiteral("d1"), answering({0, 0}))).isEmpty());  // not Ben's duel
        signInAs(QStringLiteral("Anna"));
        std::optional<Duel::Play> seen;
        // Anna's first answer is right and her second wrong, which makes 1. Against the recounted
        // 0 she wins; against the claimed 2 she would lose.
        const auto outcome = QCoro::waitFor(Duel::accept(QStringLiteral("d1"), answering({0, 2}, &seen)));
        QVERIFY(outcome);
        QCOMPARE(seen->challengerScore, std::optional<int>(0));
        QCOMPARE(outcome->opponentResult, QStringLiteral("win"));

        // Cem's claimed score does not match the recount in Anna's result notification, so
        // his import takes nothing from this duel.
        signInAs(QStringLiteral("Cem"));
        // Compared with the count from before the import, so the check does not depend on matches
        // Cem may already have.
        const qsizetype before = history(QStringLiteral("Cem")).size();
        QCoro::waitFor(NotificationInbox::syncPvpResultsFromNotifications());
        QCOMPARE(history(QStringLiteral("Cem")).size(), before);
    }

    void acceptanceEndsOnAQuestionThisCatalogueLacks()
    {
        const QString anna = m_uids["Anna"], cem = m_uids["Cem"];
        // q1 exists in the catalogue and "q-new" does not, so one missing question is enough to
        // end the acceptance. The error has to name the id, and the player must not be called at
        // all.
        m_client->seed(QStringLiteral("pvp_challenges/d2"),
                       {{"challengerUid", cem}, {"opponentUid", anna}, {"challengerName", "Cem#0001"},
                        {"questionIds", Value::fromStringList({"q1", "q-new"})}, {"status", "waiting_for_opponent"}});
        signInAs(QStringLiteral("Anna"));
        bool played = false;
        Duel::Player player = [&](Duel::Play) -> QCoro::Task<std::optional<QuizResult>> {
            played = true;
            co_return std::nullopt;
        };
        QVERIFY(failure(Duel::accept(QStringLiteral("d2"), player)).contains(QStringLiteral("q-new")));
        QVERIFY(!played);
    }

    void startRefusesUnknownOpponentsAndEmptyPools()
    {
        signInAs(QStringLiteral("Anna"));
        // The input is copied for each call, so the steps below can go on changing the same
        // object. The temporary player lives until the end of the whole expression, by which time
        // waitFor has returned.
        auto report = [&](Duel::StartInput in) { return QCoro::waitFor(Duel::start(in, answering({}))); };
        // Each step supplies what the previous message asked for, which also fixes the order of
        // the checks: opponent given, category given, questions found.
        Duel::StartInput in;
        QCOMPARE(report(in).message.de, QStringLiteral("Bitte wähle einen Gegner aus."));
        in.opponent = QStringLiteral("ben#0001");
        QCOMPARE(report(in).message.de, QStringLiteral("Bitte wähle eine Kategorie."));
        in.category = QStringLiteral("Fehlt");
        QCOMPARE(report(in).message.de, QStringLiteral("Keine passenden Fragen gefunden!"));
        // The category is still the one without questions, so both inputs are bad now. The
        // opponent's message wins, which shows that the name is looked up before the pool is
        // judged.
        in.opponent = QStringLiteral("ben/0001");
        QCOMPARE(report(in).message.de, QStringLiteral("Gegner existiert nicht!"));
        // From the dialog a missing name has its own wording, and a name of spaces counts as
        // missing.
        in.fromDialog = true;
        in.opponent = QStringLiteral("   ");
        QCOMPARE(report(in).message.de, QStringLiteral("Bitte gib einen Gegnernamen ein."));
        // Leaving the quiz early on the duel screen cancels the record.
        in = Duel::StartInput();
        in.opponent = QStringLiteral("ben#0001");
        in.category = QString::fromLatin1(Duel::kAllQuestions);
        // Returning nullopt is how a player reports that the quiz was left without a result.
        Duel::Player leaver = [](Duel::Play) -> QCoro::Task<std::optional<QuizResult>> { co_return std::nullopt; };
        const Duel::StartReport left = QCoro::waitFor(Duel::start(in, leaver));
        QCOMPARE(int(left.kind), int(Duel::StartReport::Kind::abandoned));
        // The record is kept and marked as cancelled, not deleted, so it can still be read under
        // the reported id.
        QCOMPARE(valueOf(*m_client->raw(QStringLiteral("pvp_challenges/") + left.challengeId), "status").toString(),
                 QStringLiteral("cancelled"));
    }
    // A request accepted on the friends page, not in the inbox, leaves the inbox as well: no
    // card with its accept and reject actions stays behind.
    void requestAcceptedOnTheFriendsPageLeavesTheInbox()
    {
        signInAs(QStringLiteral("Cem"));
        ok(friends().addFriend(QStringLiteral("ben#0001")));
        signInAs(QStringLiteral("Ben"));
        QVERIFY(waitForStatus(QStringLiteral("Cem"), FriendStatus::pending));
        // Queries the store anew on each call, so the counts before and after the acceptance are
        // independent. Type and sender are both matched because Ben's inbox may hold other
        // notifications.
        const auto requestsFromCem = [&] {
            const auto inbox = run(CloudStore::instance().query(NotificationInbox::notificationsQuery(m_uids["Ben"])));
            return std::count_if(inbox.value->docs.begin(), inbox.value->docs.end(), [&](const DocSnapshot &d) {
                return d.value("type").toString() == QLatin1String("friend_request")
                       && d.value("senderId").toString() == m_uids["Cem"];
            });
        };
        QCOMPARE(requestsFromCem(), 1);
        // This route takes the id of the friendship entry, unlike the inbox, which passes the
        // notification's id and the sender. The notification therefore has to be found without
        // being named by the caller.
        ok(friends().acceptFriendRequest(entryFor(QStringLiteral("Cem"))->id));
        QVERIFY(waitForStatus(QStringLiteral("Cem"), FriendStatus::accepted));
        QCOMPARE(requestsFromCem(), 0);
    }
};

// The test class with Q_OBJECT is defined in a .cpp file, so its moc file has to be included here,
// after the class.
VELTARO_TEST_GUILESS_MAIN(TestSocialFlow)
#include "tst_social_flow.moc"
