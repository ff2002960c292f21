#include "support/test_main.h"
#include "cloud_test_util.h"

#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/tasks/instructor_attempt_scorer.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "providers/locale_provider.h"
#include "services/quiz_assets.h"
#include "modules/instructor/screens/results/instructor_result_detail.h"
#include "modules/instructor/screens/results/instructor_results_screen.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_functions.h"
#include "services/cloud/cloud_services.h"
#include "services/cloud/cloud_store.h"
#include "utils/async_util.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace cloudtest;

namespace {

const QString kPassword = QStringLiteral("pass-word-1");

InstructorTaskRef task(const QString &id, qint64 points)
{
    InstructorTaskRef t;
    t.kind = InstructorTaskKind::quiz;
    t.id = id;
    t.title = QStringLiteral("Aufgabe ") + id;
    t.points = points;
    return t;
}

QStringList column(const QVariantList &rows, const char *key)
{
    QStringList out;
    for (const QVariant &r : rows)
        out.append(r.toMap().value(QString::fromLatin1(key)).toString());
    return out;
}

// The store the app uses, able to hold back writes of submissions (a slow network).
class HoldingStore : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    bool holdSubmissionWrites = false;
    bool failSubmissionWrites = false;
    int submissionWrites = 0;
    QList<Map> written;

    QCoro::Task<void> commit(Batch batch) override
    {
        const bool submission = !batch.writes().empty() && batch.writes().front().path.contains(QStringLiteral("/submissions/"));
        if (submission) {
            ++submissionWrites;
            written.append(batch.writes().front().data);
            std::function<bool()> released = [this] { return !holdSubmissionWrites; };
            co_await boundedWait(std::move(released), 5, 1000);
            if (failSubmissionWrites)
                throw CloudError(CloudError::Code::Unavailable, QStringLiteral("offline"));
        }
        co_await m_inner->commit(std::move(batch));
    }
};

} // namespace

