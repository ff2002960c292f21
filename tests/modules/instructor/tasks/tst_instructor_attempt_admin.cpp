/*
 * Runs the InstructorTestStore operations of an exam's owner against a store in a temporary
 * directory. Before each test, init builds the client, installs it behind the app-wide CloudStore,
 * CloudAuth and CloudFunctions, creates three local profiles and signs in Ina, who owns the seeded
 * exams. A test then seeds documents directly, calls an operation that acts as the signed-in user,
 * and reads the raw documents to see what was written. Commits through the installed store are
 * counted on the way, which lets tests check batch sizes and that nothing was written.
 */
#include "support/test_main.h"
#include "cloud_test_util.h"

#include "modules/instructor/services/instructor_class_store.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_functions.h"
#include "services/cloud/cloud_services.h"
#include "services/cloud/cloud_store.h"
#include "services/quiz_assets.h"

#include <QTemporaryDir>
#include <nlohmann/json.hpp>

using namespace cloudtest;

namespace {

// Shared by the profiles created in init and by signInAs, so the two must use the same value.
const QString kPassword = QStringLiteral("pass-word-1");

// A quiz task with just an id, a title and points, which is enough for the scoring and clean-up
// tests. Points may be negative here, and one test uses that on purpose.
InstructorTaskRef task(const QString &id, qint64 points)
{
    InstructorTaskRef t;
    t.kind = InstructorTaskKind::quiz;
    t.id = id;
    t.title = QStringLiteral("Aufgabe ") + id;
    t.points = points;
    return t;
}

// The store the app uses, counting the writes of each commit.
class CountingStore : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    // One entry per commit, in call order. Tests clear it after seeding so that it holds the
    // commits of the operation under test.
    QList<int> commitSizes;

    QCoro::Task<void> commit(Batch batch) override
    {
        // The size has to be read before the batch is moved on to the inner store. It is also
        // recorded before the result is known, so a commit that fails is counted as well.
        commitSizes.append(int(batch.writes().size()));
        co_await m_inner->commit(std::move(batch));
    }
};

} // namespace

