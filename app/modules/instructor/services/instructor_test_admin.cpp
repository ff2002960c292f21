// The exam owner's operations on attempts and on the exam document, and the upkeep of the
// exam's result summary and its deletion.
#include "modules/instructor/services/instructor_test_store.h"

#include "modules/instructor/services/instructor_class_store.h"
#include "modules/instructor/services/instructor_store_paths.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "services/ihk_grade.h"
#include "utils/async_util.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace cloud = veltaro::cloud;
using namespace instructor_store;

namespace {

// g++ 12 rejects the literal macro inside coroutines.
QString k(const char *utf8) { return QString::fromUtf8(utf8); }

// Takes the id by value, so the text lives in the coroutine's frame while the query is awaited.
QCoro::Task<QList<InstructorSubmission>> readSubmissions(QString testId)
{
    cloud::Query query = cloud::Query::of(submissionsPath(testId));
    const cloud::QuerySnapshot snap = co_await CloudStore::instance().query(std::move(query));
    QList<InstructorSubmission> subs;
    for (const cloud::DocSnapshot &doc : snap.docs)
        subs.append(InstructorSubmission::fromDoc(doc));
    co_return subs;
}

// The state of an exam without countable results: the averages are deleted rather than set to 0,
// which would read as a real result, and the count is 0.
cloud::Map clearedSummary()
{
    return cloud::Map{{k("resultAvgPercent"), cloud::Value::fieldDelete()},
                      {k("resultAvgGrade"), cloud::Value::fieldDelete()},
                      {k("resultSubmittedCount"), 0}};
}

// Halves up, as the correction text shows a percent.
qint64 roundedPercent(double percent) { return qint64(std::floor(percent + 0.5)); }

// Returns a reference to one process-wide function, so the setter and the wait below share it. An
// empty function means no override.
std::function<QCoro::Task<void>(int)> &waitOverride()
{
    static std::function<QCoro::Task<void>(int)> wait;
    return wait;
}

} // namespace

void InstructorTestStore::setWaitForTests(std::function<QCoro::Task<void>(int ms)> wait)
{
    // Passing an empty function brings the real delay back.
    waitOverride() = std::move(wait);
}

QCoro::Task<void> InstructorTestStore::waitBeforeFinalizing(int ms)
{
    if (waitOverride()) {
        // The copy keeps the callable, with its captures, alive while its task is awaited, even if
        // setWaitForTests replaces the shared one in the meantime.
        std::function<QCoro::Task<void>(int)> wait = waitOverride();
        co_await wait(ms);
        co_return;
    }
    co_await sleepMs(ms);
}

// Rebuilds the whole result from the exam's task list: a task missing in points gets 0, and ids
// that belong to no task are dropped. Percent, grade and label are then derived from the new sum.
QCoro::Task<void> InstructorTestStore::updateSubmissionPoints(QString studentUid, std::map<QString, qint64> points,
                                                              InstructorTest test)
{
    // Throws before anything is written; the uid is also stored as the one who adjusted the
    // points.
    const QString uid = ownerUid(test.instructorUid);
    cloud::Map taskPoints;
    qint64 sum = 0;
    for (const InstructorTaskRef &task : test.tasks) {
        // std::clamp needs an upper bound not below the lower one, so negative task points count
        // as 0. For a task worth 40, a given 55 becomes 40 and -3 becomes 0.
        const qint64 max = std::max<qint64>(task.points, 0);
        const auto given = points.find(task.id);
        const qint64 value = std::clamp<qint64>(given == points.end() ? 0 : given->second, 0, max);
        // A repeated id counts once in the map but each task adds its own points.
        taskPoints[task.id] = value;
        sum += value;
    }
    // An exam is worth 100 points, so the sum is already the percent: 51 + 33 points are 84 %. The
    // clamp covers task lists that add up to more.
    const double percent = std::clamp(double(sum), 0.0, 100.0);
    const IhkGrade grade = IhkGrade::fromPercent(percent);
    cloud::Map data{{k("percent"), percent},
                    {k("grade"), grade.grade()},
                    {k("gradeLabel"), grade.label(k("de"))},
                    {k("taskPoints"), taskPoints},
                    {k("pointsAdjustedBy"), uid},
                    {k("pointsAdjustedAt"), cloud::Value::serverTimestamp()}};
    const QString target = submissionPath(test.testId, studentUid);
    co_await CloudStore::instance().merge(target, std::move(data));
    // Runs after the write, so that the average is computed from the new percent. test is moved
    // here because this is its last use.
    co_await refreshResultSummary(std::move(test));
}

