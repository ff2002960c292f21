/*
 * Checks the quiz records kept in Preferences: counters per question, the list of wrong answers,
 * the older statistics list, and duel counters with their histories. Each test starts on fresh
 * temporary folders with reloaded preferences, so no record carries over. The asynchronous
 * QuizPersistence calls are run to their end through wait() or runTask(), and results are read
 * back through the service or straight from the stored keys. Many keys and JSON texts are spelled
 * out literally, so a change to the stored format shows up as a failure.
 */
#include "support/test_main.h"
#include "fixtures/quiz_task.h"
#include "services/preferences.h"
#include "services/quiz_persistence.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

Preferences &prefs()
{
    return Preferences::instance();
}

// Runs the coroutine to its end and lets its exception through to the caller, which
// failedWritesReachTheCaller() depends on.
template <class T>
T wait(QCoro::Task<T> task)
{
    return runTask(std::move(task));
}

void wait(QCoro::Task<void> task)
{
    runTask(std::move(task));
}

// Text that does not parse gives a JSON null. An absent key ends the same way, because an empty
// text is not JSON either.
ordered_json stored(const QString &key)
{
    return json::parse(prefs().getString(key).value_or(QString()).toUtf8()).value_or(ordered_json());
}

// Keeps the order in which the service returns the duels, newest first, for instance
// "Tom#0001:draw Tom#0001:lose".
QString historyOf(const QString &userId)
{
    QStringList parts;
    for (const ordered_json &e : wait(QuizPersistence::getPvpMatchHistory(userId)))
        parts.append(json::getString(e, "opponentName") + QLatin1Char(':') + json::getString(e, "result"));
    return parts.join(QLatin1Char(' '));
}

} // namespace

// m_folders holds the temporary folders of the running test. The preferences object is shared and
// outlives them, so each change of folders has to be followed by a reload().
class TestQuizPersistence : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;

