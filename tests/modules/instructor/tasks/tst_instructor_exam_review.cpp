/*
 * Checks how InstructorExamScorer turns answers into points and review rows, using quiz tasks and
 * a Venn task that is scored in parts. Rows can come from the answers themselves, with optional
 * point overrides, or from a stored submission, where the answers are scored again if there are
 * any and the error rows are read otherwise. The expected values depend on the order, ids, titles
 * and seed that the helpers put into their tasks. The tests call the scorer directly and involve
 * no store.
 */
#include "support/test_main.h"
#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/logic/models/venn_exercise.h"
#include "services/quiz_assets.h"
#include "utils/seeded_random.h"

#include <QDir>
#include <QTest>

using K = InstructorGeneratedKind;
using veltaro::cloud::Array;
using veltaro::cloud::Map;

namespace {

const AppLocalizations &de()
{
    return lookupAppLocalizations(QStringLiteral("de"));
}

// A choice question whose third option is right.
InstructorTaskRef quizTask(const QString &id, qint64 points = 20)
{
    InstructorTaskRef task;
    task.kind = InstructorTaskKind::quiz;
    task.id = id;
    task.title = QStringLiteral("Frage ") + id;
    task.points = points;
    // The second option lacks korrekt and the last entry is a plain string, so the scorer has to
    // cope with both. Counted from zero, the right option has index 2.
    task.setSnapshot(Map{{QStringLiteral("frage"), QStringLiteral("Welcher Port?")},
                        {QStringLiteral("antworten"),
                         Array{Map{{QStringLiteral("text"), QStringLiteral("21")}, {QStringLiteral("korrekt"), false}},
                               Map{{QStringLiteral("text"), QStringLiteral("25")}},
                               Map{{QStringLiteral("text"), QStringLiteral("443")}, {QStringLiteral("korrekt"), true}},
                               QStringLiteral("not an option")}}});
    return task;
}

// A generated task scored in parts: the four regions of a Venn diagram.
InstructorTaskRef backupTask(qint64 points = 20)
{
    InstructorGeneratedOptions options;
    // halfAnswer() uses the same number; if one of them changes alone, its answer no longer fits
    // this task.
    options.seed = 11;
    InstructorTaskRef task = InstructorGeneratedTasks::create(K::venn, options);
    InstructorTaskRef::Changes change;
    change.points = points;
    return task.copyWith(change);
}

// Two of its four regions right.
QString halfAnswer()
{
    // Runs the generator with the task's seed to learn the solution. onlyA and onlyB then get
    // their right values while the x in the other two is wrong, which makes 2 of 4.
    SeededRandom random(11);
    const VennQuestion q = VennExerciseGenerator::generate(random);
    return QStringLiteral(R"({"exerciseKind":"venn","ok":false,"given":"Mo voll, Di inkr.","givenState":)"
                          R"({"onlyA":"%1","onlyB":"%2","both":"x","neither":"x"}})")
        .arg(q.onlyA)
        .arg(q.onlyB);
}
// Initialised before the test methods run and so before initTestCase sets the asset directory;
// halfAnswer() must not come to depend on assets.
const QString kHalf = halfAnswer();

// Ids run from q1 to q5 and titles from Frage q1 to Frage q5, at 20 points each. The error rows in
// rowsFromSubmission refer to these titles.
QList<InstructorTaskRef> fiveQuizzes()
{
    QList<InstructorTaskRef> tasks;
    for (int i = 1; i <= 5; ++i)
        tasks.append(quizTask(QStringLiteral("q%1").arg(i)));
    return tasks;
}

InstructorTest examOf(const QList<InstructorTaskRef> &tasks)
{
    InstructorTest test;
    test.testId = QStringLiteral("t1");
    test.tasks = tasks;
    return test;
}

} // namespace

