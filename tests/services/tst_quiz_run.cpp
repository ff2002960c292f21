/*
 * Drives quiz runs through answering, moving, timing out and leaving, and compares what they
 * report and store with fixed expectations. Each case gets a fresh temporary folder, an
 * eight-question catalogue and a newly loaded provider; started() builds a run on these with
 * recording services and returns once the run has left its starting phase or asked to close. From
 * there the case plays the user through answer(), next(), back() and tick(). Awards, achievement
 * calls, duel writes and closes collect in the fixture, which init() empties, so a case that
 * starts several runs sees their sum.
 */
#include "support/test_main.h"
#include "fixtures/quiz_task.h"
#include "services/preferences.h"
#include "services/quiz_assets.h"
#include "services/quiz_persistence.h"
#include "services/quiz_provider.h"
#include "modules/quiz/services/quiz_run.h"
#include "support/test_support.h"
#include "utils/async_util.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

// GCC 12 warns about members a designated initializer leaves to their defaults; a run's
// arguments here name only what the case is about.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Args = QuizRunArgs;
using json = nlohmann::ordered_json;

// Eight questions: q1-q4 in "Netze", q5-q8 in "Daten"; odd ones belong to "Teil 1", even ones
// to "Teil 2 AE". The first answer of each is the right one.
QByteArray catalogue()
{
    json list = json::array();
    // Category and exam cut the ids differently, so a case can tell which filter was applied:
    // "Netze" gives q1-q4, "Teil 1" gives q1, q3, q5 and q7, and both together would leave only q1
    // and q3.
    for (int i = 1; i <= 8; ++i) {
        const std::string id = "q" + std::to_string(i);
        list.push_back({{"id", id},
                        {"frage", "Frage " + id},
                        {"kategorie", i <= 4 ? "Netze" : "Daten"},
                        {"antworten", json::array({{{"text", id + " richtig"}, {"korrekt", true}},
                                                   {{"text", id + " falsch A"}, {"korrekt", false}},
                                                   {{"text", id + " falsch B"}, {"korrekt", false}}})},
                        {"Loesung", "Weil " + id},
                        {"Pruefung", i % 2 ? "Teil 1" : "Teil 2 AE"}});
    }
    return QByteArray::fromStdString(list.dump());
}

// Finishes without sleeping while the flag is false, otherwise looks again every 5 ms. The pointer
// is taken by value, so the coroutine frame keeps the flag alive after the fixture has replaced
// its own.
QCoro::Task<void> holdUntilReleased(std::shared_ptr<bool> held)
{
    while (*held)
        co_await sleepMs(5);
}

QCoro::Task<void> noAchievements() { co_return; }

// The arguments are taken by value because a coroutine frame copies them, while references could
// dangle after a suspension. The empty return is the reply after which a challenger's run reports
// duelFinishStored().
QCoro::Task<std::optional<QString>> recordDuelWrite(std::shared_ptr<QList<QVariantList>> writes, QString id,
                                                    QList<int> answers, int score, bool abort)
{
    // The cases read these by position: 0 is the id, 1 the answer indices, 2 the score, 3 the
    // abort flag. The int list is wrapped explicitly and comes back through value<QList<int>>().
    writes->append(QVariantList{id, QVariant::fromValue(answers), score, abort});
    co_return std::nullopt;
}

QStringList idsOf(const QList<QuestionPtr> &questions)
{
    QStringList ids;
    for (const QuestionPtr &q : questions)
        ids.append(q->id);
    return ids;
}

} // namespace

