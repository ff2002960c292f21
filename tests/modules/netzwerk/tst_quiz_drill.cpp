/*
 * Exercises a quiz drill against a question bank that is shared state: the bank is filled before
 * each test and reset after it, so a test may swap the pool without touching the next one. A drill
 * draws its round from the bank on loadRound(), takes answers by question id, and counts them on
 * check(). Choosing again after a check takes the result back until the next check.
 */
#include "support/test_main.h"
#include "modules/netzwerk/services/quiz_drill.h"
#include "services/quiz_question_bank.h"

#include <QSet>
#include <QTest>

namespace {

// Both the id and the word "richtig" go into the correct answer, so a test can rebuild it from the
// id alone, for example "richtig h3" for h3. The wrong answer is the same text for every question.
QuestionPtr q(const QString &id, const QString &category)
{
    auto question = std::make_shared<Question>();
    question->id = id;
    question->kategorie = category;
    question->frage = QStringLiteral("Frage ") + id;
    question->pruefung = QStringLiteral("Teil 1");
    question->antworten = {Answer{QStringLiteral("richtig ") + id, true}, Answer{QStringLiteral("falsch"), false}};
    return question;
}

} // namespace

// The drill's rounds, answers and checks.
class TestQuizDrill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QList<QuestionPtr> pool;
        for (int i = 0; i < 8; ++i)
            pool.append(q(QStringLiteral("h%1").arg(i), QStringLiteral("Hardware")));
        // The single question outside "Hardware". With it in the pool, the category comparison on
        // the drawn round can actually fail if filtering is lost.
        pool.append(q(QStringLiteral("x1"), QStringLiteral("Datenbank")));
        QuizQuestionBank::setQuestions(pool);
    }
    void cleanup() { QuizQuestionBank::resetForTests(); }

    void checkCountsAndColoursTheCards()
    {
        QuizDrill drill(QuizDrill::networkHubCategories(), 5, 42);
        drill.loadRound();
        QCOMPARE(drill.round().size(), 5);
        QSet<QString> seen;
        for (const QuestionPtr &p : drill.round()) {
            QCOMPARE(p->kategorie, QStringLiteral("Hardware"));
            seen.insert(p->id);
        }
        // Five distinct ids among five cards show that no question was drawn twice.
        QCOMPARE(seen.size(), 5);

        drill.check();  // nothing chosen: all wrong, each with its solution
        QCOMPARE(drill.score(), 0);
        QCOMPARE(drill.cardState(0), QuizDrill::CardState::wrong);
        QCOMPARE(QuizDrill::solution(*drill.round().at(0)), QStringLiteral("richtig ") + drill.round().at(0)->id);

        for (const QuestionPtr &p : drill.round())
            drill.choose(p->id, QStringLiteral("richtig ") + p->id);
        QVERIFY(!drill.checked());
        drill.check();
        QCOMPARE(drill.score(), 5);
        QCOMPARE(drill.cardState(4), QuizDrill::CardState::right);

        // A changed answer hides the result until the next check, which recounts.
        drill.choose(drill.round().at(0)->id, QStringLiteral("falsch"));
        QVERIFY(!drill.checked());
        QCOMPARE(drill.cardState(0), QuizDrill::CardState::open);
        drill.check();
        QCOMPARE(drill.score(), 4);
    }

    void nextRoundDrawsAfreshAndClears()
    {
        QuizDrill drill(QuizDrill::networkHubCategories(), 5, 1);
        drill.loadRound();
        drill.choose(drill.round().at(0)->id, QStringLiteral("falsch"));
        drill.check();
        drill.nextRound();
        QCOMPARE(drill.round().size(), 5);
        QVERIFY(!drill.checked());
        QCOMPARE(drill.score(), 0);
        // Looks up the first card of the new round, which may be a question that was answered
        // before; its old choice must be gone as well.
        QCOMPARE(drill.chosen(drill.round().at(0)->id), std::nullopt);
    }

    void emptyPoolGivesAnEmptyRound()
    {
        // Replaces the pool from init(), leaving only a question of a category the drill does not
        // ask for.
        QuizQuestionBank::setQuestions({q(QStringLiteral("x1"), QStringLiteral("Datenbank"))});
        QuizDrill drill(QuizDrill::networkHubCategories(), 5, 3);
        drill.loadRound();
        QVERIFY(drill.round().isEmpty());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestQuizDrill)
#include "tst_quiz_drill.moc"
