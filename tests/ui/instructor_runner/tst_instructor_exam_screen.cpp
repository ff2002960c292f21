// The exam runner and the waiting room in the real root frame: a three-task exam (quiz,
// subnetting, class diagram) sat from the join to the submission against the app's cloud
// (the embedded store, or a classroom server when VELTARO_RUNNER_BACKEND=server), and the
// start, clock, draft, lock and submission rules against a scripted attempt store.

#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/services/solo_course_store.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/desk_check.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "modules/instructor/screens/runner/exam_attempt_store.h"
#include "modules/instructor/screens/runner/instructor_exam_screen.h"
#include "modules/instructor/screens/runner/instructor_waiting_room_screen.h"
#include "plugins/cloud_remote/remote_connection.h"
#include "server/classroom_server.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "exam/instructor_exam.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/task_support.h"
#include "support/test_support.h"
#include "utils/async_util.h"
#include "widgets/text_controller.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

namespace {

namespace cloud = veltaro::cloud;
const QString kPassword = QStringLiteral("pass-word-1");


// The option at index 2 is the right one, "Router" in the default list, so choosing 2 earns the
// full points and choosing 0 earns none. The question doubles as the title.
InstructorTaskRef quizTask(const QString &id, const QStringList &options = {"Hub", "Switch", "Router", "Bridge"})
{
    InstructorTaskRef t;
    t.kind = InstructorTaskKind::quiz;
    t.id = id;
    t.title = QStringLiteral("Welches Gerät verbindet Netze?");
    t.group = QStringLiteral("Netzwerk");
    cloud::Array answers;
    for (int i = 0; i < options.size(); ++i)
        answers.push_back(cloud::Map{{"text", options[i]}, {"korrekt", i == 2}});
    t.setSnapshot({{"frage", t.title}, {"antworten", answers}});
    return t;
}

// No start time is set and the creation lies ten minutes back, so the exam counts as begun and the
// runner opens without a waiting room. The id and the join code are fixed; tests vary the tasks
// and the limit.
InstructorTest scriptedExam(QList<InstructorTaskRef> tasks, int limit = 600)
{
    InstructorTest t;
    t.testId = QStringLiteral("exam-1");
    t.title = QStringLiteral("Netzwerk-Test");
    t.joinCode = QStringLiteral("ABC234");
    t.timeLimitSec = limit;
    t.createdAt = QDateTime::currentDateTime().addSecs(-600);
    t.tasks = std::move(tasks);
    return t;
}

// An attempt store whose every answer the test decides.
class ScriptedStore : public ExamAttemptStore {
public:
    // Plays the server's record of the attempt; empty means never started. Tests also write to it
    // while a runner is open, and the runner learns of it through the watch.
    std::optional<InstructorSubmission> submission;
    std::optional<QString> startFailure;  // a CloudError message with code Internal
    // Has an effect only together with startFailure.
    std::optional<cloud::CloudError::Code> startCode;
    // Keeps a start pending until the test clears it, to look at the runner in between.
    bool holdStart = false;
    // Counts calls, including starts that are held back or fail.
    int starts = 0;
    QList<QStringList> drafts;
    // One entry per try, whether it succeeds or not; `submits` holds only the accepted ones.
    // Comparing the two shows how often the runner tried again.
    QList<qint64> submitTimes;  // ms since `clock` started
    QList<ExamAttemptResult> submits;
    int failSubmits = 0;  // the first n writes fail
    std::optional<QString> submitRefusal;  // the server refuses every hand-in with this message
    bool hangSubmit = false;
    QElapsedTimer clock;
    // Read by watchTest on each poll; setting it to false is how a test closes the exam.
    bool testOpen = true;
    bool watchPaused = false;  // the own-submission poll delivers nothing
    bool unreachable = false;  // reads fail as they do while the server is down

    // The timer has to run before the first submitTimes entry, since elapsed() on a timer never
    // started gives no usable value.
    ScriptedStore() { clock.start(); }

    // A member handed out by co_return would be moved from: copies only.
    QCoro::Task<std::optional<InstructorSubmission>> loadMySubmission(QString) override
    {
        if (unreachable)
            throw cloud::CloudError(cloud::CloudError::Code::Unavailable, QStringLiteral("server unreachable"));
        std::optional<InstructorSubmission> copy = submission;
        co_return copy;
    }
    QCoro::Task<void> startAttempt(InstructorTest, QString) override
    {
        ++starts;
        while (holdStart)
            co_await sleepMs(10);
        // Comes after the hold and before the record is made, so a failed start leaves no attempt
        // behind.
        if (startFailure)
            throw cloud::CloudError(startCode.value_or(cloud::CloudError::Code::Internal), *startFailure);
        // An attempt that exists already keeps its start time and answers. Reopened attempts
        // depend on it: their clock goes on from the first start instead of beginning anew.
        if (!submission) {
            submission.emplace();
            submission->startedAt = QDateTime::currentDateTime();
        }
    }
    QCoro::Task<bool> saveDraftAnswers(InstructorTest, QString, QStringList answers) override
    {
        // A save that does not arrive is reported as false, not thrown, and leaves no entry. The
        // size of `drafts` is therefore the number of saves that got through.
        if (unreachable)
            co_return false;
        drafts.append(answers);
        co_return true;
    }
    QCoro::Task<void> submitAttempt(InstructorTest, QString, ExamAttemptResult result) override
    {
        // Noted before anything can fail, so the list counts this try too. With failSubmits = 2
        // the sizes 1 and 2 throw and the third try goes on.
        submitTimes.append(clock.elapsed());
        // Leaves the loop only when the test clears the flag, so a test that sets it has to reset
        // it to let this coroutine end.
        while (hangSubmit)
            co_await sleepMs(10);
        if (submitTimes.size() <= failSubmits)
            throw cloud::CloudError(cloud::CloudError::Code::Unavailable, QStringLiteral("server unreachable"));
        if (submitRefusal)
            throw cloud::CloudError(cloud::CloudError::Code::Internal, *submitRefusal);
        submits.append(result);
        // From here on the watch reports the attempt as handed in, just as a real store would
        // after an accepted write.
        if (submission)
            submission->submittedAt = QDateTime::currentDateTime();
    }
    InstructorTestStore::SubmissionWatch
    watchMySubmission(QString, std::function<void(const std::optional<InstructorSubmission> &)> listener) override
    {
        // Two layers of optional: the outer one empty means no news in this round, the inner one
        // empty means there is no submission. The poll reads the store through `this`, so the
        // store must live as long as the watch.
        auto poll = [this]() -> QCoro::Task<std::optional<std::optional<InstructorSubmission>>> {
            if (watchPaused)
                co_return std::nullopt;
            // The outer optional is filled even when `submission` is empty, so the listener is
            // told "no submission" and not "nothing new".
            std::optional<std::optional<InstructorSubmission>> copy(submission);
            co_return copy;
        };
        // Polling every 50 ms lets a test change a field and see the runner react well within the
        // usual wait.
        return std::make_unique<InstructorWatch<std::optional<InstructorSubmission>>>(50, poll, std::move(listener));
    }
    InstructorTestStore::TestWatch watchTest(QString, std::function<void(const InstructorTest &)> listener) override
    {
        auto poll = [this]() -> QCoro::Task<std::optional<InstructorTest>> {
            // Only the status is set; the remaining fields keep their defaults, so this exam says
            // nothing about title, tasks or limit.
            InstructorTest t;
            t.status = testOpen ? QStringLiteral("open") : QStringLiteral("closed");
            co_return t;
        };
        return std::make_unique<InstructorWatch<InstructorTest>>(50, poll, std::move(listener));
    }
};

} // namespace