// Builds the German message text. With grade 2, label "gut" and 84.5 percent the bracket reads
// "Note 2 (gut), 85 %"; a missing percent shows as a dash, a missing grade or label as nothing.
QString InstructorTestStore::correctionBody(const QString &instructorName, const InstructorSubmission &submission,
                                            const InstructorTest &test)
{
    QString sender = instructorName.trimmed();
    if (sender.isEmpty())
        sender = k("Dozent");
    QString result;
    // A single-task exam is described by whether errors are recorded, not by a grade.
    if (test.singleTask) {
        result = submission.errors.isEmpty() ? k("bestanden") : k("mit Korrekturen");
    } else {
        const QString grade = submission.grade ? QString::number(*submission.grade) : QString();
        const QString percent = submission.percent ? QString::number(roundedPercent(*submission.percent)) : k("—");
        result = k("Note ") + grade + k(" (") + submission.gradeLabel.value_or(QString()) + k("), ") + percent + k(" %");
    }
    return sender + k(" hat dir die Korrektur zu „") + test.title + k("“ gesendet (") + result + k(").");
}

// Marks the attempt as sent, then adds the inbox note, then the push request. The three writes are
// separate and run in this order, so an exception from one skips those after it. An earlier mark
// is not looked at: a second call sends again.
QCoro::Task<void> InstructorTestStore::sendCorrectionToStudent(QString instructorName, InstructorSubmission submission,
                                                               InstructorTest test)
{
    const QString uid = ownerUid(test.instructorUid);
    // Checked before the first write, so an attempt still in progress gets neither a mark nor a
    // message.
    if (!submission.submittedAt)
        throw cloud::CloudError(cloud::CloudError::Code::InvalidArgument, k("not submitted"));
    // The push request carries the name as its own field, so the fallback is needed here too and
    // has to match the one in correctionBody.
    QString sender = instructorName.trimmed();
    if (sender.isEmpty())
        sender = k("Dozent");
    const QString title = k("Korrektur: ") + test.title;
    const QString body = correctionBody(instructorName, submission, test);
    const QString type = k("instructor_correction");

    cloud::Map mark{{k("correctionSentAt"), cloud::Value::serverTimestamp()}, {k("correctionSentBy"), uid}};
    const QString target = submissionPath(test.testId, submission.studentUid);
    co_await CloudStore::instance().merge(target, std::move(mark));
    cloud::Map note{{k("uid"), submission.studentUid},   {k("senderId"), uid},
                    {k("type"), type},                   {k("testId"), test.testId},
                    {k("title"), title},                 {k("body"), body},
                    {k("timestamp"), cloud::Value::serverTimestamp()}};
    const QString inbox = k("notifications");
    co_await CloudStore::instance().add(inbox, std::move(note));
    cloud::Map request{{k("senderUid"), uid},         {k("targetUid"), submission.studentUid},
                       {k("type"), type},             {k("testId"), test.testId},
                       {k("instructorName"), sender}, {k("title"), title},
                       {k("body"), body},             {k("timestamp"), cloud::Value::serverTimestamp()}};
    const QString pushes = k("notification_requests");
    co_await CloudStore::instance().add(pushes, std::move(request));
}

QCoro::Task<void> InstructorTestStore::sendCorrectionToAllSubmitted(QString instructorName,
                                                                    QList<InstructorSubmission> submissions,
                                                                    InstructorTest test)
{
    // Open attempts are skipped because sendCorrectionToStudent throws for them, which would end
    // the loop. The sends run one after another, and an exception leaves the remaining students
    // without a message.
    for (const InstructorSubmission &s : submissions)
        if (s.submittedAt)
            co_await sendCorrectionToStudent(instructorName, s, test);
}