// The results page's model: the live attempt list, its upkeep and the detail sheet's saving.
// The live-follow case also runs through a classroom server (CTest runs it once more there).
class TestInstructorResultsModel : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Client> m_client;
    std::shared_ptr<HoldingStore> m_store;
    QHash<QString, QString> m_uids;

    QString uid(const char *name) const { return m_uids.value(QString::fromLatin1(name)); }

    void signInAs(const QString &name)
    {
        if (CloudAuth::instance().uid())
            QVERIFY(run(CloudAuth::instance().signOut()).ok());
        QVERIFY(run(CloudAuth::instance().signIn(Credential::local(name, kPassword))).ok());
        QVERIFY(spinUntil([&] { return CloudAuth::instance().uid() == m_uids.value(name); }));
    }

    InstructorTest createExam(QList<InstructorTaskRef> tasks, int timeLimitSec = 600, bool singleTask = false)
    {
        InstructorTestStore::NewTest args;
        args.title = QStringLiteral("Netze");
        args.tasks = std::move(tasks);
        args.timeLimitSec = timeLimitSec;
        args.singleTask = singleTask;
        args.scheduledAt = QDateTime::currentDateTime().addSecs(-3600);
        auto created = run(InstructorTestStore::createTest(args));
        if (!created.ok())
            qFatal("create failed");
        return *created.value;
    }
    static QString subPath(const InstructorTest &t, const QString &student)
    {
        return QStringLiteral("instructor_tests/%1/submissions/%2").arg(t.testId, student);
    }
    void seedAttempt(const InstructorTest &t, const QString &student, qint64 startedSecsAgo, Map extra = {})
    {
        Map doc{{"studentName", QString(student + QStringLiteral("#0002"))},
                {"startedAt", Timestamp::fromDateTime(QDateTime::currentDateTime().addSecs(-startedSecsAgo))}};
        for (const auto &[key, value] : extra)
            doc[key] = value;
        m_client->seed(subPath(t, student), doc);
    }
    static Map graded(double percent, int grade, const char *label)
    {
        return Map{{"submittedAt", Timestamp::now()}, {"percent", percent}, {"grade", grade}, {"gradeLabel", label}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
        installInstructorAttemptScorer();
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<Client>(m_dir->path());
        m_store = std::make_shared<HoldingStore>(m_client->store);
        CloudStore::install(m_store);
        CloudAuth::install(m_client->auth());
        CloudFunctions::install(m_client->functions());
        for (const QString &name : {QStringLiteral("Ina"), QStringLiteral("Sam"), QStringLiteral("Tom")}) {
            const auto user = run(CloudAuth::instance().createLocalProfile(name, kPassword));
            QVERIFY(user.ok());
            m_uids.insert(name, user.value->uid);
        }
        signInAs(QStringLiteral("Ina"));
        // Finalisations that pages start in the background end before the next test.
        InstructorTestStore::setWaitForTests([](int) -> QCoro::Task<void> { co_return; });
    }
    void cleanup()
    {
        InstructorTestStore::setWaitForTests({});
        CloudServices::reset();
        m_store.reset();
        m_client.reset();
        m_dir.reset();
        m_uids.clear();
    }

    void listStatesOrderAndSummary()
    {
        const InstructorTest exam = createExam({task("a", 50), task("b", 50)});
        InstructorResultsScreenModel vm;
        vm.setTest(exam);
        QTest::qWait(300);
        QVERIFY(vm.attempts().isEmpty());
        // No attempt: none of the background checks runs, so no summary is written.
        QVERIFY(!m_client->raw(QStringLiteral("instructor_tests/") + exam.testId)->contains("resultSubmittedCount"));

        // Attempts without a grade stand by name: "Anna" before "Sam#0002" (a name made of the
        // random uid could sort either way).
        seedAttempt(exam, uid("Sam"), 30, Map{{"studentName", "Sam#0002"}});
        seedAttempt(exam, uid("Tom"), 900, graded(80.0, 3, "befriedigend"));
        // Over its time, but not yet long enough (20 s) to be finalised while the list is checked.
        seedAttempt(exam, QStringLiteral("late"), 602, Map{{"instructorDisplayName", "Anna"}});
        seedAttempt(exam, QStringLiteral("best"), 900, graded(95.0, 1, "sehr gut"));
        QTRY_COMPARE_WITH_TIMEOUT(column(vm.attempts(), "uid"), (QStringList{"best", uid("Tom"), "late", uid("Sam")}), 10000);
        QCOMPARE(column(vm.attempts(), "title").at(2), QStringLiteral("Anna"));
        const QStringList states = column(vm.attempts(), "subtitle");
        QCOMPARE(states.at(0), QString::fromUtf8("95 %  ·  Note 1 sehr gut"));
        QCOMPARE(states.at(2), QString::fromUtf8("late#0002 · Zeit abgelaufen – Abgabe ausstehend"));
        QCOMPARE(states.at(3), QString::fromUtf8("läuft …"));

        // The first list refreshed the summary; the same results do not refresh it again.
        const QString examPath = QStringLiteral("instructor_tests/") + exam.testId;
        QTRY_COMPARE(valueOf(*m_client->raw(examPath), "resultSubmittedCount"), Value(2));
        QCOMPARE(valueOf(*m_client->raw(examPath), "resultAvgPercent"), Value(87.5));
        Map stale = *m_client->raw(examPath);
        stale["resultSubmittedCount"] = 99;
        m_client->seed(examPath, stale);
        vm.runBackgroundChecks();
        QTest::qWait(200);
        QCOMPARE(valueOf(*m_client->raw(examPath), "resultSubmittedCount"), Value(99));
        // A new graded attempt does.
        seedAttempt(exam, uid("Sam"), 30, graded(60.0, 4, "ausreichend"));
        QTRY_COMPARE_WITH_TIMEOUT(valueOf(*m_client->raw(examPath), "resultSubmittedCount"), Value(3), 5000);

        // The running attempt's time runs out without new data: the ticker updates its text.
        InstructorResultsScreenModel later;
        later.setClockForTests([] { return QDateTime::currentDateTime().addSecs(3600); });
        later.setTest(exam);
        QTRY_COMPARE_WITH_TIMEOUT(later.attempts().size(), 4, 5000);
        QVERIFY(!column(later.attempts(), "subtitle").join(QChar('|')).contains(QString::fromUtf8("läuft")));
    }

    void classLabelsNameAttempts()
    {
        m_client->seed(QStringLiteral("instructor_classes/k1"),
                       Map{{"instructorUid", uid("Ina")}, {"name", "FI 24"}, {"memberUids", Value::fromStringList({uid("Sam")})},
                           {"memberLabels", Map{{uid("Sam"), "Max M."}}}});
        InstructorTest exam = createExam({task("a", 100)});
        seedAttempt(exam, uid("Sam"), 30);
        InstructorResultsScreenModel vm;
        vm.setTest(exam);
        QTRY_COMPARE_WITH_TIMEOUT(vm.attempts().size(), 1, 5000);
        QCOMPARE(column(vm.attempts(), "title"), QStringList{uid("Sam") + QStringLiteral("#0002")});
        QCOMPARE(vm.classValue(), QString());
        QTRY_COMPARE(vm.classOptions().size(), 2);
        QCOMPARE(vm.classOptions().at(1).toMap().value("text").toString(), QStringLiteral("FI 24 (1)"));

        // Choosing the class invites its members and names the attempt by its label.
        vm.chooseClass(QStringLiteral("k1"));
        QTRY_COMPARE(vm.classValue(), QStringLiteral("k1"));
        QTRY_COMPARE(column(vm.attempts(), "title"), QStringList{QStringLiteral("Max M.")});
        QCOMPARE(column(vm.attempts(), "subtitle").first(), uid("Sam") + QString::fromUtf8("#0002 · läuft …"));
        QVERIFY(vm.renameInfo(uid("Sam")).value("hasClass").toBool());
        QCOMPARE(vm.renameInfo(uid("Sam")).value("start").toString(), QStringLiteral("Max M."));

        // "Keine Klasse": the class goes, and with it the labels.
        vm.chooseClass(QString());
        QTRY_COMPARE(column(vm.attempts(), "title"), QStringList{uid("Sam") + QStringLiteral("#0002")});
        QVERIFY(!m_client->raw(QStringLiteral("instructor_tests/") + exam.testId)->contains("classId"));
    }

    void overdueAttemptsAreFinalisedOnce()
    {
        QList<int> waits;
        int finalising = 0;
        InstructorTestStore::setWaitForTests([&](int ms) -> QCoro::Task<void> {
            waits.append(ms);
            ++finalising;
            co_await sleepMs(150);
            --finalising;
        });
        const InstructorTest exam = createExam({task("a", 100)}, 600);
        seedAttempt(exam, uid("Sam"), 619, Map{{"answers", Value(Array{Value("0")})}});  // up 19 s ago
        seedAttempt(exam, uid("Tom"), 640);  // up 40 s ago
        seedAttempt(exam, QStringLiteral("nostart"), 0);
        Map noStart = *m_client->raw(subPath(exam, QStringLiteral("nostart")));
        noStart.erase(QStringLiteral("startedAt"));
        m_client->seed(subPath(exam, QStringLiteral("nostart")), noStart);

        InstructorResultsScreenModel vm;
        vm.setTest(exam);
        QTRY_COMPARE_WITH_TIMEOUT(vm.attempts().size(), 3, 5000);
        // Tom's attempt is flagged, given 8 s, then written as a forced submission.
        QTRY_VERIFY(valueOf(*m_client->raw(subPath(exam, uid("Tom"))), "forceSubmitted") == Value(true));
        QCOMPARE(waits, QList<int>{8000});
        const Map tom = *m_client->raw(subPath(exam, uid("Tom")));
        QVERIFY(valueOf(tom, "submittedAt").isTimestamp());
        QCOMPARE(valueOf(tom, "percent"), Value(0.0));
        QVERIFY(!m_client->raw(subPath(exam, uid("Sam")))->contains("forceSubmitRequested"));
        QVERIFY(!m_client->raw(subPath(exam, QStringLiteral("nostart")))->contains("forceSubmitRequested"));
        // Further checks within 5 s start nothing.
        vm.runBackgroundChecks();
        QCOMPARE(waits.size(), 1);
    }

    void forcingWaitsAndKeepsTheStudentsOwnSubmission()
    {
        const InstructorTest exam = createExam({task("a", 50), task("b", 50)});
        seedAttempt(exam, uid("Sam"), 30, Map{{"answers", Value(Array{Value("1")})}});
        seedAttempt(exam, uid("Tom"), 30, Map{{"answers", Value(Array{Value("7")})}});
        QList<int> waits;
        // The student submits on their own while the instructor waits.
        InstructorTestStore::setWaitForTests([&](int ms) -> QCoro::Task<void> {
            waits.append(ms);
            Map own = *m_client->raw(subPath(exam, uid("Sam")));
            own["submittedAt"] = Timestamp::now();
            own["percent"] = 50.0;
            m_client->seed(subPath(exam, uid("Sam")), own);
            co_return;
        });
        const InstructorSubmission sam = InstructorSubmission::fromDoc(
            DocSnapshot{subPath(exam, uid("Sam")), uid("Sam"), true, *m_client->raw(subPath(exam, uid("Sam")))});
        QVERIFY(run(InstructorTestStore::forceSubmitSubmission(&lookupAppLocalizations(QStringLiteral("de")), sam, exam)).ok());
        QCOMPARE(waits, QList<int>{12000});
        const Map kept = *m_client->raw(subPath(exam, uid("Sam")));
        QCOMPARE(valueOf(kept, "percent"), Value(50.0));
        QVERIFY(!kept.contains("forceSubmitted"));
        QCOMPARE(valueOf(kept, "forceSubmitRequested"), Value(true));

        // All open attempts: flagged, the exam closed, 14 s, then finalised (Tom's scores empty).
        waits.clear();
        InstructorTestStore::setWaitForTests([&](int ms) -> QCoro::Task<void> {
            waits.append(ms);
            co_return;
        });
        QVERIFY(run(InstructorTestStore::forceSubmitAllOpen(&lookupAppLocalizations(QStringLiteral("de")), exam)).ok());
        QCOMPARE(waits, QList<int>{14000});
        QCOMPARE(valueOf(*m_client->raw(QStringLiteral("instructor_tests/") + exam.testId), "status").toString(),
                 QStringLiteral("closed"));
        const Map tom = *m_client->raw(subPath(exam, uid("Tom")));
        QCOMPARE(valueOf(tom, "forceSubmitted"), Value(true));
        QCOMPARE(valueOf(tom, "forceSubmittedBy").toString(), uid("Ina"));
        QCOMPARE(valueOf(tom, "studentName").toString(), uid("Tom") + QStringLiteral("#0002"));
        // One answer saved for two tasks: the server scores the second as empty.
        QCOMPARE(valueOf(tom, "answers"), Value(Array{Value("7")}));
        QCOMPARE(valueOf(tom, "percent"), Value(0.0));
        QCOMPARE(valueOf(tom, "grade"), Value(6));
        QCOMPARE(valueOf(*m_client->raw(subPath(exam, uid("Sam"))), "percent"), Value(50.0));

        // Closed and nothing open: no wait and no write.
        waits.clear();
        InstructorTest closed = exam;
        closed.status = QStringLiteral("closed");
        QVERIFY(run(InstructorTestStore::forceSubmitAllOpen(&lookupAppLocalizations(QStringLiteral("de")), closed)).ok());
        QVERIFY(waits.isEmpty());
    }

    void detailSavesCoalesce()
    {
        const InstructorTest exam = createExam({task("a", 40), task("b", 60)});
        seedAttempt(exam, uid("Sam"), 900, graded(40.0, 5, "mangelhaft"));
        Map sam = *m_client->raw(subPath(exam, uid("Sam")));
        sam["taskPoints"] = Map{{"a", 40}, {"b", 0}};
        sam["errors"] = Array{Value(Map{{"taskTitle", "Aufgabe b"}, {"given", "x"}, {"expected", "y"}})};
        m_client->seed(subPath(exam, uid("Sam")), sam);

        InstructorResultsScreenModel vm;
        vm.setTest(exam);
        QTRY_COMPARE_WITH_TIMEOUT(vm.attempts().size(), 1, 5000);
        QVERIFY(vm.openDetail(uid("Sam")));
        InstructorResultDetailModel *detail = vm.detail();
        QCOMPARE(detail->headline(), QString::fromUtf8("%1#0002 · 40 % · Note 5 mangelhaft").arg(uid("Sam")));
        QCOMPARE(detail->okLine(), QStringLiteral("1/2 Richtig"));

        // Three quick changes while the first save is held: one save now, one more after it.
        m_store->holdSubmissionWrites = true;
        detail->setAward(QStringLiteral("b"), 10);
        QTRY_COMPARE(m_store->submissionWrites, 1);
        QVERIFY(detail->saving());
        QCOMPARE(detail->okLine(), QString::fromUtf8("1/2 Richtig · …"));
        detail->setAward(QStringLiteral("b"), 20);
        detail->setAward(QStringLiteral("b"), 99);  // clamped to the task's 60
        detail->setAward(QStringLiteral("a"), 30);
        QTest::qWait(100);
        QCOMPARE(m_store->submissionWrites, 1);
        m_store->holdSubmissionWrites = false;
        QTRY_VERIFY(!detail->saving());
        QCOMPARE(m_store->submissionWrites, 2);
        QCOMPARE(valueOf(m_store->written.last(), "taskPoints"), Value(Map{{"a", 30}, {"b", 60}}));
        QCOMPARE(detail->headline(), QString::fromUtf8("%1#0002 · 90 % · Note 2 gut").arg(uid("Sam")));

        // A failed save shows its error and keeps the awards; the next change saves again.
        m_store->failSubmissionWrites = true;
        detail->setAward(QStringLiteral("a"), 0);
        QTRY_COMPARE(detail->saveError(), QStringLiteral("offline"));
        QCOMPARE(detail->awards().at(QStringLiteral("a")), qint64(0));
        m_store->failSubmissionWrites = false;
        detail->setAward(QStringLiteral("a"), 1);
        QTRY_VERIFY(!detail->saving());
        QCOMPARE(detail->saveError(), QString());
        QCOMPARE(valueOf(*m_client->raw(subPath(exam, uid("Sam"))), "percent"), Value(61.0));
    }

    void pointsDialogAndSolutionLines()
    {
        InstructorGeneratedOptions options;
        options.seed = 5;
        InstructorTaskRef diagram = InstructorGeneratedTasks::create(InstructorGeneratedKind::umlClass, options);
        diagram = diagram.copyWith({std::nullopt, std::nullopt, qint64(50), std::nullopt});
        const InstructorTest exam = createExam({diagram, task("b", 30), task("c", 20)});
        // Stored points for c only; the diagram task is among the error titles, b is not.
        const QString envelope = QStringLiteral(R"({"__diagram":true,"kind":"umlClass","doc":{}})");
        seedAttempt(exam, uid("Sam"), 900,
                    Map{{"submittedAt", Timestamp::now()}, {"percent", 60.0}, {"grade", 4}, {"gradeLabel", "ausreichend"},
                        {"taskPoints", Map{{"c", 10}}},
                        {"errors", Array{Value(Map{{"taskTitle", diagram.title}, {"given", envelope}, {"expected", envelope},
                                                   {"taskId", diagram.id}})}}});
        InstructorResultsScreenModel vm;
        vm.setTest(exam);
        QTRY_COMPARE_WITH_TIMEOUT(vm.attempts().size(), 1, 5000);
        const QVariantList rows = vm.pointsDialogRows(uid("Sam"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).toMap().value("start").toInt(), 0);
        QCOMPARE(rows.at(1).toMap().value("start").toInt(), 30);
        QCOMPARE(rows.at(2).toMap().value("start").toInt(), 10);
        // The dialog's texts: not a number counts as 0, too much is cut to the task's points.
        vm.savePoints(uid("Sam"), {{diagram.id, "70"}, {"b", "zehn"}, {"c", " 15 "}});
        QTRY_COMPARE(valueOf(*m_client->raw(subPath(exam, uid("Sam"))), "percent"), Value(65.0));

        // The model solution of a diagram answer without a document comes from the exam's task;
        // the student's answer without document and summary says it is a diagram, never its record.
        QTRY_VERIFY(vm.openDetail(uid("Sam")));
        const QVariantMap card = vm.detail()->rows().at(0).toMap();
        QVERIFY(!card.value("solution").toMap().value("diagram").toString().isEmpty());
        QCOMPARE(card.value("answer").toMap().value("diagram").toString(), QString());
        QCOMPARE(card.value("answer").toMap().value("text").toString(), QStringLiteral("Diagramm"));
        QVERIFY(vm.detail()->hasPoints());

        // A single-task exam has no points controls.
        const InstructorTest single = createExam({task("a", 0)}, 600, true);
        seedAttempt(single, uid("Sam"), 900, Map{{"submittedAt", Timestamp::now()}, {"percent", 100.0}});
        InstructorResultsScreenModel one;
        one.setTest(single);
        QTRY_COMPARE_WITH_TIMEOUT(one.attempts().size(), 1, 5000);
        QCOMPARE(column(one.attempts(), "subtitle"), QStringList{QStringLiteral("Richtig")});
        QVERIFY(one.openDetail(uid("Sam")));
        QVERIFY(!one.detail()->hasPoints());
        QCOMPARE(one.detail()->headline(), uid("Sam") + QString::fromUtf8("#0002 · Richtig"));
    }

    void pointsStepper()
    {
        InstructorPointsStepper stepper;
        stepper.setMaximum(20);
        stepper.setPoints(5);
        QList<int> commits;
        connect(&stepper, &InstructorPointsStepper::changeRequested, &stepper, [&](int v) {
            commits.append(v);
            stepper.setPoints(v);  // the owner answers with the new points
        });
        // Typing 1, then 12 within 350 ms commits only 12; 150 commits the maximum.
        stepper.edited(QStringLiteral("1"));
        QTest::qWait(100);
        stepper.edited(QStringLiteral("12"));
        QTest::qWait(200);
        QVERIFY(commits.isEmpty());
        QTRY_COMPARE(commits, QList<int>{12});
        QCOMPARE(stepper.text(), QStringLiteral("12"));
        stepper.edited(QStringLiteral("150"));
        QTRY_COMPARE(commits, (QList<int>{12, 20}));
        QCOMPARE(stepper.text(), QStringLiteral("20"));
        QVERIFY(!stepper.canRaise());
        QVERIFY(stepper.canLower());

        // An empty field commits nothing and stays empty until the points change.
        stepper.edited(QString());
        QTest::qWait(450);
        QCOMPARE(commits.size(), 2);
        QCOMPARE(stepper.text(), QString());
        stepper.zero();
        QCOMPARE(commits.last(), 0);
        QCOMPARE(stepper.text(), QStringLiteral("0"));
        QVERIFY(!stepper.canLower());
        QVERIFY(stepper.canRaise());
        // Enter commits at once; the same value only puts the field right.
        stepper.edited(QStringLiteral(" 7 "));
        stepper.commitFromText(true);
        QCOMPARE(commits.last(), 7);
        stepper.edited(QStringLiteral("07"));
        stepper.commitFromText(true);
        QCOMPARE(commits.size(), 4);
        QCOMPARE(stepper.text(), QStringLiteral("7"));
    }

    // The server takes no answers after the time limit and its grace, nor from a closed exam:
    // the student's late hand-in is refused in so many words, and the owner's page finalises
    // the attempt with the answers stored in time. Through a classroom server too.
    void lateAttemptsCountWhatWasStoredInTime()
    {
        InstructorTaskRef a = task("a", 50);
        a.setSnapshot(Map{{"frage", "Port?"}, {"antworten", Array{Value(Map{{"text", "21"}}), Value(Map{{"text", "443"}, {"korrekt", true}})}}});
        InstructorTaskRef b = a;
        b.id = QStringLiteral("b");
        const InstructorTest exam = createExam({a, b}, 2);
        const InstructorTest closing = createExam({a, b}, 600);

        signInAs(QStringLiteral("Sam"));
        for (const InstructorTest &t : {exam, closing}) {
            QVERIFY(run(InstructorTestStore::startAttempt(t, QStringLiteral("Sam#0002"))).ok());
            QVERIFY(run(InstructorTestStore::saveDraftAnswers(t, QStringLiteral("Sam#0002"), {"1", "0"})).ok());
        }
        // The student's own view of the tasks during the attempt holds no solution.
        const InstructorTest sitting = **run(InstructorTestStore::loadTest(exam.testId)).value;
        QCOMPARE(sitting.tasks.size(), 2);
        QVERIFY(sitting.joinCode.isEmpty());
        QVERIFY(!valueOf(sitting.tasks.at(0).snapshot(), "antworten").toArray().at(1).toMap().count("korrekt"));

        // 3 s after the 2 s limit and its grace.
        Map late = *m_client->raw(subPath(exam, uid("Sam")));
        late["startedAt"] = Timestamp::fromDateTime(QDateTime::currentDateTime().addSecs(-(2 + 30 + 3)));
        m_client->seed(subPath(exam, uid("Sam")), late);
        QVERIFY(run(InstructorTestStore::saveDraftAnswers(exam, QStringLiteral("Sam#0002"), {"1", "1"})).ok());
        const auto tooLate = run(InstructorTestStore::submitAttempt(exam, QStringLiteral("Sam#0002"), {"1", "1"}, 100.0, 1,
                                                                    QStringLiteral("sehr gut"), {}, {}));
        QVERIFY(tooLate.error);
        QVERIFY2(tooLate.error->message().startsWith(QStringLiteral("submitAttempt http 400: ")), qPrintable(tooLate.error->message()));
        QVERIFY(tooLate.error->message().contains(QStringLiteral("Time is up")));
        QCOMPARE(valueOf(*m_client->raw(subPath(exam, uid("Sam"))), "answers"), Value(Array{"1", "0"}));

        signInAs(QStringLiteral("Ina"));
        QVERIFY(run(InstructorTestStore::closeTest(closing.testId)).ok());
        signInAs(QStringLiteral("Sam"));
        const auto closed = run(InstructorTestStore::submitAttempt(closing, QStringLiteral("Sam#0002"), {"1", "1"}, 100.0, 1,
                                                                   QStringLiteral("sehr gut"), {}, {}));
        QVERIFY(closed.error && closed.error->message().contains(QStringLiteral("Test is closed")));
        QVERIFY(valueOf(*m_client->raw(subPath(closing, uid("Sam"))), "submittedAt").isNull());

        signInAs(QStringLiteral("Ina"));
        InstructorResultsScreenModel vm;
        vm.setTest(exam);
        QTRY_VERIFY_WITH_TIMEOUT(valueOf(*m_client->raw(subPath(exam, uid("Sam"))), "submittedAt").isTimestamp(), 10000);
        const Map finalised = *m_client->raw(subPath(exam, uid("Sam")));
        QCOMPARE(valueOf(finalised, "forceSubmitted"), Value(true));
        QCOMPARE(valueOf(finalised, "answers"), Value(Array{"1", "0"}));
        QCOMPARE(valueOf(finalised, "percent"), Value(50.0));
    }

    // The instructor's page follows a student on another machine: the attempt appears as
    // running, then with its result. Through a classroom server when CTest runs it there.
    void followsAStudentLive()
    {
        // On one machine the profiles of a data folder share one sign-in.
        if (backendUnderTest() == BackendKind::Embedded)
            QSKIP("two signed-in clients need the classroom server");
        InstructorTestStore::NewTest args;
        args.title = QStringLiteral("Live");
        args.tasks = {task("a", 100)};
        args.scheduledAt = QDateTime::currentDateTime().addSecs(-60);
        args.invitedUids = {uid("Sam")};
        const InstructorTest exam = *run(InstructorTestStore::createTest(args)).value;

        InstructorResultsScreenModel vm;
        vm.setTest(exam);
        QTest::qWait(200);
        QVERIFY(vm.attempts().isEmpty());

        // The student's own client, signed in on its own connection.
        Client student(m_dir->path());
        const auto signedIn = run(student.auth()->signIn(Credential::local(QStringLiteral("Sam"), kPassword)));
        QVERIFY(signedIn.ok());
        const auto token = run(student.auth()->idToken(false));
        QVERIFY(token.ok());
        nlohmann::ordered_json body;
        body["data"]["testId"] = exam.testId.toStdString();
        body["data"]["studentName"] = "Sam#0002";
        const auto started = run(student.functions()->call(QStringLiteral("startInstructorAttempt"),
                                                           QByteArray::fromStdString(body.dump()), *token.value));
        QVERIFY(started.ok());
        QCOMPARE(started.value->status, 200);
        QTRY_COMPARE_WITH_TIMEOUT(column(vm.attempts(), "subtitle"), QStringList{QString::fromUtf8("läuft …")}, 8000);
        QCOMPARE(column(vm.attempts(), "title"), QStringList{QStringLiteral("Sam#0002")});

        const QString path = subPath(exam, uid("Sam"));
        // The answers as a draft, then the server scores and submits them.
        Batch draft;
        draft.merge(path, Map{{"answers", Value(Array{Value("0")})}});
        QVERIFY(run(student.store->commit(std::move(draft))).ok());
        const auto submitted = run(student.functions()->call(QStringLiteral("submitInstructorAttempt"),
                                                             QByteArray::fromStdString(body.dump()), *token.value));
        QVERIFY(submitted.ok());
        QCOMPARE(submitted.value->status, 200);
        QTRY_VERIFY_WITH_TIMEOUT(column(vm.attempts(), "subtitle").first().contains(QStringLiteral("Note")), 8000);
        QTRY_VERIFY_WITH_TIMEOUT(m_client->raw(QStringLiteral("instructor_tests/") + exam.testId)->contains("resultSubmittedCount"),
                                 8000);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorResultsModel)
#include "tst_instructor_results_model.moc"
