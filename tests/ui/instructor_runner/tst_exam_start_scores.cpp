// An exam of every task kind that hands out something given (a start board, pre-filled rows, a
// shuffled order), sat in the real runner with the app on a classroom server of its own process,
// which scores the hand-ins: a student who opens every task and changes nothing scores 0 on each;
// one who makes one wrong change and mends one task scores for that task alone.

#include "support/test_main.h"
#include "app_navigator.h"
#include "exam/instructor_exam.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/instructor/screens/runner/instructor_exam_screen.h"
#include "modules/netzwerk/models/routing_models.h"
#include "plugins/cloud_remote/remote_connection.h"
#include "providers/locale_provider.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "server_test_util.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/task_support.h"
#include "support/test_support.h"
#include "utils/seeded_random.h"
#include "widgets/text_controller.h"

#include <QTemporaryDir>
#include <QTest>

using K = InstructorGeneratedKind;

namespace {

const QString kPassword = QStringLiteral("pass-word-1");

// Every kind whose created task stores a start, one task each.
QList<InstructorTaskRef> tasksWithAStart()
{
    QList<InstructorTaskRef> tasks;
    for (K kind : instructorGeneratedKinds()) {
        InstructorGeneratedOptions options;
        // A fixed seed gives the same tasks on every run, and onlyTheChangesCount later rebuilds
        // the routing solution from the seed stored in the task.
        options.seed = 797662423;
        options.difficulty = InstructorDifficulty::easy;
        InstructorTaskRef task = InstructorGeneratedTasks::create(kind, options);
        // The filter asks the created task itself, so a new kind that stores a start joins the
        // exam without a list to maintain here.
        if (task.content().startJson)
            tasks.append(task);
    }
    return tasks;
}

} // namespace