// The exam owner's operations on attempts and the upkeep of an exam, against the embedded store.
class TestInstructorAttemptAdmin : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Works on files below m_dir and provides the store that m_store wraps. It therefore has to be
    // created after the directory and released before it.
    std::unique_ptr<Client> m_client;
    std::shared_ptr<CountingStore> m_store;
    // Maps a profile name to the uid it got in the current test. It is filled by init and emptied
    // by cleanup, as the profiles are created anew for each test.
    QHash<QString, QString> m_uids;
    // Not reset between tests, so exam ids stay unique over the whole run. That matters for
    // ensureResultSummaries, which remembers for the life of the process which exams it has
    // handled.
    int m_nextExam = 0;

    QString uid(const char *name) const { return m_uids.value(QString::fromLatin1(name)); }

    // Signs out first if somebody is signed in, then waits until the reported uid is the new one,
    // since an operation started earlier could still run as the old user. A failed check here
    // leaves only this helper, not the test that called it.
    void signInAs(const QString &name)
    {
        if (CloudAuth::instance().uid())
            QVERIFY(run(CloudAuth::instance().signOut()).ok());
        QVERIFY(run(CloudAuth::instance().signIn(Credential::local(name, kPassword))).ok());
        QVERIFY(spinUntil([&] { return CloudAuth::instance().uid() == m_uids.value(name); }));
    }

    // An exam of Ina's written straight into the store, read back as the app reads it.
    InstructorTest seedExam(QList<InstructorTaskRef> tasks, Map extra = {})
    {
        // The counter is raised first, so the first exam is exam1, and its title and join code use
        // the same number. The owner is Ina whoever is signed in, which is how tests get an exam
        // that is foreign to Tom.
        const QString id = QStringLiteral("exam%1").arg(++m_nextExam);
        Array list;
        for (const InstructorTaskRef &t : tasks)
            list.push_back(InstructorTestStore::firestoreSafeTask(t));
        Map doc{{"instructorUid", uid("Ina")},
                {"instructorName", "Ina#0001"},
                {"title", QStringLiteral("Netze %1").arg(m_nextExam)},
                {"joinCode", QStringLiteral("CODE%1").arg(m_nextExam)},
                {"status", "open"},
                {"tasks", list},
                {"participantCount", 1},
                {"createdAt", Timestamp::now()}};
        // The extra fields are applied last and so replace the defaults: participantCount 0
        // overrides the 1 above. The join code document is written afterwards and follows a
        // replaced code.
        for (const auto &[key, value] : extra)
            doc[key] = value;
        m_client->seed(examPath(id), doc);
        m_client->seed(QStringLiteral("instructor_join_codes/") + valueOf(doc, "joinCode").toString(),
                       Map{{"testId", id}, {"instructorUid", uid("Ina")}});
        return InstructorTest::fromDoc(DocSnapshot{examPath(id), id, true, doc});
    }
    static QString examPath(const QString &id) { return QStringLiteral("instructor_tests/") + id; }
    static QString subPath(const InstructorTest &t, const QString &student)
    {
        return examPath(t.testId) + QStringLiteral("/submissions/") + student;
    }
    // Without a percent the field is left out rather than set to null, and submittedAt exists only
    // for a submitted attempt. That field is what separates an open attempt from a submitted one
    // in these tests. Extra fields win over the defaults, which also allows a percent of the wrong
    // type.
    void seedAttempt(const InstructorTest &t, const QString &student, std::optional<double> percent, bool submitted,
                     Map extra = {})
    {
        Map doc{{"studentName", QString(student + QStringLiteral("#0002"))}, {"startedAt", Timestamp::now()}};
        if (percent)
            doc["percent"] = *percent;
        if (submitted)
            doc["submittedAt"] = Timestamp::now();
        for (const auto &[key, value] : extra)
            doc[key] = value;
        m_client->seed(subPath(t, student), doc);
    }
    InstructorSubmission attempt(const InstructorTest &t, const QString &student)
    {
        // Reads the stored document, not the app's view of it. If there is none, the snapshot is
        // marked as not existing and carries an empty map.
        const auto doc = m_client->raw(subPath(t, student));
        return InstructorSubmission::fromDoc(DocSnapshot{subPath(t, student), student, doc.has_value(), doc.value_or(Map{})});
    }
    // A missing exam reads as an empty map, so a test that cares whether the exam exists asks
    // m_client->raw instead.
    Map examDoc(const InstructorTest &t) { return m_client->raw(examPath(t.testId)).value_or(Map{}); }

