// The comparison page of every row of a finished simulation and of a finished class exam, for
// every task kind of the registry with a wrong and a partly right answer: each page shows the
// task stored with the exam (its prompt, the action step's firm and numbers, the diagram's
// solution) and nothing fails. A stored task that cannot be shown says so.

#include "support/test_main.h"
#include "kind_answers.h"
#include "app_navigator.h"
#include "modules/exam_sim/services/ap1_exam_generator.h"
#include "modules/exam_sim/services/ap2_exam_generator.h"
#include "modules/instructor/screens/results/instructor_result_detail.h"
#include "modules/instructor/screens/review/instructor_review_exercise_host.h"
#include "modules/instructor/screens/review/instructor_task_review.h"
#include "modules/instructor/screens/solo/student_correction_screen.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/solo_course_store.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/instructor/tasks/instructor_task_factory.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/desk_check.h"
#include "providers/locale_provider.h"
#include "screens/exercise/exercise_screen_model.h"
#include "services/cloud/cloud_auth.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/task_support.h"
#include "support/test_support.h"

#include <QPointer>
#include <QScopeGuard>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace kind_answers;
using K = InstructorGeneratedKind;

namespace {

// The answer a row stores: the kind's own wrong or partly right one.
QString answerOf(const InstructorTaskRef &task, bool partly)
{
    if (const std::optional<K> kind = task.content().generatedKind; kind && task.kind == InstructorTaskKind::generated) {
        const KindAnswers answers = answersOf(*kind, task);
        return partly ? answers.partly : answers.wrong;
    }
    if (task.kind == InstructorTaskKind::quiz || task.kind == InstructorTaskKind::custom)
        return partly ? QStringLiteral("0") : QStringLiteral("1");
    if (task.kind == InstructorTaskKind::deskCheck)
        return compact({{"ok", false}, {"exerciseKind", "deskCheck"}, {"givenState", {{"items", {partly ? "1" : "999", ""}}}}});
    if (task.kind == InstructorTaskKind::programming)
        return compact({{"source", "int Summe() { return 0; }"}, {"lang", "csharp"}});
    return QStringLiteral("SELECT 1");
}

QStringList answersFor(const InstructorTest &test, bool partly)
{
    QStringList out;
    for (const InstructorTaskRef &task : test.tasks)
        out << answerOf(task, partly);
    return out;
}

// One task of every generated kind of the registry, and a desk check and a programming task.
InstructorTest classExam()
{
    InstructorTest test;
    test.testId = QStringLiteral("klasse");
    test.title = QStringLiteral("Klassenarbeit");
    for (K kind : instructorGeneratedKinds()) {
        InstructorGeneratedOptions options;
        options.seed = 41;
        if (kind == K::handlungsschritt)
            options.hsTemplate = QStringLiteral("netzwerkDiagnose");
        InstructorTaskRef task = InstructorGeneratedTasks::create(kind, options);
        task.points = 10;
        test.tasks << task;
    }
    InstructorTaskRef desk = InstructorTaskFactory::fromDeskCheck(DeskCheckCatalog::tasks().first());
    desk.points = 10;
    InstructorTaskRef program;
    program.kind = InstructorTaskKind::programming;
    program.id = ProgrammingCatalog::tasks().first().id;
    program.title = QStringLiteral("Programmieren");
    program.points = 10;
    test.tasks << desk << program;
    return test;
}

} // namespace

class TestComparisonWalk : public QObject {
    Q_OBJECT
    TempAppFolders m_folders;
    QTemporaryDir m_stubs;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const { return m_app->findVisual(name, from); }
    QString text(const QString &name, QQuickItem *from) const
    {
        QQuickItem *i = item(name, from);
        return i ? i->property("text").toString() : QString();
    }

