// The knowledge-check hub and the correction page in the real root frame: checks listed from
// the live query, opened by their stored attempt, corrected, retried and deleted.

#include "support/test_main.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/tasks/instructor_answer_json.h"
#include "app_navigator.h"
#include "modules/instructor/services/solo_course_store.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "utils/seeded_random.h"
#include <nlohmann/json.hpp>
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "modules/instructor/screens/solo/multi_task_hub_screen.h"
#include "modules/instructor/screens/solo/solo_attempt_store.h"
#include "modules/instructor/solo_check_navigation.h"
#include "modules/instructor/screens/solo/student_correction_screen.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/task_support.h"
#include "support/test_support.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

namespace cloud = veltaro::cloud;

// Builds a quiz whose right option comes first, so the stored answer "0" is right and "1" is
// wrong. The submissions in the tests below rely on this order; swapping the two options would
// turn their expected scores around.
InstructorTaskRef quizTask(const QString &id, const QString &answer)
{
    InstructorTaskRef t;
    t.kind = InstructorTaskKind::quiz;
    t.id = id;
    t.title = QStringLiteral("Frage ") + id;
    t.group = QStringLiteral("Netz");
    t.setSnapshot(cloud::Map{{QStringLiteral("frage"), QStringLiteral("Welche Antwort?")},
                            {QStringLiteral("antworten"), cloud::Array{cloud::Map{{QStringLiteral("text"), answer},
                                                                                  {QStringLiteral("korrekt"), true}},
                                                                       cloud::Map{{QStringLiteral("text"), QStringLiteral("falsch")},
                                                                                  {QStringLiteral("korrekt"), false}}}}});
    return t;
}

// One request to open the runner, as noted by the opener that initTestCase installs. replace is
// false when the hub starts a check and true when the correction page restarts one.
struct RunnerCall {
    QString testId;
    QString studentName;
    bool replace = false;
};

} // namespace

