// Forced submissions: the owner ends attempts that are still open with what they saved; the
// server's hand-in function scores them.
#include "modules/instructor/services/instructor_test_store.h"

#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_store_paths.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_functions.h"
#include "services/cloud/cloud_store.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace cloud = veltaro::cloud;
using namespace instructor_store;
using nlohmann::ordered_json;

namespace {

QString k(const char *utf8) { return QString::fromUtf8(utf8); }

QCoro::Task<std::optional<InstructorSubmission>> readAttempt(QString testId, QString studentUid)
{
    const QString path = submissionPath(testId, studentUid);
    const cloud::DocSnapshot doc = co_await CloudStore::instance().get(path);
    if (!doc.exists)
        co_return std::nullopt;
    co_return InstructorSubmission::fromDoc(doc);
}

} // namespace

QCoro::Task<void> InstructorTestStore::finalizeForceSubmitSubmission(const AppLocalizations *texts, QString fallbackName,
                                                                     QString studentUid, InstructorTest test)
{
    ownerUid(test.instructorUid);
    const std::optional<InstructorSubmission> current = co_await readAttempt(test.testId, studentUid);
    // A submission that arrived meanwhile (the student's own) stands.
    if (!current || current->submittedAt)
        co_return;
    // The server scores the stored answers like every other hand-in and writes the result.
    ordered_json body;
    body["data"]["testId"] = test.testId.toStdString();
    body["data"]["studentUid"] = studentUid.toStdString();
    body["data"]["studentName"] = fallbackName.toStdString();
    body["data"]["language"] = (texts ? texts->localeName().left(2) : k("de")).toStdString();
    const QString function = k("forceSubmitInstructorAttempt");
    const QByteArray json = QByteArray::fromStdString(body.dump());
    const QString token = co_await CloudAuth::instance().idToken(false);
    const cloud::Functions::Reply reply = co_await CloudFunctions::instance().call(function, json, token);
    if (reply.status < 200 || reply.status > 299)
        throw cloud::CloudError(cloud::CloudError::Code::Internal, k("forceSubmit http %1: %2")
                                                                       .arg(reply.status)
                                                                       .arg(QString::fromUtf8(reply.body)));
    co_await refreshResultSummary(std::move(test));
}

QCoro::Task<void> InstructorTestStore::forceSubmitSubmission(const AppLocalizations *texts, InstructorSubmission submission,
                                                             InstructorTest test)
{
    if (submission.submittedAt)
        co_return;
    co_await requestForceSubmitSubmission(submission.studentUid, test);
    // The student's runner sees the flag within seconds and submits by itself.
    co_await waitBeforeFinalizing(kForceSubmitWaitMs);
    co_await finalizeForceSubmitSubmission(texts, submission.studentName, submission.studentUid, std::move(test));
}

QCoro::Task<void> InstructorTestStore::forceSubmitAllOpen(const AppLocalizations *texts, InstructorTest test)
{
    ownerUid(test.instructorUid);
    cloud::Query query = cloud::Query::of(submissionsPath(test.testId));
    const cloud::QuerySnapshot snap = co_await CloudStore::instance().query(std::move(query));
    QList<InstructorSubmission> open;
    for (const cloud::DocSnapshot &doc : snap.docs) {
        InstructorSubmission s = InstructorSubmission::fromDoc(doc);
        if (!s.submittedAt)
            open.append(std::move(s));
    }
    for (const InstructorSubmission &s : open)
        co_await requestForceSubmitSubmission(s.studentUid, test);
    // The runners hand in by themselves while the exam is still open: a closed exam takes no
    // more answers, so it closes only before the rest is finalised with what was stored.
    if (!open.isEmpty())
        co_await waitBeforeFinalizing(kForceSubmitAllWaitMs);
    if (test.isOpen())
        co_await closeTest(test.testId);
    if (open.isEmpty())
        co_return;
    for (const InstructorSubmission &s : open)
        co_await finalizeForceSubmitSubmission(texts, s.studentName, s.studentUid, test);
    co_await refreshResultSummary(std::move(test));
}
