/*
 * Drives the instructor task review page through a running app and compares how one answer and its
 * solution appear side by side, in tabs, as replayed exercises or as plain text. One harness and
 * one warning collector serve the whole run, so pages pushed by a test have to be popped again
 * before the next one starts. Tests build a task reference, push the route with its properties,
 * wait for panes that are filled late, and then read items by object name. A warning collected
 * during a test fails it in the cleanup step, even when its own checks passed.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/desk_check.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "screens/exercise/exercise_screen_model.h"
#include "modules/instructor/screens/review/diagram_solution_viewer.h"
#include "modules/instructor/screens/review/instructor_review_exercise_host.h"
#include "modules/instructor/screens/review/instructor_task_review.h"
#include "services/synced_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"

#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

using K = InstructorGeneratedKind;
using nlohmann::ordered_json;

namespace {

// Callers pass a fixed seed and use the returned task's own id, title and snapshot for their
// expectations, so no generated content is written into the tests.
InstructorTaskRef generated(K kind, int seed)
{
    InstructorGeneratedOptions o;
    o.seed = seed;
    return InstructorGeneratedTasks::create(kind, o);
}

} // namespace

class TestInstructorTaskReviewPage : public QObject {
    Q_OBJECT
    std::unique_ptr<WarningCollector> m_collector;
    // Reset in cleanupTestCase(), so the app goes down while the collector and the stub directory
    // still exist.
    std::unique_ptr<AppHarness> m_app;
    QTemporaryDir m_stubs;

    // Yields null when nothing matches, which the tests use to prove absence. Both panes hold
    // items with the same names, such as reviewZoomLevel, so pass the pane as the start of the
    // search to say which one is meant.
    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const { return m_app->findVisual(name, from); }
    QQuickItem *page() const { return m_app->currentPage(); }
    QString text(const QString &name, QQuickItem *from) const
    {
        QQuickItem *i = item(name, from);
        // The placeholder carries the item's name into the failure message and keeps a missing
        // item from comparing equal to an empty text.
        return i ? i->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
    bool open(const QVariantMap &properties)
    {
        // The wait runs only if the push was accepted; a refused push returns false at once.
        return AppNavigator::instance()->push(InstructorTaskReview::kRoute, properties)
               && m_app->waitForPage(InstructorTaskReview::kRoute);
    }
    // The checks in here return from this helper only, not from the calling test; a failure is
    // still recorded against that test.
    void close()
    {
        // Taken before the pop, because page() names another page afterwards. The guarded pointer
        // turns null once the page object is destroyed.
        const QPointer<QQuickItem> closing = page();
        QVERIFY(AppNavigator::instance()->pop());
        // Depth 1 is the start page alone, so this holds only when a test has a single page open
        // on top of it.
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        // Until the page is gone and what it left queued has run, so its warnings count here.
        QTRY_VERIFY(closing.isNull());
        QVERIFY(m_app->renderFrame());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        // The splash hands over to the menu: a stand-in keeps it out of this test.
        QVERIFY(registerMenuStandIn(m_stubs));
        // Set before the app starts, since the tests compare German texts such as "Links:" and
        // "Reiter:".
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
    }
    void cleanupTestCase() { m_app.reset(); }
    void init()
    {
        // Also drops what was collected while the app started, so only warnings from the test
        // itself count.
        m_collector->clear();
        // Tests resize the shared window; starting each at 1100 puts it above the width of 900 at
        // which the split layout appears.
        m_app->window()->resize(1100, 800);
    }
    // Runs after each test function and after each data row, and prints the collected warnings one
    // per line.
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // A class diagram with a forgotten class: both diagrams side by side with their legends and
    // highlights, the panes zoom, and a narrow window turns the split into tabs.
    void diagramTaskSideBySide()
    {
        const InstructorTaskRef task = generated(K::umlClass, 4);
        ordered_json doc = SyncedStoreBase::jsonFromCloud(veltaro::cloud::valueOf(task.snapshot(), QStringLiteral("expectedJson")));
        // Only the given answer loses its first class; the task keeps the full diagram. That one
        // difference is what the single highlighted id further down stands for.
        doc["classes"].erase(doc["classes"].begin());
        const QString given = InstructorDiagramPayload::encode(doc, QStringLiteral("umlClass"), {});
        // The text for the expected answer stays empty here, so the missing class can only come
        // from the task itself. Name and grade are joined by a middle dot in the header, while the
        // points have their own label.
        QVERIFY(open(InstructorTaskReview::routeProperties(task, given, {}, {}, QStringLiteral("Mia Schulz"),
                                                           QStringLiteral("72 % · Note 3"), QStringLiteral("6 / 10"), {})));
        QQuickItem *p = page();
        QCOMPARE(p->property("title").toString(), task.title);
        QCOMPARE(text(QStringLiteral("reviewHeaderText"), p), QStringLiteral("Mia Schulz · 72 % · Note 3"));
        QCOMPARE(text(QStringLiteral("reviewPointsLabel"), p), QStringLiteral("6 / 10"));
        QTRY_VERIFY(item(QStringLiteral("reviewSplit"), p));
        QVERIFY(!item(QStringLiteral("reviewTabs"), p));
        // Only the first word of the hint is compared, six characters for "Links:", so the rest of
        // the sentence may change.
        QCOMPARE(text(QStringLiteral("reviewLayoutHint"), p).left(6), QStringLiteral("Links:"));

        QQuickItem *studentPane = item(QStringLiteral("reviewStudentPane"), p);
        QQuickItem *solutionPane = item(QStringLiteral("reviewSolutionPane"), p);
        QVERIFY(studentPane && solutionPane);
        // The panes are built after the page's first frames, the solution last.
        QTRY_VERIFY(item(QStringLiteral("reviewMissingBand"), solutionPane));
        QVERIFY(item(QStringLiteral("reviewExtraBand"), studentPane)->isVisible());
        QVERIFY(item(QStringLiteral("reviewMissingBand"), solutionPane)->isVisible());
        QQuickItem *solution = item(QStringLiteral("reviewDiagram"), solutionPane);
        QQuickItem *student = item(QStringLiteral("reviewDiagram"), studentPane);
        // The editor property can still be null when the viewer item already exists, so it is
        // awaited before being read.
        QTRY_VERIFY(solution->property("editor").value<QQuickItem *>());
        QTRY_VERIFY(student->property("editor").value<QQuickItem *>());
        auto *solutionEditor = solution->property("editor").value<QQuickItem *>();
        auto *studentEditor = student->property("editor").value<QQuickItem *>();
        QCOMPARE(solutionEditor->objectName(), QStringLiteral("ClassDiagramScreen"));
        QCOMPARE(solutionEditor->property("highlightClassIds").toStringList().size(), 1);
        QCOMPARE(solutionEditor->property("highlightColor").value<QColor>(), DiagramSolutionViewer::kMissingColor);
        QCOMPARE(studentEditor->property("highlightColor").value<QColor>(), DiagramSolutionViewer::kExtraColor);
        QVERIFY(studentEditor->property("hostOwnsZoom").toBool());

        QVERIFY(m_app->renderFrame());
        QCOMPARE(text(QStringLiteral("reviewZoomLevel"), solutionPane), QStringLiteral("100%"));
        QVERIFY(m_app->clickCentre(item(QStringLiteral("reviewZoomIn"), solutionPane)));
        // One click takes this pane from 100% to 120%. The other pane must stay at 100%, which
        // shows that the zoom levels are separate.
        QTRY_COMPARE(text(QStringLiteral("reviewZoomLevel"), solutionPane), QStringLiteral("120%"));
        QCOMPARE(text(QStringLiteral("reviewZoomLevel"), studentPane), QStringLiteral("100%"));

        // 899 and 900 lie on either side of the layout switch: tabs at 899, the split again at
        // 900.
        m_app->window()->resize(899, 800);
        QTRY_VERIFY(item(QStringLiteral("reviewTabs"), p));
        QVERIFY(!item(QStringLiteral("reviewSplit"), p));
        QCOMPARE(text(QStringLiteral("reviewLayoutHint"), p).left(7), QStringLiteral("Reiter:"));
        m_app->window()->resize(900, 800);
        QTRY_VERIFY(item(QStringLiteral("reviewSplit"), p));
        QVERIFY(m_app->renderFrame());
        close();
    }

    // A firewall task stored as an older plain-text answer replays the exercise in review mode
    // with the student's verdicts, and beside it the same exercise with its solution.
    void networkTaskReplays()
    {
        // Below 900, so this test runs in the tab layout.
        m_app->window()->resize(800, 800);
        const InstructorTaskRef task = generated(K::firewall, 3);
        // The given text holds two entries, P1 and P2, and so leads to two verdicts. No raw answer
        // is passed, which leaves the text as the only source for the student's side.
        QVERIFY(open(InstructorTaskReview::routeProperties(task, QStringLiteral("P1=allow, P2=deny"), QStringLiteral("P1=deny"),
                                                           {}, {}, {}, QStringLiteral("2 / 5"), {})));
        QQuickItem *p = page();
        QVERIFY(item(QStringLiteral("reviewHeader"), p)->isVisible());
        // Without name and grade the header text is empty, yet the header still shows because
        // points were passed.
        QCOMPARE(text(QStringLiteral("reviewHeaderText"), p), QString());
        QTRY_VERIFY(item(QStringLiteral("reviewTabs"), p));
        QVERIFY(!text(QStringLiteral("reviewPromptText"), p).isEmpty());

        // The solution is built last, so once its host is found the student's host can be looked
        // up without another wait.
        QTRY_VERIFY(item(QStringLiteral("rev_sol_") + task.id, p));
        auto *studentHost = qobject_cast<InstructorReviewExerciseHost *>(item(QStringLiteral("rev_stu_") + task.id, p));
        auto *solutionHost = qobject_cast<InstructorReviewExerciseHost *>(item(QStringLiteral("rev_sol_") + task.id, p));
        QVERIFY(studentHost && solutionHost);
        // A host exists before its screen does, and the screen before its model is ready; each
        // stage is awaited before the next is touched.
        QTRY_VERIFY(studentHost->screen() && solutionHost->screen());
        auto *studentModel = studentHost->screen()->findChild<ExerciseScreenModel *>();
        auto *solutionModel = solutionHost->screen()->findChild<ExerciseScreenModel *>();
        QVERIFY(studentModel && solutionModel);
        QTRY_VERIFY(studentModel->ready() && solutionModel->ready());
        QCOMPARE(studentModel->mode(), ExerciseScreenModel::Review);
        QCOMPARE(studentModel->reviewState().value(QStringLiteral("verdicts")).toList().size(), 2);
        QCOMPARE(solutionModel->mode(), ExerciseScreenModel::Review);
        // The solution replays alone: the student's wrong verdicts never mark its right values.
        QVERIFY(solutionModel->reviewState().isEmpty());
        QTRY_VERIFY(solutionModel->property("answered").toBool() && solutionModel->property("resultOk").toBool());
        QVERIFY(studentModel->property("answered").toBool() && !studentModel->property("resultOk").toBool());
        // The banner is looked up from the host's parent. P1=allow reads there as "Paket 1:
        // Erlauben", P2=deny as "Paket 2: Verweigern".
        QCOMPARE(text(QStringLiteral("reviewBannerText"), studentHost->parentItem()), QStringLiteral("Antwort: Paket 1: Erlauben; Paket 2: Verweigern"));

        QVERIFY(m_app->renderFrame());
        QVERIFY(m_app->clickCentre(item(QStringLiteral("reviewSolutionTab"), p)));
        QTRY_VERIFY(solutionHost->isVisible());
        QVERIFY(m_app->renderFrame());
        close();
    }

    // Desk checks and programming tasks replay their catalogue screens in both panes.
    void catalogueTasksReplay_data()
    {
        // The kind travels as an int and is cast back in the test, so the enum needs no metatype
        // of its own.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("screen");
        // The screen column is the object name expected of the replayed screen; the test also uses
        // it as the task's title. first() requires a catalogue that is not empty.
        QTest::newRow("desk check") << int(InstructorTaskKind::deskCheck) << DeskCheckCatalog::tasks().first().id
                                    << "DeskCheckTaskScreen";
        QTest::newRow("programming") << int(InstructorTaskKind::programming) << ProgrammingCatalog::tasks().first().id
                                     << "ProgrammingTaskScreen";
    }
    void catalogueTasksReplay()
    {
        QFETCH(int, kind);
        QFETCH(QString, id);
        QFETCH(QString, screen);
        InstructorTaskRef task;
        task.kind = InstructorTaskKind(kind);
        task.id = id;
        task.title = screen;
        // One stored answer serves both rows: it is marked wrong and carries a saved state with
        // source, language and items.
        const QString raw = QStringLiteral(R"({"ok":false,"given":"x","givenState":{"source":"int a = 1;","lang":"csharp","items":["7"]}})");
        QVERIFY(open(InstructorTaskReview::routeProperties(task, QStringLiteral("x"), QStringLiteral("y"), raw, {}, {}, {}, {})));
        QQuickItem *p = page();
        QTRY_VERIFY(item(QStringLiteral("rev_sol_") + id, p));
        auto *student = qobject_cast<InstructorReviewExerciseHost *>(item(QStringLiteral("rev_stu_") + id, p));
        auto *solution = qobject_cast<InstructorReviewExerciseHost *>(item(QStringLiteral("rev_sol_") + id, p));
        QVERIFY(student && solution);
        QTRY_VERIFY(student->screen() && solution->screen());
        QCOMPARE(student->screen()->objectName(), screen);
        // Both panes replay the same screen; this flag is what tells them apart, off for the
        // student and on for the solution.
        QVERIFY(!student->screen()->property("revealSolution").toBool());
        QVERIFY(solution->screen()->property("revealSolution").toBool());
        QVERIFY(m_app->renderFrame());
        close();
    }

    // A task that is neither diagram nor exercise shows both answers as text; the solution
    // page of a diagram without an editor says so.
    void textTaskAndUnknownDiagram()
    {
        InstructorTaskRef quiz;
        quiz.kind = InstructorTaskKind::quiz;
        quiz.id = QStringLiteral("q1");
        quiz.title = QStringLiteral("OSI-Schichten");
        QVERIFY(open(InstructorTaskReview::routeProperties(quiz, QStringLiteral("Schicht 3"), QStringLiteral("Schicht 2"), {}, {},
                                                           {}, {}, {})));
        QQuickItem *p = page();
        // Name, grade and points are all empty here, so the header is hidden, unlike in the
        // firewall test, where the points alone keep it visible.
        QVERIFY(!item(QStringLiteral("reviewHeader"), p)->isVisible());
        QTRY_VERIFY(item(QStringLiteral("reviewSolutionPane"), p));
        QTRY_COMPARE(text(QStringLiteral("reviewTextValue"), item(QStringLiteral("reviewSolutionPane"), p)), QStringLiteral("Schicht 2"));
        QCOMPARE(text(QStringLiteral("reviewTextValue"), item(QStringLiteral("reviewStudentPane"), p)), QStringLiteral("Schicht 3"));
        QVERIFY(m_app->renderFrame());
        close();

        // Opens the viewer's own route directly. The call still succeeds for this kind, and the
        // failure is reported as a message on the page.
        QVERIFY(DiagramSolutionViewer::open(QStringLiteral("{}"), QStringLiteral("Class"), QStringLiteral("Lösung")));
        QVERIFY(m_app->waitForPage(DiagramSolutionViewer::kRoute));
        QCOMPARE(page()->property("title").toString(), QStringLiteral("Lösung"));
        QCOMPARE(text(QStringLiteral("diagramSolutionUnavailable"), page()), QStringLiteral("Diagramm konnte nicht angezeigt werden."));
        QVERIFY(item(QStringLiteral("diagramSolutionUnavailable"), page())->isVisible());
        close();
    }
};

// The moc include has to follow in this source file, because the Q_OBJECT class is defined here
// and not in a header.
VELTARO_TEST_MAIN(TestInstructorTaskReviewPage)
#include "tst_instructor_task_review_page.moc"