private Q_SLOTS:
    void init()
    {
        // The folders must exist before reload(), which then picks up their empty state instead of
        // values from the previous test.
        m_folders = std::make_unique<TempAppFolders>();
        prefs().reload();
        QuizPersistence::setPvpWinHandler({});
    }

    void cleanup()
    {
        // The handler set in duelHistoryRecordsEachDuelOnce() refers to a local variable of that
        // test, so it must not stay in place once the test has returned.
        QuizPersistence::setPvpWinHandler({});
        m_folders.reset();
        prefs().reload();
    }

    void recordsAnswersPerQuestion()
    {
        // A question without a record gives no value at all, not a record full of zeros.
        QCOMPARE(wait(QuizPersistence::getQuestionStats(QStringLiteral("q1"))), std::nullopt);

        wait(QuizPersistence::updateQuestionStats(QStringLiteral("q1"), QStringLiteral("BWL"), false));
        const ordered_json first = stored(QStringLiteral("question_stats_q1"));
        // ordered_json iterates in stored order, so the comparison fixes the sequence of the keys
        // as well as their names.
        QStringList keys;
        for (auto it = first.begin(); it != first.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        QCOMPARE(keys, (QStringList{"answeredCount", "lastAnswered", "correctCount", "category"}));
        QCOMPARE(json::getInt(first, "answeredCount"), 1);
        // The default of -1 tells a stored 0 from a missing counter, which would otherwise look
        // the same.
        QCOMPARE(json::getInt(first, "correctCount", -1), 0);
        QCOMPARE(json::getString(first, "category"), QStringLiteral("BWL"));
        QVERIFY(parseQuizDate(json::getString(first, "lastAnswered")));

        // A later answer under another category keeps the first category.
        wait(QuizPersistence::updateQuestionStats(QStringLiteral("q1"), QStringLiteral("Netzwerktechnik"), true));
        const std::optional<ordered_json> second = wait(QuizPersistence::getQuestionStats(QStringLiteral("q1")));
        QVERIFY(second);
        QCOMPARE(json::getInt(*second, "answeredCount"), 2);
        QCOMPARE(json::getInt(*second, "correctCount"), 1);
        QCOMPARE(json::getString(*second, "category"), QStringLiteral("BWL"));
    }

    void totalsOverAllStatistics()
    {
        QuizStatistics empty = wait(QuizPersistence::getStatistics());
        QCOMPARE(empty.totalAnswered, 0);
        QVERIFY(empty.categoryStats.isEmpty());

        prefs().setString(QStringLiteral("question_stats_a"), R"({"answeredCount": 3, "correctCount": 2, "category": "BWL"})");
        // 2.9 is cut to 2, the missing correctCount adds 0, and the missing category is counted
        // under "Unbekannt", as is the null category of question_stats_e.
        prefs().setString(QStringLiteral("question_stats_b"), R"({"answeredCount": 2.9})");
        // A key without the question_stats_ prefix must not enter the totals.
        prefs().setBool(QStringLiteral("unrelated"), true);
        prefs().setString(QStringLiteral("question_stats_c"), R"({"answeredCount": 1, "correctCount": 1, "category": "BWL"})");
        prefs().setInt(QStringLiteral("question_stats_d"), 5);  // not a text value: skipped
        prefs().setString(QStringLiteral("question_stats_e"), R"({"answeredCount": 4, "correctCount": 4, "category": null})");

        const QuizStatistics stats = wait(QuizPersistence::getStatistics());
        // Answered: 3 + 2 + 1 + 4 = 10. Correct: 2 + 0 + 1 + 4 = 7. BWL collects a and c, which
        // gives 4 and 3; "Unbekannt" collects b and e, which gives 6 and 4.
        QCOMPARE(stats.totalAnswered, 10);
        QCOMPARE(stats.totalCorrect, 7);
        // Compared as a list, so the order of the categories counts too.
        const QList<QuizCategoryStats> expected = {{QStringLiteral("BWL"), 4, 3}, {QStringLiteral("Unbekannt"), 6, 4}};
        QCOMPARE(stats.categoryStats, expected);
    }

    // The key of a row decides which calls the test makes. A key that matches none of the prefixes
    // ends in the last branch, which reads the older list.
    void unreadableRecordsFailAndStayAsTheyAre_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("statistics not JSON") << "question_stats_q1" << "{kaputt";
        QTest::newRow("statistics an array") << "question_stats_q1" << "[1]";
        QTest::newRow("counter a text") << "question_stats_q1" << R"({"answeredCount": "drei"})";
        QTest::newRow("duel counters not JSON") << "pvp_statistics" << "nope";
        QTest::newRow("duel history an object") << "pvp_match_history_u1" << R"({"a": 1})";
        QTest::newRow("old list an object") << "quiz_statistics" << R"({"id": "q1"})";
        QTest::newRow("old list with a bad record") << "quiz_statistics" << R"([{"id": "q1", "answeredCount": "x"}])";
    }

    void unreadableRecordsFailAndStayAsTheyAre()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        prefs().setString(key, value);
        // The caller creates the task and this lambda runs it to its end inside the try, so the
        // error has to surface through the task. Any std::exception counts; the exact type is not
        // checked.
        const auto fails = [](auto task) {
            try {
                runTask(std::move(task));
            } catch (const std::exception &) {
                return true;
            }
            return false;
        };
        if (key.startsWith(QLatin1String("question_stats_"))) {
            // The writing call comes before the reading one, so if it replaced the damaged record,
            // both the read and the final comparison would notice.
            QVERIFY(fails(QuizPersistence::updateQuestionStats(QStringLiteral("q1"), QStringLiteral("BWL"), true)));
            QVERIFY(fails(QuizPersistence::getStatistics()));
        } else if (key == QLatin1String("pvp_statistics")) {
            QVERIFY(fails(QuizPersistence::addPvpResult(QStringLiteral("win"))));
            QVERIFY(fails(QuizPersistence::getPvpStats()));
        } else if (key.startsWith(QLatin1String("pvp_match_history_"))) {
            QVERIFY(fails(QuizPersistence::addPvpMatch(QStringLiteral("c1"), 3, QStringLiteral("Eva#1234"), QStringLiteral("win"), 1, QStringLiteral("u1"))));
            QVERIFY(fails(QuizPersistence::getPvpMatchHistory(QStringLiteral("u1"))));
            // The duel passed in is a win that would normally be counted. The missing key shows
            // that a duel is not counted when its history cannot be read.
            QVERIFY(!prefs().contains(QStringLiteral("pvp_statistics")));
        } else {
            QVERIFY(fails(QuizPersistence::getQuestionData(QStringLiteral("q1"))));
        }
        // The stored text must be exactly the one set above: a failed update may not replace it
        // with a fresh record.
        QCOMPARE(prefs().getString(key), std::optional<QString>(value));
    }

    void wrongAnswerList()
    {
        QVERIFY(wait(QuizPersistence::getWrongQuestionIds()).isEmpty());
        wait(QuizPersistence::addWrongQuestion(QStringLiteral("b")));
        wait(QuizPersistence::addWrongQuestion(QStringLiteral("a")));
        // Adding "b" again neither repeats it nor moves it, so the list stays "b", "a".
        wait(QuizPersistence::addWrongQuestion(QStringLiteral("b")));
        QCOMPARE(wait(QuizPersistence::getWrongQuestionIds()), (QStringList{"b", "a"}));
        wait(QuizPersistence::removeWrongQuestion(QStringLiteral("b")));
        QCOMPARE(wait(QuizPersistence::getWrongQuestionIds()), (QStringList{"a"}));

        // Removing an absent identifier still writes the (unchanged) list.
        prefs().remove(QStringLiteral("wrong_questions"));
        wait(QuizPersistence::removeWrongQuestion(QStringLiteral("x")));
        // The key was removed above and exists again with an empty list, which differs from
        // std::nullopt.
        QCOMPARE(prefs().getStringList(QStringLiteral("wrong_questions")), std::optional<QStringList>(QStringList()));
    }

    void failedWritesReachTheCaller()
    {
        // A file where the config folder should be: nothing can be stored.
        QFile blocker(m_folders->root() + QStringLiteral("/config"));
        // This open fails if the config folder already exists, so nothing may be stored earlier in
        // this test.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The failure shows twice, as a log line and as the exception below. The log line has to
        // be announced before the call.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^WARNUNG: Einstellungen konnten nicht gespeichert werden")));
        QVERIFY_THROWS_EXCEPTION(QuizStorageError, wait(QuizPersistence::addWrongQuestion(QStringLiteral("a"))));
    }

    void olderStatistics()
    {
        QCOMPARE(wait(QuizPersistence::loadQuestions()), std::nullopt);
        QVERIFY(!wait(QuizPersistence::getQuestionData(QStringLiteral("q1"))));

        // q1 appears twice with different counters to show which record is used, and the null date
        // of q2 must not make its record unreadable.
        prefs().setString(QStringLiteral("quiz_statistics"),
                          R"([{"id": "q1", "answeredCount": 4, "lastAnswered": "2024-03-05T14:07:09.250"},
                              {"id": "q2", "answeredCount": 1, "lastAnswered": null},
                              {"id": "q1", "answeredCount": 9}])");
        const std::optional<StoredQuestionData> q1 = wait(QuizPersistence::getQuestionData(QStringLiteral("q1")));
        QVERIFY(q1);
        QCOMPARE(q1->answeredCount, 4);  // the first record of that identifier
        QCOMPARE(q1->lastAnswered, std::optional<QDateTime>(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250))));
        const std::optional<StoredQuestionData> q2 = wait(QuizPersistence::getQuestionData(QStringLiteral("q2")));
        QVERIFY(q2 && !q2->lastAnswered);
        QVERIFY(!wait(QuizPersistence::getQuestionData(QStringLiteral("q3"))));

        const QHash<QString, StoredQuestionData> all = wait(QuizPersistence::getAllQuestionData());
        // Three records with two different identifiers give two entries.
        QCOMPARE(all.size(), 2);
        // The full map must follow the same rule as the single lookup. Inserting the records one
        // after another with overwriting would leave 9 here.
        QCOMPARE(all.value(QStringLiteral("q1")).answeredCount, 4);
    }

    void duelCounters()
    {
        QCOMPARE(wait(QuizPersistence::getPvpStats()), (PvpStats{0, 0, 0}));
        // Results are matched exactly, so "WIN" and "unknown" are accepted without an error but
        // counted nowhere. Four of the six calls count: two wins, one draw and one loss.
        for (const char *result : {"win", "win", "draw", "WIN", "lose", "unknown"})
            wait(QuizPersistence::addPvpResult(QString::fromLatin1(result)));
        QCOMPARE(wait(QuizPersistence::getPvpStats()), (PvpStats{2, 1, 1}));
        // Ignored results leave no key of their own in the stored text.
        QCOMPARE(prefs().getString(QStringLiteral("pvp_statistics")), std::optional<QString>(R"({"win":2,"lose":1,"draw":1})"));
    }

    void duelHistoryRecordsEachDuelOnce()
    {
        int wins = 0;
        // The co_return makes the body a coroutine, which is how it yields the task that the
        // handler type asks for.
        QuizPersistence::setPvpWinHandler([&wins]() -> QCoro::Task<void> {
            ++wins;
            co_return;
        });
        const QString user = QStringLiteral("u1");
        wait(QuizPersistence::addPvpMatch(QStringLiteral("c1"), 5, QStringLiteral("Eva#1234"), QStringLiteral("win"), 3, user));
        // The same challenge id again: the history, the counters and the win handler must all stay
        // as they are after the first call.
        wait(QuizPersistence::addPvpMatch(QStringLiteral("c1"), 5, QStringLiteral("Eva#1234"), QStringLiteral("win"), 3, user));
        // Two duels without a challenge id are both kept, so one missing id is not treated as
        // equal to another.
        wait(QuizPersistence::addPvpMatch(std::nullopt, 1, QStringLiteral("Tom#0001"), QStringLiteral("lose"), 4, user));
        wait(QuizPersistence::addPvpMatch(std::nullopt, 2, QStringLiteral("Tom#0001"), QStringLiteral("draw"), 2, user));
        QCOMPARE(historyOf(user), QStringLiteral("Tom#0001:draw Tom#0001:lose Eva#1234:win"));
        QCOMPARE(wait(QuizPersistence::getPvpStats()), (PvpStats{1, 1, 1}));
        // The loss and the draw do not call the handler, and neither does the repeated win.
        QCOMPARE(wins, 1);

        const QList<ordered_json> history = wait(QuizPersistence::getPvpMatchHistory(user));
        QStringList keys;
        for (auto it = history.last().begin(); it != history.last().end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        QCOMPARE(keys, (QStringList{"opponentName", "result", "myScore", "theirScore", "challengeId", "timestamp"}));
        // A duel without a challenge id stores null under the key; the key itself is not left out.
        QCOMPARE(history.first()["challengeId"].dump(), std::string("null"));
        QVERIFY(parseQuizDate(json::getString(history.first(), "timestamp")));
        QVERIFY(historyOf(QStringLiteral("u2")).isEmpty());  // histories are per user
    }

    void duelHistoryKeepsTheNewestHundred()
    {
        const QString user = QStringLiteral("u1");
        // 101 different duels go in and 100 stay. The oldest, P1, drops out, which leaves P101 at
        // the front and P2 at the end.
        for (int i = 1; i <= 101; ++i)
            wait(QuizPersistence::addPvpMatch(QStringLiteral("c%1").arg(i), i, QStringLiteral("P%1").arg(i), QStringLiteral("lose"), 0, user));
        const QList<ordered_json> history = wait(QuizPersistence::getPvpMatchHistory(user));
        QCOMPARE(history.size(), 100);
        QCOMPARE(json::getString(history.first(), "opponentName"), QStringLiteral("P101"));
        QCOMPARE(json::getString(history.last(), "opponentName"), QStringLiteral("P2"));
        // The dropped duel is no longer known: importing it again records it again.
        wait(QuizPersistence::addPvpMatch(QStringLiteral("c1"), 1, QStringLiteral("P1"), QStringLiteral("lose"), 0, user));
        QCOMPARE(json::getString(wait(QuizPersistence::getPvpMatchHistory(user)).first(), "opponentName"), QStringLiteral("P1"));
    }

    void duelHistoryEdges()
    {
        // The last argument is an empty user id. Even a win must then leave no trace, so the whole
        // store is checked and not just the history key.
        wait(QuizPersistence::addPvpMatch(QStringLiteral("c1"), 1, QStringLiteral("Eva#1234"), QStringLiteral("win"), 0, QString()));
        QVERIFY(prefs().keys().isEmpty());  // no history, no counters
        QVERIFY(wait(QuizPersistence::getPvpMatchHistory(QString())).isEmpty());

        // Entries that are not objects, here 5 and "x", are skipped one by one. This differs from
        // a history that is not an array at all, which makes the call fail.
        prefs().setString(QuizPersistence::pvpHistoryKey(QStringLiteral("u1")),
                          R"([{"opponentName": "A", "result": "win"}, 5, "x", {"opponentName": "B", "result": "lose"}])");
        QCOMPARE(historyOf(QStringLiteral("u1")), QStringLiteral("A:win B:lose"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestQuizPersistence)
#include "tst_quiz_persistence.moc"