    // The page on top is the task's comparison: its title and stored prompt, both panes built
    // from the stored task, no pane that failed. Then it is closed.
    void checkComparison(const InstructorTaskRef &task)
    {
        QVERIFY(m_app->waitForPage(InstructorTaskReview::kRoute));
        QQuickItem *p = m_app->currentPage();
        const QString where = task.title;
        // Closed also after a failed check, so the next page starts alone.
        const QPointer<QQuickItem> closing = p;
        auto close = qScopeGuard([this, closing] {
            if (closing && AppNavigator::instance()->pop())
                QTRY_VERIFY(closing.isNull());
        });
        QCOMPARE(p->property("title").toString(), task.title);
        // The task as the learner read it: the stored text, or the page's own where that asks otherwise.
        const QString prompt = InstructorExamScorer::taskPrompt(task).section(u'\n', 0, 0).trimmed();
        if (!prompt.isEmpty())
            QVERIFY2(text(QStringLiteral("reviewPromptText"), p).contains(prompt), qPrintable(where));
        QQuickItem *student = nullptr;
        QQuickItem *solution = nullptr;
        QTRY_VERIFY((student = item(QStringLiteral("reviewStudentPane"), p)) && (solution = item(QStringLiteral("reviewSolutionPane"), p)));
        for (QQuickItem *pane : {student, solution}) {
            // Built: a diagram, a replayed exercise with its task, a text or a message.
            QTRY_VERIFY2(item(QStringLiteral("reviewDiagram"), pane) || item(QStringLiteral("reviewTextValue"), pane)
                             || item(QStringLiteral("reviewEmptyMessageText"), pane) || item(QStringLiteral("reviewBanner"), pane),
                         qPrintable(where));
            if (auto *host = pane->findChild<InstructorReviewExerciseHost *>(); host && host->isVisible()) {
                QTRY_VERIFY2(host->screen(), qPrintable(where));
                // The screens on the exercise frame have their task once ready.
                if (auto *model = host->screen()->findChild<ExerciseScreenModel *>())
                    QTRY_VERIFY2(model->ready() && model->hasTask(), qPrintable(where));
            }
            // Only an answer stored without its state may be missing; the task never is.
            const QString message = text(QStringLiteral("reviewEmptyMessageText"), pane);
            QVERIFY2(message.isEmpty() || message.startsWith(QStringLiteral("Keine gespeicherte Schülerantwort")),
                     qPrintable(where + QStringLiteral(": ") + message));
        }
        // The action step is the one stored: its firm's situation and every part's numbers.
        if (const std::optional<HandlungsschrittQuestion> q = InstructorAnswerWords::actionStepQuestion(task)) {
            for (QQuickItem *pane : {student, solution}) {
                QTRY_COMPARE(text(QStringLiteral("hsSituation"), pane), q->situation);
                for (const HsPart &part : q->parts) {
                    QQuickItem *card = item(QStringLiteral("hsPart_") + part.code, pane);
                    QVERIFY2(card, qPrintable(where + u' ' + part.code));
                }
            }
            QVERIFY(q->situation.contains(q->firm));
        }
        if (task.content().diagram)
            QTRY_VERIFY2(item(QStringLiteral("reviewDiagram"), solution), qPrintable(where));
        QVERIFY(m_app->renderFrame());
        m_app->saveShot(QStringLiteral("comparison-") + task.id);
        close.dismiss();
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_VERIFY(closing.isNull());
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(where + QStringLiteral(": ") + m_collector->warnings().join(u'\n')));
    }

    void classExamComparisons(bool partly)
    {
        const InstructorTest test = classExam();
        InstructorSubmission attempt;
        attempt.studentUid = QStringLiteral("u1");
        attempt.studentName = QStringLiteral("Mia");
        attempt.answers = answersFor(test, partly);
        const QList<InstructorResultDetailModel::Row> rows = InstructorResultDetailModel::reviewRows(attempt, test);
        QCOMPARE(rows.size(), test.tasks.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const InstructorResultDetailModel::Row &row = rows.at(i);
            const InstructorTaskRef &task = test.tasks.at(i);
            QCOMPARE(row.taskId, task.id);
            QVERIFY2(InstructorTaskReview::canOpen(task), qPrintable(task.title));
            QVERIFY(InstructorTaskReview::open(task, row.given, row.expected, row.rawAnswer, QStringLiteral("Mia"), {},
                                               QStringLiteral("%1 / %2 Punkte").arg(row.pointsReached).arg(row.maxPoints), row.prompt));
            checkComparison(task);
            if (QTest::currentTestFailed())
                return;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        QVERIFY(registerMenuStandIn(m_stubs));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(1280, 800);
        QVERIFY(succeeds(CloudAuth::instance().createLocalProfile(QStringLiteral("Lea"), QStringLiteral("pass-word-1"))));
    }
    void cleanupTestCase() { m_app.reset(); }
    void init() { m_collector->clear(); }

    // A finished simulation's result page: "Vergleich öffnen" on every row that has one.
    void simulationComparisons_data()
    {
        QTest::addColumn<int>("exam");
        QTest::addColumn<bool>("partly");
        for (bool partly : {false, true}) {
            const char *answer = partly ? "partly right" : "wrong";
            QTest::newRow(qPrintable(QStringLiteral("AP1 comparison %1").arg(answer))) << 0 << partly;
            QTest::newRow(qPrintable(QStringLiteral("AP2 FiSi comparison %1").arg(answer))) << 1 << partly;
            QTest::newRow(qPrintable(QStringLiteral("AP2 AE comparison %1").arg(answer))) << 2 << partly;
        }
    }
    void simulationComparisons()
    {
        QFETCH(int, exam);
        QFETCH(bool, partly);
        const SeededRandom random(exam + 3);
        const InstructorTest generated = exam == 0 ? Ap1ExamGenerator(random).generate().test
                                                   : Ap2ExamGenerator(random).generate(exam == 1 ? Ap2SimTrack::fisi : Ap2SimTrack::ae).test;
        const InstructorTest check =
            QCoro::waitFor(SoloCourseStore::create(generated.tasks, generated.timeLimitSec, generated.title));
        QVERIFY(succeeds(SoloCourseStore::startAttempt(check, QStringLiteral("Lea"))));
        QVERIFY(succeeds(SoloCourseStore::submitAttempt(check, QStringLiteral("Lea"), answersFor(check, partly), 10.0, 6,
                                                        QStringLiteral("ungenügend"), {}, {})));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorStudentCorrectionScreen"),
                                               {{QStringLiteral("testId"), check.testId}, {QStringLiteral("solo"), true}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorStudentCorrectionScreen")));
        QQuickItem *correction = m_app->currentPage();
        QTRY_VERIFY(item(QStringLiteral("correctionCard_%1").arg(check.tasks.size() - 1), correction));
        auto *model = correction->findChild<StudentCorrectionScreenModel *>();
        QVERIFY(model);
        int compared = 0;
        for (qsizetype i = 0; i < check.tasks.size(); ++i) {
            QQuickItem *button = item(QStringLiteral("correctionCompare_%1").arg(i), correction);
            QVERIFY(button);
            if (!button->isVisible())
                continue;
            // What the button does; the rows below the window's edge are not scrolled to.
            model->compare(int(i));
            checkComparison(check.tasks.at(i));
            QVERIFY(m_app->waitForPage(QStringLiteral("InstructorStudentCorrectionScreen")));
            ++compared;
        }
        // Every action step and generated exercise has its comparison.
        QVERIFY(compared >= 4);
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(succeeds(SoloCourseStore::remove(check)));
    }

    // A finished class exam with a task of every kind: the results' comparison of each row,
    // for a wrong and for a partly right answer (two parts that run side by side).
    void classExamComparisonsWrong() { classExamComparisons(false); }
    void classExamComparisonsPartlyRight() { classExamComparisons(true); }

    // A stored task the page cannot show as it was stored says so in words, beside what was
    // stored: an action step whose task is unreadable, an exercise its seed no longer gives,
    // and a task that cannot be read at all.
    void storedTaskThatCannotBeShownSaysSo()
    {
        InstructorGeneratedOptions options;
        options.seed = 12;
        options.hsTemplate = QStringLiteral("medienTechnik");
        InstructorTaskRef step = InstructorGeneratedTasks::create(K::handlungsschritt, options);
        step.setSnapshotEntry(QStringLiteral("expectedJson"), veltaro::cloud::Map{{QStringLiteral("parts"), veltaro::cloud::Array{1, 2}}});
        InstructorTaskRef subnet = InstructorGeneratedTasks::create(K::subnettingV4, options);
        subnet.setSnapshotEntry(QStringLiteral("prompt"), QStringLiteral("Subnetting\nGegeben: IP=10.9.8.7/21."));
        const QString notShown = QStringLiteral("Die gespeicherte Aufgabe lässt sich hier nicht als Übung anzeigen");
        for (const InstructorTaskRef &task : {step, subnet}) {
            QVERIFY(InstructorTaskReview::open(task, QStringLiteral("a:{number: 1}"), task.content().expected, {}, {}));
            QVERIFY(m_app->waitForPage(InstructorTaskReview::kRoute));
            QQuickItem *p = m_app->currentPage();
            QTRY_VERIFY(item(QStringLiteral("reviewSolutionPane"), p));
            for (const char *pane : {"reviewStudentPane", "reviewSolutionPane"}) {
                QQuickItem *shell = item(QString::fromLatin1(pane), p);
                QTRY_VERIFY2(text(QStringLiteral("reviewEmptyMessageText"), shell).startsWith(notShown), qPrintable(task.title));
                QVERIFY(!shell->findChild<InstructorReviewExerciseHost *>() || !shell->findChild<InstructorReviewExerciseHost *>()->screen());
            }
            // The prompt as stored, never the one the seed gives now.
            QCOMPARE(text(QStringLiteral("reviewPromptText"), p), task.content().prompt);
            QVERIFY(text(QStringLiteral("reviewBannerText"), item(QStringLiteral("reviewSolutionPane"), p)).startsWith(QStringLiteral("Lösung: ")));
            m_app->saveShot(QStringLiteral("comparison-not-shown-") + task.id);
            QVERIFY(AppNavigator::instance()->pop());
            QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
        }

        QVERIFY(AppNavigator::instance()->push(InstructorTaskReview::kRoute, {{QStringLiteral("task"), QStringLiteral("{kaputt")},
                                                                             {QStringLiteral("given"), QStringLiteral("42")},
                                                                             {QStringLiteral("expected"), QStringLiteral("43")}}));
        QVERIFY(m_app->waitForPage(InstructorTaskReview::kRoute));
        QQuickItem *p = m_app->currentPage();
        QTRY_VERIFY(item(QStringLiteral("reviewSolutionPane"), p));
        QTRY_COMPARE(text(QStringLiteral("reviewEmptyMessageText"), item(QStringLiteral("reviewStudentPane"), p)),
                     QStringLiteral("Die gespeicherte Aufgabe konnte nicht gelesen werden."));
        QTRY_COMPARE(text(QStringLiteral("reviewEmptyGivenText"), item(QStringLiteral("reviewSolutionPane"), p)), QStringLiteral("43"));
        QCOMPARE(text(QStringLiteral("reviewEmptyGivenText"), item(QStringLiteral("reviewStudentPane"), p)), QStringLiteral("42"));
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }
};

VELTARO_TEST_MAIN(TestComparisonWalk)
#include "tst_comparison_walk.moc"