// The rules of one quiz run: the run list, the hide rule, answering and moving, the
// countdowns, the back rule, the end-of-run awards and the duel writes.
class TestQuizRun : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;
    // Runs hold this as a raw pointer through Services, so it must outlive them; each case's runs
    // are locals that are gone before cleanup() resets it.
    std::unique_ptr<QuizProvider> m_provider;
    // Counts calls to awardXp, not finished awards: it goes up before the returned task is waited
    // for.
    int m_awards = 0;
    // One entry per call, holding the number of right answers the survival run passed on.
    QList<int> m_survivalCalls;
    // One entry per call, holding the percentage; comparing the whole list also proves that there
    // was exactly one call.
    QList<double> m_examCalls;
    // Shared with the duelWrite callback and its coroutine, so a write that is still under way
    // keeps a valid list.
    std::shared_ptr<QList<QVariantList>> m_duelWrites;
    // While this is true, awards stay pending. The callback copies the pointer, not the value, so
    // changing the flag also affects runs that already exist.
    std::shared_ptr<bool> m_holdXp;
    // One entry per closeRequested, from whichever run sent it; nullopt means that the run closed
    // without handing back a result.
    QList<std::optional<QuizResult>> m_closes;

    // Builds callbacks that record into the fixture. None of the lambdas is a coroutine itself:
    // they pass captured values as arguments to the functions above, so no suspended task reads a
    // capture of a closure that may be gone.
    QuizRun::Services services()
    {
        QuizRun::Services s;
        s.provider = m_provider.get();
        s.awardXp = [this, held = m_holdXp] {
            // Counted before the hold, so a case can see that an award was requested while it is
            // still pending.
            ++m_awards;
            return holdUntilReleased(held);
        };
        s.survivalAchievements = [this](int correct) {
            m_survivalCalls.append(correct);
            return noAchievements();
        };
        s.examAchievements = [this](double percent) {
            m_examCalls.append(percent);
            return noAchievements();
        };
        s.duelWrite = [writes = m_duelWrites](QString id, QList<int> answers, int score, bool abort) {
            return recordDuelWrite(writes, id, answers, score, abort);
        };
        // A fixed seed makes the shuffle repeatable; catalogueRunIsShuffledAndSelectionWins()
        // needs one that really changes the order.
        s.seed = 7;
        return s;
    }

    // A started run whose list is built; the countdown only moves through tick().
    std::unique_ptr<QuizRun> started(const Args &args)
    {
        // Each tick() takes one second off the countdown, so the cases count calls instead of
        // waiting for real time.
        QuizRunTiming timing{0, 1, 3600 * 1000, 1, 1};
        auto run = std::make_unique<QuizRun>(args, services(), timing);
        // Connected before start(), because a run with nothing left to ask may request its close
        // while it is still starting.
        connect(run.get(), &QuizRun::closeRequested, this,
                [this](std::optional<QuizResult> r) { m_closes.append(r); });
        // Earlier runs of the same case may have closed already, so only growth beyond this size
        // counts as a close of the new run.
        const qsizetype closesBefore = m_closes.size();
        run->start();
        // A run that closes at once need not reach another phase, hence the second condition.
        // Failure goes to qFatal because QVERIFY returns without a value and cannot be used in a
        // function that returns one.
        if (!QTest::qWaitFor([&] { return run->phase() != QuizRun::Phase::Starting || m_closes.size() > closesBefore; },
                             3000))
            qFatal("the run did not start");
        return run;
    }

    // Walks the ids on the outside, so the result follows their order and a repeated id yields the
    // question again; examCountdownAndPercentage() builds 20 questions from eight that way. An
    // unknown id is skipped silently and makes the list shorter.
    QList<QuestionPtr> catalogueQuestions(const QStringList &ids) const
    {
        QList<QuestionPtr> out;
        const QList<QuestionPtr> all = m_provider->allQuestions();
        for (const QString &id : ids) {
            for (const QuestionPtr &q : all) {
                if (q->id == id)
                    out.append(q);
            }
        }
        return out;
    }

    // The display position of the shown question's right (or a wrong) answer.
    static int positionOf(const QuizRun &run, bool right)
    {
        // Searched in display order, because the right answer is first only in the catalogue and
        // may be anywhere after a shuffle. For a wrong answer the first wrong one shown is taken;
        // -1 means there is none.
        const QList<Answer> &answers = run.shuffledAnswers();
        for (int i = 0; i < answers.size(); ++i) {
            if (answers.at(i).korrekt == right)
                return i;
        }
        return -1;
    }
    // Waits for the answer task to end. In runs that advance by themselves the next question is
    // then already shown, so the position is looked up anew for every call.
    static void answer(QuizRun &run, bool right) { runTask(run.answer(positionOf(run, right))); }

    // Stores one statistics entry per answer, as if the question had been answered right and then
    // wrong that many times. The category is always "Netze", so use it for cases that do not
    // depend on the stored category.
    static void recordStats(const QString &id, int right, int wrong)
    {
        for (int i = 0; i < right; ++i)
            runTask(QuizPersistence::updateQuestionStats(id, QStringLiteral("Netze"), true));
        for (int i = 0; i < wrong; ++i)
            runTask(QuizPersistence::updateQuestionStats(id, QStringLiteral("Netze"), false));
    }

