/*
 * Checks how seeded random draws become complete 100-point exam simulations. The generators plan
 * four steps, two of them composed from module and quiz parts and two made of one action-step
 * task, share out the points and turn the parts into task records with a frozen snapshot. Small
 * tests cover the rules on the way (quiz slots, point allocation, picking, titles, start check),
 * and later ones generate whole exams over many seeds and pass them to checkExam(). The question
 * bank and the asset directory are global: init() resets the bank, so a test that needs quiz
 * questions has to call loadSmallPool() first.
 */
#include "support/test_main.h"

#include "modules/exam_sim/services/ap1_exam_generator.h"
#include "modules/exam_sim/services/ap2_exam_generator.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "services/quiz_assets.h"
#include "services/quiz_question_bank.h"

#include <QDir>
#include <QTest>

#include <numeric>
#include <nlohmann/json.hpp>

using namespace ExamSim;
using Kind = InstructorGeneratedKind;
using veltaro::cloud::Map;

namespace {

// Builds a question with four answers of which the one at correctAt is right. An index outside 0
// to 3 would leave it without a correct answer.
QuestionPtr question(const QString &id, const QString &kategorie, const QString &exam, int correctAt)
{
    Question q;
    q.id = id;
    q.frage = QStringLiteral("Frage ") + id;
    q.kategorie = kategorie;
    q.pruefung = Question::normalizeExamPart(exam);
    for (int i = 0; i < 4; ++i)
        q.antworten.append({QStringLiteral("Antwort %1").arg(i), i == correctAt});
    return std::make_shared<const Question>(std::move(q));
}

// A few questions per category the composers ask for, for both exam parts.
void loadSmallPool()
{
    const QStringList categories = {
        QStringLiteral("Projektmanagement"), QStringLiteral("BWL"), QStringLiteral("Grundlagen"),
        QStringLiteral("Netzwerktechnik"), QStringLiteral("Programmierung"), QStringLiteral("Datenbank"),
        QStringLiteral("Hardware"), QStringLiteral("Kryptographie"), QStringLiteral("Qualitätsmanagement")};
    QList<QuestionPtr> pool;
    // The counter runs on across all three loops, so 9 categories x 2 exam parts x 3 give the
    // unique ids q0 to q53. n % 4 moves the correct answer through the four positions.
    int n = 0;
    for (const QString &c : categories) {
        for (const QString &exam : {QStringLiteral("Teil 1"), QStringLiteral("Alle")}) {
            for (int i = 0; i < 3; ++i, ++n)
                pool.append(question(QStringLiteral("q%1").arg(n), c, exam, n % 4));
        }
    }
    QuizQuestionBank::setQuestions(pool);
}

// Quiz efforts become quiz parts whatever type is passed; the type applies to the other efforts
// only. The label is the same for all because point allocation is tested by effort and order.
QList<ModulePick> picks(std::initializer_list<Effort> efforts, PickType type = PickType::generated)
{
    QList<ModulePick> list;
    for (Effort e : efforts)
        list.append(typedPick(e == Effort::quiz ? PickType::quiz : type, QStringLiteral("x"), e));
    return list;
}

QList<int> pointsOf(const HsBlueprint &step)
{
    QList<int> points;
    for (const HsPartSpec &p : step.parts)
        points.append(p.points);
    return points;
}

int sum(const QList<int> &values) { return std::accumulate(values.begin(), values.end(), 0); }

// Everything of an exam that the seed decides (the answer order of a quiz is the task
// factory's own and the record id carries the clock).
QStringList fingerprint(const InstructorTest &test)
{
    QStringList lines;
    for (const InstructorTaskRef &t : test.tasks) {
        // A copy is edited here, so the compared exam keeps its answers.
        Map snapshot = t.snapshot();
        snapshot.erase(QStringLiteral("antworten"));
        // The expected entry is the index of the correct answer and moves with the answer order,
        // so it has to go together with the answers.
        snapshot.erase(QStringLiteral("expected"));
        QStringList keys;
        for (const auto &[k, v] : snapshot)
            keys << k + QLatin1Char('=') + v.debugText();
        // The first call fills %1 to %4 in one pass; the points then take %5 and the joined
        // snapshot %6.
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(instructorTaskKindName(t.kind), t.id, t.title, t.group)
                     .arg(t.points)
                     .arg(keys.join(QLatin1Char(';')));
    }
    return lines;
}

// The pointers refer to tasks inside the InstructorTest passed to stepsOf(), so that test has to
// outlive the views and its task list must not change.
struct StepView {
    int number;
    QString title;
    QList<const InstructorTaskRef *> tasks;
};

QList<StepView> stepsOf(const InstructorTest &test)
{
    QList<StepView> steps;
    for (const InstructorTaskRef &t : test.tasks) {
        const int n = int(t.snapshot().at(QStringLiteral("hsNumber")).toInt());
        // Only neighbouring tasks are grouped. If a step number came back later, as in 1, 2, 1,
        // three views would result, and the step count in checkExam() would expose the broken
        // order.
        if (steps.isEmpty() || steps.last().number != n)
            steps.append({n, t.snapshot().at(QStringLiteral("hsTitle")).toString(), {}});
        steps.last().tasks.append(&t);
    }
    return steps;
}

// What every generated simulation must hold, whatever its draws.
void checkExam(const InstructorTest &test, bool ap2)
{
    // 5400 seconds are 90 minutes. A failed check leaves only this function, so the caller has to
    // ask QTest::currentTestFailed() before it goes on.
    QCOMPARE(test.timeLimitSec, 5400);
    QVERIFY(test.solo);
    QVERIFY(test.situationDe && !test.situationDe->isEmpty());
    const QList<StepView> steps = stepsOf(test);
    QCOMPARE(steps.size(), 4);
    int total = 0;
    int classic = 0;
    QSet<QString> generatedKinds;
    QSet<QString> questionIds;
    for (int s = 0; s < 4; ++s) {
        const StepView &step = steps.at(s);
        QCOMPARE(step.number, s + 1);
        int stepTotal = 0;
        for (qsizetype p = 0; p < step.tasks.size(); ++p) {
            const InstructorTaskRef &t = *step.tasks.at(p);
            // Part letters follow the position inside the step: index 2 of the second step has the
            // code c and the label 2.c.
            const QString code = QString(QLatin1Char(char('a' + p)));
            QCOMPARE(t.snapshot().at(QStringLiteral("hsPartCode")).toString(), code);
            QCOMPARE(t.snapshot().at(QStringLiteral("hsPartLabel")).toString(), QStringLiteral("%1.%2").arg(s + 1).arg(code));
            QCOMPARE(t.snapshot().at(QStringLiteral("targetPoints")).toInt(), t.points);
            QVERIFY(t.snapshot().at(QStringLiteral("hsIntro")).toString().startsWith(
                QStringLiteral("Handlungsschritt %1 – ").arg(s + 1)));
            QCOMPARE(t.group, QStringLiteral("%1. %2").arg(s + 1).arg(step.title));
            // No part may be worth less than 2 points in AP2 or 1 point in AP1, the same floors
            // that allocatePoints() keeps.
            QVERIFY2(t.points >= (ap2 ? 2 : 1), qPrintable(t.title));
            QCOMPARE(t.snapshot().contains(QStringLiteral("ap2Track")), ap2);
            stepTotal += int(t.points);
            switch (t.kind) {
            case InstructorTaskKind::generated: {
                const QString gk = t.snapshot().at(QStringLiteral("gk")).toString();
                QVERIFY(instructorGeneratedKindFromName(gk).has_value());
                QVERIFY(t.id.startsWith(gk + QLatin1Char('_')));
                // Seeds below 2^30 fit an int, which generatedPartsAreBuiltTasks() relies on when
                // it converts the stored seed.
                QVERIFY(t.snapshot().at(QStringLiteral("seed")).toInt() < (qint64(1) << 30));
                if (gk == QLatin1String("handlungsschritt")) {
                    ++classic;
                    // An action step fills its step alone. It is also the one generated kind that
                    // may occur twice in an exam.
                    QCOMPARE(step.tasks.size(), 1);
                } else {
                    // The set spans all four steps, so a kind used in one step may not return in
                    // another.
                    QVERIFY2(!generatedKinds.contains(gk), qPrintable(gk));
                    generatedKinds.insert(gk);
                }
                break;
            }
            case InstructorTaskKind::quiz: {
                // The expected text is an index into the stored answers, and the answer found
                // there has to be the correct one.
                const qsizetype expected = t.snapshot().at(QStringLiteral("expected")).toString().toInt();
                QVERIFY(t.snapshot().at(QStringLiteral("antworten")).toArray().at(expected)[QStringLiteral("korrekt")].toBool());
                // A quiz task's id starts with the question id up to the first underscore, which
                // is enough to find a question asked twice; the pool's ids contain no underscore.
                const QString questionId = t.id.section(QLatin1Char('_'), 0, 0);
                QVERIFY2(!questionIds.contains(questionId), qPrintable(questionId));
                questionIds.insert(questionId);
                QCOMPARE(t.snapshot().contains(QStringLiteral("ap1Soft")), !ap2);
                break;
            }
            case InstructorTaskKind::programming:
                QCOMPARE(t.snapshot().at(QStringLiteral("lang")).toString(), QStringLiteral("csharp"));
                QCOMPARE(t.snapshot().at(QStringLiteral("catalogId")).toString(), t.id);
                break;
            case InstructorTaskKind::deskCheck:
                QCOMPARE(t.snapshot().at(QStringLiteral("catalogId")).toString(), t.id);
                break;
            case InstructorTaskKind::sql:
            case InstructorTaskKind::custom:
                break;
            // Task kinds without a case above are rejected, so a new kind in the generators also
            // needs a case here.
            default:
                QFAIL(qPrintable(QStringLiteral("task kind the runner cannot show: ") + t.title));
            }
        }
        // The four steps may differ in weight, but each stays between 20 and 30 points and
        // together they have to reach 100.
        QVERIFY(stepTotal >= 20 && stepTotal <= 30);
        total += stepTotal;
    }
    QCOMPARE(total, 100);
    QCOMPARE(classic, 2);
}

} // namespace