// Drives one running app through all slots, so the slots depend on each other. They run in the
// order of declaration: the signed-out case comes first, the next one creates the local profile,
// and the later ones only verify that a uid is there. Each slot that stores a check also deletes
// it again, which is why row names such as soloCheckTitle_0 refer to the slot's own check.
class TestSoloCheckScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_stubs;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    // Filled only through the installed opener and emptied before each test, so the sizes compared
    // in a test count from zero.
    QList<RunnerCall> m_runs;

    // Walks the visual tree depth first and returns the first item with that name. It follows
    // childItems rather than QObject children because delegates made by a view or repeater are
    // visual children and need not be QObject children of the page.
    static QQuickItem *deep(QQuickItem *from, const QString &name)
    {
        if (!from)
            return nullptr;
        if (from->objectName() == name)
            return from;
        for (QQuickItem *child : from->childItems()) {
            if (QQuickItem *hit = deep(child, name))
                return hit;
        }
        return nullptr;
    }
    // The current page is searched first, so an item of the same name on a page further down the
    // stack is found only when the current page has none.
    QQuickItem *item(const QString &name) const
    {
        if (QQuickItem *i = deep(m_app->currentPage(), name))
            return i;
        // Controls inside an open popup live in the window's overlay and not under the page, so
        // buttons such as soloDeleteConfirm are reached by this second search.
        return deep(m_app->window()->contentItem(), name);
    }
    // Dialogs are not items: they hang off the page that declares them, or off the window.
    QObject *dialog(const QString &name) const
    {
        // The page's own dialog wins over one of the same name elsewhere in the window.
        if (QQuickItem *page = m_app->currentPage()) {
            if (QObject *o = page->findChild<QObject *>(name))
                return o;
        }
        return m_app->window()->findChild<QObject *>(name);
    }
    // A popup's opened property turns true only when its enter transition has finished, so waiting
    // on it means the buttons have stopped moving before they are clicked.
    bool dialogOpen(const QString &name) const
    {
        QObject *d = dialog(name);
        return d && d->property("opened").toBool();
    }
    // The visible property stays true until the exit transition ends. Waiting for a dialog to be
    // gone therefore uses this one, since opened already turns false when the closing starts.
    bool dialogShown(const QString &name) const
    {
        QObject *d = dialog(name);
        return d && d->property("visible").toBool();
    }
    // Waits until the target exists, is visible and is enabled, then clicks its centre. By default
    // a failed check returns from this helper only, and the calling test carries on with its next
    // line although the failure is recorded.
    void click(const QString &name)
    {
        QQuickItem *target = nullptr;
        // The lookup is part of the retried condition, so each attempt finds the item afresh. A
        // row rebuilt by a list update in the meantime is picked up instead of a stale pointer.
        QTRY_VERIFY2((target = item(name)) && target->isVisible() && target->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(target));
    }
    // A missing item reads as an empty string, so retried comparisons can wait for items that do
    // not exist yet. Checks that a text lacks something also hold for a missing item, so wait for
    // the card first.
    QString text(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QString();
    }
    QString snackText() const
    {
        QQuickItem *t = m_app->findItem(QStringLiteral("snackBarText"));
        return t ? t->property("text").toString() : QString();
    }
    void shoot(const QString &name)
    {
        // Renders before saving, so that the shot shows the current state and not an earlier
        // frame.
        QVERIFY(m_app->renderFrame());
        m_app->saveShot(QStringLiteral("solo-") + name);
    }
    // Gives up popping after 40 rounds of 50 ms, about two seconds, so a page that refuses to
    // close fails the comparison below instead of hanging the run.
    void backToMenu()
    {
        // A pop during a running transition may be dropped: pop until the menu is on top.
        for (int i = 0; i < 40 && m_app->navigatorDepth() > 1; ++i) {
            AppNavigator::instance()->pop();
            // The wait runs the event loop, which is what lets the transition finish before the
            // next pop.
            QTest::qWait(50);
        }
        QTRY_COMPARE(m_app->currentPage()->objectName(), QStringLiteral("ModuleSelectionScreen"));
    }
    void openHub()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("MultiTaskHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("MultiTaskHubScreen")));
    }
    // waitFor runs an event loop until the coroutine has finished, so callers can go on in a
    // straight line. Use the returned check and not the arguments afterwards: it carries the
    // testId and the instructorName that later steps compare.
    InstructorTest createCheck(QList<InstructorTaskRef> tasks, int seconds, const QString &title)
    {
        auto created = QCoro::waitFor(SoloCourseStore::create(std::move(tasks), seconds, title));
        return created;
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
        m_app->window()->resize(900, 900);
        // Replaces the runner by a recorder that opens no page and reports success by returning
        // true. Tests can so tell which check was started, and under which name, without sitting
        // through an exam.
        SoloCheckNavigation::setRunnerOpenerForTests([this](const InstructorTest &t, const QString &name, bool replace) {
            m_runs.append({t.testId, name, replace});
            return true;
        });
    }
    void cleanupTestCase()
    {
        // The opener captures this object, so it has to be taken out before the object goes away.
        SoloCheckNavigation::setRunnerOpenerForTests({});
        m_app.reset();
    }
    void init()
    {
        // Also drops whatever was collected while the app started, so the first test answers only
        // for its own warnings.
        m_collector->clear();
        m_runs.clear();
    }
    void cleanup()
    {
        // Goes back to the menu before the warnings are read, so those raised while pages are
        // being closed count against the test that opened them.
        backToMenu();
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    void tileLineAndMinutes()
    {
        // Seconds are rounded to the nearest minute with halves going up: 1830 s is 30.5 and gives
        // 31, 89 s is 1.48 and gives 1, 90 s is 1.5 and gives 2.
        const QList<std::pair<int, int>> minutes{{2700, 45}, {1830, 31}, {60, 1}, {89, 1}, {90, 2}, {0, 0}};
        for (const auto &[seconds, expected] : minutes)
            QCOMPARE(MultiTaskHubScreenModel::minutesOf(seconds), expected);
        InstructorTest check;
        // No tasks are filled in here: the tile takes its count of 12 from this stored number.
        check.storedTaskCount = 12;
        check.timeLimitSec = 2700;
        QCOMPARE(MultiTaskHubScreenModel::tileLine(check, QStringLiteral("de")), QStringLiteral("12 Aufgaben · 45 min"));
        QCOMPARE(MultiTaskHubScreenModel::tileLine(check, QStringLiteral("en")), QStringLiteral("12 tasks · 45 min"));
        QCOMPARE(MultiTaskHubScreenModel::tileLine(check, QStringLiteral("es")), QStringLiteral("12 tareas · 45 min"));
        // A name of blanks only falls back to "Ich", while any other name is passed on untrimmed,
        // as the " Lea " below shows.
        check.instructorName = QStringLiteral("  ");
        QCOMPARE(SoloCheckNavigation::studentNameFor(check), QStringLiteral("Ich"));
        check.instructorName = QStringLiteral(" Lea ");
        QCOMPARE(SoloCheckNavigation::studentNameFor(check), QStringLiteral(" Lea "));
    }

    // Signed out: the page asks for a sign-in and closes when the dialog closes without one.
    void signedOutThePageAsksAndCloses()
    {
        // Holds only as long as no earlier slot has created a profile, so this slot has to stay
        // ahead of listOpensByTheStoredAttempt.
        QVERIFY(!CloudAuth::instance().uid());
        openHub();
        QVERIFY(item(QStringLiteral("soloHubLoading"))->isVisible());
        QTRY_VERIFY(dialogOpen(QStringLiteral("AppLoginDialog")));
        // Closing the dialog without signing in must take the hub off the stack too; the next line
        // waits for the menu without any pop from the test.
        QMetaObject::invokeMethod(dialog(QStringLiteral("AppLoginDialog")), "close");
        QTRY_COMPARE(m_app->currentPage()->objectName(), QStringLiteral("ModuleSelectionScreen"));
    }

    // Sets the hasResult mark and the stored attempt against each other in both directions, to
    // show that the mark decides only the button label while the attempt decides which page opens.
    void listOpensByTheStoredAttempt()
    {
        // This profile stays signed in for the rest of the run, and the slots below depend on it.
        QVERIFY(succeeds(CloudAuth::instance().createLocalProfile(QStringLiteral("Lea"), QStringLiteral("pass-word-1"))));
        openHub();
        QTRY_VERIFY(item(QStringLiteral("soloListEmpty")) && item(QStringLiteral("soloListEmpty"))->isVisible());
        shoot(QStringLiteral("hub-empty"));
        // The create tile opens the creation page for a knowledge check.
        click(QStringLiteral("soloCreateTile"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorCreateScreen")));
        // The property tells whether the creation page was opened for a knowledge check.
        QVERIFY(m_app->currentPage()->property("knowledgeCheck").toBool());
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("MultiTaskHubScreen")));

        // The hub is already open when the check is created, so the row can appear only through
        // the live query.
        const InstructorTest fresh = createCheck({quizTask("a", "A"), quizTask("b", "B")}, 1830, QStringLiteral("Netzwerk-Check"));
        QTRY_COMPARE(text(QStringLiteral("soloCheckTitle_0")), QStringLiteral("Netzwerk-Check"));
        QCOMPARE(text(QStringLiteral("soloCheckLine_0")), QStringLiteral("2 Aufgaben · 31 min"));
        QCOMPARE(text(QStringLiteral("soloCheckOpen_0")), QStringLiteral("Starten"));
        shoot(QStringLiteral("hub-one"));
        click(QStringLiteral("soloCheckOpen_0"));
        QTRY_COMPARE(m_runs.size(), 1);
        QCOMPARE(m_runs.at(0).testId, fresh.testId);
        QCOMPARE(m_runs.at(0).studentName, fresh.instructorName);
        // The hub asks for a runner on top of itself, so that going back leads to the list.
        QVERIFY(!m_runs.at(0).replace);

        // The label follows the mark; what opens follows the stored attempt.
        const QString mark = QStringLiteral("solo_courses/") + fresh.testId;
        // Sets the mark alone, with no attempt behind it. The label changes to "Auswertung", yet
        // the click still has to go to the runner.
        QVERIFY(succeeds(CloudStore::instance().merge(mark, {{QStringLiteral("hasResult"), true}})));
        QTRY_COMPARE(text(QStringLiteral("soloCheckOpen_0")), QStringLiteral("Auswertung"));
        click(QStringLiteral("soloCheckOpen_0"));
        QTRY_COMPARE(m_runs.size(), 2);  // no submitted attempt: the runner

        QVERIFY(succeeds(SoloCourseStore::startAttempt(fresh, QStringLiteral("Lea"))));
        // The first answer is right and the second wrong, which makes 50 percent. Percentage,
        // grade, label and error list are handed in ready-made here, as nothing in this slot runs
        // the exam.
        QVERIFY(succeeds(SoloCourseStore::submitAttempt(fresh, QStringLiteral("Lea"), {QStringLiteral("0"), QStringLiteral("1")},
                                                        50.0, 5, QStringLiteral("mangelhaft"),
                                                        {{QStringLiteral("Frage b"), QStringLiteral("falsch"), QStringLiteral("B")}}, {})));
        // Now the other way round: a submitted attempt exists, but the mark says there is none.
        // The label returns to "Starten" while the click has to open the correction.
        QVERIFY(succeeds(CloudStore::instance().merge(mark, {{QStringLiteral("hasResult"), false}})));
        QTRY_COMPARE(text(QStringLiteral("soloCheckOpen_0")), QStringLiteral("Starten"));
        click(QStringLiteral("soloCheckOpen_0"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorStudentCorrectionScreen")));
        QCOMPARE(m_runs.size(), 2);

        // The correction: re-scored from the stored answers, one card per task.
        QTRY_VERIFY(item(QStringLiteral("correctionCard_1")));
        QCOMPARE(text(QStringLiteral("appBarTitle")), QStringLiteral("Auswertung"));
        QCOMPARE(text(QStringLiteral("correctionTitle")), QStringLiteral("Netzwerk-Check"));
        QCOMPARE(text(QStringLiteral("correctionResult")), QStringLiteral("Note 5 mangelhaft"));
        QCOMPARE(text(QStringLiteral("correctionPercent")), QStringLiteral("50 %"));
        // Two tasks share 100 points, so each card is out of 50: the right answer gets 50/50 and
        // the wrong one 0/50.
        QCOMPARE(text(QStringLiteral("correctionPoints_0")), QStringLiteral("50/50"));
        QCOMPARE(text(QStringLiteral("correctionPoints_1")), QStringLiteral("0/50"));
        QCOMPARE(text(QStringLiteral("correctionExpected_1")), QStringLiteral("Lösung: B"));
        // The first answer was right, so its card has no correction note to show.
        QVERIFY(!item(QStringLiteral("correctionNote_0"))->isVisible());
        QVERIFY(!item(QStringLiteral("correctionCompare_0"))->isVisible());  // quiz rows have no comparison
        shoot(QStringLiteral("correction"));

        // Starting again clears the result and replaces this page with the runner.
        click(QStringLiteral("correctionRestart"));
        QTRY_COMPARE(m_runs.size(), 3);
        QVERIFY(m_runs.at(2).replace);
        QCOMPARE(m_runs.at(2).studentName, fresh.instructorName);
        // Read once and not retried: by the time the runner is asked for, the old submission has
        // to be gone and the mark reset. The recorder starts no attempt, so nothing at all is
        // stored at this point.
        QVERIFY(!QCoro::waitFor(SoloCourseStore::loadMySubmission(fresh.testId)));
        const auto reset = QCoro::waitFor(CloudStore::instance().get(mark));
        QCOMPARE(reset.value(QStringLiteral("hasResult")), cloud::Value(false));
        // Leaves the list empty for the slots that expect their own check in row 0.
        QVERIFY(succeeds(SoloCourseStore::remove(fresh)));
    }

    // A simulation's result page with wrong answers: a quiz whose right option is stored as its
    // index, an action step and a network fault read as option texts and German names.
    void simulationCorrectionReadsAsWords()
    {
        QVERIFY(CloudAuth::instance().uid());
        InstructorTaskRef quiz = quizTask("q", "Richtige Antwort");
        // Stores the solution as an option index, not as text. Index 0 has to read as "Richtige
        // Antwort", and the given answer "1" as "falsch".
        quiz.setSnapshotEntry(QStringLiteral("expected"), QStringLiteral("0"));
        InstructorGeneratedOptions options;
        // A fixed seed yields the same generated tasks on every run, so the expected texts can be
        // fixed as well.
        options.seed = 7;
        options.hsTemplate = QStringLiteral("loesungProg");
        const InstructorTaskRef step = InstructorGeneratedTasks::create(InstructorGeneratedKind::handlungsschritt, options);
        // The same options object is used for the next task, so the template meant for the first
        // one is cleared.
        options.hsTemplate.clear();
        const InstructorTaskRef fault = InstructorGeneratedTasks::create(InstructorGeneratedKind::networkFault, options);
        const InstructorTest check = createCheck({quiz, step, fault}, 5400, QStringLiteral("AP1-Simulation"));
        const auto answer = [](const QJsonObject &object) { return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)); };
        // Parts a to f in one string, with b, e and f left empty. The card must drop the empty b
        // and give the others their units: a becomes "1,5 MiB" and c becomes "0.2 €", both with
        // the separator that was typed.
        const QString stepAnswer = answer({{"ok", false}, {"exerciseKind", "handlungsschritt"},
                                           {"given", "a:{number: 1,5}; b:{}; c:{number: 0.2}; d:{choiceId: a}; e:{}; f:{}"}});
        // The fault is given by its internal keys. On the card, wrongMask has to turn into
        // "Falsche Subnetzmaske", while the device id pc9 stays as it is.
        const QString faultAnswer = answer({{"ok", false}, {"exerciseKind", "networkFault"}, {"given", "Gerät pc9; Art wrongMask"},
                                            {"givenState", QJsonObject{{"selectedId", "pc9"}, {"kind", "wrongMask"}}}});
        QVERIFY(succeeds(SoloCourseStore::startAttempt(check, QStringLiteral("Lea"))));
        QVERIFY(succeeds(SoloCourseStore::submitAttempt(check, QStringLiteral("Lea"), {QStringLiteral("1"), stepAnswer, faultAnswer},
                                                        0.0, 6, QStringLiteral("ungenügend"), {}, {})));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorStudentCorrectionScreen"),
                                               {{QStringLiteral("testId"), check.testId}, {QStringLiteral("solo"), true}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorStudentCorrectionScreen")));
        QTRY_VERIFY(item(QStringLiteral("correctionCard_2")));
        QCOMPARE(text(QStringLiteral("correctionGiven_0")), QStringLiteral("Antwort: falsch"));
        QCOMPARE(text(QStringLiteral("correctionExpected_0")), QStringLiteral("Lösung: Richtige Antwort"));
        QVERIFY(text(QStringLiteral("correctionGiven_1")).startsWith(QStringLiteral("Antwort: a) 1,5 MiB; c) 0.2 €; d) ")));
        // The solution uses decimal commas throughout, so a digit, a point and a digit in a row
        // would be an unformatted number. Only the given answer may keep a point.
        QVERIFY(!text(QStringLiteral("correctionExpected_1")).contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))));
        QCOMPARE(text(QStringLiteral("correctionGiven_2")), QStringLiteral("Antwort: Gerät: pc9; Ursache: Falsche Subnetzmaske"));
        // The internal fault keys must not show through in the solution; "wrong" is the start of
        // the key used above.
        QVERIFY(!text(QStringLiteral("correctionExpected_2")).contains(QStringLiteral("wrong")));
        shoot(QStringLiteral("simulation-correction"));
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(succeeds(SoloCourseStore::remove(check)));
    }

    void correctionFailuresAndResultLines()
    {
        QVERIFY(CloudAuth::instance().uid());
        // No check is stored under this id, so the page has to show its failure text and, as
        // checked below, hide the restart button.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorStudentCorrectionScreen"),
                                               {{QStringLiteral("testId"), QStringLiteral("gone")}, {QStringLiteral("solo"), true}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorStudentCorrectionScreen")));
        QTRY_COMPARE(text(QStringLiteral("correctionFailure")),
                     QStringLiteral("Korrektur konnte nicht geladen werden: Bad state: Test nicht gefunden"));
        QVERIFY(!item(QStringLiteral("correctionRestart"))->isVisible());
        const InstructorTest open = createCheck({quizTask("a", "A")}, 600, QStringLiteral("Offen"));
        QVERIFY(AppNavigator::instance()->pop());
        // The id exists, but only as a solo check. With solo set to false the page has another
        // title and must not find it.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorStudentCorrectionScreen"),
                                               {{QStringLiteral("testId"), open.testId}, {QStringLiteral("solo"), false}}));
        QTRY_COMPARE(text(QStringLiteral("appBarTitle")), QStringLiteral("Deine Korrektur"));
        QTRY_VERIFY(text(QStringLiteral("correctionFailure")).endsWith(QStringLiteral("Bad state: Test nicht gefunden")));
        // Started but not submitted: the check itself is now found, and the failure changes from
        // the missing test to the missing submission.
        QVERIFY(succeeds(SoloCourseStore::startAttempt(open, QStringLiteral("Lea"))));
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorStudentCorrectionScreen"),
                                               {{QStringLiteral("testId"), open.testId}, {QStringLiteral("solo"), true}}));
        QTRY_COMPARE(text(QStringLiteral("correctionFailure")),
                     QStringLiteral("Korrektur konnte nicht geladen werden: Bad state: Keine Abgabe gefunden"));
        QVERIFY(succeeds(SoloCourseStore::remove(open)));

        InstructorTest test;
        InstructorSubmission attempt;
        attempt.grade = 2;
        attempt.gradeLabel = QStringLiteral("gut");
        // From here on only static functions are tested, on plain values without a page. The grade
        // word follows the language, while the stored label "gut" is printed unchanged.
        QCOMPARE(StudentCorrectionScreenModel::resultLineFor(test, attempt, QStringLiteral("de")), QStringLiteral("Note 2 gut"));
        QCOMPARE(StudentCorrectionScreenModel::resultLineFor(test, attempt, QStringLiteral("es")), QStringLiteral("Nota 2 gut"));
        attempt.grade.reset();
        attempt.gradeLabel.reset();
        // Without a grade a dash takes its place, and the missing label leaves the trailing space
        // behind.
        QCOMPARE(StudentCorrectionScreenModel::resultLineFor(test, attempt, QStringLiteral("en")), QStringLiteral("Grade — "));
        // A single task shows no grade: an empty error list reads "Richtig", and one entry is
        // enough for "Fehler".
        test.singleTask = true;
        QCOMPARE(StudentCorrectionScreenModel::resultLineFor(test, attempt, QStringLiteral("de")), QStringLiteral("Richtig"));
        attempt.errors.append({QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("y")});
        QCOMPARE(StudentCorrectionScreenModel::resultLineFor(test, attempt, QStringLiteral("de")), QStringLiteral("Fehler"));
        // Halves go up, so 84.5 gives 85. A value that is not a number is printed as "NaN" and not
        // converted to an integer.
        QCOMPARE(StudentCorrectionScreenModel::wholePercent(84.5), QStringLiteral("85"));
        QCOMPARE(StudentCorrectionScreenModel::wholePercent(std::nan("")), QStringLiteral("NaN"));
        // A stored diagram is shown by its summary text, not by its raw JSON.
        QCOMPARE(InstructorAnswerDisplay::shownExpected(QStringLiteral(R"({"__diagram":true,"kind":"er","doc":{},"summary":"3 Entitäten"})"), nullptr),
                 QStringLiteral("3 Entitäten"));
    }

    // The whole life of a check with the real runner: run, corrected, run again, deleted.
    void checkRunCorrectedRetriedAndDeleted()
    {
        QVERIFY(CloudAuth::instance().uid());
        // Takes the recorder out so that the hub and the correction page open the real exam
        // screen.
        SoloCheckNavigation::setRunnerOpenerForTests({});
        SoloAttemptStore::install();
        // A failed check leaves the slot early, so the recorder is put back by a guard. Without it
        // the later slots would start real exams and wait in vain for entries in m_runs.
        const auto restore = qScopeGuard([this] {
            SoloCheckNavigation::setRunnerOpenerForTests([this](const InstructorTest &t, const QString &name, bool replace) {
                m_runs.append({t.testId, name, replace});
                return true;
            });
        });
        const InstructorTest check = createCheck({quizTask("a", "A"), quizTask("b", "B")}, 600, QStringLiteral("Ganzer Lauf"));
        openHub();
        QTRY_COMPARE(text(QStringLiteral("soloCheckTitle_0")), QStringLiteral("Ganzer Lauf"));
        click(QStringLiteral("soloCheckOpen_0"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorExamScreen")));
        // Fetches the model from the current page on every call. The restart brings up a new exam
        // page, so a pointer kept from the first run would no longer be the right one.
        const auto runner = [this] { return m_app->currentPage()->property("model").value<QObject *>(); };
        QTRY_COMPARE_WITH_TIMEOUT(runner()->property("phase").toString(), QStringLiteral("running"), 10000);
        click(QStringLiteral("examOption0"));   // right
        click(QStringLiteral("examForward"));
        // Waits for the second question before answering, or the next click could still land on an
        // option of the first.
        QTRY_COMPARE(runner()->property("pageIndex").toInt(), 1);
        click(QStringLiteral("examOption1"));   // wrong
        // On the last question, going forward opens the confirmation dialog instead of turning the
        // page.
        click(QStringLiteral("examForward"));
        QTRY_VERIFY(runner()->property("dialogOpen").toBool());
        // The model's flag turns first; the popup's own property then tells that the dialog is
        // fully open and its button can be clicked.
        QTRY_VERIFY(m_app->currentPage()->findChild<QObject *>(QStringLiteral("examDialog"))->property("opened").toBool());
        click(QStringLiteral("examDialogYes"));

        // The runner hands over to the correction of the stored attempt.
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorStudentCorrectionScreen"), 10000));
        const auto submitted = QCoro::waitFor(SoloCourseStore::loadMySubmission(check.testId));
        QVERIFY(submitted && submitted->isSubmitted());
        // The answers are stored as option indexes in task order, matching the two options
        // clicked.
        QCOMPARE(submitted->answers, (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
        QTRY_COMPARE(text(QStringLiteral("correctionTitle")), QStringLiteral("Ganzer Lauf"));
        QTRY_VERIFY(item(QStringLiteral("correctionCard_1")));
        QCOMPARE(submitted->percent, std::optional<double>(50.0));  // scored by the runner
        QTRY_COMPARE(text(QStringLiteral("correctionPercent")), QStringLiteral("50 %"));

        // Again: the result is cleared and a fresh attempt runs.
        click(QStringLiteral("correctionRestart"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorExamScreen"), 10000));
        QTRY_COMPARE_WITH_TIMEOUT(runner()->property("phase").toString(), QStringLiteral("running"), 10000);
        const auto fresh = QCoro::waitFor(SoloCourseStore::loadMySubmission(check.testId));
        // Here a submission record does exist after the restart, because the real runner has
        // already begun a new attempt. It has to be unsubmitted and hold none of the old answers.
        QVERIFY(fresh && !fresh->isSubmitted() && fresh->answers.isEmpty());
        // A single pop reaches the hub, which shows that runner and correction replaced each other
        // and did not pile up on the stack.
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("MultiTaskHubScreen")));
        QTRY_COMPARE(text(QStringLiteral("soloCheckOpen_0")), QStringLiteral("Starten"));

        click(QStringLiteral("soloCheckDelete_0"));
        QTRY_VERIFY(dialogOpen(QStringLiteral("soloDeleteDialog")));
        click(QStringLiteral("soloDeleteConfirm"));
        QTRY_VERIFY(item(QStringLiteral("soloListEmpty"))->isVisible());
        QVERIFY(!QCoro::waitFor(SoloCourseStore::load(check.testId)));
    }

    void blankOwnerNameStartsAsIch()
    {
        QVERIFY(CloudAuth::instance().uid());
        const QString id = CloudStore::instance().newId();
        InstructorTaskRef task = quizTask("a", "A");
        // Written straight to the store because createCheck has no parameter for the owner's name.
        // No time limit is stored either, and the tile then shows 45 minutes.
        cloud::Map doc{{QStringLiteral("ownerUid"), *CloudAuth::instance().uid()},
                       {QStringLiteral("ownerName"), QStringLiteral("   ")},
                       {QStringLiteral("title"), QStringLiteral("Ohne Namen")},
                       {QStringLiteral("tasks"), cloud::Array{task.toMap()}},
                       {QStringLiteral("taskCount"), 1},
                       {QStringLiteral("createdAt"), cloud::Value::serverTimestamp()}};
        QVERIFY(succeeds(CloudStore::instance().set(QStringLiteral("solo_courses/") + id, doc)));
        openHub();
        QTRY_COMPARE(text(QStringLiteral("soloCheckTitle_0")), QStringLiteral("Ohne Namen"));
        QCOMPARE(text(QStringLiteral("soloCheckLine_0")), QStringLiteral("1 Aufgaben · 45 min"));
        click(QStringLiteral("soloCheckOpen_0"));
        QTRY_COMPARE(m_runs.size(), 1);
        QCOMPARE(m_runs.at(0).studentName, QStringLiteral("Ich"));

        // Cancelling the dialog deletes nothing; confirming deletes and says so.
        click(QStringLiteral("soloCheckDelete_0"));
        QTRY_VERIFY(dialogOpen(QStringLiteral("soloDeleteDialog")));
        shoot(QStringLiteral("hub-delete-dialog"));
        click(QStringLiteral("soloDeleteCancel"));
        QTRY_VERIFY(!dialogShown(QStringLiteral("soloDeleteDialog")));
        // Gives a deletion that was started by mistake time to reach the list; right after the
        // dialog closes, the row would still be there in either case.
        QTest::qWait(100);
        QVERIFY(item(QStringLiteral("soloCheck_0")));
        // Looks in the store as well, since the row alone would not prove that the document still
        // exists.
        QVERIFY(QCoro::waitFor(SoloCourseStore::load(id)));
        click(QStringLiteral("soloCheckDelete_0"));
        QTRY_VERIFY(dialogOpen(QStringLiteral("soloDeleteDialog")));
        click(QStringLiteral("soloDeleteConfirm"));
        QTRY_COMPARE(snackText(), QStringLiteral("Wissensabfrage gelöscht."));
        QTRY_VERIFY(item(QStringLiteral("soloListEmpty"))->isVisible());
        QVERIFY(!item(QStringLiteral("soloCheck_0")));
    }

    // A trade calculation with two of its fields wrong and a class diagram whose relations
    // lack their multiplicities: each card's correction names only what was wrong, under the
    // answer's labels, in words.
    void correctionsNameOnlyWhatWasWrong()
    {
        QVERIFY(CloudAuth::instance().uid());
        InstructorGeneratedOptions options;
        options.seed = 5;
        options.difficulty = InstructorDifficulty::hard;
        const InstructorTaskRef trade = InstructorGeneratedTasks::create(InstructorGeneratedKind::handelsKalkulation, options);
        const InstructorTaskRef classes = InstructorGeneratedTasks::create(InstructorGeneratedKind::umlClass, options);
        const InstructorTest check = createCheck({trade, classes}, 600, QStringLiteral("BWL und UML"));

        // Repeats the generation with the seed and difficulty given in the options above, to learn
        // which amounts task one asks for and what they should be. Change the seed or difficulty
        // in both places, or the answers no longer fit the task.
        SeededRandom random(5);
        const HandelsKalkulationQuestion q = HandelsKalkulationGenerator::generate(random, HandelsKalkulationDifficulty::hard, 5);
        nlohmann::ordered_json amounts = nlohmann::ordered_json::object();
        QStringList wrong, right;
        for (HandelsRow row : q.askedAmounts) {
            // The first two asked rows get the wrong value 1,00 and the remaining ones their exact
            // amount.
            const bool isWrong = wrong.size() < 2;
            // The euro suffix is cut off because the answer holds the bare number; the card adds
            // it again, so "1,00" is later expected as "1,00 €".
            const QString value = isWrong ? QStringLiteral("1,00")
                                          : HandelsKalkulationGenerator::formatEuro(q.solution.amountOf(row)).remove(QStringLiteral(" €"));
            amounts[HandelsRowX::name(row).toStdString()] = value.toStdString();
            (isWrong ? wrong : right).append(HandelsRowX::germanTitle(row) + QStringLiteral(": "));
        }
        // Makes sure enough rows are right, so that the later check for labels that must not
        // appear has something to look for.
        QVERIFY(right.size() >= 3);
        const nlohmann::ordered_json tradeAnswer{{"ok", false}, {"exerciseKind", "handelsKalkulation"},
                                                 {"givenState", {{"amounts", amounts}, {"percents", nlohmann::ordered_json::object()}}}};
        // Starts from the expected diagram and empties only the multiplicities, so classes and
        // relation ends stay right and the relations are the only thing to correct.
        nlohmann::ordered_json drawn = InstructorAnswerJson::fromCloud(veltaro::cloud::Value(*classes.content().expectedJson));
        for (auto &relation : drawn["relations"]) {
            relation["fromMult"] = "";
            relation["toMult"] = "";
        }
        const nlohmann::ordered_json classAnswer{{"ok", false}, {"diagramKind", "umlClass"}, {"givenDoc", drawn}};
        QVERIFY(succeeds(SoloCourseStore::submitAttempt(check, QStringLiteral("Lea"),
                                                        {QString::fromStdString(tradeAnswer.dump()), QString::fromStdString(classAnswer.dump())},
                                                        40.0, 5, QStringLiteral("mangelhaft"), {}, {})));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorStudentCorrectionScreen"),
                                               {{QStringLiteral("testId"), check.testId}, {QStringLiteral("solo"), true}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorStudentCorrectionScreen")));
        QTRY_VERIFY(item(QStringLiteral("correctionCard_1")));

        // The note must name both wrong rows and none of the right ones. The labels were built
        // with their colon, so a title is matched up to its end and not as the beginning of a
        // longer one.
        const QString tradeNote = text(QStringLiteral("correctionNote_0"));
        for (const QString &label : wrong) {
            QVERIFY2(tradeNote.contains(label), qPrintable(tradeNote));
            QVERIFY(text(QStringLiteral("correctionGiven_0")).contains(label + QStringLiteral("1,00 €")));
        }
        for (const QString &label : right)
            QVERIFY2(!tradeNote.contains(label), qPrintable(tradeNote));

        const QString classNote = text(QStringLiteral("correctionNote_1"));
        QVERIFY2(classNote.startsWith(QStringLiteral("Korrektur: Beziehungen: fehlt: ")), qPrintable(classNote));
        QVERIFY2(classNote.contains(QStringLiteral("(ohne Multiplizitäten)")), qPrintable(classNote));
        // Matches the shape of an internal relation key, a name, an arrow or dash and a second
        // name between colons, as in "r:A->B:". None of the three texts on the card may contain
        // one.
        static const QRegularExpression key(QStringLiteral("\\w:[\\w]+(-|->)[\\w]+:"));
        for (const QString &name : {QStringLiteral("correctionGiven_1"), QStringLiteral("correctionExpected_1"), QStringLiteral("correctionNote_1")})
            QVERIFY2(!key.match(text(name)).hasMatch(), qPrintable(text(name)));
        shoot(QStringLiteral("correction-parts"));
        QVERIFY(succeeds(SoloCourseStore::remove(check)));
    }

    // A generated task's row opens the side-by-side review; a quiz row has no comparison.
    void comparisonOpensTheReviewPage()
    {
        QVERIFY(CloudAuth::instance().uid());
        InstructorGeneratedOptions seeded;
        seeded.seed = 3;
        const InstructorTest generated = createCheck(
            {InstructorGeneratedTasks::create(InstructorGeneratedKind::numberSystems, seeded), quizTask("q", "Q")}, 600,
            QStringLiteral("Zahlen"));
        // The text "x" is wrong for the generated task and "0" is right for the quiz, in line with
        // the 50 percent handed in.
        QVERIFY(succeeds(SoloCourseStore::submitAttempt(generated, QStringLiteral("Lea"), {QStringLiteral("x"), QStringLiteral("0")},
                                                        50.0, 5, QStringLiteral("mangelhaft"), {}, {})));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorStudentCorrectionScreen"),
                                               {{QStringLiteral("testId"), generated.testId}, {QStringLiteral("solo"), true}}));
        QTRY_COMPARE(text(QStringLiteral("correctionTitle")), QStringLiteral("Zahlen"));
        QTRY_VERIFY(item(QStringLiteral("correctionCard_1")));
        QVERIFY(item(QStringLiteral("correctionCompare_0"))->isVisible());
        QVERIFY(!item(QStringLiteral("correctionCompare_1"))->isVisible());
        // The view model is a QObject child of the page, so it can be found by type without an
        // object name.
        auto *vm = m_app->currentPage()->findChild<StudentCorrectionScreenModel *>();
        QVERIFY(vm);
        QCOMPARE(vm->scoreLine(), QStringLiteral("50 % · Note 5 mangelhaft"));
        // Calls the model directly with the row index; that the button is shown for this row was
        // checked above.
        vm->compare(0);
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorTaskReviewPage")));
        // The review page is still open while its check is deleted. cleanup closes the pages
        // afterwards and would report any warning this causes.
        QVERIFY(succeeds(SoloCourseStore::remove(generated)));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included here, after
// the class definition.
VELTARO_TEST_MAIN(TestSoloCheckScreens)
#include "tst_solo_check_screens.moc"