private Q_SLOTS:
    void init()
    {
        // The folders come first, then the preferences are reloaded so that values from the case
        // before are dropped.
        m_folders = std::make_unique<TempAppFolders>();
        Preferences::instance().reload();
        const QString assets = m_folders->root() + QStringLiteral("/assets");
        QDir().mkpath(assets);
        QFile file(assets + QStringLiteral("/fragen.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(catalogue());
        // Closing flushes the catalogue to disk before the provider reads it.
        file.close();
        // The asset folder must be set before loadQuestions(), which is where the provider takes
        // its questions from.
        QuizAssets::setAssetDir(assets);
        m_provider = std::make_unique<QuizProvider>();
        runTask(m_provider->loadQuestions());
        m_awards = 0;
        m_survivalCalls.clear();
        m_examCalls.clear();
        // New objects rather than cleared ones: a coroutine left over from the last case keeps the
        // old list or flag and cannot disturb this one.
        m_duelWrites = std::make_shared<QList<QVariantList>>();
        m_holdXp = std::make_shared<bool>(false);
        m_closes.clear();
    }

    void cleanup()
    {
        *m_holdXp = false;
        // Gives awards that were held up to now time to see the released flag; they poll every 5
        // ms, so 20 ms covers several rounds. Only then is the provider taken down.
        QTest::qWait(20);
        m_provider.reset();
        QuizAssets::setAssetDir(QString());
        m_folders.reset();
        Preferences::instance().reload();
    }

    // An empty cell means that the argument is not set at all, not that it is set to an empty
    // text.
    void runListFollowsTheArguments_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("expected");  // sorted, unless given
        // The category matches no question in the catalogue, so the list can only come from the
        // given questions.
        QTest::newRow("given list keeps its order") << "Favoriten" << "" << QStringList{"q7", "q2", "q5"}
                                                    << QStringList{"q7", "q2", "q5"};
        QTest::newRow("category filter") << "Daten" << "" << QStringList{} << QStringList{"q5", "q6", "q7", "q8"};
        QTest::newRow("Alle is every question") << "Alle" << "" << QStringList{}
                                                << QStringList{"q1", "q2", "q3", "q4", "q5", "q6", "q7", "q8"};
        QTest::newRow("exam value alone") << "" << "Teil 2 AE" << QStringList{} << QStringList{"q2", "q4", "q6", "q8"};
        // If both filters applied, only q1 and q3 would remain.
        QTest::newRow("category wins over exam") << "Netze" << "Teil 1" << QStringList{}
                                                 << QStringList{"q1", "q2", "q3", "q4"};
    }
    void runListFollowsTheArguments()
    {
        QFETCH(QString, category);
        QFETCH(QString, exam);
        QFETCH(QStringList, given);
        QFETCH(QStringList, expected);
        Args args;
        if (!category.isEmpty())
            args.category = category;
        if (!exam.isEmpty())
            args.exam = exam;
        if (!given.isEmpty())
            args.questions = catalogueQuestions(given);
        auto run = started(args);
        QStringList ids = idsOf(run->questions());
        // Runs built from the catalogue are shuffled, so only their content is compared; a given
        // list is compared with its order.
        if (given.isEmpty())
            ids.sort();
        QCOMPARE(ids, expected);
    }

    void catalogueRunIsShuffledAndSelectionWins()
    {
        auto all = started(Args{.category = QStringLiteral("Alle")});
        QStringList sorted = idsOf(all->questions());
        sorted.sort();
        // Would fail for a seed that happens to leave the order as it is, so a new seed has to be
        // checked against this line.
        QVERIFY(idsOf(all->questions()) != sorted);  // seed 7 moves them

        // The provider's own selection takes precedence: the run asks for "Daten" (q5-q8) but gets
        // the "Netze" questions q1-q4. The provider is rebuilt for each case, so the selection
        // does not carry over.
        m_provider->selectKategorie(QStringLiteral("Netze"));
        auto selected = started(Args{.category = QStringLiteral("Daten")});
        QStringList ids = idsOf(selected->questions());
        ids.sort();
        QCOMPARE(ids, (QStringList{"q1", "q2", "q3", "q4"}));
    }

    // Hiding counts right answers, and leaves wrong-answer and duel runs whole.
    void hideRule_data()
    {
        QTest::addColumn<bool>("hidingOn");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        // q1: 2 right; q2: 1 right, 4 wrong; q3: never answered.
        QTest::newRow("off") << false << "normal" << QStringList{"q1", "q2", "q3"};
        QTest::newRow("right answers count, wrong ones do not") << true << "normal" << QStringList{"q2", "q3"};
        // q2 belongs to "Teil 2 AE" but stays in a "Teil 1" run: a given list is shortened by the
        // hide rule, not filtered by the exam.
        QTest::newRow("exam simulation") << true << "exam" << QStringList{"q2", "q3"};
        QTest::newRow("wrong-answer run is never shortened") << true << "wrong" << QStringList{"q1", "q2", "q3"};
        QTest::newRow("duel") << true << "duel" << QStringList{"q1", "q2", "q3"};
        QTest::newRow("opponent") << true << "opponent" << QStringList{"q1", "q2", "q3"};
    }
    void hideRule()
    {
        QFETCH(bool, hidingOn);
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        // Against the threshold of 2 set below, q1 reaches it with 2 right answers and is hidden.
        // q2 has five answers but only 1 right, so it stays, and q3 has no entry and counts as 0.
        // Statistics and settings must be in place before started(), since the list is built
        // there.
        recordStats(QStringLiteral("q1"), 2, 0);
        recordStats(QStringLiteral("q2"), 1, 4);
        m_provider->setFragenAusblenden(hidingOn);
        m_provider->setAusblendSchwelle(2);
        Args args;
        args.questions = catalogueQuestions({"q1", "q2", "q3"});
        if (kind == QLatin1String("exam"))
            args.exam = QStringLiteral("Teil 1");
        if (kind == QLatin1String("wrong"))
            args.category = QString::fromLatin1(QuizRun::kWrongAnswersCategory);
        // Both sides of a duel have to see the same questions, whatever each has answered before,
        // so neither list may shrink.
        if (kind == QLatin1String("duel") || kind == QLatin1String("opponent")) {
            args.challengeId = QStringLiteral("d1");
            args.isDuel = true;
            args.isOpponent = kind == QLatin1String("opponent");
        }
        auto run = started(args);
        QCOMPARE(idsOf(run->questions()), expected);
    }

    void everyQuestionHiddenClosesAtOnce()
    {
        recordStats(QStringLiteral("q1"), 1, 0);
        recordStats(QStringLiteral("q2"), 3, 0);
        m_provider->setFragenAusblenden(true);
        // With a threshold of 1, both q1 (1 right) and q2 (3 right) are hidden and the run has
        // nothing to show.
        m_provider->setAusblendSchwelle(1);
        auto run = started(Args{.category = QStringLiteral("x"), .questions = catalogueQuestions({"q1", "q2"})});
        QTRY_COMPARE(m_closes.size(), 1);
        // Closed without a result, so the caller cannot mistake this for a finished run with a
        // score of 0.
        QVERIFY(!m_closes.first().has_value());
        QVERIFY(run->questions().isEmpty());
        QVERIFY(run->records().isEmpty());
    }

    // Next and finish in a normal run; experience only for a first right answer; a wrong answer
    // lands on the wrong-answer list; going back restores the choice.
    void normalRunAnswersAndMoves()
    {
        // A normal run has no countdown and does not advance by itself: an answer only unlocks
        // Next, and the case calls next() each time.
        auto run = started(Args{.category = QStringLiteral("Netze"), .questions = catalogueQuestions({"q1", "q2", "q3"})});
        QVERIFY(!run->remainingSeconds());
        QVERIFY(!run->canGoNext());
        QVERIFY(!run->canGoBack());

        answer(*run, true);
        QVERIFY(run->answered());
        QVERIFY(run->canGoNext());
        QCOMPARE(m_awards, 1);
        runTask(run->next());
        QCOMPARE(run->currentIndex(), 1);
        QVERIFY(!run->canGoNext());

        answer(*run, false);
        QCOMPARE(m_awards, 1);
        // The wrong answer to q2 is stored in two places, the wrong-answer list and the question's
        // statistics. value() would throw if no statistics entry had been written.
        QCOMPARE(runTask(QuizPersistence::getWrongQuestionIds()), QStringList{"q2"});
        QCOMPARE(runTask(QuizPersistence::getQuestionStats(QStringLiteral("q2"))).value()["correctCount"].get<int>(), 0);

        // Back: the chosen wrong answer is marked again.
        run->previous();
        // The second call is already on the first question and has no effect; the index stays 0
        // instead of going negative.
        run->previous();
        QCOMPARE(run->currentIndex(), 0);
        QVERIFY(run->answered());
        QVERIFY(run->shuffledAnswers().at(*run->selectedIndex()).korrekt);
        // Next onto a recorded position shows its answer again; it counts once.
        runTask(run->next());
        QVERIFY(run->answered());
        QVERIFY(!run->shuffledAnswers().at(*run->selectedIndex()).korrekt);
        // Position 1 already has a record, so this right answer changes neither the record nor the
        // statistics. The total stays at 2, one each for q1 and q2.
        answer(*run, true);
        QCOMPARE(run->records().at(1).correct, false);
        const json q2 = runTask(QuizPersistence::getQuestionStats(QStringLiteral("q2"))).value();
        QCOMPARE(q2["answeredCount"].get<int>(), 1);
        QCOMPARE(q2["correctCount"].get<int>(), 0);
        QCOMPARE(runTask(QuizPersistence::getStatistics()).totalAnswered, 2);
        QVERIFY(run->canGoNext());
        runTask(run->next());

        // Re-answering a recorded position earns nothing; the last question has no Next.
        answer(*run, true);
        QVERIFY(run->isLastQuestion());
        QVERIFY(!run->canGoNext());
        QCOMPARE(m_awards, 2);
        run->finish();
        QCOMPARE(run->phase(), QuizRun::Phase::Finished);
        // q1 and q3 right, q2 wrong. The review has a single entry, for q2, and its position is
        // counted from zero.
        QCOMPARE(run->correctCount(), 2);
        QCOMPARE(run->wrongCount(), 1);
        QCOMPARE(run->result().score, 2);
        QCOMPARE(run->reviewEntries().size(), 1);
        QCOMPARE(run->reviewEntries().first().position, 1);
        // A normal run calls neither of the achievement services.
        QVERIFY(m_examCalls.isEmpty());
        QVERIFY(m_survivalCalls.isEmpty());
    }

    void lastAnsweredLineReadsTheEntryBeforeTheAnswer()
    {
        // Written straight into the preferences, because an answer given through the run would
        // carry the current time and could not be compared with a fixed text.
        Preferences::instance().setString(QStringLiteral("question_stats_q1"),
                                          QStringLiteral(R"({"answeredCount":1,"lastAnswered":"2025-03-05T09:07:00.000","correctCount":1,"category":"Netze"})"));
        auto run = started(Args{.questions = catalogueQuestions({"q1", "q2"})});
        answer(*run, true);
        // The old entry has to be read before the answer updates it; otherwise the line would show
        // the present moment.
        QCOMPARE(run->lastAnswered().value_or(QString()), QStringLiteral("2025-03-05T09:07:00.000"));
        // Day, month and hour lose their leading zero while the minutes keep two digits: 09:07
        // becomes 9:07. Text that is no timestamp gives no value.
        QCOMPARE(QuizRun::lastAnsweredText(*run->lastAnswered()), QStringLiteral("5.3.2025 9:07"));
        QVERIFY(!QuizRun::lastAnsweredText(QStringLiteral("gestern")));
        runTask(run->next());
        answer(*run, true);
        QVERIFY(!run->lastAnswered());  // no entry before the first answer
    }

    void wrongAnswerRunDropsRightlyAnsweredOnNext()
    {
        // The ids are put on the stored list first, so the case can follow that list and the run's
        // own list side by side.
        for (const char *id : {"q1", "q2", "q3"})
            runTask(QuizPersistence::addWrongQuestion(QString::fromLatin1(id)));
        auto run = started(Args{.category = QString::fromLatin1(QuizRun::kWrongAnswersCategory),
                                .questions = catalogueQuestions({"q1", "q2", "q3"})});
        answer(*run, true);
        runTask(run->next());
        // q1 leaves the run, so q2 moves up to position 0 and the index need not change. The
        // records are emptied with it; a record left at position 0 would make q2 look answered.
        QCOMPARE(idsOf(run->questions()), (QStringList{"q2", "q3"}));
        QCOMPARE(run->currentIndex(), 0);
        QVERIFY(run->records().isEmpty());
        QVERIFY(!run->answered());
        QVERIFY(!run->canGoNext());
        QCOMPARE(runTask(QuizPersistence::getWrongQuestionIds()), (QStringList{"q2", "q3"}));

        answer(*run, true);
        QCOMPARE(m_awards, 2);
        runTask(run->next());
        answer(*run, false);  // the last one, wrong: it stays
        // On the last question next() ends this kind of run, whereas in a normal run Next is not
        // available there and finish() is called.
        runTask(run->next());
        QCOMPARE(run->phase(), QuizRun::Phase::Finished);
        QCOMPARE(runTask(QuizPersistence::getWrongQuestionIds()), QStringList{"q3"});
    }

    void banningTheOnlyQuestionLeavesTheEmptyPage()
    {
        auto run = started(Args{.questions = catalogueQuestions({"q4"})});
        runTask(run->banShown());
        QVERIFY(run->questions().isEmpty());
        // Unlike a run whose questions are all hidden at the start, this one stays open and
        // running with an empty list and requests no close. The ban also reaches the provider,
        // which no longer offers q4.
        QCOMPARE(run->phase(), QuizRun::Phase::Running);
        QVERIFY(m_closes.isEmpty());
        QVERIFY(!idsOf(m_provider->questions()).contains(QStringLiteral("q4")));
    }

    void survivalCountdown()
    {
        auto run = started(Args{.questions = catalogueQuestions({"q1", "q2", "q3", "q4"}), .isSurvival = true});
        // A survival run starts with 30 seconds and each right answer adds 10: 30 becomes 40 here,
        // and one tick leaves 39. A wrong answer ends the run whatever time is left, and the one
        // right answer so far is passed to the achievements.
        QCOMPARE(run->remainingSeconds().value_or(-1), 30);
        QVERIFY(!run->showsNavigation());
        answer(*run, true);
        QCOMPARE(run->remainingSeconds().value_or(-1), 40);
        QCOMPARE(run->currentIndex(), 1);  // moved on by itself
        run->tick();
        QCOMPARE(run->remainingSeconds().value_or(-1), 39);
        answer(*run, false);
        QCOMPARE(run->phase(), QuizRun::Phase::Finished);
        QCOMPARE(m_survivalCalls, QList<int>{1});

        // A run that lets the clock run out.
        auto slow = started(Args{.questions = catalogueQuestions({"q1", "q2"}), .isSurvival = true});
        // 29 ticks leave one second, so the run must still be going; the 30th brings the clock to
        // 0 and ends it.
        for (int i = 0; i < 29; ++i)
            slow->tick();
        QCOMPARE(slow->phase(), QuizRun::Phase::Running);
        slow->tick();
        QCOMPARE(slow->phase(), QuizRun::Phase::Finished);
    }

    void survivalHighScore_data()
    {
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("record");
        QTest::addColumn<int>("stored");
        QTest::newRow("new record") << 1 << 3 << true << 3;
        // A record has to beat the old score, so 3 against 3 is none. The same rule covers 0
        // against 0.
        QTest::newRow("equal is no record") << 3 << 3 << false << 3;
        QTest::newRow("no right answer") << 0 << 0 << false << 0;
    }
    void survivalHighScore()
    {
        QFETCH(int, previous);
        QFETCH(int, right);
        QFETCH(bool, record);
        QFETCH(int, stored);
        runTask(m_provider->updateSurvivalHighScore(previous));
        // Five questions leave room for up to three right answers and the wrong one that ends the
        // run, so it cannot end by running out of questions.
        auto run = started(Args{.questions = catalogueQuestions({"q1", "q2", "q3", "q4", "q5"}), .isSurvival = true});
        for (int i = 0; i < right; ++i)
            answer(*run, true);
        answer(*run, false);
        QCOMPARE(run->phase(), QuizRun::Phase::Finished);
        // Still the score from before the run, even though a new record is being stored; the
        // result page can compare the two.
        QCOMPARE(run->previousHighScore(), previous);
        QCOMPARE(run->isNewHighScore(), record);
        QTRY_COMPARE(m_provider->survivalHighScore(), stored);
        runTask(run->leaveFromResult());
        // A survival run closes without a result, unlike a finished duel.
        QCOMPARE(m_closes, QList<std::optional<QuizResult>>{std::nullopt});
    }

    // 20 questions: 10:00 for the whole run; the clock ends it with the rest unrecorded, and the
    // percentage counts the unanswered questions as wrong.
    void examCountdownAndPercentage()
    {
        QStringList ids;
        // Repeats the eight ids until there are 20 positions: q1 to q8, q1 to q8, q1 to q4. The
        // run has to treat them by position, since ids occur more than once.
        for (int i = 0; i < 20; ++i)
            ids.append(QStringLiteral("q%1").arg(i % 8 + 1));
        auto run = started(Args{.exam = QStringLiteral("Teil 1"), .questions = catalogueQuestions(ids)});
        // 30 seconds per question: 20 times 30 is 600 seconds, shown as 10:00.
        QCOMPARE(QuizRun::countdownText(*run->remainingSeconds()), QStringLiteral("10:00"));
        QVERIFY(!run->showsAnswerDetails());
        for (bool right : {true, true, false, true, true})
            answer(*run, right);
        QCOMPARE(run->currentIndex(), 5);
        QCOMPARE(run->back(), QuizRun::BackAction::WentBack);  // exams may go back
        QCOMPARE(run->currentIndex(), 4);
        QVERIFY(run->answered());
        while (run->phase() == QuizRun::Phase::Running)
            run->tick();
        // Only the five answered positions have records. The percentage divides by all questions,
        // so 4 of 20 gives 20.0, where dividing by the records would give 80.0.
        QCOMPARE(run->records().size(), 5);
        QCOMPARE(run->questions().size(), 20);
        QCOMPARE(run->correctCount(), 4);
        QCOMPARE(run->wrongCount(), 1);
        QCOMPARE(run->examPercent(), 20.0);
        QCOMPARE(m_examCalls, QList<double>{20.0});
        QCOMPARE(run->remainingSeconds().value_or(-1), 0);
    }

    void oneRightAnswerAndATimeOutIsNotFullMarks()
    {
        auto run = started(Args{.exam = QStringLiteral("Teil 1"), .questions = catalogueQuestions({"q1", "q3"})});
        answer(*run, true);
        while (run->phase() == QuizRun::Phase::Running)
            run->tick();
        // 1 of 2 questions is 50.0; dividing by the single record would report 100.0.
        QCOMPARE(m_examCalls, QList<double>{50.0});
    }

    // Answering never waits for the experience award; the exam moves on meanwhile.
    void answerDoesNotWaitForTheAward()
    {
        *m_holdXp = true;
        auto run = started(Args{.exam = QStringLiteral("Teil 1"), .questions = catalogueQuestions({"q1", "q3", "q5"})});
        answer(*run, true);  // would hang here if the award were awaited
        QCOMPARE(m_awards, 1);
        QCOMPARE(run->currentIndex(), 1);
        answer(*run, true);
        QCOMPARE(m_awards, 2);
        QCOMPARE(run->currentIndex(), 2);
    }

    void timedDuelTimesOutQuestionByQuestion()
    {
        // The three seconds apply to each question, so time running out skips one question instead
        // of ending the run.
        Args args{.questions = catalogueQuestions({"q1", "q2", "q3"}), .challengeId = QStringLiteral("d1"),
                  .secondsPerQuestion = 3, .isDuel = true};
        auto run = started(args);
        // Stored answer order, no shuffle.
        QCOMPARE(run->shuffledAnswers(), run->questions().first()->antworten);
        QCOMPARE(run->remainingSeconds().value_or(-1), 3);
        QVERIFY(!run->showsNavigation());
        for (int i = 0; i < 3; ++i)
            run->tick();
        // The move after a time-out may come later than the last tick, so it is polled for.
        QTRY_COMPARE(run->currentIndex(), 1);
        QCOMPARE(run->remainingSeconds().value_or(-1), 3);  // a fresh countdown
        QCOMPARE(run->records().size(), 1);
        // A question that timed out is recorded with -1, which keeps the answer list aligned with
        // the question list.
        QCOMPARE(run->records().first().answerIndex, -1);

        // An answer stops the question's countdown.
        runTask(run->answer(1));
        QCOMPARE(run->currentIndex(), 2);
        for (int i = 0; i < 3; ++i)
            run->tick();
        QTRY_COMPARE(run->phase(), QuizRun::Phase::Finished);
        // Time-out, "falsch A" at stored index 1, time-out: no point, and one index for each of
        // the three questions.
        QCOMPARE(run->result(), (QuizResult{0, {-1, 1, -1}}));
        const QList<QuizReviewEntry> review = run->reviewEntries();
        QCOMPARE(review.size(), 3);
        // A time-out has a review entry but no chosen answer, so chosen must be checked before it
        // is read.
        QVERIFY(!review.first().chosen);
        QCOMPARE(review.at(1).chosen->text, QStringLiteral("q2 falsch A"));

        // The final write is made as the run ends, before the result page is left, and once.
        QTRY_COMPARE(m_duelWrites->size(), 1);
        QCOMPARE(m_duelWrites->first(), (QVariantList{"d1", QVariant::fromValue(QList<int>{-1, 1, -1}), 0, false}));
        runTask(run->leaveFromResult());
        QCOMPARE(m_duelWrites->size(), 1);
        QCOMPARE(m_closes.size(), 1);
        QCOMPARE(m_closes.first(), (QuizResult{0, {-1, 1, -1}}));
    }

    void examDuelCountsDownPerQuestionFromTheWholeRun()
    {
        auto run = started(Args{.exam = QStringLiteral("Teil 1"), .questions = catalogueQuestions({"q1", "q3"}),
                                .challengeId = QStringLiteral("d1"), .secondsPerQuestion = 10, .isDuel = true});
        // The exam rule overrides the 10 seconds from the arguments: 2 questions at 30 seconds
        // give 60.
        QCOMPARE(run->remainingSeconds().value_or(-1), 60);
        runTask(run->answer(0));
        QCOMPARE(run->remainingSeconds().value_or(-1), 60);  // restarted for the next question
    }

    void backRule_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("answeredFirst");
        QTest::addColumn<int>("action");
        using B = QuizRun::BackAction;
        QTest::newRow("normal, first question") << "normal" << 0 << int(B::Close);
        QTest::newRow("normal, second question") << "normal" << 1 << int(B::WentBack);
        QTest::newRow("survival never goes back") << "survival" << 1 << int(B::Close);
        QTest::newRow("duel asks") << "duel" << 1 << int(B::AskAbort);
        QTest::newRow("exam duel goes back") << "examDuel" << 1 << int(B::WentBack);
        QTest::newRow("exam duel on its first question asks") << "examDuel" << 0 << int(B::AskAbort);
    }
    void backRule()
    {
        QFETCH(QString, kind);
        QFETCH(int, answeredFirst);
        QFETCH(int, action);
        Args args{.questions = catalogueQuestions({"q1", "q3", "q5"})};
        args.isSurvival = kind == QLatin1String("survival");
        // The shortened text matches both "duel" and "examDuel", whose D differs in case, and not
        // "survival" or "normal".
        if (kind.contains(QLatin1String("uel"))) {
            args.challengeId = QStringLiteral("d1");
            args.isDuel = true;
        }
        if (kind == QLatin1String("examDuel"))
            args.exam = QStringLiteral("Teil 1");
        auto run = started(args);
        if (answeredFirst) {
            answer(*run, true);
            // Duel, exam and survival runs have already moved on after the answer; another next()
            // would put them one question too far for the case.
            if (!run->advancesAutomatically())
                runTask(run->next());
        }
        QCOMPARE(int(run->back()), action);
        // back() requests the close itself when it returns Close. For AskAbort the run stays open
        // until the caller has asked the user.
        QCOMPARE(m_closes.size(), action == int(QuizRun::BackAction::Close) ? 1 : 0);
    }

    // Both sides hand the duel on once as the run ends, the opponent without a write of its
    // own; back on the result page then closes without the abort question and hands on nothing
    // more.
    void finishedDuelIsHandedOnOnceAndLeavesWithoutAsking_data()
    {
        QTest::addColumn<bool>("opponent");
        QTest::newRow("challenger") << false;
        QTest::newRow("opponent") << true;
    }
    void finishedDuelIsHandedOnOnceAndLeavesWithoutAsking()
    {
        QFETCH(bool, opponent);
        Args args{.questions = catalogueQuestions({"q1", "q2"}), .challengeId = QStringLiteral("d1"), .isDuel = true};
        if (opponent) {
            args.challengerScore = 1;
            args.isOpponent = true;
        }
        auto run = started(args);
        QList<QuizResult> handedOn;
        // Connecting after the start is early enough, since the signal belongs to the end of the
        // run and no question has been answered yet.
        connect(run.get(), &QuizRun::duelFinishDone, this, [&](const QuizResult &r) { handedOn.append(r); });
        answer(*run, true);
        QCOMPARE(run->back(), QuizRun::BackAction::AskAbort);  // still running
        answer(*run, false);
        QCOMPARE(run->phase(), QuizRun::Phase::Finished);
        QTRY_COMPARE(handedOn.size(), 1);
        QCOMPARE(handedOn.first(), run->result());
        QVERIFY(run->duelFinishStored());
        // The opponent reports the finish as stored although nothing was written through
        // duelWrite; only the challenger's result goes that way.
        QCOMPARE(m_duelWrites->size(), opponent ? 0 : 1);
        if (!opponent)
            QCOMPARE(m_duelWrites->first().at(3), QVariant(false));

        QCOMPARE(run->back(), QuizRun::BackAction::Close);
        runTask(run->leaveFromResult());
        QCOMPARE(handedOn.size(), 1);
        QCOMPARE(m_duelWrites->size(), opponent ? 0 : 1);
    }

    // Leaving a duel early writes the challenger's records so far; the opponent writes nothing.
    void abortWritesOnlyForTheChallenger()
    {
        const QStringList ids{"q1", "q2", "q3", "q4"};
        auto run = started(Args{.questions = catalogueQuestions(ids), .challengeId = QStringLiteral("local_x"), .isDuel = true});
        // Right, wrong, right, with the fourth question still open: the write carries three
        // answers, a score of 2 and the abort flag.
        for (bool right : {true, false, true})
            answer(*run, right);
        QCOMPARE(run->currentIndex(), 3);
        runTask(run->abortDuel());
        QCOMPARE(m_duelWrites->size(), 1);
        QCOMPARE(m_duelWrites->first().at(0), QVariant(QStringLiteral("local_x")));
        QCOMPARE(m_duelWrites->first().at(1).value<QList<int>>().size(), 3);
        QCOMPARE(m_duelWrites->first().at(2), QVariant(2));
        QCOMPARE(m_duelWrites->first().at(3), QVariant(true));
        // An aborted duel closes without a result, even though its partial score was written.
        QCOMPARE(m_closes, QList<std::optional<QuizResult>>{std::nullopt});

        const Args opponentArgs{.questions = catalogueQuestions(ids), .challengerScore = 3,
                                .challengeId = QStringLiteral("d2"), .isOpponent = true, .isDuel = true};
        auto leaving = started(opponentArgs);
        answer(*leaving, true);
        runTask(leaving->abortDuel());
        auto finishing = started(opponentArgs);
        for (int i = 0; i < 4; ++i)
            answer(*finishing, true);
        runTask(finishing->leaveFromResult());
        // Still the challenger's single write: neither the aborting nor the finishing opponent
        // added one. The three closes are one from each run.
        QCOMPARE(m_duelWrites->size(), 1);
        QCOMPARE(m_closes.size(), 3);
        // All four indices are 0 because duels keep the stored order, in which the right answer
        // comes first.
        QCOMPARE(m_closes.last(), (QuizResult{4, {0, 0, 0, 0}}));
    }

    void countdownText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("90") << 90 << "01:30";
        QTest::newRow("0") << 0 << "00:00";
        // Minutes are not carried over into hours: 6000 seconds are 100 minutes.
        QTest::newRow("over an hour") << 6000 << "100:00";
    }
    void countdownText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(QuizRun::countdownText(seconds), text);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestQuizRun)
#include "tst_quiz_run.moc"