// One application serves all tests, so each has to end on the start page, which cleanup()
// enforces. Two kinds of tests share it. Those that create profiles use the app's cloud, embedded
// or on a classroom server. The others install a ScriptedStore before the runner opens, change its
// fields to play server and instructor, and read from it what the runner wrote. Stores and timings
// are global, so they are put back after each test.
class TestInstructorExamScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Outlives any one server: the restart test brings up a second server on the same folder,
    // which keeps data and certificate.
    QTemporaryDir m_serverDir;
    // Null when the tests run on the embedded store; several tests ask this pointer which backend
    // is in use.
    std::unique_ptr<veltaro::server::ClassroomServer> m_server;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    QHash<QString, QString> m_uids;

    // On the page on top first: pages closing below may hold items of the same name.
    QQuickItem *item(const QString &name) const
    {
        if (QQuickItem *page = m_app->currentPage()) {
            if (QQuickItem *i = m_app->findVisual(name, page))
                return i;
        }
        // Falls back to the whole window for things that are not part of the page.
        return m_app->findVisual(name);
    }
    void click(const QString &name)
    {
        QQuickItem *target = nullptr;
        // Looked up again on each try, because the item may appear, or be replaced, while the wait
        // is running.
        QTRY_VERIFY2((target = item(name)) && target->isVisible() && target->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(target));
    }
    // Null as soon as another page is on top. Tests use that both to see that the runner has
    // closed and to avoid touching a model that may be gone.
    InstructorExamScreenModel *runner() const
    {
        QQuickItem *page = m_app->currentPage();
        return page && page->objectName() == u"InstructorExamScreen" ? page->property("model").value<InstructorExamScreenModel *>() : nullptr;
    }
    // The dialog's answer through its button, once the dialog shows that title.
    void answerDialog(const QString &title, bool yes)
    {
        // The title is part of the condition because one dialog often follows another; without it
        // the answer could go to the wrong question.
        QTRY_VERIFY2(runner() && runner()->dialogOpen() && runner()->dialogTitle() == title,
                     qPrintable(runner() ? runner()->dialogTitle() : QStringLiteral("no runner")));
        // The model says that a dialog is wanted; "opened" turns true only when the popup has
        // finished its opening transition. A click before that could miss the button.
        QTRY_VERIFY(m_app->currentPage()->findChild<QObject *>(QStringLiteral("examDialog"))->property("opened").toBool());
        click(yes ? QStringLiteral("examDialogYes") : QStringLiteral("examDialogNo"));
        // Done when the runner has closed, the dialog has closed or a follow-up question has taken
        // its place. Without this wait a second call could find the old dialog still standing.
        QTRY_VERIFY(!runner() || !runner()->dialogOpen() || runner()->dialogTitle() != title);
    }
    void shoot(const QString &name)
    {
        // Rendered even when no pictures are wanted, so the layout is up to date in both cases and
        // later checks of positions do not depend on the variable.
        QVERIFY(m_app->renderFrame());
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        for (bool dark : {false, true}) {
            ThemeProvider::instance()->setDarkMode(dark);
            QVERIFY(m_app->renderFrame());
            m_app->grab().save(dir + QStringLiteral("/runner-") + name + (dark ? u"-dark.png" : u"-light.png"));
        }
        // The theme is global; the tests that follow expect the light one.
        ThemeProvider::instance()->setDarkMode(false);
    }
    void popToBase()
    {
        // The number of pops is fixed at the start, so a page that stays open ends in a failed
        // comparison below and not in an endless loop.
        for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        QTRY_VERIFY(m_app->currentPage() && m_app->currentPage()->objectName() == u"SplashScreen");
    }
    InstructorExamScreenModel *openRunner(const InstructorTest &test, const QString &name = QStringLiteral("Sam#0001"))
    {
        // Null when the exam is refused or another page comes up, such as the waiting room. A
        // runner returned here may still be starting, so callers wait for its phase.
        if (!ExamRunner::open(test, name) || !m_app->waitForPage(QStringLiteral("InstructorExamScreen")))
            return nullptr;
        return runner();
    }

    // The runner of the exam once its attempt runs; null when it does not get there.
    InstructorExamScreenModel *startedRunner(const InstructorTest &test)
    {
        InstructorExamScreenModel *vm = openRunner(test);
        if (!vm || !QTest::qWaitFor([vm] { return vm->phase() == u"running"; }, 10000))
            return nullptr;
        return vm;
    }
    // Whether the exercise screen of a page has registered its answer collector.
    static bool screenReady(InstructorExamScreenModel *vm, int index)
    {
        // Reading a page's answer goes through its collector, so tests wait here before they call
        // take() or compare restored content. False after ten seconds.
        return QTest::qWaitFor([&] { return vm->controllerAt(index) && vm->controllerAt(index)->hasCollector(); }, 10000);
    }

    // The scripted runs do not touch the cloud: once is enough.
    void skipOnServer() const
    {
        if (m_server)
            QSKIP("scripted attempt store; runs with the embedded store only");
    }

    void createProfile(const QString &name)
    {
        // Creating a profile signs it in, so whoever was signed in before has to leave first.
        if (CloudAuth::instance().uid())
            QVERIFY(succeeds(CloudAuth::instance().signOut()));
        QVERIFY(succeeds(CloudAuth::instance().createLocalProfile(name, kPassword)));
        QTRY_VERIFY(CloudAuth::instance().uid());
        const QString uid = *CloudAuth::instance().uid();
        m_uids.insert(name, uid);
        const QString nickname = name + QStringLiteral("#0001");
        QVERIFY(succeeds(CloudStore::instance().merge(QStringLiteral("users/") + uid, {{"nickname", nickname}})));
    }
    void signInAs(const QString &name)
    {
        QVERIFY(succeeds(CloudAuth::instance().signOut()));
        QVERIFY(succeeds(CloudAuth::instance().signIn(cloud::Credential::local(name, kPassword))));
        QTRY_COMPARE(CloudAuth::instance().uid().value_or(QString()), m_uids.value(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        // Tests compare dialogs and labels with their German texts, so the language is set before
        // the app builds its first page.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        if (qEnvironmentVariable("VELTARO_RUNNER_BACKEND") == u"server") {
            veltaro::server::ServerOptions options;
            options.dataDir = m_serverDir.path();
            options.address = QHostAddress::LocalHost;
            // Port 0 lets the system choose a free port, so parallel runs do not collide. The real
            // number is known only after start() and is read back for the variable below.
            options.port = 0;
            m_server = std::make_unique<veltaro::server::ClassroomServer>();
            m_server->start(options);
            qputenv("VELTARO_SERVER", QStringLiteral("127.0.0.1:%1#%2")
                                          .arg(m_server->port())
                                          .arg(QString::fromLatin1(m_server->fingerprint().toHex()))
                                          .toUtf8());
        }
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
        m_app->window()->resize(1100, 900);
        if (m_server) {
            const auto link = veltaro::cloud::remote::RemoteConnection::configured();
            QVERIFY(link);
            // The first test creates a profile at once, which needs a connection that already
            // stands.
            QTRY_VERIFY_WITH_TIMEOUT(link->isConnected(), 10000);
        }
    }
    void cleanupTestCase()
    {
        ExamAttemptStores::reset();
        InstructorExamScreenModel::timing() = InstructorExamScreenModel::kDefaultTiming;
        // The app goes before the server, so no page is left polling a server that has gone.
        m_app.reset();
        m_server.reset();
        qunsetenv("VELTARO_SERVER");
        // The app's server connection lives until the process ends; what it says when it closes
        // comes after the test log and goes to stderr.
        if (qEnvironmentVariable("VELTARO_RUNNER_BACKEND") == u"server") {
            m_collector.reset();
            qInstallMessageHandler(nullptr);
        }
    }
    void init() { m_collector->clear(); }
    void cleanup()
    {
        ExamAttemptStores::reset();
        InstructorExamScreenModel::timing() = InstructorExamScreenModel::kDefaultTiming;
        // Closing comes before the check, so warnings raised while a page is torn down count
        // against the test that opened it.
        popToBase();
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    // The join by code, the three pages with their own and embedded answers, a draft on going to
    // the background, a reopened attempt that shows the saved answers, and the submission.
    void threeTaskExamFromJoinToSubmission()
    {
        createProfile(QStringLiteral("Ina"));
        InstructorTestStore::NewTest args;
        args.title = QStringLiteral("Netze und Modelle");
        args.timeLimitSec = 900;
        // Already begun, so joining leads straight into the attempt.
        args.scheduledAt = QDateTime::currentDateTime().addSecs(-60);
        // Fixed seeds keep the generated exercises the same from run to run.
        InstructorGeneratedOptions subnet;
        subnet.seed = 11;
        InstructorGeneratedOptions uml;
        uml.seed = 5;
        args.tasks = {quizTask(QStringLiteral("q1")),
                      InstructorGeneratedTasks::create(InstructorGeneratedKind::subnettingV4, subnet),
                      InstructorGeneratedTasks::create(InstructorGeneratedKind::umlClass, uml)};
        const std::optional<InstructorTest> created = resultOf(InstructorTestStore::createTest(args));
        QVERIFY(created);

        // A second profile sits the exam: the instructor's account only created it.
        createProfile(QStringLiteral("Sam"));
        const std::optional<std::optional<InstructorTest>> joined = resultOf(InstructorTestStore::loadByJoinCode(created->joinCode));
        QVERIFY(joined && *joined);
        InstructorTest exam = **joined;
        // The server keeps the tasks back until it started the attempt: the runner loads them then.
        QVERIFY(exam.tasks.isEmpty());
        // The number of tasks is known before the tasks themselves are.
        QCOMPARE(exam.taskCount(), 3);

        InstructorExamScreenModel *vm = openRunner(exam);
        QVERIFY(vm);
        QTRY_COMPARE_WITH_TIMEOUT(vm->phase(), QStringLiteral("running"), 10000);
        // The limit is 900 seconds; up to ten may pass while the runner starts and loads.
        QVERIFY2(vm->secondsLeft() > 890 && vm->secondsLeft() <= 900, qPrintable(vm->clockText()));
        QCOMPARE(vm->chips().size(), 3);
        QCOMPARE(vm->pageKind(), QStringLiteral("choice"));
        QCOMPARE(vm->forwardText(), QStringLiteral("Weiter"));
        // Asks the cloud itself, so a clock that merely runs on the screen does not pass for a
        // started attempt.
        const auto started = resultOf(InstructorTestStore::loadMySubmission(exam.testId));
        QVERIFY(started && *started && (*started)->startedAt);

        click(QStringLiteral("examOption2"));
        QTRY_COMPARE(vm->selectedOption(), 2);
        shoot(QStringLiteral("quiz"));
        click(QStringLiteral("examForward"));
        QTRY_COMPARE(vm->pageIndex(), 1);
        QVERIFY(!vm->dialogOpen());

        // The subnetting screen inside the page takes the student's first value.
        QCOMPARE(vm->pageKind(), QStringLiteral("embedded"));
        QTRY_VERIFY_WITH_TIMEOUT(vm->controllerAt(1) && vm->controllerAt(1)->hasCollector(), 10000);
        QObject *subnetting = vm->embeddedItem(1)->property("model").value<QObject *>();
        QVERIFY(subnetting);
        // Reads the rows afresh on each call and captures the pointer by reference. After the
        // runner is reopened and `subnetting` points to the new screen, the same lambda finds the
        // new field.
        const auto firstAskField = [&]() -> TextController * {
            for (const QVariant &row : subnetting->property("rows").toList()) {
                if (row.toMap().value("kind").toString() == u"ask")
                    return row.toMap().value("controller").value<TextController *>();
            }
            return nullptr;
        };
        QVERIFY(firstAskField());
        firstAskField()->setText(QStringLiteral("192.168.10.0"));
        shoot(QStringLiteral("subnetting"));

        // The class diagram: one class drawn, then back to the subnetting page.
        click(QStringLiteral("examChip2"));
        QTRY_COMPARE(vm->pageIndex(), 2);
        QCOMPARE(vm->forwardText(), QStringLiteral("Abgeben"));
        QTRY_VERIFY_WITH_TIMEOUT(vm->controllerAt(2) && vm->controllerAt(2)->hasCollector(), 10000);
        // Goes through `vm` on each call for the same reason: the reopened runner has another
        // board.
        const auto diagramModel = [&] { return vm->embeddedItem(2)->property("editorModel").value<QObject *>(); };
        QVERIFY(diagramModel());
        QVERIFY(QMetaObject::invokeMethod(diagramModel(), "addNamedClass", Q_ARG(QString, QStringLiteral("Kunde")),
                                          Q_ARG(bool, false), Q_ARG(QVariant, QVariant())));
        // "Anordnen" tells its result over the embedded board, not over the runner's buttons.
        QVERIFY(QMetaObject::invokeMethod(diagramModel(), "arrange"));
        QTRY_VERIFY(m_app->findVisual(QStringLiteral("snackBarText"))
                    && m_app->findVisual(QStringLiteral("snackBarText"))->property("text").toString() == u"Anordnung aktualisiert");
        QVERIFY(m_app->renderFrame());
        // Searched below the embedded page only, so that no other board by that name can be taken
        // for it.
        QQuickItem *board = m_app->findVisual(QStringLiteral("board"), vm->embeddedItem(2));
        QVERIFY(board);
        const QString fault = toastFault(m_app->currentPage(), board);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        shoot(QStringLiteral("diagram"));
        QQuickItem *toasts = m_app->findVisual(QStringLiteral("snackBars"));
        // The messages would lie over the page and could catch the click on the chip that follows.
        while (toasts->property("count").toInt() > 0)
            QVERIFY(QMetaObject::invokeMethod(toasts, "dismiss"));
        click(QStringLiteral("examChip1"));
        QTRY_COMPARE(vm->pageIndex(), 1);

        // Going to the background saves the draft at once, the diagram left behind included.
        vm->lifecycleChanged(Qt::ApplicationInactive);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The lambda runs again on each try and loads the record anew, since the save is
                // asynchronous. The quiz answer is the bare index "2"; the other two are
                // documents, so only the typed content is looked for.
                const auto sub = resultOf(InstructorTestStore::loadMySubmission(exam.testId));
                return sub && *sub && (*sub)->answers.size() == 3 && (*sub)->answers[0] == u"2"
                       && (*sub)->answers[1].contains(u"192.168.10.0") && (*sub)->answers[2].contains(u"Kunde");
            }(),
            10000);

        // The app closes without a submission and the student comes back to the saved work.
        popToBase();
        // `exam` still has no tasks of its own, so this also covers loading them for an attempt
        // that is already running.
        vm = openRunner(exam);
        QVERIFY(vm);
        QTRY_COMPARE_WITH_TIMEOUT(vm->phase(), QStringLiteral("running"), 10000);
        QCOMPARE(vm->selectedOption(), 2);
        // Holds before page 1 has been opened in this runner, so it comes from the stored draft
        // and not from a screen.
        QVERIFY(vm->pageFilled(1));
        vm->goToPage(1);
        QTRY_VERIFY_WITH_TIMEOUT(vm->controllerAt(1) && vm->controllerAt(1)->hasCollector(), 10000);
        subnetting = vm->embeddedItem(1)->property("model").value<QObject *>();
        // Waits because the screen may take over its saved state after the collector is
        // registered.
        QTRY_COMPARE(firstAskField()->text(), QStringLiteral("192.168.10.0"));
        vm->goToPage(2);
        QTRY_VERIFY_WITH_TIMEOUT(vm->controllerAt(2) && vm->controllerAt(2)->hasCollector(), 10000);
        QString document;
        QVERIFY(QMetaObject::invokeMethod(diagramModel(), "documentJson", Q_RETURN_ARG(QString, document)));
        QVERIFY2(document.contains(u"Kunde"), qPrintable(document));

        click(QStringLiteral("examForward"));
        answerDialog(QStringLiteral("Wirklich abgeben?"), true);
        // Handed in: closing the window now asks nothing, the answers are stored.
        QTRY_COMPARE_WITH_TIMEOUT(vm->dialogTitle(), QStringLiteral("Test abgegeben"), 10000);
        QVariant holdsWork;
        QVERIFY(QMetaObject::invokeMethod(m_app->currentPage(), "holdsWork", Q_RETURN_ARG(QVariant, holdsWork)));
        QVERIFY(!holdsWork.toBool());
        answerDialog(QStringLiteral("Test abgegeben"), true);
        QTRY_VERIFY_WITH_TIMEOUT(!runner(), 5000);

        const auto done = resultOf(InstructorTestStore::loadMySubmission(exam.testId));
        QVERIFY(done && *done && (*done)->isSubmitted());
        const QStringList answers = (*done)->answers;
        QCOMPARE(answers.size(), 3);
        QCOMPARE(answers[0], QStringLiteral("2"));
        QVERIFY2(answers[1].contains(u"192.168.10.0"), qPrintable(answers[1]));
        QVERIFY2(answers[2].contains(u"Kunde"), qPrintable(answers[2]));
        // Scored: the right option earns the quiz task's points, the rest stays partly open.
        QCOMPARE((*done)->taskPoints.count(QStringLiteral("q1")), size_t(1));
        // 100 points over three tasks make 33 each with one left over; the first task gets it,
        // hence 34. The percentage below can therefore not fall under 34, and with two unfinished
        // tasks it stays under 100.
        QCOMPARE((*done)->taskPoints.at(QStringLiteral("q1")), qint64(34));
        QVERIFY((*done)->percent && *(*done)->percent >= 34 && *(*done)->percent < 100);
        QVERIFY((*done)->grade);
    }

    // A learner's own check: started afresh, no drafts, handed in without a closing dialog.
    void soloCheckRunsOnTheLearnersStore()
    {
        createProfile(QStringLiteral("Lena"));
        // The single question is answered with the right option, which is why the result below is
        // exactly 100 percent.
        const auto check = resultOf(SoloCourseStore::create({quizTask(QStringLiteral("s1"))}, 300, QStringLiteral("Mein Check")));
        QVERIFY(check);
        QVERIFY(check->solo);
        InstructorExamScreenModel *vm = openRunner(*check, QStringLiteral("Lena#0001"));
        QVERIFY(vm);
        QTRY_COMPARE_WITH_TIMEOUT(vm->phase(), QStringLiteral("running"), 10000);
        vm->chooseOption(2);
        vm->next();
        answerDialog(QStringLiteral("Wirklich abgeben?"), true);
        // No "Test abgegeben" is answered before this: a solo check closes its runner straight
        // after the confirmation. The result is then read from the learner's store, not the
        // instructor's.
        QTRY_VERIFY_WITH_TIMEOUT(!runner(), 10000);
        QVERIFY(!m_app->currentPage() || m_app->currentPage()->objectName() != u"InstructorExamScreen");
        const auto done = resultOf(SoloCourseStore::loadMySubmission(check->testId));
        QVERIFY(done && *done && (*done)->isSubmitted());
        QCOMPARE((*done)->answers, QStringList{"2"});
        QCOMPARE((*done)->percent.value_or(-1), 100.0);
    }

    // A saved answer of a screen that cannot take it back stays as it was until the student
    // changes that screen.
    void untouchedScreenKeepsTheSavedAnswer()
    {
        skipOnServer();
        auto store = std::make_shared<ScriptedStore>();
        // Installed before the runner opens, so that the very first request already goes to the
        // script.
        ExamAttemptStores::installInstructor(store);
        InstructorGeneratedOptions o;
        o.seed = 3;
        // Carries the right exercise kind but a state the chmod screen has no use for, so an
        // answer collected from that screen would differ from this text.
        const QString saved = QStringLiteral(R"({"ok":true,"given":"saved elsewhere","exerciseKind":"chmod","givenState":{"x":1}})");
        store->submission.emplace();
        store->submission->startedAt = QDateTime::currentDateTime().addSecs(-10);
        store->submission->answers = {QString(), saved};
        InstructorExamScreenModel *vm = openRunner(scriptedExam({quizTask("q"), InstructorGeneratedTasks::create(InstructorGeneratedKind::chmod, o)}));
        QVERIFY(vm);
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        vm->goToPage(1);
        QTRY_VERIFY_WITH_TIMEOUT(vm->controllerAt(1) && vm->controllerAt(1)->hasCollector(), 10000);
        // Gives the screen time to report something by itself. If it did, leaving the page would
        // replace the saved answer, and the last comparison would notice.
        QTest::qWait(50);
        vm->goToPage(0);
        vm->lifecycleChanged(Qt::ApplicationInactive);
        QTRY_VERIFY(!store->drafts.isEmpty());
        // Compared character by character: the text has to pass through the runner unread and
        // unchanged.
        QCOMPARE(store->drafts.last().value(1), saved);
    }

    // A network built in the exam comes back in the builder when the attempt is reopened.
    void networkBuilderComesBack()
    {
        skipOnServer();
        auto store = std::make_shared<ScriptedStore>();
        ExamAttemptStores::installInstructor(store);
        InstructorGeneratedOptions o;
        o.seed = 2;
        const InstructorTest exam = scriptedExam({InstructorGeneratedTasks::create(InstructorGeneratedKind::networkBuilder, o)});
        InstructorExamScreenModel *vm = startedRunner(exam);
        QVERIFY(vm && screenReady(vm, 0));
        QObject *builder = vm->embeddedItem(0)->property("builder").value<QObject *>();
        QVERIFY(builder);
        // The baseline shows that the added device really changes the answer; otherwise the round
        // trip would only prove that an empty network comes back.
        const QString untouched = vm->controllerAt(0)->take();
        QVERIFY(QMetaObject::invokeMethod(builder, "addDeviceFromPalette", Q_ARG(QString, QStringLiteral("pc"))));
        const QString built = vm->controllerAt(0)->take();
        QVERIFY(built != untouched);
        vm->lifecycleChanged(Qt::ApplicationInactive);
        QTRY_COMPARE(store->drafts.size(), 1);
        QCOMPARE(store->drafts.first().value(0), built);
        popToBase();

        // The script keeps drafts and the attempt apart, so the test does the server's part and
        // moves the saved answers into the record before reopening.
        store->submission->answers = store->drafts.first();
        vm = startedRunner(exam);
        QVERIFY(vm && screenReady(vm, 0));
        // Equal text means that the rebuilt network gives the same answer as the one that was
        // saved, not merely a similar one.
        QCOMPARE(vm->controllerAt(0)->take(), built);
    }

    // A desk check's typed answers and a program's code come back too.
    void catalogueScreensComeBack()
    {
        skipOnServer();
        auto store = std::make_shared<ScriptedStore>();
        ExamAttemptStores::installInstructor(store);
        InstructorTaskRef desk;
        desk.kind = InstructorTaskKind::deskCheck;
        // Catalogue tasks are referred to by kind and id alone; no snapshot goes with them.
        desk.id = DeskCheckCatalog::tasks().first().id;
        desk.title = QStringLiteral("Schreibtischtest");
        InstructorTaskRef program;
        program.kind = InstructorTaskKind::programming;
        program.id = ProgrammingCatalog::tasks().first().id;
        program.title = QStringLiteral("Programm");
        const InstructorTest exam = scriptedExam({desk, program});
        InstructorExamScreenModel *vm = startedRunner(exam);
        QVERIFY(vm && screenReady(vm, 0));
        QObject *deskModel = vm->embeddedItem(0)->property("model").value<QObject *>();
        const QString deskUntouched = vm->controllerAt(0)->take();
        // Taken from the catalogue instead of being fixed here, so the test has to cope with both
        // ways of answering: picking a choice or typing into a field.
        const DeskCheckItem &firstItem = DeskCheckCatalog::tasks().first().items.first();
        if (firstItem.kind == DeskCheckAnswerKind::choice) {
            QVERIFY(QMetaObject::invokeMethod(deskModel, "choose", Q_ARG(int, 0), Q_ARG(QString, firstItem.choices.value(0))));
        } else {
            auto *field = qobject_cast<TextController *>(deskModel->property("itemInputs").toList().value(0).value<QObject *>());
            QVERIFY(field);
            field->setText(QStringLiteral("42"));
        }
        const QString deskAnswer = vm->controllerAt(0)->take();
        QVERIFY2(deskAnswer != deskUntouched, qPrintable(deskAnswer));
        vm->goToPage(1);
        // A registered collector is not enough here: the wait also asks for a non-empty answer, so
        // the edit below replaces code that is already there.
        QTRY_VERIFY_WITH_TIMEOUT(vm->controllerAt(1) && vm->controllerAt(1)->hasCollector() && !vm->controllerAt(1)->take().isEmpty(),
                                 10000);
        QObject *programModel = vm->embeddedItem(1)->property("model").value<QObject *>();
        QVERIFY(QMetaObject::invokeMethod(programModel, "setSource", Q_ARG(QString, QStringLiteral("// mein Code\n"))));
        const QString programAnswer = vm->controllerAt(1)->take();
        QVERIFY2(programAnswer.contains(u"mein Code"), qPrintable(programAnswer));
        vm->lifecycleChanged(Qt::ApplicationInactive);
        QTRY_COMPARE(store->drafts.size(), 1);
        // Both answers are expected, although only the second page is open when the draft is
        // saved.
        QCOMPARE(store->drafts.first(), (QStringList{deskAnswer, programAnswer}));
        popToBase();

        store->submission->answers = store->drafts.first();
        vm = startedRunner(exam);
        QVERIFY(vm && screenReady(vm, 0));
        QTRY_COMPARE(vm->controllerAt(0)->take(), deskAnswer);
        vm->goToPage(1);
        QVERIFY(screenReady(vm, 1));
        QTRY_COMPARE(vm->controllerAt(1)->take(), programAnswer);
    }

    // Where the start leads: waiting room only without a submission, the closing dialog or the
    // correction page for a submitted one, and each start failure with its own reason.
    void bootBranches()
    {
        skipOnServer();
        auto store = std::make_shared<ScriptedStore>();
        ExamAttemptStores::installInstructor(store);
        InstructorTest later = scriptedExam({quizTask("q")});
        // An hour ahead, so only a stored attempt can get past the waiting room.
        later.scheduledAt = QDateTime::currentDateTime().addSecs(3600);

        // Without tasks there is only the message: nothing is started.
        InstructorExamScreenModel *empty = openRunner(scriptedExam({}));
        QVERIFY(empty);
        QVERIFY(item(QStringLiteral("examNoTasks"))->isVisible());
        // That nothing happens can only be seen after giving it the time to happen.
        QTest::qWait(100);
        QCOMPARE(store->starts, 0);
        popToBase();

        QVERIFY(ExamRunner::open(later, QStringLiteral("Sam")));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorWaitingRoomScreen")));
        QCOMPARE(store->starts, 0);
        // Start page plus waiting room: the runner's page gave way and does not lie underneath.
        QCOMPARE(m_app->navigatorDepth(), 2);
        popToBase();

        // A stored start outweighs the schedule: the same exam that led to the waiting room now
        // runs. The start is still requested once, and the script keeps the time already recorded.
        store->submission.emplace();
        store->submission->startedAt = QDateTime::currentDateTime();
        InstructorExamScreenModel *vm = openRunner(later);
        QVERIFY(vm);
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        QCOMPARE(store->starts, 1);
        popToBase();

        store->submission->submittedAt = QDateTime::currentDateTime();
        QVERIFY(openRunner(later));
        // Said in place of the attempt: no clock, no task page behind the question.
        QTRY_COMPARE(runner()->dialogTitle(), QStringLiteral("Test bereits abgegeben"));
        QVERIFY(runner()->handedIn());
        QVERIFY(item(QStringLiteral("examHandedIn"))->isVisible());
        QVERIFY(!item(QStringLiteral("examClock"))->isVisible());
        answerDialog(QStringLiteral("Test bereits abgegeben"), true);
        QTRY_VERIFY(!runner());
        // Still the one from before: an attempt that was handed in is not started again.
        QCOMPARE(store->starts, 1);

        InstructorTest solo = scriptedExam({quizTask("q")});
        solo.solo = true;
        auto soloStore = std::make_shared<ScriptedStore>();
        soloStore->submission.emplace();
        soloStore->submission->submittedAt = QDateTime::currentDateTime();
        // Solo checks have a store of their own, so the instructor's script stays in place and its
        // counters are not touched.
        ExamAttemptStores::installSolo(soloStore);
        QVERIFY(ExamRunner::open(solo, QStringLiteral("Ich")));
        // A submitted check opens its correction in the runner's place.
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorStudentCorrectionScreen")));
        QTRY_VERIFY(!runner());
        QCOMPARE(soloStore->starts, 0);
        popToBase();

        // With the old record gone the runner has to start the attempt again and so meets the
        // scripted failure. By its own data this exam has begun; the server's "not started yet"
        // wins and leads to the waiting room.
        store->submission.reset();
        store->startFailure = QStringLiteral(R"(startAttempt http 400: {"error":{"message":"Test not started yet"}})");
        QVERIFY(ExamRunner::open(scriptedExam({quizTask("q")}), QStringLiteral("Sam")));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorWaitingRoomScreen")));
        popToBase();

        store->startFailure = QStringLiteral("startAttempt timeout");
        store->startCode = cloud::CloudError::Code::DeadlineExceeded;
        vm = openRunner(scriptedExam({quizTask("q")}));
        QVERIFY(vm);
        QTRY_VERIFY(vm->dialogOpen());
        // Nothing may be typed into an attempt that never started.
        QVERIFY(!vm->inputEnabled());
        QCOMPARE(vm->dialogTitle(), QStringLiteral("Start fehlgeschlagen"));
        QVERIFY2(vm->dialogMessage().contains(u"nicht rechtzeitig"), qPrintable(vm->dialogMessage()));
        QTRY_VERIFY(m_app->currentPage()->findChild<QObject *>(QStringLiteral("examDialog"))->property("opened").toBool());
        shoot(QStringLiteral("start-failed"));
        answerDialog(vm->dialogTitle(), true);
        QTRY_VERIFY(!runner());
    }

    // The clock counts from the stored start; an attempt whose time ran out while the app was
    // closed is handed in at once; a pause saves a draft only once the start has taken the
    // stored draft over.
    void clockAndDrafts()
    {
        skipOnServer();
        auto store = std::make_shared<ScriptedStore>();
        ExamAttemptStores::installInstructor(store);
        store->submission.emplace();
        // 100 of 600 seconds are used up, so about 500 remain; the check below allows two seconds
        // for opening the runner.
        store->submission->startedAt = QDateTime::currentDateTime().addSecs(-100);
        // Four entries for three tasks: the blank one leaves its answer empty and the surplus one
        // is dropped, which gives "1", "", "0".
        store->submission->answers = {QStringLiteral("1"), QStringLiteral("   "), QStringLiteral("0"), QStringLiteral("extra")};
        store->holdStart = true;
        InstructorTaskRef text = quizTask("c");
        text.kind = InstructorTaskKind::custom;
        text.setSnapshot({{"mode", "text"}, {"frage", "Was macht DNS?"}});
        InstructorExamScreenModel *vm = openRunner(scriptedExam({quizTask("a"), text, quizTask("b")}));
        QVERIFY(vm);
        QTRY_COMPARE(store->starts, 1);
        // The start still hangs and the stored answers are not in the runner yet. A draft saved at
        // this moment would overwrite the student's work with empty answers.
        vm->lifecycleChanged(Qt::ApplicationInactive);
        QTest::qWait(50);
        QVERIFY(store->drafts.isEmpty());
        store->holdStart = false;
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        QVERIFY2(vm->secondsLeft() >= 498 && vm->secondsLeft() <= 500, qPrintable(vm->clockText()));
        QCOMPARE(vm->answers(), (QStringList{"1", "", "0"}));
        QCOMPARE(vm->selectedOption(), 1);
        vm->lifecycleChanged(Qt::ApplicationInactive);
        QTRY_COMPARE(store->drafts.size(), 1);
        QCOMPARE(store->drafts.first(), (QStringList{"1", "", "0"}));

        // A typed answer goes with the next page change.
        vm->goToPage(1);
        QCOMPARE(vm->pageKind(), QStringLiteral("freeText"));
        vm->answerField()->setText(QStringLiteral("Namen auflösen"));
        vm->goToPage(2);
        QCOMPARE(vm->answers().value(1), QStringLiteral("Namen auflösen"));
        vm->goToPage(1);
        QCOMPARE(vm->answerField()->text(), QStringLiteral("Namen auflösen"));
        // QPointer turns null when the model is destroyed, so the check below sees whether
        // something still keeps it alive.
        const QPointer<InstructorExamScreenModel> closed(vm);
        popToBase();
        QTRY_VERIFY2(!closed, "a closed runner keeps no timers or watches");

        // Two seconds left: red at once, then the clock runs out, the workspace dims and the
        // attempt goes in as timed out.
        store->submission->startedAt = QDateTime::currentDateTime().addSecs(-598);
        vm = openRunner(scriptedExam({quizTask("a"), quizTask("b")}));
        QVERIFY(vm);
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        QVERIFY(vm->clockWarns());
        vm->chooseOption(2);
        QTRY_VERIFY_WITH_TIMEOUT(vm->locked(), 5000);
        answerDialog(QStringLiteral("Zeit abgelaufen"), true);
        QCOMPARE(store->submits.size(), 1);
        // The option chosen just before the end is included; the untouched second task goes in as
        // an empty answer.
        QCOMPARE(store->submits.first().answers, (QStringList{"2", ""}));
        QTRY_VERIFY(!runner());
        store->submits.clear();
        // The script marked the attempt as handed in. Without this reset the next runner would
        // show "bereits abgegeben" instead of running out of time.
        store->submission->submittedAt.reset();

        // 100 seconds beyond the limit, so there is nothing left to count down and the hand-in
        // follows at once.
        store->submission->startedAt = QDateTime::currentDateTime().addSecs(-700);
        store->drafts.clear();
        InstructorTest single = scriptedExam({quizTask("a")});
        single.singleTask = true;
        vm = openRunner(single);
        QVERIFY(vm);
        QCOMPARE(vm->pointsText(), QString());
        answerDialog(QStringLiteral("Zeit abgelaufen"), true);
        QCOMPARE(store->submits.size(), 1);
        // An exam of a single task shows no points and is handed in without grade or label. A
        // draft is saved on this path as well, as the next check shows.
        QVERIFY(!store->submits.first().grade && !store->submits.first().gradeLabel);
        QCOMPARE(store->drafts.size(), 1);
        QTRY_VERIFY(!runner());
    }

    // While the server cannot be reached the runner says that the answers are not saved, tries
    // again every few seconds and drops the banner with the first draft that is saved.
    void unreachableServerShowsABanner()
    {
        skipOnServer();
        // timing() hands out the global values themselves, so these stay in force until cleanup()
        // restores the defaults. The usual draft interval of 8 seconds would make the test slow.
        InstructorExamScreenModel::timing().draftMs = 400;
        InstructorExamScreenModel::timing().offlineDraftMs = 100;
        auto store = std::make_shared<ScriptedStore>();
        ExamAttemptStores::installInstructor(store);
        InstructorExamScreenModel *vm = openRunner(scriptedExam({quizTask("a"), quizTask("b")}));
        QVERIFY(vm);
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        QVERIFY(!item(QStringLiteral("examConnectionBanner"))->isVisible());
        // Taken before the banner exists, to compare with once it is showing.
        const QPointF chipsAt = item(QStringLiteral("examChips"))->mapToScene(QPointF(0, 0));
        store->unreachable = true;
        vm->chooseOption(1);
        // Saves at once instead of waiting for the next interval, so the failure shows without
        // delay.
        vm->lifecycleChanged(Qt::ApplicationInactive);
        QTRY_VERIFY(!vm->connectionText().isEmpty());
        QTRY_VERIFY(item(QStringLiteral("examConnectionBanner"))->isVisible());
        QVERIFY(item(QStringLiteral("examConnectionText"))->property("text").toString().startsWith(
            QStringLiteral("Keine Verbindung zum Server")));
        shoot(QStringLiteral("offline"));
        // The banner lies over the page (the shot laid it out): nothing under it moves while a
        // pointer may be on its way.
        QCOMPARE(item(QStringLiteral("examChips"))->mapToScene(QPointF(0, 0)), chipsAt);
        const qsizetype before = store->drafts.size();
        // Room for several tries at 100 ms each. They all fail, and since the script records only
        // saves that arrive, the count must not move.
        QTest::qWait(500);
        QCOMPARE(store->drafts.size(), before);
        store->unreachable = false;
        QTRY_VERIFY_WITH_TIMEOUT(vm->connectionText().isEmpty(), 3000);
        // The banner goes with a successful save, not with the connection alone, and that save
        // carries the answer chosen while offline.
        QVERIFY(store->drafts.size() > before);
        QCOMPARE(store->drafts.last().value(0), QStringLiteral("1"));
        QTRY_VERIFY(!item(QStringLiteral("examConnectionBanner"))->isVisible());
    }

    // The classroom server restarts under a running attempt (same data, same certificate): the
    // runner says that the answers are not saved while it is away, and is back, with the draft
    // stored, within seconds of the server.
    void serverRestartShowsABannerAndHeals()
    {
        if (!m_server)
            QSKIP("needs the classroom server");
        // Shorter than the default, so drafts are tried often enough while the server is away and
        // after it is back.
        InstructorExamScreenModel::timing().draftMs = 1000;
        createProfile(QStringLiteral("Ute"));
        InstructorTestStore::NewTest args;
        args.title = QStringLiteral("Neustart");
        args.timeLimitSec = 900;
        args.scheduledAt = QDateTime::currentDateTime().addSecs(-60);
        args.tasks = {quizTask(QStringLiteral("q1")), quizTask(QStringLiteral("q2"))};
        const std::optional<InstructorTest> created = resultOf(InstructorTestStore::createTest(args));
        QVERIFY(created);
        createProfile(QStringLiteral("Kim"));
        const auto joined = resultOf(InstructorTestStore::loadByJoinCode(created->joinCode));
        QVERIFY(joined && *joined);
        InstructorExamScreenModel *vm = openRunner(**joined, QStringLiteral("Kim#0001"));
        QVERIFY(vm);
        QTRY_COMPARE_WITH_TIMEOUT(vm->phase(), QStringLiteral("running"), 10000);
        QVERIFY(vm->connectionText().isEmpty());

        // Remembered before the server goes: the app holds a fixed address, so the new server has
        // to listen on the same port. The data folder is reused as well, since the app also checks
        // the certificate's fingerprint.
        const quint16 port = m_server->port();
        m_server.reset();
        // Chosen while no server is there, so finding it stored at the end proves that the draft
        // was sent later.
        vm->chooseOption(1);
        vm->lifecycleChanged(Qt::ApplicationInactive);
        QTRY_VERIFY_WITH_TIMEOUT(!vm->connectionText().isEmpty(), 15000);
        QTRY_VERIFY(item(QStringLiteral("examConnectionBanner"))->isVisible());
        shoot(QStringLiteral("server-away"));

        veltaro::server::ServerOptions options;
        options.dataDir = m_serverDir.path();
        options.address = QHostAddress::LocalHost;
        options.port = port;
        m_server = std::make_unique<veltaro::server::ClassroomServer>();
        m_server->start(options);
        // Started after start() has returned, so the time reported is the runner's own delay and
        // not the server's.
        QElapsedTimer back;
        back.start();
        // Within seconds, not the minute and more the apps once needed.
        QTRY_VERIFY_WITH_TIMEOUT(vm->connectionText().isEmpty(), 15000);
        qInfo("the banner went %lld ms after the server was back", back.elapsed());
        QTRY_VERIFY(!item(QStringLiteral("examConnectionBanner"))->isVisible());
        // Read from the new server: a vanished banner alone would not show that the answer
        // arrived.
        const auto stored = resultOf(InstructorTestStore::loadMySubmission(created->testId));
        QVERIFY(stored && *stored);
        QCOMPARE((*stored)->answers.value(0), QStringLiteral("1"));
        QCOMPARE(vm->phase(), QStringLiteral("running"));
    }

    // The server's refusal of a hand-in to a closed exam comes out in words, and the runner
    // closes instead of offering a try that would be refused again.
    void refusedHandInSaysWhy()
    {
        skipOnServer();
        auto store = std::make_shared<ScriptedStore>();
        ExamAttemptStores::installInstructor(store);
        store->submitRefusal = QStringLiteral("submitAttempt http 400: {\"error\":{\"status\":\"FAILED_PRECONDITION\",\"message\":\"Test is closed\"}}");
        InstructorExamScreenModel *vm = openRunner(scriptedExam({quizTask("a")}));
        QVERIFY(vm);
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        // Any answer will do; without one the runner would ask about the empty task first.
        vm->chooseOption(0);
        vm->next();
        answerDialog(QStringLiteral("Wirklich abgeben?"), true);
        QTRY_VERIFY(vm->dialogOpen() && vm->dialogTitle() == QStringLiteral("Abgabe nicht möglich"));
        QCOMPARE(vm->dialogMessage(), QStringLiteral("Der Test wurde geschlossen. Der Server nimmt keine Antworten mehr an."));
        shoot(QStringLiteral("submit-refused"));
        answerDialog(QStringLiteral("Abgabe nicht möglich"), true);
        QTRY_VERIFY_WITH_TIMEOUT(!runner(), 5000);
        // A final refusal is not tried again, neither by the runner itself nor through the dialog.
        QCOMPARE(store->submitTimes.size(), 1);
    }

    // A user's submission tries once; a locked one three times, 1 and 2 steps apart; a write that
    // hangs fails at the runner's limit; the failure dialog's button tries again.
    void submissionRetries()
    {
        skipOnServer();
        // With steps of 150 ms the waits between three tries are 150 and 300 ms, long enough to
        // measure and short enough for a test. The limit of 400 ms stands in for the usual 30
        // seconds.
        InstructorExamScreenModel::timing().retryStepMs = 150;
        InstructorExamScreenModel::timing().submitLimitMs = 400;
        auto store = std::make_shared<ScriptedStore>();
        ExamAttemptStores::installInstructor(store);
        store->failSubmits = 1;
        InstructorExamScreenModel *vm = openRunner(scriptedExam({quizTask("a")}));
        QVERIFY(vm);
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        vm->chooseOption(0);
        vm->next();
        answerDialog(QStringLiteral("Wirklich abgeben?"), true);
        QTRY_VERIFY(vm->dialogOpen());
        QCOMPARE(vm->dialogTitle(), QStringLiteral("Abgeben"));
        QCOMPARE(vm->dialogMessage(), QStringLiteral("Abgeben fehlgeschlagen: server unreachable"));
        // The first write failed and no second one followed by itself: with the student present,
        // the dialog offers the next try.
        QCOMPARE(store->submitTimes.size(), 1);
        QVERIFY(!vm->submitting());
        shoot(QStringLiteral("submit-failed"));
        answerDialog(QStringLiteral("Abgeben"), true);
        answerDialog(QStringLiteral("Test abgegeben"), true);
        // One failed write and the one started from the dialog.
        QCOMPARE(store->submitTimes.size(), 2);
        QCOMPARE(store->submits.first().answers, QStringList{"0"});
        QCOMPARE(store->submits.first().percent, 0.0);  // "Hub" is wrong
        QCOMPARE(store->submits.first().grade, std::optional<int>(6));
        QCOMPARE(store->submits.first().gradeLabel, std::optional<QString>(QStringLiteral("ungenügend")));
        popToBase();

        // The instructor forces the submission; two writes fail.
        store = std::make_shared<ScriptedStore>();
        // A new script for each part starts with empty lists. The page before it was closed first,
        // so no old runner writes into the new one.
        ExamAttemptStores::installInstructor(store);
        store->failSubmits = 2;
        vm = openRunner(scriptedExam({quizTask("a"), quizTask("b")}));
        QVERIFY(vm);
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        // Set on the stored record, as the instructor's side would do it; the watch brings it to
        // the runner, which locks without asking the student.
        store->submission->forceSubmitRequested = true;
        QTRY_VERIFY(vm->locked());
        answerDialog(QStringLiteral("Zeit abgelaufen"), true);
        QCOMPARE(store->submitTimes.size(), 3);
        // The times are taken at the start of each write, so the gaps contain the waiting. They
        // may be longer than planned on a busy machine, hence lower bounds only, plus the check
        // that the second is the longer one.
        const qint64 firstGap = store->submitTimes[1] - store->submitTimes[0];
        const qint64 secondGap = store->submitTimes[2] - store->submitTimes[1];
        QVERIFY2(firstGap >= 150 && secondGap >= 300 && secondGap > firstGap,
                 qPrintable(QStringLiteral("%1 %2").arg(firstGap).arg(secondGap)));
        popToBase();

        // The write hangs: the runner gives up at its own limit.
        store = std::make_shared<ScriptedStore>();
        ExamAttemptStores::installInstructor(store);
        store->hangSubmit = true;
        vm = openRunner(scriptedExam({quizTask("a")}));
        QVERIFY(vm);
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        vm->chooseOption(1);
        vm->next();
        answerDialog(QStringLiteral("Wirklich abgeben?"), true);
        QTRY_VERIFY_WITH_TIMEOUT(vm->dialogOpen(), 5000);
        QCOMPARE(vm->dialogMessage(), QStringLiteral("Abgeben fehlgeschlagen: Abgabe dauert zu lange (Timeout)."));
        // Lets the pending write leave its loop; the runner gave up on it, but the coroutine in
        // the script is still going round.
        store->hangSubmit = false;

        // The parts above ran on shortened times, so the values used in real exams are pinned
        // here.
        QCOMPARE(InstructorExamScreenModel::kDefaultTiming.retryStepMs, 1000);
        QCOMPARE(InstructorExamScreenModel::kDefaultTiming.submitLimitMs, 30000);
        QCOMPARE(InstructorExamScreenModel::kDefaultTiming.draftMs, 8000);
    }

    // The instructor closes the exam, or finalised the forced submission first; the student
    // leaves from the first page; an empty page asks before going on.
    void remoteLocksLeavingAndEmptyPages()
    {
        skipOnServer();
        auto store = std::make_shared<ScriptedStore>();
        ExamAttemptStores::installInstructor(store);
        InstructorExamScreenModel *vm = openRunner(scriptedExam({quizTask("a"), quizTask("b")}));
        QVERIFY(vm);
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        // Nothing is chosen yet, so the forward button asks first; answering no leaves the student
        // on the same page.
        vm->next();
        answerDialog(QStringLiteral("Aufgabe ist leer"), false);
        QCOMPARE(vm->pageIndex(), 0);
        vm->goToPage(1);  // a jump by chip never asks
        QVERIFY(!vm->dialogOpen());
        QCOMPARE(vm->pageIndex(), 1);
        vm->goToPage(0);
        // Reaches the runner through watchTest, which now reports the exam as closed.
        store->testOpen = false;
        QTRY_VERIFY(vm->locked());
        // Most of the ten minutes are left, so the warning comes from the lock and not from the
        // time.
        QVERIFY(vm->clockWarns());
        answerDialog(QStringLiteral("Zeit abgelaufen"), true);
        QCOMPARE(store->submits.size(), 1);
        popToBase();

        // Already handed in by the instructor: nothing is written.
        store = std::make_shared<ScriptedStore>();
        ExamAttemptStores::installInstructor(store);
        vm = openRunner(scriptedExam({quizTask("a")}));
        QVERIFY(vm);
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        // Silenced first: otherwise the watch could report the finished submission before the
        // student presses the button. Now the runner has to find out during its own hand-in.
        store->watchPaused = true;
        store->submission->submittedAt = QDateTime::currentDateTime();
        vm->chooseOption(0);
        vm->next();
        answerDialog(QStringLiteral("Wirklich abgeben?"), true);
        answerDialog(QStringLiteral("Zeit abgelaufen"), true);
        // The submission the instructor finalised stays untouched; the student's late answer does
        // not replace it.
        QVERIFY(store->submits.isEmpty());
        popToBase();

        // Leaving from the first page hands the attempt in, and the dialog says so.
        store = std::make_shared<ScriptedStore>();
        ExamAttemptStores::installInstructor(store);
        vm = openRunner(scriptedExam({quizTask("a"), quizTask("b")}));
        QVERIFY(vm);
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        vm->chooseOption(3);
        click(QStringLiteral("examBack"));
        QTRY_COMPARE(vm->dialogTitle(), QStringLiteral("Prüfung verlassen?"));
        QVERIFY2(vm->dialogMessage().contains(u"abgegeben"), qPrintable(vm->dialogMessage()));
        // The model's title is there before the popup has finished opening, and the picture should
        // show it fully open.
        QTRY_VERIFY(m_app->currentPage()->findChild<QObject *>(QStringLiteral("examDialog"))->property("opened").toBool());
        shoot(QStringLiteral("leave"));
        answerDialog(QStringLiteral("Prüfung verlassen?"), true);
        answerDialog(QStringLiteral("Test abgegeben"), true);
        QCOMPARE(store->submits.size(), 1);
        // The second task was never opened, yet it has its place in the list, because answers are
        // matched to tasks by position.
        QCOMPARE(store->submits.first().answers, (QStringList{"3", ""}));
    }

    // An exam simulation's pages: step labels on the chips, the situation above, the step's
    // intro above an embedded screen too.
    void actionStepExam()
    {
        skipOnServer();
        auto store = std::make_shared<ScriptedStore>();
        ExamAttemptStores::installInstructor(store);
        InstructorTaskRef first = quizTask("a");
        // The first task gets its label "1.a" from these entries. The second has no number entry
        // and gets "2.c" from its title, so both sources are covered on real chips.
        first.setSnapshotEntry(QStringLiteral("hsNumber"), 1);
        first.setSnapshotEntry(QStringLiteral("hsPartCode"), QStringLiteral("a"));
        first.setSnapshotEntry(QStringLiteral("hsIntro"), QStringLiteral("Die Firma plant ein neues Netz."));
        InstructorGeneratedOptions o;
        o.seed = 4;
        InstructorTaskRef second = InstructorGeneratedTasks::create(InstructorGeneratedKind::chmod, o);
        second.title = QStringLiteral("2. HS – c) Rechte (6 Pkt)");
        second.setSnapshotEntry(QStringLiteral("hsIntro"), QStringLiteral("Auf dem Server werden Rechte vergeben."));
        InstructorTest exam = scriptedExam({first, second});
        exam.title = QStringLiteral("AP1 Simulation");
        exam.situationDe = QStringLiteral("Sie arbeiten bei der Beispiel GmbH.");
        InstructorExamScreenModel *vm = openRunner(exam);
        QVERIFY(vm);
        QTRY_COMPARE(vm->phase(), QStringLiteral("running"));
        QCOMPARE(vm->chips().value(0).toMap().value("label").toString(), QStringLiteral("1.a"));
        QCOMPARE(vm->chips().value(1).toMap().value("label").toString(), QStringLiteral("2.c"));
        QCOMPARE(vm->situationText(), exam.situationDe.value());
        QCOMPARE(vm->introText(), QStringLiteral("Die Firma plant ein neues Netz."));
        vm->goToPage(1);
        QTRY_VERIFY(vm->embeddedItem(1));
        // The intro pushes the embedded screen down, and its height is known only after the layout
        // has run. The next line then checks that the screen starts exactly where the intro's
        // space ends, so neither covers the other.
        QTRY_VERIFY(vm->embeddedTop() > 20);
        QCOMPARE(vm->embeddedItem(1)->y(), vm->embeddedTop());
        QVERIFY(item(QStringLiteral("examEmbeddedIntro"))->isVisible());
        shoot(QStringLiteral("action-step"));
    }

    // The countdown before the start, and a start the instructor moved while the student waited.
    void waitingRoom()
    {
        skipOnServer();
        InstructorTest exam = scriptedExam({quizTask("a")});
        exam.scheduledAt = QDateTime::currentDateTime().addSecs(90);
        QVERIFY(ExamRunner::openWaitingRoom(exam));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorWaitingRoomScreen")));
        auto *room = m_app->currentPage()->property("model").value<InstructorWaitingRoomScreenModel *>();
        QVERIFY(room);
        // A second may pass between setting the time and reading it.
        QVERIFY(room->countdown() == u"01:30" || room->countdown() == u"01:29");
        QVERIFY(!room->canBegin());
        QCOMPARE(item(QStringLiteral("waitingCode"))->property("text").toString(), QStringLiteral("Code ABC234"));
        shoot(QStringLiteral("waiting"));
        const QString before = room->countdown();
        // Only a change is asked for: it proves that the countdown is ticking without tying the
        // test to exact seconds.
        QTRY_VERIFY_WITH_TIMEOUT(room->countdown() != before, 3000);
        popToBase();

        exam.scheduledAt.reset();  // counts from the creation, which lies in the past
        QVERIFY(ExamRunner::openWaitingRoom(exam));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorWaitingRoomScreen")));
        room = m_app->currentPage()->property("model").value<InstructorWaitingRoomScreenModel *>();
        QVERIFY(room->canBegin());
        QCOMPARE(item(QStringLiteral("waitingHint"))->property("text").toString(), QStringLiteral("Du kannst jetzt starten."));

        popToBase();

        // The instructor moved the start while the student waited: the press shows the new wait.
        createProfile(QStringLiteral("Wanda"));
        InstructorTestStore::NewTest args;
        args.title = QStringLiteral("Verschoben");
        args.scheduledAt = QDateTime::currentDateTime().addSecs(3 * 3600 + 5 * 60);
        args.tasks = {quizTask("a")};
        const std::optional<InstructorTest> moved = resultOf(InstructorTestStore::createTest(args));
        QVERIFY(moved);
        createProfile(QStringLiteral("Willi"));
        // The student's copy still says that the exam began five seconds ago, so the button is
        // free, while the stored exam starts in about three hours.
        InstructorTest stale = *moved;
        stale.scheduledAt = QDateTime::currentDateTime().addSecs(-5);
        QVERIFY(ExamRunner::openWaitingRoom(stale));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorWaitingRoomScreen")));
        room = m_app->currentPage()->property("model").value<InstructorWaitingRoomScreenModel *>();
        QVERIFY(room->canBegin());
        QVERIFY(item(QStringLiteral("waitingBegin"))->isEnabled());
        room->begin();  // a snack bar of an earlier run may lie over the button
        // Both conditions matter: the request has to be finished, and its result has to have taken
        // the permission to begin away again.
        QTRY_VERIFY_WITH_TIMEOUT(!room->starting() && !room->mayBegin(), 10000);
        // The prefix fits 03:05:00 as well as 03:04:59 and whatever follows shortly after.
        QVERIFY2(room->countdown().startsWith(u"03:0"), qPrintable(room->countdown()));
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("InstructorWaitingRoomScreen"));
        popToBase();

        // Two quick presses open one runner in the waiting room's place.
        QVERIFY(ExamRunner::openWaitingRoom(exam));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorWaitingRoomScreen")));
        room = m_app->currentPage()->property("model").value<InstructorWaitingRoomScreenModel *>();
        auto store = std::make_shared<ScriptedStore>();
        // Installed only now, because the part above had to reach the real store.
        ExamAttemptStores::installInstructor(store);
        room->begin();
        // Comes while the first press is still under way. If it counted, a second runner would lie
        // on the stack or a second start would be recorded; depth 2 and one start rule out both.
        room->begin();
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorExamScreen")));
        QTRY_COMPARE(runner()->phase(), QStringLiteral("running"));
        QCOMPARE(m_app->navigatorDepth(), 2);
        QCOMPARE(store->starts, 1);
    }
};

// The class carries Q_OBJECT inside a .cpp file, so its generated moc code has to be included
// after it, in the next line; without that the program does not link.
VELTARO_TEST_MAIN(TestInstructorExamScreen)
#include "tst_instructor_exam_screen.moc"