// Leaves a request on the attempt and does not submit it: submittedAt stays unset here.
QCoro::Task<void> InstructorTestStore::requestForceSubmitSubmission(QString studentUid, InstructorTest test)
{
    const QString uid = ownerUid(test.instructorUid);
    const QString path = submissionPath(test.testId, studentUid);
    const cloud::DocSnapshot doc = co_await CloudStore::instance().get(path);
    // A missing attempt has nothing to hand in, and a submitted one is already done; both end
    // quietly without a write.
    if (!doc.exists || !doc.value(k("submittedAt")).isNull())
        co_return;
    cloud::Map flag{{k("forceSubmitRequested"), true},
                    {k("forceSubmitRequestedBy"), uid},
                    {k("forceSubmitRequestedAt"), cloud::Value::serverTimestamp()}};
    co_await CloudStore::instance().merge(path, std::move(flag));
}

QCoro::Task<void> InstructorTestStore::closeTest(QString testId)
{
    cloud::Map fields{{k("status"), k("closed")}};
    const QString target = examPath(testId);
    co_await CloudStore::instance().update(target, std::move(fields));
}

QCoro::Task<void> InstructorTestStore::reopenTest(QString testId)
{
    // Changes the status alone, so the exam keeps the start time it had before it was closed.
    cloud::Map fields{{k("status"), k("open")}};
    const QString target = examPath(testId);
    co_await CloudStore::instance().update(target, std::move(fields));
}

QCoro::Task<void> InstructorTestStore::updateScheduledAt(QString testId, QDateTime scheduledAt)
{
    // From now on instructorTestStart uses this time instead of the creation time.
    cloud::Map fields{{k("scheduledAt"), cloud::Timestamp::fromDateTime(scheduledAt)}};
    const QString target = examPath(testId);
    co_await CloudStore::instance().update(target, std::move(fields));
}

// Takes the exam out of its class. Id and name are deleted in one update, so that neither stays
// behind without the other; no class is assigned here.
QCoro::Task<void> InstructorTestStore::setTestClass(InstructorTest test)
{
    // Called for its exception alone; the returned uid is not needed.
    ownerUid(test.instructorUid);
    cloud::Map fields{{k("classId"), cloud::Value::fieldDelete()}, {k("className"), cloud::Value::fieldDelete()}};
    const QString target = examPath(test.testId);
    co_await CloudStore::instance().update(target, std::move(fields));
}

// Stores the name the instructor gives a student on the attempt first, then copies it to the class
// member list if the exam belongs to a class.
QCoro::Task<void> InstructorTestStore::setInstructorDisplayName(QString name, QString studentUid, InstructorTest test)
{
    ownerUid(test.instructorUid);
    const QString trimmed = name.trimmed();
    // A blank name removes the field instead of storing an empty text.
    cloud::Map data{{k("instructorDisplayName"), trimmed.isEmpty() ? cloud::Value::fieldDelete() : cloud::Value(trimmed)},
                    {k("instructorDisplayNameAt"), cloud::Value::serverTimestamp()}};
    const QString target = submissionPath(test.testId, studentUid);
    co_await CloudStore::instance().merge(target, std::move(data));
    const QString classId = test.classId.value_or(QString()).trimmed();
    if (classId.isEmpty())
        co_return;
    // The attempt is already saved at this point, so a failed copy to the class is logged and does
    // not fail the call.
    try {
        co_await InstructorClassStore::setMemberLabel(classId, trimmed, studentUid);
    } catch (const std::exception &e) {
        qDebug().noquote().nospace() << "class member label sync failed: " << e.what();
    }
}