class TestExamSimGenerators : public QObject {
    Q_OBJECT

private slots:
    // Generated tasks are made in full, and the diagram kinds read their scenarios from there.
    void initTestCase() { QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets"))); }
    // Empties the question bank before each test function and data row, so questions loaded by one
    // test cannot hide an empty pool in the next.
    void init() { QuizQuestionBank::resetForTests(); }
    void cleanupTestCase()
    {
        QuizQuestionBank::resetForTests();
        QuizAssets::setAssetDir(QString());
    }

    void stepSplitsSumTo100()
    {
        // A row is one way to divide the 100 points of an exam among its steps.
        QCOMPARE(stepSplits(Exam::ap1).size(), 7);
        QCOMPARE(stepSplits(Exam::ap2).size(), 6);
        for (const QList<int> &row : stepSplits(Exam::ap1))
            QCOMPARE(sum(row), 100);
    }

    // The number of quiz slots depends on the points left in a step: none up to 1, one from 2 to
    // 5, two for 6 and 7, and three from 8 on, however many points remain. Negative remainders
    // count as nothing left.
    void quizSlotRule_data()
    {
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("expected");
        for (auto [r, q] : std::initializer_list<std::pair<int, int>>{
                 {-3, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 3}, {9, 3}, {19, 3}})
            QTest::addRow("r=%d", r) << r << q;
    }
    void quizSlotRule()
    {
        QFETCH(int, remaining);
        QFETCH(int, expected);
        QCOMPARE(quizSlots(remaining), expected);
    }

    // The expected lists are in the order of the parts. Except where the floors already exceed the
    // total, they add up to it: 11 + 7 + 3 + 2 + 2 = 25.
    void pointAllocation_data()
    {
        QTest::addColumn<bool>("ap2");
        QTest::addColumn<QList<ModulePick>>("parts");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("expected");
        using E = Effort;
        QTest::newRow("ap2 class diagram and sql, three quizzes")
            << true << picks({E::diagram, E::medium, E::quiz, E::quiz, E::quiz}) << 25 << QList<int>{11, 7, 3, 2, 2};
        QList<ModulePick> withSoft = picks({E::diagram, E::medium, E::quiz, E::quiz, E::quiz});
        withSoft.append(typedPick(PickType::softQuiz, QStringLiteral("soft"), E::quiz));
        // The sixth part needs 2 points, and the total stays 25. One comes from the medium part (7
        // to 6) and one from the first quiz (3 to 2), while the diagram keeps its 11.
        QTest::newRow("ap2 the same with the soft quiz") << true << withSoft << 25 << QList<int>{11, 6, 2, 2, 2, 2};
        // Two parts of equal effort are lowered in turn and end level: 7 + 7 + 3 x 2 = 20.
        QTest::newRow("ap2 two diagrams cut in passes")
            << true << picks({E::diagram, E::diagram, E::quiz, E::quiz, E::quiz}) << 20 << QList<int>{7, 7, 2, 2, 2};
        QTest::newRow("ap2 all at maximum: rest on the first part")
            << true << picks({E::light, E::quiz}) << 12 << QList<int>{9, 3};
        // Three floors of 2 make 6, more than the total of 4. The floor wins, so a caller cannot
        // rely on the sum when the total is too small for the number of parts.
        QTest::newRow("ap2 floors above the total stay at 2")
            << true << picks({E::quiz, E::quiz, E::quiz}) << 4 << QList<int>{2, 2, 2};
        // Both heavy parts start alike and end at 4 and 5, so the first of them gives up the odd
        // point.
        QTest::newRow("ap1 cut down to floor 1")
            << false << picks({E::heavy, E::heavy, E::quiz}) << 10 << QList<int>{4, 5, 1};
        // The diagram receives 12 of the 17 points although it comes second; the light part gets
        // the remaining 5.
        QTest::newRow("ap1 costliest part first")
            << false << picks({E::light, E::diagram}) << 17 << QList<int>{5, 12};
        QTest::newRow("ap1 overflow at most two beyond the maximum, then the first in order")
            << false << picks({E::quiz, E::medium}) << 14 << QList<int>{3, 11};
        // The quiz at 3 and two light parts at 5 make 13. The 2 points left over go to the first
        // light part, giving 7, and the quiz stays at 3 although it comes first.
        QTest::newRow("ap1 overflow fills the first non-quiz part in order, never a quiz")
            << false << picks({E::quiz, E::light, E::light}) << 15 << QList<int>{3, 7, 5};
    }
    void pointAllocation()
    {
        QFETCH(bool, ap2);
        QFETCH(QList<ModulePick>, parts);
        QFETCH(int, total);
        QFETCH(QList<int>, expected);
        QCOMPARE(allocatePoints(ap2 ? Exam::ap2 : Exam::ap1, parts, total), expected);
    }

    void pickAnyAvoidsUsedKinds()
    {
        const QList<ModulePick> candidates = {
            generatedPick(Kind::vlan, QStringLiteral("VLAN"), Effort::medium),
            generatedPick(Kind::dns, QStringLiteral("DNS"), Effort::medium),
            typedPick(PickType::sql, QStringLiteral("SQL"), Effort::medium),
        };
        SeededRandom random(7);
        for (int i = 0; i < 50; ++i) {
            // The set is rebuilt in each round because pickAny() adds the kind it drew.
            KindSet used{Kind::vlan};
            const ModulePick pick = pickAny(random, candidates, used);
            // The SQL candidate has no kind, so it can never be excluded by the used kinds and
            // also passes this comparison.
            QVERIFY(pick.kind != Kind::vlan);
            if (pick.kind)
                QVERIFY(used.contains(*pick.kind));
        }
        // With every kind used the whole list is eligible again.
        KindSet used{Kind::vlan, Kind::dns};
        // Both labels have to turn up among the 60 draws, which shows that the fallback draws from
        // the whole list and does not just return its first entry. The SQL candidate is left out
        // here, since it would still be eligible and keep the fallback from happening.
        QSet<QString> labels;
        for (int i = 0; i < 60; ++i)
            labels.insert(pickAny(random, candidates.mid(0, 2), used).label);
        QCOMPARE(labels.size(), 2);
    }

    void composedStepNamesItsPosition()
    {
        HsBlueprint step;
        step.number = 1;
        step.intro = QStringLiteral("Handlungsschritt 1 – Netzwerke\n\nHandlungsschritt 1 bleibt.");
        // Steps are composed with a provisional number and get their final one here, in the number
        // field and in the heading of the introduction.
        placeStep(step, 3);
        QCOMPARE(step.number, 3);
        // Only the heading changes from 1 to 3; the same words further down are content and stay
        // as they are.
        QCOMPARE(step.intro, QStringLiteral("Handlungsschritt 3 – Netzwerke\n\nHandlungsschritt 1 bleibt."));

        const HsBlueprint classic = composeClassicHs(Exam::ap2, 27, QStringLiteral("NordByte GmbH"), 2, HsTemplate::rechtWirtschaft);
        QCOMPARE(classic.title, QStringLiteral("Recht & Wirtschaft"));
        QCOMPARE(classic.intro, QStringLiteral("Handlungsschritt 2 – Recht & Wirtschaft\n\nNordByte GmbH stellt eine "
                                               "mehrteilige Praxisaufgabe wie im Prüfungsheft."));
        // The whole 27 points of an action step sit on its single part, so nothing is shared out
        // here.
        QCOMPARE(classic.parts.size(), 1);
        QCOMPARE(classic.parts.first().points, 27);
        QCOMPARE(classic.parts.first().pick.kind, Kind::handlungsschritt);
    }

    void ap1SubnettingStepGetsThreeQuizSlots()
    {
        // The test depends on IPv4 subnetting being first in the network list; the label check
        // below reports a changed order directly.
        const ModulePick subnetting = Ap1ExamGenerator::networkList().first();
        QCOMPARE(subnetting.label, QStringLiteral("IPv4-Subnetting"));
        const QList<ModulePick> candidates = Ap1ExamGenerator::networkList() + Ap1ExamGenerator::systemsList()
            + Ap1ExamGenerator::calculationList() + QList<ModulePick>{Ap1ExamGenerator::softQuiz()};
        for (int seed = 0; seed < 40; ++seed) {
            SeededRandom random(seed);
            // The caller enters the kind of a fixed part itself. Otherwise the same kind could be
            // drawn again from the candidates, which include the whole network list.
            KindSet used{Kind::subnettingV4};
            const HsBlueprint step = Ap1ExamGenerator::composeFromSlots(
                random, 25, candidates, QStringLiteral("Handlungsschritt 2 – x"), {subnetting}, 2, {QStringLiteral("Grundlagen")},
                0, QStringLiteral("t"), used);
            QCOMPARE(sum(pointsOf(step)), 25);
            QCOMPARE(step.parts.first().pick.label, QStringLiteral("IPv4-Subnetting"));
            int modules = 0;
            int moduleMinimums = 0;
            int quizzes = 0;
            QSet<Kind> kinds;
            // Starts at 1 because part 0 is the fixed subnetting part.
            for (qsizetype i = 1; i < step.parts.size(); ++i) {
                const ModulePick &p = step.parts.at(i).pick;
                if (p.type == PickType::quiz) {
                    ++quizzes;
                    continue;
                }
                // The soft quiz counts neither as a module nor as one of the quiz slots.
                if (p.type == PickType::softQuiz)
                    continue;
                QCOMPARE(quizzes, 0);  // module parts come before the quiz slots
                ++modules;
                moduleMinimums += effortMin(Exam::ap1, p.effort);
                // A heavy or diagram module may be added only if its minimum and 2 more points
                // still fit. Its own minimum is already in the sum and is taken out again: as the
                // first module it finds 25 - 12 = 13 points, so its minimum can be 11 at most.
                if (p.effort == Effort::heavy || p.effort == Effort::diagram)
                    QVERIFY(25 - (12 + moduleMinimums - effortMin(Exam::ap1, p.effort)) >= effortMin(Exam::ap1, p.effort) + 2);
                QVERIFY(p.kind && !kinds.contains(*p.kind) && *p.kind != Kind::subnettingV4);
                kinds.insert(*p.kind);
            }
            QVERIFY(quizzes == 3 || quizzes == 4);  // three slots, perhaps the extra quiz
            QVERIFY(modules <= 3);
            // The subnetting part reserves 12 of the 25 points, which leaves 13 for the minimums
            // of all added modules.
            QVERIFY(moduleMinimums <= 13);
        }
    }

    void ap2SoftwarePlanStepOf25()
    {
        // The fixed parts are chosen by position; the two label checks make sure these are still
        // the class diagram and SQL.
        const QList<ModulePick> fixed = {Ap2ExamGenerator::aeModellingList().first(),
                                         Ap2ExamGenerator::aeProgrammingList().at(2)};
        QCOMPARE(fixed.first().label, QStringLiteral("UML-Klasse"));
        QCOMPARE(fixed.last().label, QStringLiteral("SQL"));
        // Collects the distinct point lists over 40 seeds. Comparing the whole set demands that
        // both outcomes occur and that no third one does.
        QSet<QList<int>> seen;
        for (int seed = 0; seed < 40; ++seed) {
            SeededRandom random(seed);
            KindSet used{Kind::umlClass};
            const HsBlueprint step = Ap2ExamGenerator::composeFromSlots(
                random, 25, Ap2ExamGenerator::aeModellingList(), QStringLiteral("i"), fixed, 1,
                {QStringLiteral("Grundlagen")}, QStringLiteral("t"), used);
            seen.insert(pointsOf(step));
        }
        // These are the two allocations from the table of pointAllocation(): three quizzes without
        // the soft quiz, and the same with it.
        QCOMPARE(seen, (QSet<QList<int>>{{11, 7, 3, 2, 2}, {11, 6, 2, 2, 2, 2}}));
    }

    void partTitles()
    {
        // The step number is used as it is, while the part index counts from 0: index 2 becomes c.
        QCOMPARE(partTitle(2, 2, QStringLiteral("Backup"), 6), QStringLiteral("2. HS – c) Backup (6 Pkt)"));
        QCOMPARE(partTitle(1, 0, QStringLiteral("Netzplan"), 10), QStringLiteral("1. HS – a) Netzplan (10 Pkt)"));
    }

    void quizExpectedIndexFindsTheFirstCorrect_data()
    {
        QTest::addColumn<QString>("antworten");
        QTest::addColumn<QString>("expected");
        // The answers at index 2 and 3 are both correct, and the first of them wins.
        QTest::newRow("third") << R"([{"korrekt":false},{"korrekt":false},{"korrekt":true},{"korrekt":true}])" << "2";
        // Without a correct answer the index falls back to 0, so the text is never empty.
        QTest::newRow("none correct") << R"([{"korrekt":false}])" << "0";
        // Only a real boolean counts. The text at index 0 is passed over, and the result is 1.
        QTest::newRow("text true is not true") << R"([{"korrekt":"true"},{"korrekt":true}])" << "1";
        QTest::newRow("not a list") << R"("x")" << "0";
    }
    void quizExpectedIndexFindsTheFirstCorrect()
    {
        QFETCH(QString, antworten);
        QFETCH(QString, expected);
        const auto json = nlohmann::ordered_json::parse(antworten.toStdString());
        veltaro::cloud::Value value;
        // The JSON is turned into cloud values by hand so that booleans and texts keep their
        // types, which is the difference the third row is about.
        if (json.is_array()) {
            veltaro::cloud::Array list;
            for (const auto &a : json) {
                Map m;
                if (a["korrekt"].is_boolean())
                    m[QStringLiteral("korrekt")] = a["korrekt"].get<bool>();
                else
                    m[QStringLiteral("korrekt")] = QString::fromStdString(a["korrekt"].get<std::string>());
                list.push_back(m);
            }
            value = list;
        } else {
            // Any input that is not a list becomes a plain text, which stands in for a snapshot
            // with a malformed answers entry.
            value = QStringLiteral("x");
        }
        QCOMPARE(quizExpectedIndex(Map{{QStringLiteral("antworten"), value}}), expected);
    }

    void startValidationMessages()
    {
        const auto tasksWithSteps = [](const QList<double> &numbers) {
            QList<InstructorTaskRef> tasks;
            for (double n : numbers) {
                InstructorTaskRef t;
                t.setSnapshotEntry(QStringLiteral("hsNumber"), n);
                tasks.append(t);
            }
            tasks.append(InstructorTaskRef{});  // no step number: left out
            return tasks;
        };
        // Ten numbered tasks and the one without a number make eleven. The step number 4.7 is cut
        // to 4, so the steps found are 1 to 4.
        const QList<InstructorTaskRef> eleven = tasksWithSteps({1, 1, 1, 2, 2, 2, 3, 3, 4, 4.7});
        // All four steps are present, and AP1 still refuses: eleven tasks are too few, and the
        // message counts the unnumbered task as well.
        QCOMPARE(startProblem(Exam::ap1, eleven),
                 QStringLiteral("AP1 erwartet 4 Handlungsschritte mit mehreren Teilaufgaben (got 11 Teile / HS={1, 2, 3, 4})"));
        // AP2 accepts the same list, so the demand on the number of tasks is AP1's alone.
        QCOMPARE(startProblem(Exam::ap2, eleven), std::nullopt);
        const QList<InstructorTaskRef> threeSteps = tasksWithSteps({1, 2, 2, 4, 4, 4, 1, 1, 2, 2, 4, 4});
        // Step 3 is missing. The message lists the steps found once each and in ascending order,
        // although the tasks name them out of order.
        QCOMPARE(startProblem(Exam::ap2, threeSteps), QStringLiteral("AP2 erwartet 4 Handlungsschritte (got HS={1, 2, 4})"));
        QVERIFY(startProblem(Exam::ap1, threeSteps).has_value());
        // One more task, twelve with the unnumbered one, is enough for AP1.
        QCOMPARE(startProblem(Exam::ap1, tasksWithSteps({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4})), std::nullopt);

        int calls = 0;
        // Returns the same refused list at each call, so generateStartable() uses up all its
        // attempts, and the counter shows how many it made.
        const auto thin = [&] {
            ++calls;
            return Ap1ExamBlueprint{QString(), simulationRecord({}, {}, {}, eleven, {})};
        };
        try {
            generateStartable<Ap1ExamBlueprint>(Exam::ap1, thin, 3);
            // Reached only if no exception was thrown.
            QFAIL("a thin plan must not start");
        } catch (const StartError &e) {
            // The error carries the text of startProblem(), so the caller learns why the last
            // attempt was refused.
            QVERIFY(e.message().startsWith(QStringLiteral("AP1 erwartet 4")));
        }
        QCOMPARE(calls, 3);
    }

    void emptyPoolGivesFallbackQuizTasks()
    {
        for (int seed = 0; seed < 20; ++seed) {
            // init() has emptied the bank and this test loads nothing, so quiz slots cannot be
            // filled with questions and become custom tasks.
            const InstructorTest test = Ap1ExamGenerator(SeededRandom(seed)).generate().test;
            for (const InstructorTaskRef &t : test.tasks) {
                QVERIFY(t.kind != InstructorTaskKind::quiz);
                if (t.kind != InstructorTaskKind::custom)
                    continue;
                QVERIFY(t.id.startsWith(QStringLiteral("ap1_quiz_fallback_")));
                QCOMPARE(t.snapshot().at(QStringLiteral("frage")).toString(),
                         QStringLiteral("Quiz-Pool nicht geladen. Bitte App neu starten."));
                // Index 0 points at the answer OK, so the placeholder task still has an expected
                // answer that exists.
                QCOMPARE(t.snapshot().at(QStringLiteral("expected")).toString(), QStringLiteral("0"));
                QCOMPARE(t.snapshot().at(QStringLiteral("antworten")).toArray().at(0)[QStringLiteral("text")].toString(),
                         QStringLiteral("OK"));
            }
        }
        const InstructorTest ap2 = Ap2ExamGenerator(SeededRandom(3)).generate(Ap2SimTrack::ae).test;
        // AP2 uses its own id prefix. Finding one such task is enough here, as the content was
        // checked with AP1.
        QVERIFY(std::any_of(ap2.tasks.begin(), ap2.tasks.end(), [](const InstructorTaskRef &t) {
            return t.id.startsWith(QStringLiteral("ap2_quiz_fallback_"));
        }));
    }

    void sameSeedSameExam()
    {
        loadSmallPool();
        const InstructorTest a = Ap1ExamGenerator(SeededRandom(42)).generate().test;
        const InstructorTest b = Ap1ExamGenerator(SeededRandom(42)).generate().test;
        QCOMPARE(fingerprint(a), fingerprint(b));
        // A neighbouring seed has to change the exam; otherwise equal fingerprints would also
        // result from a generator that ignored its seed.
        QVERIFY(fingerprint(a) != fingerprint(Ap1ExamGenerator(SeededRandom(43)).generate().test));
        const Ap2ExamBlueprint c = Ap2ExamGenerator(SeededRandom(42)).generate(Ap2SimTrack::fisi);
        QCOMPARE(fingerprint(c.test), fingerprint(Ap2ExamGenerator(SeededRandom(42)).generate(Ap2SimTrack::fisi).test));
        // Only the beginning of the id is compared because the rest depends on the clock.
        QVERIFY(c.test.testId.startsWith(QStringLiteral("ap2_fisi_sim_")));
        QCOMPARE(c.test.title, QStringLiteral("AP2 FiSi – Prüfungssimulation"));
        QCOMPARE(c.test.instructorName, QStringLiteral("AP2-FiSi-Simulation"));
        QCOMPARE(c.situationDe, *c.test.situationDe);
        QVERIFY(c.situationDe.contains(QStringLiteral("Systemintegration bei der ")));
    }

    // A generated part is the task its kind's builder makes from the drawn seed, with the
    // part's points as target: the frozen prompt and expected text travel with the exam.
    void generatedPartsAreBuiltTasks()
    {
        loadSmallPool();
        const InstructorTest ap1 = Ap1ExamGenerator(SeededRandom(7)).generate().test;
        const InstructorTest ap2 = Ap2ExamGenerator(SeededRandom(7)).generate(Ap2SimTrack::ae).test;
        int generated = 0;
        for (const InstructorTest *exam : {&ap1, &ap2}) {
            for (const InstructorTaskRef &t : exam->tasks) {
                if (t.kind != InstructorTaskKind::generated)
                    continue;
                ++generated;
                const auto kind = instructorGeneratedKindFromName(t.snapshot().at(QStringLiteral("gk")).toString());
                QVERIFY2(kind, qPrintable(t.title));
                // The options are read back from the finished task and given to the builder again,
                // which must then produce the same task.
                InstructorGeneratedOptions options;
                options.difficulty = t.difficulty;
                options.seed = int(t.snapshot().at(QStringLiteral("seed")).toInt());
                options.targetPoints = int(t.points);
                // The template and the firm are copied only when the snapshot has them; for other
                // tasks the options keep their defaults.
                if (t.snapshot().contains(QStringLiteral("hsTemplate")))
                    options.hsTemplate = t.snapshot().at(QStringLiteral("hsTemplate")).toString();
                if (t.snapshot().contains(QStringLiteral("firm")))
                    options.firm = t.snapshot().at(QStringLiteral("firm")).toString();
                const InstructorTaskRef built = InstructorGeneratedTasks::create(*kind, options);
                QCOMPARE(t.id, built.id);
                // The comparison runs in one direction: whatever the builder wrote has to be in
                // the exam unchanged, while the exam's task may hold further entries such as its
                // step number and part code.
                for (const auto &[key, value] : built.snapshot())
                    QVERIFY2(t.snapshot().contains(key) && t.snapshot().at(key) == value, qPrintable(t.title + u": " + key));
                QVERIFY2(!InstructorGeneratedTasks::promptOf(t.snapshot()).isEmpty(), qPrintable(t.title));
            }
        }
        // Each exam has two action steps, so the two exams together give at least 2 x 2 = 4
        // generated tasks.
        QVERIFY(generated >= 4);
    }

    // Every action step works for the firm the situation names.
    void actionStepsNameTheSituationsFirm()
    {
        loadSmallPool();
        int steps = 0;
        for (quint64 seed = 1; seed <= 6; ++seed) {
            const Ap1ExamBlueprint ap1 = Ap1ExamGenerator(SeededRandom(seed)).generate();
            const Ap2ExamBlueprint ap2 = Ap2ExamGenerator(SeededRandom(seed)).generate(Ap2SimTrack::fisi);
            // Pairing the situation with the test lets both exam types go through the same checks.
            for (const auto &[situation, test] : {std::pair(ap1.situationDe, ap1.test), std::pair(ap2.situationDe, ap2.test)}) {
                for (const InstructorTaskRef &t : test.tasks) {
                    // The contains() test has to come first, since tasks that are not generated
                    // have no gk entry to read.
                    if (!t.snapshot().contains(QStringLiteral("gk")) ||
                        t.snapshot().at(QStringLiteral("gk")).toString() != QLatin1String("handlungsschritt"))
                        continue;
                    ++steps;
                    const QString firm = t.snapshot().at(QStringLiteral("firm")).toString();
                    QVERIFY2(!firm.isEmpty() && situation.contains(firm), qPrintable(situation + u" / " + firm));
                    const veltaro::cloud::Value &question = t.snapshot().at(QStringLiteral("expectedJson"));
                    // The firm must agree in three places: the exam's situation, the task's own
                    // entry and the expected question with its situation text.
                    QCOMPARE(question[QStringLiteral("firm")].toString(), firm);
                    QVERIFY(question[QStringLiteral("situation")].toString().contains(firm));
                }
            }
        }
        // Guards against a run in which the filter above skipped all tasks and nothing was
        // compared.
        QVERIFY(steps >= 6);
    }

    void manySimulationsAllStart_data()
    {
        QTest::addColumn<int>("exam");
        QTest::newRow("AP1") << 0;
        QTest::newRow("AP2 FiSi") << 1;
        QTest::newRow("AP2 AE") << 2;
    }
    void manySimulationsAllStart()
    {
        QFETCH(int, exam);
        loadSmallPool();
        for (int seed = 0; seed < 200; ++seed) {
            InstructorTest test;
            if (exam == 0) {
                // The generator lives outside the lambda, so another attempt continues its random
                // sequence. Built inside, it would start from the same seed and repeat the refused
                // exam.
                Ap1ExamGenerator generator{SeededRandom(seed)};
                test = generateStartable<Ap1ExamBlueprint>(Exam::ap1, [&] { return generator.generate(); }).test;
                QVERIFY(test.testId.startsWith(QStringLiteral("ap1_sim_")));
            } else {
                const Ap2SimTrack track = exam == 1 ? Ap2SimTrack::fisi : Ap2SimTrack::ae;
                Ap2ExamGenerator generator{SeededRandom(seed)};
                test = generateStartable<Ap2ExamBlueprint>(Exam::ap2, [&] { return generator.generate(track); }).test;
                for (const InstructorTaskRef &t : test.tasks)
                    QCOMPARE(t.snapshot().at(QStringLiteral("ap2Track")).toString(), ap2SimTrackName(track));
            }
            checkExam(test, exam != 0);
            // A failed check in checkExam() returns only from that function. Without this test the
            // loop would run on through the remaining seeds; the warning names the seed needed to
            // reproduce the failure.
            if (QTest::currentTestFailed()) {
                qWarning("seed %d", seed);
                return;
            }
        }
    }

    void ap2ComposedStepsKeepTheirOrder()
    {
        loadSmallPool();
        const QStringList modelling = [] {
            QStringList l;
            for (const ModulePick &p : Ap2ExamGenerator::aeModellingList())
                l << p.label;
            return l;
        }();
        for (int seed = 0; seed < 50; ++seed) {
            KindSet used;
            // Uses the plan before any task is built, because the picks behind the parts are
            // visible only there.
            const Plan plan = Ap2ExamGenerator(SeededRandom(seed)).plan(Ap2SimTrack::ae, used);
            QStringList composedTitles;
            for (const HsBlueprint &step : plan.steps) {
                // Action steps are skipped, so the two composed steps may have others before,
                // between or after them.
                if (step.parts.first().pick.kind == Kind::handlungsschritt)
                    continue;
                composedTitles << step.title;
                // A modelling task has to lead the planning step, whatever else the draw adds to
                // it.
                if (step.title == QLatin1String("Softwareprodukt planen"))
                    QVERIFY(modelling.contains(step.parts.first().pick.label));
                QVERIFY(step.parts.size() <= 8);
            }
            // Comparing the whole list demands both composed steps, each exactly once and in this
            // order.
            QCOMPARE(composedTitles,
                     (QStringList{QStringLiteral("Softwareprodukt planen"), QStringLiteral("Algorithmen entwickeln & umsetzen")}));
        }
    }
};

VELTARO_TEST_GUILESS_MAIN(TestExamSimGenerators)
#include "tst_exam_sim_generators.moc"
