/*
 * Checks the quiz home rules on small in-memory question lists: which questions an exam label
 * selects, how the exam sheet keeps its count in step with that pool, and how questions are drawn
 * from it. Lists are compared by their ids, so order counts as well as content. The last two tests
 * cover category order, icons and the statistics texts.
 */
#include "support/test_main.h"
#include "modules/quiz/services/quiz_home_logic.h"
#include "services/statistics_texts.h"
#include "utils/seeded_random.h"

#include <QSet>
#include <QTest>
#include <nlohmann/json.hpp>

namespace {

// Sets only the id and the exam label, which is what these tests look at. nullopt stands for a
// question without a label, unlike an empty text.
QuestionPtr q(const QString &id, std::optional<QString> exam)
{
    auto question = std::make_shared<Question>();
    question->id = id;
    question->pruefung = std::move(exam);
    return question;
}

QStringList ids(const QList<QuestionPtr> &list)
{
    QStringList out;
    for (const QuestionPtr &p : list)
        out.append(p->id);
    return out;
}

} // namespace

// The rules of the quiz home page that need no screen.
class TestQuizHomeLogic : public QObject {
    Q_OBJECT

    const QList<QuestionPtr> m_visible{q("a", QStringLiteral("Teil 1")), q("b", QStringLiteral(" teil 1 ")),
                                       q("c", QStringLiteral("Für Alle")), q("d", QStringLiteral("alle")),
                                       q("e", std::nullopt), q("f", QStringLiteral("Teil 2"))};

private Q_SLOTS:
    void poolMatchesTheLabelExactly_data()
    {
        QTest::addColumn<QVariant>("label");
        QTest::addColumn<QStringList>("pool");
        // "b" carries " teil 1 ", so both the surrounding blanks and the case must be ignored.
        QTest::newRow("trimmed, any case") << QVariant("Teil 1") << QStringList{"a", "b"};
        // The label is compared as a whole: a substring search for "Alle" would also pick up "c"
        // with "Für Alle".
        QTest::newRow("Für Alle is not Alle") << QVariant("Alle") << QStringList{"d"};
        QTest::newRow("no label: every visible question") << QVariant() << QStringList{"a", "b", "c", "d", "e", "f"};
        QTest::newRow("unknown label") << QVariant("Teil 3") << QStringList{};
    }
    void poolMatchesTheLabelExactly()
    {
        QFETCH(QVariant, label);
        QFETCH(QStringList, pool);
        // Keeps "no label" apart from a label that matches nothing: the first gives all six
        // questions, the second an empty pool.
        const std::optional<QString> l = label.isValid() ? std::optional<QString>(label.toString()) : std::nullopt;
        QCOMPARE(ids(QuizHome::poolFor(m_visible, l)), pool);
    }

    void examSheetCountFollowsThePool()
    {
        // The first label is chosen from the start and the count begins at the full pool, here "a"
        // and "b".
        QuizHome::ExamSimulation sheet({QStringLiteral("Teil 1"), QStringLiteral("alle")}, m_visible);
        QCOMPARE(sheet.chosen(), std::optional<QString>(QStringLiteral("Teil 1")));
        QCOMPARE(sheet.count(), 2);
        sheet.setCount(1);
        QCOMPARE(sheet.count(), 1);
        sheet.choose(QStringLiteral("alle"));
        QCOMPARE(sheet.count(), 1);  // the full new pool, whatever was entered
        // Going back does not bring back the 1 entered earlier; each choice resets the count to
        // the pool size.
        sheet.choose(QStringLiteral("Teil 1"));
        QCOMPARE(sheet.count(), 2);
        sheet.setCount(50);
        QCOMPARE(sheet.count(), 2);  // never above the pool

        // Without any labels there is nothing to choose and the pool is every visible question. A
        // label that no question has gives an empty pool instead, and the exam cannot start.
        QuizHome::ExamSimulation none({}, m_visible);
        QCOMPARE(none.chosen(), std::nullopt);
        QCOMPARE(none.pool().size(), m_visible.size());
        QuizHome::ExamSimulation empty({QStringLiteral("Teil 9")}, m_visible);
        QVERIFY(!empty.canStart());
    }

    void drawGivesDifferentQuestionsOfThePool()
    {
        QList<QuestionPtr> thirty;
        for (int i = 0; i < 30; ++i)
            thirty.append(q(QString::number(i), QStringLiteral("Teil 1")));
        QuizHome::ExamSimulation sheet({QStringLiteral("Teil 1")}, thirty);
        sheet.setCount(10);
        // The fixed seed makes the draw repeatable, so the last check below cannot fail by chance
        // on some runs.
        SeededRandom random(7);
        const QStringList drawn = ids(sheet.draw(random));
        QCOMPARE(drawn.size(), 10);
        // A set drops duplicates, so 10 left means that no question was drawn twice.
        QCOMPARE(QSet<QString>(drawn.begin(), drawn.end()).size(), 10);
        // Compares order too: the same first ten questions in another order would pass.
        QVERIFY(drawn != ids(thirty.mid(0, 10)));
    }

    void pickerOrderAndIcons()
    {
        // Grundlagen before BWL is not alphabetical, so a fixed order leads. Names match by case,
        // which sends "bwl" to the rest. There, plain character codes decide, and "Ä" comes after
        // "z".
        QCOMPARE(QuizHome::pickerCategoryOrder({"bwl", "Hardware", "Grundlagen", "Ähnliches", "BWL", "zeta"}),
                 (QStringList{"Grundlagen", "BWL", "Hardware", "bwl", "zeta", "Ähnliches"}));
        QCOMPARE(QuizHome::pickerCategoryOrder({"Netz", "Hardware"}), (QStringList{"Hardware", "Netz"}));
        QCOMPARE(QuizHome::categoryIcon(QStringLiteral("BWL")), QStringLiteral("business"));
        QCOMPARE(QuizHome::categoryIcon(QStringLiteral("Abkürzung")), QStringLiteral("short_text"));
        // A category without an icon of its own gets the general one.
        QCOMPARE(QuizHome::categoryIcon(QStringLiteral("Sonstiges")), QStringLiteral("category"));
    }

    void statisticsTexts()
    {
        QCOMPARE(StatisticsTexts::formatDate(QStringLiteral("2025-03-07T18:05:00")), QStringLiteral("07.03.2025"));
        // Text that is no date gives an empty string, not the raw input.
        QCOMPARE(StatisticsTexts::formatDate(QStringLiteral("gestern")), QString());
        QCOMPARE(StatisticsTexts::formatDate(QString()), QString());
        // An empty result is labelled as a draw.
        QCOMPARE(StatisticsTexts::resultLabel(QStringLiteral("de"), QString()), QStringLiteral("Unentschieden"));
        QCOMPARE(StatisticsTexts::resultLabel(QStringLiteral("en"), QStringLiteral("lose")), QStringLiteral("Lost"));
        QCOMPARE(StatisticsTexts::exerciseLabel(QStringLiteral("es"), ExerciseStreakKind::markupXmlJson), QStringLiteral("XML y JSON"));
        // A label equal to the internal name would suggest a missing translation. netzplan is
        // exempt, as its name may serve as the German label.
        for (ExerciseStreakKind kind : ExerciseKinds::allStreakKinds())
            QVERIFY(StatisticsTexts::exerciseLabel(QStringLiteral("de"), kind) != ExerciseKinds::nameOf(kind)
                    || kind == ExerciseStreakKind::netzplan);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestQuizHomeLogic)
#include "tst_quiz_home_logic.moc"
