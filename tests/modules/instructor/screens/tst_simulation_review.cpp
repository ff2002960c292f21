#include "support/test_main.h"
#include "l10n/app_localizations.h"
#include "modules/exam_sim/services/ap1_exam_generator.h"
#include "modules/exam_sim/services/ap2_exam_generator.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_answer_json.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/instructor/screens/solo/student_correction_screen.h"
#include "services/quiz_assets.h"
#include "services/quiz_question_bank.h"
#include "utils/json_util.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// A few questions in every category the simulations ask for, for both exam parts.
void loadSmallPool()
{
    QList<QuestionPtr> pool;
    int n = 0;
    for (const char *category : {"Projektmanagement", "BWL", "Grundlagen", "Netzwerktechnik", "Programmierung",
                                 "Datenbank", "Hardware", "Kryptographie", "Qualitätsmanagement", "IT-Sicherheit"}) {
        for (const char *exam : {"Teil 1", "Teil 2", "Alle"}) {
            for (int i = 0; i < 3; ++i, ++n) {
                Question q;
                q.id = QStringLiteral("q%1").arg(n);
                q.frage = QStringLiteral("Frage %1").arg(n);
                q.kategorie = QString::fromUtf8(category);
                q.pruefung = Question::normalizeExamPart(QString::fromUtf8(exam));
                for (int a = 0; a < 4; ++a)
                    q.antworten.append({QStringLiteral("Antwort %1").arg(a), a == n % 4});
                pool.append(std::make_shared<const Question>(std::move(q)));
            }
        }
    }
    QuizQuestionBank::setQuestions(pool);
}

QString compact(const ordered_json &value)
{
    return QString::fromStdString(value.dump());
}

// A wrong answer of the task in the form its page stores it.
QString wrongAnswer(const InstructorTaskRef &task)
{
    if (task.kind == InstructorTaskKind::quiz || task.kind == InstructorTaskKind::custom)
        return QStringLiteral("1");
    const std::optional<InstructorGeneratedKind> kind = InstructorExamLauncher::kindOf(task);
    if (!kind)
        return QStringLiteral("SELECT 1");
    const QString name = instructorGeneratedKindName(*kind);
    if (InstructorExamLauncher::isDiagramKind(*kind)) {
        const veltaro::cloud::Value &doc = veltaro::cloud::valueOf(task.snapshot(), QStringLiteral("expectedJson"));
        return compact(ordered_json{{"ok", false},
                                    {"diagramKind", name.toStdString()},
                                    {"givenDoc", doc.isMap() ? InstructorAnswerJson::fromCloud(doc) : ordered_json::object()}});
    }
    if (*kind == InstructorGeneratedKind::handlungsschritt)
        return compact(ordered_json{{"ok", false},
                                    {"exerciseKind", "handlungsschritt"},
                                    {"correctParts", 0},
                                    {"totalParts", task.points},
                                    {"given", "a:{number: 270,8}; d:{choiceId: b}"},
                                    {"givenState", {{"answers", {{"a", {{"number", "270,8"}}}, {"d", {{"choiceId", "b"}}}}}}}});
    return compact(ordered_json{{"ok", false},
                                {"exerciseKind", name.toStdString()},
                                {"correctParts", 0},
                                {"totalParts", 1},
                                {"given", "x:{value: 7}"},
                                {"givenState", {{"fields", {{"x", "7"}}}}}});
}

} // namespace

// A simulation's correction page shows every task's answer and solution as values: never a
// stored record, a diagram envelope or the keys of a page's state, answered or not.
class TestSimulationReview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
        loadSmallPool();
    }
    void cleanupTestCase()
    {
        QuizQuestionBank::resetForTests();
        QuizAssets::setAssetDir(QString());
    }

    void cardsReadAsValues_data()
    {
        QTest::addColumn<bool>("ap2");
        QTest::addColumn<int>("seed");
        for (int seed : {3, 11})
            QTest::newRow(qPrintable(QStringLiteral("AP1 %1").arg(seed))) << false << seed;
        for (int seed : {5, 18})
            QTest::newRow(qPrintable(QStringLiteral("AP2 %1").arg(seed))) << true << seed;
    }
    void cardsReadAsValues()
    {
        QFETCH(bool, ap2);
        QFETCH(int, seed);
        // The two AP2 tracks by turns.
        const InstructorTest test = ap2 ? Ap2ExamGenerator(SeededRandom(seed)).generate(seed % 2 ? Ap2SimTrack::fisi : Ap2SimTrack::ae).test
                                        : Ap1ExamGenerator(SeededRandom(seed)).generate().test;
        QVERIFY(!test.tasks.isEmpty());
        QStringList wrong;
        for (const InstructorTaskRef &task : test.tasks)
            wrong << wrongAnswer(task);
        // Record syntax and the keys of stored states; code answers and solutions may hold
        // braces of their own, so those are held to the keys only.
        static const QRegularExpression record(QStringLiteral("__diagram|givenDoc|givenState|exerciseKind|choiceId|\\{\""));
        static const QRegularExpression braces(QStringLiteral("[{}]"));
        const AppLocalizations &de = lookupAppLocalizations(QStringLiteral("de"));
        for (const QStringList &answers : {QStringList(), wrong}) {
            const QList<InstructorReviewRow> rows = InstructorExamScorer::review(answers, de, std::nullopt, test.tasks);
            QCOMPARE(rows.size(), test.tasks.size());
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const InstructorTaskRef &task = test.tasks.at(i);
                const bool code = task.kind == InstructorTaskKind::programming || task.kind == InstructorTaskKind::deskCheck
                                  || task.kind == InstructorTaskKind::sql;
                const QVariantMap card = StudentCorrectionScreenModel::cardOf(rows.at(i), test);
                for (const char *key : {"given", "expected", "note"}) {
                    const QString shown = card.value(QString::fromLatin1(key)).toString();
                    const QString where = QStringLiteral("%1 of %2 (%3): %4").arg(QString::fromLatin1(key), task.title,
                                                                                 answers.isEmpty() ? QStringLiteral("unanswered") : QStringLiteral("wrong"), shown);
                    QVERIFY2(!shown.contains(record), qPrintable(where));
                    QVERIFY2(code || !shown.contains(braces), qPrintable(where));
                }
            }
        }
    }
};

VELTARO_TEST_MAIN(TestSimulationReview)
#include "tst_simulation_review.moc"