class TestInstructorExamReview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
    }

    void quizIndexRule_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<qint64>("points");
        // Blanks around the number are ignored.
        QTest::newRow("third option") << " 2 " << qint64(20);
        // Index 3 does exist in the array, but it holds the plain string and so is no option.
        QTest::newRow("past the options") << "3" << qint64(0);
        QTest::newRow("negative") << "-1" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("word") << "zwei" << qint64(0);
        QTest::newRow("wrong option") << "0" << qint64(0);
    }

    void quizIndexRule()
    {
        QFETCH(QString, answer);
        QFETCH(qint64, points);
        const InstructorExamScorer::TaskScore score = InstructorExamScorer::scoreOne(quizTask(QStringLiteral("q")), answer, de());
        QCOMPARE(score.points, points);
        QCOMPARE(score.ok, points > 0);
        // The expected text is filled in whatever the answer was, for a right one too.
        QCOMPARE(score.expected, QStringLiteral("443"));
    }

    void rescoredRows()
    {
        const QList<InstructorTaskRef> tasks{quizTask(QStringLiteral("q1"), 50), backupTask(50)};
        // The answer list is shorter than the task list in the second call.
        const QList<InstructorReviewRow> rows = InstructorExamScorer::review({QStringLiteral("2"), kHalf}, de(), std::nullopt, tasks);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).ok, true);
        QCOMPARE(rows.at(0).points, 50);
        QCOMPARE(rows.at(0).corrections, std::nullopt);
        // The three options are listed in order, the plain string is left out, and nothing shows
        // which one is right.
        QCOMPARE(rows.at(0).prompt, QStringLiteral("Welcher Port?\n• 21\n• 25\n• 443"));
        QCOMPARE(rows.at(0).rawAnswer, QStringLiteral("2"));
        QCOMPARE(rows.at(1).ok, false);
        // 2 of 4 regions in a task of 50 points: 50 * 2 / 4 = 25. Partial points do not make the
        // row ok.
        QCOMPARE(rows.at(1).points, 25);
        QCOMPARE(rows.at(1).maxPoints, 50);
        QCOMPARE(rows.at(1).title, tasks.at(1).title + QStringLiteral(" (2/4 Teilpunkte)"));
        // This is the given entry from inside the answer's JSON, not the JSON itself.
        QCOMPARE(rows.at(1).given, QStringLiteral("Mo voll, Di inkr."));
        QVERIFY(rows.at(1).corrections->startsWith(QStringLiteral("Korrektur: ")));

        // A list that ends early is no error: the task left over gets a dash, an empty rawAnswer
        // and 0 points.
        const QList<InstructorReviewRow> shorter = InstructorExamScorer::review({QStringLiteral("2")}, de(), std::nullopt, tasks);
        QCOMPARE(shorter.at(1).points, 0);
        QCOMPARE(shorter.at(1).given, QStringLiteral("—"));
        QCOMPARE(shorter.at(1).rawAnswer, QString());
    }

    void pointOverrides()
    {
        const QList<InstructorTaskRef> tasks{quizTask(QStringLiteral("q1"), 50), backupTask(50)};
        // Index 0 is a wrong option and kHalf earns 25 of 50, so without overrides neither row
        // would be ok.
        const QStringList answers{QStringLiteral("0"), kHalf};
        // An override of the full points makes a wrong answer right; one point less does not,
        // and the partly scored task keeps its note.
        const auto full = InstructorExamScorer::review(answers, de(), std::map<QString, qint64>{{QStringLiteral("q1"), 50}}, tasks);
        QCOMPARE(full.at(0).ok, true);
        QCOMPARE(full.at(0).points, 50);
        // A row lifted to full points has nothing left to correct.
        QCOMPARE(full.at(0).corrections, std::nullopt);
        // Overrides are keyed by task id. Here 49 replaces the computed 25, but the row stays
        // wrong because 49 is below 50.
        const auto less = InstructorExamScorer::review(answers, de(), std::map<QString, qint64>{{tasks.at(1).id, 49}}, tasks);
        QCOMPARE(less.at(1).ok, false);
        QCOMPARE(less.at(1).points, 49);
        QVERIFY(less.at(1).title.endsWith(QStringLiteral(" (2/4 Teilpunkte)")));
        const auto fullNote = InstructorExamScorer::review(answers, de(), std::map<QString, qint64>{{tasks.at(1).id, 50}}, tasks);
        // At full points the 2/4 note would contradict the row, so the title comes back without
        // it.
        QCOMPARE(fullNote.at(1).title, tasks.at(1).title);
    }

    void rowsFromSubmission()
    {
        const InstructorTest test = examOf(fiveQuizzes());
        InstructorSubmission submission;
        // Answers are always scored again; the stored errors are then not read.
        submission.answers = QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")};
        // This row says q1 was answered wrongly; if it were read, the first row below would not be
        // ok.
        submission.errors = {InstructorErrorRow{QStringLiteral("Frage q1"), QStringLiteral("0"), QStringLiteral("443"), QStringLiteral("q1")}};
        for (const InstructorReviewRow &row : InstructorExamScorer::reviewFromSubmission(de(), submission, test))
            QVERIFY(row.ok);

        // Nothing stored at all: every task open, with what was expected.
        const QList<InstructorReviewRow> empty = InstructorExamScorer::reviewFromSubmission(de(), InstructorSubmission{}, test);
        QCOMPARE(empty.size(), 5);
        for (const InstructorReviewRow &row : empty) {
            QCOMPARE(row.ok, false);
            QCOMPARE(row.points, 0);
            QCOMPARE(row.given, QStringLiteral("—"));
        }

        // Error rows for two of five tasks: the other three are right with full points.
        InstructorSubmission stored;
        // The rows carry no task id, so they are matched by title and land on index 1 and 3.
        stored.errors = {InstructorErrorRow{QStringLiteral("Frage q2"), QStringLiteral("0"), QStringLiteral("443"), {}},
                         InstructorErrorRow{QStringLiteral("Frage q4"), QStringLiteral("1"), QStringLiteral("443"), {}}};
        stored.taskPoints = {{QStringLiteral("q5"), 0}};
        const QList<InstructorReviewRow> rows = InstructorExamScorer::reviewFromSubmission(de(), stored, test);
        QCOMPARE(rows.at(1).ok, false);
        QCOMPARE(rows.at(1).given, QStringLiteral("0"));
        QCOMPARE(rows.at(1).corrections, QStringLiteral("Korrektur: 443"));
        QCOMPARE(rows.at(0).ok, true);
        QCOMPARE(rows.at(0).points, 20);
        QCOMPARE(rows.at(0).corrections, std::nullopt);
        // No answers were stored, so there is no raw text to show even for a right row.
        QCOMPARE(rows.at(0).rawAnswer, QString());
        // An override of 0 without an error row: right, but without points.
        QCOMPARE(rows.at(4).ok, true);
        QCOMPARE(rows.at(4).points, 0);
    }

    void partlyScoredRowsAreMatchedToTheirTask()
    {
        // What the scorer stores for a partly right task: the title carries the note.
        const QList<InstructorTaskRef> tasks{quizTask(QStringLiteral("q1"), 50), backupTask(50)};
        // The right quiz answer leaves no error row, while the Venn task does because it earned
        // only 25 of 50.
        const InstructorScoreResult scored = InstructorExamScorer::score({QStringLiteral("2"), kHalf}, de(), tasks);
        QCOMPARE(scored.errors.size(), 1);
        QCOMPARE(scored.errors.at(0).taskId, tasks.at(1).id);
        InstructorSubmission submission;
        submission.errors = scored.errors;
        const auto rows = InstructorExamScorer::reviewFromSubmission(de(), submission, examOf(tasks));
        QCOMPARE(rows.at(1).ok, false);
        // The submission was given the error rows but neither answers nor taskPoints, so the 25
        // points cannot be known here and the row shows 0.
        QCOMPARE(rows.at(1).points, 0);
        QCOMPARE(rows.at(0).ok, true);

        // Rows stored before the id was kept are found by the title before the note.
        submission.errors[0].taskId.clear();
        // A task whose error row is not found would pass as right, so the title has to be compared
        // without the note.
        QCOMPARE(InstructorExamScorer::reviewFromSubmission(de(), submission, examOf(tasks)).at(1).ok, false);
    }

    void prompts()
    {
        InstructorTaskRef quiz = quizTask(QStringLiteral("q"));
        // A blank text and an option without any text add no bullet, which leaves the question
        // alone.
        quiz.setSnapshotEntry(QStringLiteral("antworten"), Array{Map{{QStringLiteral("text"), QStringLiteral(" ")}}, Map{}});
        QCOMPARE(InstructorExamScorer::taskPrompt(quiz), QStringLiteral("Welcher Port?"));
        quiz.removeSnapshotEntry(QStringLiteral("antworten"));
        // With the options gone, the prompt entry follows the question after an empty line.
        quiz.setSnapshotEntry(QStringLiteral("prompt"), QStringLiteral("Nur die Zahl."));
        QCOMPARE(InstructorExamScorer::taskPrompt(quiz), QStringLiteral("Welcher Port?\n\nNur die Zahl."));

        // A diagram prompt cut by the store is drawn again from seed and scenario title.
        InstructorGeneratedOptions options;
        options.seed = 4;
        const InstructorTaskRef diagram = InstructorGeneratedTasks::create(K::umlUseCase, options);
        const QString full = InstructorGeneratedTasks::promptOf(diagram.snapshot()).trimmed();
        Map cut = diagram.snapshot();
        // Keeps 20 characters and puts an ellipsis behind them, the form of a shortened prompt;
        // the seed and the other entries stay in the map.
        cut[QStringLiteral("prompt")] = QString(full.left(20) + u'…');
        InstructorTaskRef::Changes change;
        change.snapshot = cut;
        QCOMPARE(InstructorExamScorer::taskPrompt(diagram.copyWith(change)), full);
        // Without the seed the text cannot be drawn again, so the cut prompt is returned as it is
        // rather than an empty one.
        cut.erase(QStringLiteral("seed"));
        change.snapshot = cut;
        QCOMPARE(InstructorExamScorer::taskPrompt(diagram.copyWith(change)), full.left(20) + u'…');
        // A prompt that was never cut gives the same text as the restored one, so a caller need
        // not tell the two apart.
        QCOMPARE(InstructorExamScorer::taskPrompt(diagram), full);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorExamReview)
#include "tst_instructor_exam_review.moc"