// initTestCase starts the server process, connects the app and has one profile create the exam;
// both tests then sit that same exam. Each sitting uses a new student, because a submission
// belongs to the signed-in user and can be handed in once. sit() does the whole run, and the tests
// differ only in the change they make on a page.
class TestExamStartScores : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Declared before the server so that the folder outlives it: members are destroyed in reverse
    // order.
    QTemporaryDir m_serverDir;
    cloudtest::ServerProcess m_server;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    // Filled by initTestCase and read unchecked afterwards; Qt Test runs no test function when
    // initTestCase has failed.
    std::optional<InstructorTest> m_exam;

    // Null whenever another page is on top, which sit() also uses as the sign that the runner has
    // closed.
    InstructorExamScreenModel *runner() const
    {
        QQuickItem *page = m_app->currentPage();
        return page && page->objectName() == u"InstructorExamScreen" ? page->property("model").value<InstructorExamScreenModel *>() : nullptr;
    }
    void createProfile(const QString &name)
    {
        if (CloudAuth::instance().uid())
            QVERIFY(succeeds(CloudAuth::instance().signOut()));
        QVERIFY(succeeds(CloudAuth::instance().createLocalProfile(name, kPassword)));
        // The nickname is written below the user's id, so the id has to be there first.
        QTRY_VERIFY(CloudAuth::instance().uid());
        const QString nickname = name + QStringLiteral("#0001");
        QVERIFY(succeeds(CloudStore::instance().merge(QStringLiteral("users/") + *CloudAuth::instance().uid(), {{"nickname", nickname}})));
    }
    int indexOf(K kind) const
    {
        for (int i = 0; i < m_exam->tasks.size(); ++i) {
            if (m_exam->tasks.at(i).content().generatedKind == kind)
                return i;
        }
        return -1;
    }

    // Joins the exam as a new student, opens every page (through `change` when it names one)
    // and hands in; the points the server gave each task, by kind.
    QHash<K, qint64> sit(const QString &student, const std::function<void(InstructorExamScreenModel *, int)> &change)
    {
        QHash<K, qint64> points;
        // QVERIFY and its relatives return without a value, so they cannot stand in a function
        // that returns a hash. The lambda takes the early return, and sit() then hands back
        // whatever points were collected so far.
        [&] {
            createProfile(student);
            const auto joined = resultOf(InstructorTestStore::loadByJoinCode(m_exam->joinCode));
            QVERIFY(joined && *joined);
            QVERIFY(ExamRunner::open(**joined, student + QStringLiteral("#0001")));
            QVERIFY(m_app->waitForPage(QStringLiteral("InstructorExamScreen")));
            InstructorExamScreenModel *vm = runner();
            QVERIFY(vm);
            QTRY_COMPARE_WITH_TIMEOUT(vm->phase(), QStringLiteral("running"), 10000);
            QCOMPARE(vm->chips().size(), m_exam->tasks.size());
            for (int i = 0; i < m_exam->tasks.size(); ++i) {
                vm->goToPage(i);
                QTRY_COMPARE(vm->pageIndex(), i);
                // The answer of an embedded screen is read through its collector. Moving on before
                // it is registered would hand in a page that never really opened, and a score of 0
                // would prove nothing.
                QTRY_VERIFY_WITH_TIMEOUT(vm->controllerAt(i) && vm->controllerAt(i)->hasCollector(), 10000);
                QVERIFY(m_app->renderFrame());
                change(vm, i);
            }
            // Hands in past the questions on the way ("Aufgabe ist leer", "Wirklich abgeben?").
            vm->next();
            // Each round waits for a title other than the one just answered, so a dialog still
            // closing is not answered twice. An empty last page gives three rounds: empty task,
            // confirmation, handed in. An unexpected title fails the test at once.
            for (QString title; title != u"Test abgegeben";) {
                QTRY_VERIFY_WITH_TIMEOUT(vm->dialogOpen() && vm->dialogTitle() != title, 15000);
                title = vm->dialogTitle();
                QVERIFY2(title == u"Aufgabe ist leer" || title == u"Wirklich abgeben?" || title == u"Test abgegeben", qPrintable(title));
                vm->answerDialog(true);
            }
            QTRY_VERIFY_WITH_TIMEOUT(!runner(), 5000);
            const auto done = resultOf(InstructorTestStore::loadMySubmission(m_exam->testId));
            QVERIFY(done && *done && (*done)->isSubmitted());
            for (const InstructorTaskRef &task : m_exam->tasks) {
                const auto it = (*done)->taskPoints.find(task.id);
                // A task without an entry fails here instead of passing for 0 points.
                QVERIFY2(it != (*done)->taskPoints.end(), qPrintable(task.id));
                // Keyed by kind, which works because tasksWithAStart makes one task per kind; a
                // second one would overwrite the first.
                points.insert(*task.content().generatedKind, it->second);
            }
        }();
        return points;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        // The order is fixed: the variable needs the port and fingerprint of the running server,
        // and it has to be set before the app starts.
        QVERIFY(m_server.start(m_serverDir.path()));
        qputenv("VELTARO_SERVER", QStringLiteral("127.0.0.1:%1#%2")
                                      .arg(m_server.port)
                                      .arg(QString::fromLatin1(m_server.fingerprint.toHex()))
                                      .toUtf8());
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
        m_app->window()->resize(1100, 900);
        const auto link = veltaro::cloud::remote::RemoteConnection::configured();
        QVERIFY(link);
        QTRY_VERIFY_WITH_TIMEOUT(link->isConnected(), 10000);

        createProfile(QStringLiteral("Ina"));
        InstructorTestStore::NewTest args;
        args.title = QStringLiteral("Vorgaben");
        args.timeLimitSec = 1800;
        // A start one minute in the past lets the students begin at once instead of landing in the
        // waiting room.
        args.scheduledAt = QDateTime::currentDateTime().addSecs(-60);
        args.tasks = tasksWithAStart();
        // Guards against a test that passes because hardly any task was left to check.
        QVERIFY(args.tasks.size() >= 10);
        m_exam = resultOf(InstructorTestStore::createTest(args));
        QVERIFY(m_exam);
        QVERIFY(m_exam->joinCode.size() > 0);
        // indexOf() and sit() read kinds, seeds and ids from this list, so it is set to the tasks
        // the exam was created with.
        m_exam->tasks = args.tasks;
    }
    void cleanupTestCase()
    {
        m_app.reset();
        m_server.kill();
        qunsetenv("VELTARO_SERVER");
        // The app's connection lives until the process ends; what it says when it closes comes
        // after the test log.
        m_collector.reset();
        qInstallMessageHandler(nullptr);
    }
    // Drops what the setup or the previous test left, so cleanup() blames only the test that just
    // ran.
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void untouchedTasksScoreNothing()
    {
        const QHash<K, qint64> points = sit(QStringLiteral("Sam"), [](InstructorExamScreenModel *, int) {});
        // One entry per task: with two tasks of a kind the hash would be smaller and a score could
        // go unseen.
        QCOMPARE(points.size(), m_exam->tasks.size());
        for (auto it = points.cbegin(); it != points.cend(); ++it)
            QVERIFY2(it.value() == 0, qPrintable(instructorGeneratedKindName(it.key()) + QStringLiteral(": ") + QString::number(it.value())));
    }

    // One wrong class on the class board earns nothing; the routing table mended earns all of
    // its task's points; every other task stays at 0.
    void onlyTheChangesCount()
    {
        const int classPage = indexOf(K::umlClass);
        const int routingPage = indexOf(K::routing);
        QVERIFY(classPage >= 0 && routingPage >= 0);
        // The generator is deterministic for a seed, so the task's own seed gives the very table
        // the student sees, solution included. The row count is compared below before the values
        // are typed in.
        SeededRandom random(m_exam->tasks.at(routingPage).content().seed.value_or(0));
        const RoutingQuestion table = RoutingExerciseGenerator::generate(random);
        const QHash<K, qint64> points = sit(QStringLiteral("Tom"), [&](InstructorExamScreenModel *vm, int index) {
            if (index == classPage) {
                QObject *board = vm->embeddedItem(index)->property("editorModel").value<QObject *>();
                QVERIFY(board);
                QVERIFY(QMetaObject::invokeMethod(board, "addNamedClass", Q_ARG(QString, QStringLiteral("Parkhaus")),
                                                  Q_ARG(bool, false), Q_ARG(QVariant, QVariant())));
            } else if (index == routingPage) {
                QObject *model = vm->embeddedItem(index)->property("model").value<QObject *>();
                QVERIFY(model);
                const QVariantList rows = model->property("rows").toList();
                QCOMPARE(rows.size(), table.rows.size());
                for (int i = 0; i < rows.size(); ++i) {
                    const QVariantMap row = rows.at(i).toMap();
                    const auto set = [&row](const char *field, const QString &text) {
                        // A cell without an input of its own yields no controller and is left as
                        // it is.
                        if (auto *input = row.value(QString::fromLatin1(field)).value<TextController *>())
                            input->setText(text);
                    };
                    set("networkInput", table.rows.at(i).network);
                    set("maskInput", table.rows.at(i).mask);
                    set("ifaceInput", table.rows.at(i).iface);
                    set("nextHopInput", table.rows.at(i).nextHop);
                }
            }
        });
        // The exam spreads its 100 points over the tasks.
        const qint64 routingPoints = 100 / m_exam->tasks.size();
        for (auto it = points.cbegin(); it != points.cend(); ++it) {
            const bool mended = it.key() == K::routing;
            QVERIFY2(mended ? it.value() >= routingPoints : it.value() == 0,
                     qPrintable(instructorGeneratedKindName(it.key()) + QStringLiteral(": ") + QString::number(it.value())));
        }
    }
};

VELTARO_TEST_MAIN(TestExamStartScores)
#include "tst_exam_start_scores.moc"