// Recomputes the averages on the exam document from all its attempts. Anyone but the owner returns
// without an error, unlike in the methods that call ownerUid.
QCoro::Task<void> InstructorTestStore::refreshResultSummary(InstructorTest test)
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty() || *uid != test.instructorUid)
        co_return;
    const QString path = examPath(test.testId);
    // Single-task exams carry no average. This write is outside the try block, so its failure
    // reaches the caller.
    if (test.singleTask) {
        co_await CloudStore::instance().merge(path, clearedSummary());
        co_return;
    }
    try {
        const QList<InstructorSubmission> subs = co_await readSubmissions(test.testId);
        double sum = 0;
        int count = 0;
        for (const InstructorSubmission &s : subs) {
            // An attempt counts when it is submitted and has a percent. With 80, 91 and one still
            // open, the average is 171 / 2 = 85.5 and the count 2.
            if (s.submittedAt && s.percent) {
                sum += *s.percent;
                ++count;
            }
        }
        // Stays in place when nothing counts, which removes an old average and avoids dividing by
        // zero.
        cloud::Map summary = clearedSummary();
        if (count > 0) {
            const double average = sum / count;
            // The grade comes from the average percent; the single grades are not averaged.
            summary = cloud::Map{{k("resultAvgPercent"), average},
                                 {k("resultAvgGrade"), IhkGrade::fromPercent(average).grade()},
                                 {k("resultSubmittedCount"), count}};
        }
        co_await CloudStore::instance().merge(path, std::move(summary));
    } catch (const std::exception &e) {
        qDebug().noquote().nospace() << "refreshResultSummary failed: " << e.what();
    }
}

QCoro::Task<void> InstructorTestStore::ensureResultSummaries(QList<InstructorTest> tests)
{
    // Each refresh reads every attempt of its exam: once per exam and process is enough.
    static QSet<QString> started;
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty())
        co_return;
    QList<InstructorTest> due;
    for (const InstructorTest &t : tests) {
        // Caps the reads of one call. Exams left over are not marked as started, so a later call
        // can still take them.
        if (due.size() >= kSummariesPerCall)
            break;
        // An exam with participants but no countable result stays without an average after its
        // refresh; the started set keeps it from being read again on each call.
        if (t.instructorUid == *uid && !t.singleTask && t.participantCount > 0 && !t.resultAvgPercent
            && !started.contains(t.testId))
            due.append(t);
    }
    for (const InstructorTest &t : due) {
        // Marked before the wait, so a call that begins meanwhile skips this exam. The mark stays
        // after a failure, so this method does not retry it in the same process.
        started.insert(t.testId);
        try {
            co_await refreshResultSummary(t);
        } catch (const std::exception &e) {
            qDebug().noquote().nospace() << "refreshResultSummary failed: " << e.what();
        }
    }
}

// Removes the attempts first and the exam document in the last commit. If a commit throws midway,
// the exam is still there and the deletion can be repeated.
QCoro::Task<void> InstructorTestStore::deleteTest(InstructorTest test)
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty() || *uid != test.instructorUid)
        throw notOwner();
    cloud::Query query = cloud::Query::of(submissionsPath(test.testId));
    const cloud::QuerySnapshot snap = co_await CloudStore::instance().query(std::move(query));
    cloud::Batch batch;
    int inBatch = 0;
    for (const cloud::DocSnapshot &doc : snap.docs) {
        batch.remove(submissionPath(test.testId, doc.id));
        if (++inBatch == kDeleteBatchSize) {
            co_await CloudStore::instance().commit(std::move(batch));
            // The old batch was moved from, so a fresh one is needed before more removals are
            // added.
            batch = cloud::Batch();
            inBatch = 0;
        }
    }
    const QString code = test.joinCode.trimmed();
    // A blank code names no document, and a slash would turn the code into a deeper path. Such a
    // code is skipped and the exam is deleted all the same.
    if (!code.isEmpty() && !code.contains(QLatin1Char('/')))
        batch.remove(joinCodePath(code));
    // The last batch is never empty, even without attempts. With the join code it can hold
    // kDeleteBatchSize + 1 removals, which matters when that constant is raised.
    batch.remove(examPath(test.testId));
    co_await CloudStore::instance().commit(std::move(batch));
}

QCoro::Task<void> InstructorTestStore::deleteTests(QList<InstructorTest> tests)
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty())
        throw cloud::CloudError(cloud::CloudError::Code::PermissionDenied, k("login required"));
    // Ownership is checked exam by exam, just before each deletion: a foreign exam in the list
    // ends the call, with those before it already deleted.
    for (const InstructorTest &t : tests) {
        if (t.instructorUid != *uid)
            throw notOwner();
        co_await deleteTest(t);
    }
}