private Q_SLOTS:
    void initTestCase()
    {
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<Client>(m_dir->path());
        m_store = std::make_shared<CountingStore>(m_client->store);
        // The three services must be installed before the profiles are created below, because that
        // call already goes through CloudAuth::instance().
        CloudStore::install(m_store);
        CloudAuth::install(m_client->auth());
        CloudFunctions::install(m_client->functions());
        for (const QString &name : {QStringLiteral("Ina"), QStringLiteral("Sam"), QStringLiteral("Tom")}) {
            const auto user = run(CloudAuth::instance().createLocalProfile(name, kPassword));
            QVERIFY(user.ok());
            m_uids.insert(name, user.value->uid);
        }
        // Tests start as the owner; those that need a stranger or nobody switch on their own.
        signInAs(QStringLiteral("Ina"));
    }
    void cleanup()
    {
        // Lets go of the installed services first, then of the counting wrapper, the client and
        // finally the directory. In the reverse order the files would be removed while the client
        // still had them in use.
        CloudServices::reset();
        m_store.reset();
        m_client.reset();
        m_dir.reset();
        m_uids.clear();
    }

    void pointsAreClampedPerTask()
    {
        // The task points add up to 55, but the percent expected below is the plain sum of the
        // awarded points, not their share of that total.
        const InstructorTest exam = seedExam({task("a", 10), task("b", 20), task("c", 30), task("neg", -5)});
        seedAttempt(exam, uid("Sam"), 40.0, true);
        // Above the task's points, below 0, for no task, and no entry at all.
        const std::map<QString, qint64> given{{"a", 12}, {"b", -3}, {"zz", 50}, {"neg", 4}};
        // Task a is cut from 12 to 10, b is raised from -3 to 0, c has no entry and gets 0, and
        // neg gets 0 because its own points are below 0. The unknown zz is dropped. The sum is 10,
        // so the percent is 10 and the grade 6.
        QVERIFY(run(InstructorTestStore::updateSubmissionPoints(uid("Sam"), given, exam)).ok());
        const Map sub = *m_client->raw(subPath(exam, uid("Sam")));
        QCOMPARE(valueOf(sub, "taskPoints"), Value(Map{{"a", 10}, {"b", 0}, {"c", 0}, {"neg", 0}}));
        QCOMPARE(valueOf(sub, "percent"), Value(10.0));
        QCOMPARE(valueOf(sub, "grade"), Value(6));
        QCOMPARE(valueOf(sub, "gradeLabel"), Value(QString::fromUtf8("ungenügend")));
        QCOMPARE(valueOf(sub, "pointsAdjustedBy").toString(), uid("Ina"));
        QVERIFY(valueOf(sub, "pointsAdjustedAt").isTimestamp());
        // The summary follows the new points.
        QCOMPARE(valueOf(examDoc(exam), "resultAvgPercent"), Value(10.0));

        // Task points above 100 in all: the percent stops at 100.
        const InstructorTest over = seedExam({task("a", 60), task("b", 60)});
        // No attempt was seeded for this exam, so the call creates the document. 60 and 60 make
        // 120, which is capped at 100.
        QVERIFY(run(InstructorTestStore::updateSubmissionPoints(uid("Sam"), {{"a", 60}, {"b", 60}}, over)).ok());
        const InstructorSubmission full = attempt(over, uid("Sam"));
        QCOMPARE(full.percent, std::optional<double>(100.0));
        QCOMPARE(full.grade, std::optional<int>(1));
        QCOMPARE(full.gradeLabel, std::optional<QString>(QStringLiteral("sehr gut")));

        // The same call is refused twice with different messages: a signed-in stranger is told he
        // is not the owner, while a signed-out caller is told to log in.
        signInAs(QStringLiteral("Tom"));
        const auto foreign = run(InstructorTestStore::updateSubmissionPoints(uid("Sam"), given, exam));
        QVERIFY(foreign.error && foreign.error->message() == QStringLiteral("not owner"));
        QVERIFY(run(CloudAuth::instance().signOut()).ok());
        const auto signedOut = run(InstructorTestStore::updateSubmissionPoints(uid("Sam"), given, exam));
        QVERIFY(signedOut.error && signedOut.error->message() == QStringLiteral("login required"));
    }

    void correctionBodies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("singleTask");
        QTest::addColumn<std::optional<double>>("percent");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("result");
        // 84.5 is rounded up to 85, whereas 84.4 in the last row becomes 84. The blanks around the
        // name must not reach the message.
        QTest::newRow("graded, halves up") << " Frau Ina " << false << std::optional<double>(84.5) << 1 << "Note 2 (gut), 85 %";
        QTest::newRow("graded, no percent") << "Ina" << false << std::optional<double>() << 0 << QString::fromUtf8("Note 2 (gut), — %");
        // A single-task exam gets a verdict instead of a grade. The test sets grade 2 for this row
        // as well, and it must not show up in the text.
        QTest::newRow("single task passed") << "Ina" << true << std::optional<double>(100.0) << 0 << "bestanden";
        QTest::newRow("single task with errors") << "Ina" << true << std::optional<double>(0.0) << 2 << "mit Korrekturen";
        QTest::newRow("no name") << "  " << false << std::optional<double>(84.4) << 0 << "Note 2 (gut), 84 %";
    }
    void correctionBodies()
    {
        QFETCH(QString, name);
        QFETCH(bool, singleTask);
        QFETCH(std::optional<double>, percent);
        QFETCH(int, errors);
        QFETCH(QString, result);
        InstructorTest exam;
        exam.title = QStringLiteral("Subnetze");
        exam.singleTask = singleTask;
        InstructorSubmission s;
        s.percent = percent;
        s.grade = 2;
        s.gradeLabel = QStringLiteral("gut");
        for (int i = 0; i < errors; ++i)
            s.errors.append(InstructorErrorRow{"T", "g", "e"});
        // A name made of blanks is replaced by the general word "Dozent"; other names are used
        // trimmed.
        const QString sender = name.trimmed().isEmpty() ? QStringLiteral("Dozent") : name.trimmed();
        QCOMPARE(InstructorTestStore::correctionBody(name, s, exam),
                 sender + QString::fromUtf8(" hat dir die Korrektur zu „Subnetze“ gesendet (") + result + QStringLiteral(")."));
    }

    void correctionsMarkAndNotify()
    {
        const InstructorTest exam = seedExam({task("a", 100)});
        seedAttempt(exam, uid("Sam"), std::nullopt, false);
        seedAttempt(exam, uid("Tom"), 84.5, true, Map{{"grade", 2}, {"gradeLabel", "gut"}});
        const InstructorSubmission open = attempt(exam, uid("Sam"));
        // Sending to one student reports an open attempt as an error and leaves it unmarked.
        // Sending to everyone, further down, skips the same attempt and still succeeds.
        const auto refused = run(InstructorTestStore::sendCorrectionToStudent("Ina", open, exam));
        QVERIFY(refused.error && refused.error->message() == QStringLiteral("not submitted"));
        QVERIFY(!m_client->raw(subPath(exam, uid("Sam")))->contains("correctionSentAt"));

        // To all: the open attempt is skipped, the submitted one marked and notified.
        QVERIFY(run(InstructorTestStore::sendCorrectionToAllSubmitted(" ", {open, attempt(exam, uid("Tom"))}, exam)).ok());
        const Map marked = *m_client->raw(subPath(exam, uid("Tom")));
        QVERIFY(valueOf(marked, "correctionSentAt").isTimestamp());
        QCOMPARE(valueOf(marked, "correctionSentBy").toString(), uid("Ina"));
        QVERIFY(!m_client->raw(subPath(exam, uid("Sam")))->contains("correctionSentAt"));

        // The inbox is queried as Tom, the recipient, by his own uid. Exactly one notification is
        // expected, since the refused call and the skipped attempt must not produce any.
        signInAs(QStringLiteral("Tom"));
        const auto inbox = run(CloudStore::instance().query(Query::of("notifications").whereEqual("uid", uid("Tom"))));
        QVERIFY(inbox.ok());
        QCOMPARE(inbox.value->docs.size(), size_t(1));
        const DocSnapshot &note = inbox.value->docs.front();
        QCOMPARE(note.value("type").toString(), QStringLiteral("instructor_correction"));
        QCOMPARE(note.value("senderId").toString(), uid("Ina"));
        QCOMPARE(note.value("testId").toString(), exam.testId);
        QCOMPARE(note.value("title").toString(), QStringLiteral("Korrektur: ") + exam.title);
        // The blank sender name passed above turns into "Dozent", and the stored 84.5 appears as
        // 85 %.
        QCOMPARE(note.value("body").toString(),
                 QString::fromUtf8("Dozent hat dir die Korrektur zu „%1“ gesendet (Note 2 (gut), 85 %).").arg(exam.title));
        QVERIFY(note.value("timestamp").isTimestamp());
    }

    void summaryCountsSubmittedResults()
    {
        const InstructorTest exam = seedExam({task("a", 100)});
        seedAttempt(exam, uid("Sam"), 80.0, true);
        seedAttempt(exam, uid("Tom"), 91.0, true);
        seedAttempt(exam, QStringLiteral("open-one"), 50.0, false);
        QVERIFY(run(InstructorTestStore::refreshResultSummary(exam)).ok());
        Map doc = examDoc(exam);
        // The average covers the two submitted attempts: (80 + 91) / 2 = 85.5. Had the open
        // attempt with 50 been included, it would be about 73.7 and the count 3.
        QCOMPARE(valueOf(doc, "resultAvgPercent"), Value(85.5));
        QCOMPARE(valueOf(doc, "resultAvgGrade"), Value(2));
        QCOMPARE(valueOf(doc, "resultSubmittedCount"), Value(2));

        // Only open attempts: the average goes, the count is 0.
        const InstructorTest running = seedExam({task("a", 100)}, Map{{"resultAvgPercent", 70.0}, {"resultAvgGrade", 3}});
        seedAttempt(running, uid("Sam"), 70.0, false);
        QVERIFY(run(InstructorTestStore::refreshResultSummary(running)).ok());
        doc = examDoc(running);
        QVERIFY(!doc.contains("resultAvgPercent") && !doc.contains("resultAvgGrade"));
        QCOMPARE(valueOf(doc, "resultSubmittedCount"), Value(0));

        // A single-task exam carries no summary, whatever its attempts hold.
        const InstructorTest single = seedExam({task("a", 0)}, Map{{"singleTask", true}, {"resultAvgPercent", 70.0}});
        seedAttempt(single, uid("Sam"), 100.0, true);
        QVERIFY(run(InstructorTestStore::refreshResultSummary(single)).ok());
        doc = examDoc(single);
        QVERIFY(!doc.contains("resultAvgPercent"));
        QCOMPARE(valueOf(doc, "resultSubmittedCount"), Value(0));

        // Someone else's exam: nothing is written. An unreadable attempt is logged, not thrown.
        signInAs(QStringLiteral("Tom"));
        // Seeded while Tom is signed in, yet it belongs to Ina like the others. The refresh
        // reports success for him without writing anything.
        const InstructorTest other = seedExam({task("a", 100)});
        QVERIFY(run(InstructorTestStore::refreshResultSummary(other)).ok());
        QVERIFY(!examDoc(other).contains("resultSubmittedCount"));
        signInAs(QStringLiteral("Ina"));
        // The extra field replaces the percent with a text, which makes the attempt unreadable as
        // a result. The refresh must still return success and leave the exam without a count.
        seedAttempt(other, uid("Sam"), std::nullopt, true, Map{{"percent", "viel"}});
        // Has to be set before the call. It also acts as a check: Qt Test fails the function if
        // the announced message does not appear.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^refreshResultSummary failed: "));
        QVERIFY(run(InstructorTestStore::refreshResultSummary(other)).ok());
        QVERIFY(!examDoc(other).contains("resultSubmittedCount"));
    }

    void summariesFilledInTwelveAtATime()
    {
        QList<InstructorTest> exams;
        // Not candidates: no participant, already summed up, single task.
        exams.append(seedExam({task("a", 100)}, Map{{"participantCount", 0}}));
        exams.append(seedExam({task("a", 100)}, Map{{"resultAvgPercent", 50.0}}));
        exams.append(seedExam({task("a", 100)}, Map{{"singleTask", true}}));
        for (int i = 0; i < 20; ++i)
            exams.append(seedExam({task("a", 100)}));
        // Reads the store anew on each call and returns the list positions of the exams that now
        // have a submitted count. The seeded exams have no attempts, so a refresh writes the count
        // 0, and the presence of the field is the sign to look for.
        const auto refreshed = [&] {
            QList<int> out;
            for (int i = 0; i < exams.size(); ++i)
                if (examDoc(exams.at(i)).contains("resultSubmittedCount"))
                    out.append(i);
            return out;
        };
        QVERIFY(run(InstructorTestStore::ensureResultSummaries(exams)).ok());
        // Positions 0 to 2 are not candidates and must not use up places in the group. The twelve
        // taken first are therefore 3 to 14, which leaves the eight at 15 to 22 for the second
        // call.
        QList<int> first;
        for (int i = 3; i < 15; ++i)
            first.append(i);
        QCOMPARE(refreshed(), first);
        // The next call takes the rest: the first twelve are done for this process.
        QVERIFY(run(InstructorTestStore::ensureResultSummaries(exams)).ok());
        QCOMPARE(refreshed().size(), 20);
        QCOMPARE(refreshed().first(), 3);
    }

    void deletionInBatches_data()
    {
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("withCode");
        QTest::addColumn<QList<int>>("commits");
        // Deletion takes one write per attempt plus one for the exam and one for its join code.
        // 1000 attempts make 1002 writes, split into 400, 400 and 202.
        QTest::newRow("1000 attempts") << 1000 << true << QList<int>{400, 400, 202};
        // The attempts fill the first batch exactly, so the exam and its join code go into a
        // second one of 2.
        QTest::newRow("exactly 400") << 400 << true << QList<int>{400, 2};
        // Three attempts and the exam make 4 writes, as there is no code document to delete.
        QTest::newRow("no join code") << 3 << false << QList<int>{4};
    }
    void deletionInBatches()
    {
        QFETCH(int, attempts);
        QFETCH(bool, withCode);
        QFETCH(QList<int>, commits);
        InstructorTest exam = seedExam({task("a", 100)});
        // Kept because the exam's own copy may be blanked next. Only that copy changes, so the
        // code document stays in the store and can be looked up at the end.
        const QString code = exam.joinCode;
        if (!withCode)
            exam.joinCode = QStringLiteral("  ");
        // The number is padded to four digits, giving s0000, s0001 and so on; the check below asks
        // for s0000.
        for (int i = 0; i < attempts; ++i)
            m_client->seed(subPath(exam, QStringLiteral("s%1").arg(i, 4, 10, QLatin1Char('0'))), Map{{"studentName", "x"}});
        m_store->commitSizes.clear();
        QVERIFY(run(InstructorTestStore::deleteTest(exam)).ok());
        QCOMPARE(m_store->commitSizes, commits);
        QVERIFY(!m_client->raw(examPath(exam.testId)));
        QVERIFY(!m_client->raw(subPath(exam, QStringLiteral("s0000"))));
        // The code document must be gone when the exam carried its code and must still be there
        // when the code was blank, so its existence is the opposite of withCode.
        QCOMPARE(m_client->raw(QStringLiteral("instructor_join_codes/") + code).has_value(), !withCode);
    }

    void deletingSeveralStopsAtAForeignExam()
    {
        const InstructorTest first = seedExam({task("a", 100)});
        InstructorTest foreign = seedExam({task("a", 100)});
        // Changed in the passed object only; the stored exam still names Ina. The refusal thus
        // rests on the owner that the caller hands in.
        foreign.instructorUid = uid("Tom");
        const InstructorTest third = seedExam({task("a", 100)});
        const auto r = run(InstructorTestStore::deleteTests({first, foreign, third}));
        // The exams are handled in order, without a rollback: the first stays deleted, the foreign
        // one stops the run, and the third is not reached.
        QVERIFY(r.error && r.error->message() == QStringLiteral("not owner"));
        QVERIFY(!m_client->raw(examPath(first.testId)));
        QVERIFY(m_client->raw(examPath(foreign.testId)));
        QVERIFY(m_client->raw(examPath(third.testId)));

        QVERIFY(run(CloudAuth::instance().signOut()).ok());
        // With nobody signed in, the two calls answer differently: the one for several exams asks
        // for a login, the one for a single exam says "not owner".
        QCOMPARE(run(InstructorTestStore::deleteTests({third})).error->message(), QStringLiteral("login required"));
        QCOMPARE(run(InstructorTestStore::deleteTest(third)).error->message(), QStringLiteral("not owner"));
    }

    void examStatusScheduleAndClass()
    {
        const InstructorTest exam = seedExam({task("a", 100)}, Map{{"classId", "k1"}, {"className", "FI 24"},
                                                                  {"invitedUids", Value::fromStringList({uid("Sam")})}});
        QVERIFY(run(InstructorTestStore::closeTest(exam.testId)).ok());
        QCOMPARE(valueOf(examDoc(exam), "status").toString(), QStringLiteral("closed"));
        QVERIFY(run(InstructorTestStore::reopenTest(exam.testId)).ok());
        QCOMPARE(valueOf(examDoc(exam), "status").toString(), QStringLiteral("open"));
        // A local time with 250 milliseconds. The stored timestamp is compared in UTC and must
        // keep the fraction of a second.
        const QDateTime at(QDate(2026, 3, 5), QTime(9, 7, 30, 250));
        QVERIFY(run(InstructorTestStore::updateScheduledAt(exam.testId, at)).ok());
        QCOMPARE(valueOf(examDoc(exam), "scheduledAt").toTimestamp().toDateTime(), at.toUTC());

        // Called without a class, it takes the exam out of its class: both class fields are
        // deleted, not emptied, while the invited students stay as they were.
        QVERIFY(run(InstructorTestStore::setTestClass(exam)).ok());
        const Map doc = examDoc(exam);
        QVERIFY(!doc.contains("classId") && !doc.contains("className"));
        QCOMPARE(valueOf(doc, "invitedUids"), Value::fromStringList({uid("Sam")}));

        // Updates of a missing exam fail.
        QCOMPARE(run(InstructorTestStore::closeTest(QStringLiteral("gone"))).code(), CloudError::Code::NotFound);
    }

    void forcedSubmissionRequests()
    {
        const InstructorTest exam = seedExam({task("a", 100)});
        seedAttempt(exam, uid("Sam"), std::nullopt, false);
        seedAttempt(exam, uid("Tom"), 70.0, true);
        // All three calls succeed, although just Sam's open attempt is flagged. Tom has already
        // submitted and "nobody" has no attempt, and for the latter no document may be created.
        for (const QString &student : {uid("Sam"), uid("Tom"), QStringLiteral("nobody")})
            QVERIFY(run(InstructorTestStore::requestForceSubmitSubmission(student, exam)).ok());
        const Map flagged = *m_client->raw(subPath(exam, uid("Sam")));
        QCOMPARE(valueOf(flagged, "forceSubmitRequested"), Value(true));
        QCOMPARE(valueOf(flagged, "forceSubmitRequestedBy").toString(), uid("Ina"));
        QVERIFY(valueOf(flagged, "forceSubmitRequestedAt").isTimestamp());
        QVERIFY(!m_client->raw(subPath(exam, uid("Tom")))->contains("forceSubmitRequested"));
        QVERIFY(!m_client->raw(subPath(exam, QStringLiteral("nobody"))));
    }

    void displayNamesFollowIntoTheClass()
    {
        // The class starts with an empty label map, so a label found there later must come from
        // the calls below.
        m_client->seed(QStringLiteral("instructor_classes/k1"),
                       Map{{"instructorUid", uid("Ina")}, {"name", "FI 24"}, {"memberUids", Value::fromStringList({uid("Sam")})},
                           {"memberLabels", Map{}}});
        // The class id has blanks around it and must still lead to the class k1.
        const InstructorTest exam = seedExam({task("a", 100)}, Map{{"classId", " k1 "}});
        const InstructorTest noClass = seedExam({task("a", 100)});
        seedAttempt(exam, uid("Sam"), 70.0, true);
        seedAttempt(noClass, uid("Sam"), 70.0, true);

        QVERIFY(run(InstructorTestStore::setInstructorDisplayName("  Max M. ", uid("Sam"), exam)).ok());
        QCOMPARE(attempt(exam, uid("Sam")).displayName(), QStringLiteral("Max M."));
        QVERIFY(valueOf(*m_client->raw(subPath(exam, uid("Sam"))), "instructorDisplayNameAt").isTimestamp());
        // Fetches the class document on each call, so the checks see its current labels and not an
        // earlier copy.
        const auto labels = [&] { return valueOf(*m_client->raw(QStringLiteral("instructor_classes/k1")), "memberLabels"); };
        QCOMPARE(labels(), Value(Map{{uid("Sam"), "Max M."}}));

        // Cleared: the field goes, the own name shows again, the class label goes too.
        QVERIFY(run(InstructorTestStore::setInstructorDisplayName(" ", uid("Sam"), exam)).ok());
        QVERIFY(!m_client->raw(subPath(exam, uid("Sam")))->contains("instructorDisplayName"));
        // With the instructor's name removed, the display name falls back to the stored student
        // name, which seedAttempt builds from the uid and "#0002".
        QCOMPARE(attempt(exam, uid("Sam")).displayName(), uid("Sam") + QStringLiteral("#0002"));
        QCOMPARE(labels(), Value(Map{}));

        // Without a class only the attempt changes; a class that is gone is logged, not thrown.
        QVERIFY(run(InstructorTestStore::setInstructorDisplayName("Tisch 3", uid("Sam"), noClass)).ok());
        QCOMPARE(attempt(noClass, uid("Sam")).displayName(), QStringLiteral("Tisch 3"));
        QCOMPARE(labels(), Value(Map{}));
        // No class document named "gone" exists, so the label cannot be written. The attempt must
        // keep its new name all the same, and the debug message announced next has to appear.
        const InstructorTest lostClass = seedExam({task("a", 100)}, Map{{"classId", "gone"}});
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^class member label sync failed: "));
        QVERIFY(run(InstructorTestStore::setInstructorDisplayName("Tisch 4", uid("Sam"), lostClass)).ok());
        QCOMPARE(attempt(lostClass, uid("Sam")).displayName(), QStringLiteral("Tisch 4"));
    }

    void diagramSolutionsRepairedFromAttempts()
    {
        InstructorGeneratedOptions options;
        options.seed = 5;
        const InstructorTaskRef frozen = InstructorGeneratedTasks::create(InstructorGeneratedKind::umlClass, options);
        // Takes a real diagram task and removes its solution from the snapshot; the seed and the
        // other keys stay. copyWith then yields a second task, so frozen itself is unchanged.
        Map bare = frozen.snapshot();
        bare.erase(QStringLiteral("expectedJson"));
        InstructorTaskRef::Changes change;
        change.snapshot = bare;
        const InstructorTaskRef unfrozen = frozen.copyWith(change);

        const InstructorTest exam = seedExam({unfrozen, task("b", 50)});
        // The seeded attempt holds no drawing or expected text. The restored solution therefore
        // has to come from the task's own snapshot.
        seedAttempt(exam, uid("Sam"), 50.0, true);
        const QList<InstructorSubmission> subs{attempt(exam, uid("Sam"))};
        m_store->commitSizes.clear();
        const auto repaired = run(InstructorTestStore::repairDiagramSnapshotsFromSubmissions(subs, exam));
        QVERIFY(repaired.ok());
        QCOMPARE(repaired.value->tasks.size(), 2);
        QVERIFY(valueOf(repaired.value->tasks.at(0).snapshot(), "expectedJson").isMap());
        QVERIFY(!valueOf(repaired.value->tasks.at(0).snapshot(), "expectedJson").toMap().empty());
        // Stored inline on this exam: the task list and its count.
        const Array stored = valueOf(examDoc(exam), "tasks").toArray();
        QCOMPARE(stored.size(), size_t(2));
        QVERIFY(valueOf(valueOf(stored.at(0).toMap(), "snapshot").toMap(), "expectedJson").isMap());
        QCOMPARE(valueOf(examDoc(exam), "taskCount"), Value(2));

        // Nothing to repair, or no attempts: the same exam and no write.
        m_store->commitSizes.clear();
        // Passing the repaired exam in again must leave it as it is, and an empty list of attempts
        // returns even the unrepaired exam unchanged. Neither call may cause a commit.
        QCOMPARE(run(InstructorTestStore::repairDiagramSnapshotsFromSubmissions(subs, *repaired.value)).value->tasks,
                 repaired.value->tasks);
        QCOMPARE(run(InstructorTestStore::repairDiagramSnapshotsFromSubmissions({}, exam)).value->tasks, exam.tasks);
        QVERIFY(m_store->commitSizes.isEmpty());

        // Someone else cannot store a repair, yet gets the repaired exam for the moment.
        signInAs(QStringLiteral("Tom"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^repairDiagramSnapshots persist failed: not owner"));
        // Passes the unrepaired exam, so there is something to fix. For Tom the write is refused
        // and logged, but the call succeeds and the returned exam has the solution.
        const auto foreign = run(InstructorTestStore::repairDiagramSnapshotsFromSubmissions(subs, exam));
        QVERIFY(foreign.ok());
        QVERIFY(valueOf(foreign.value->tasks.at(0).snapshot(), "expectedJson").isMap());
    }
};

// Supplies the main function for a run without a GUI. The include after it brings in the
// meta-object code that the Q_OBJECT class above needs.
VELTARO_TEST_GUILESS_MAIN(TestInstructorAttemptAdmin)
#include "tst_instructor_attempt_admin.moc"
