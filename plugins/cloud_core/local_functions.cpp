/*
 * Answers three calls about an instructor's test: a student starting an attempt, a student handing
 * it in, and the owner ending it. call() checks the function name, the ID token and the JSON body
 * in that order, then runs one of the static methods in a second database job. Each method reads
 * the test and the attempt, decides, and commits against the versions it read; after a conflict it
 * starts over, for five rounds at most. A successful commit travels back through `committed` and
 * is announced once the job is over. Scores are worked out from the stored answers, not from
 * answers in the request.
 */
#include "plugins/cloud_core/local_functions.h"

#include "engine/services/attempt_scorer.h"
#include "plugins/cloud_auth/local_auth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>

namespace veltaro::cloud::local {

namespace {

using nlohmann::ordered_json;

Functions::Reply reply(int status, const ordered_json &body)
{
    return Functions::Reply{status, QByteArray::fromStdString(body.dump())};
}

// The error form of a callable: {"error":{"status":"...","message":"..."}}.
Functions::Reply error(int status, const char *statusName, const QString &message)
{
    ordered_json body;
    body["error"]["status"] = statusName;
    body["error"]["message"] = message.toStdString();
    return reply(status, body);
}

// Cuts a name to 80 UTF-16 units. When the cut falls inside a surrogate pair, as with an emoji at
// units 80 and 81, the lone first half is dropped too, which leaves 79. The second trim removes a
// space the cut may have left at the end.
QString cleanName(const QString &raw)
{
    QString name = raw.trimmed();
    if (name.size() > LocalFunctions::kMaxStudentNameLength) {
        name.truncate(LocalFunctions::kMaxStudentNameLength);
        if (name.back().isHighSurrogate())
            name.chop(1);
        name = name.trimmed();
    }
    return name;
}

// A slash has to be refused before the path is parsed: "a/submissions/b" would still give a
// well-formed document path, but to a document below another one. The parser judges the rest and
// reports a bad id by throwing CloudError, which becomes false here.
bool isValidId(const QString &id)
{
    if (id.contains(QLatin1Char('/')))
        return false;
    try {
        parseDocumentPath(QStringLiteral("instructor_tests/") + id);
        return true;
    } catch (const CloudError &) {
        return false;
    }
}

} // namespace

// Both jobs below refer to parameters and locals of this coroutine. These stay valid because each
// job is awaited before the function goes on or returns.
QCoro::Task<Functions::Reply> LocalFunctions::call(QString name, QByteArray jsonBody, QString bearerToken)
{
    // Two flags are enough for three functions: a name that sets neither and still passes the test
    // below is a hand-in by the student.
    const bool start = name == QLatin1String("startInstructorAttempt");
    const bool force = name == QLatin1String("forceSubmitInstructorAttempt");
    if (!start && !force && name != QLatin1String("submitInstructorAttempt"))
        co_return error(404, "NOT_FOUND", QStringLiteral("Function not found"));

    // Not started: the transport fails.
    std::optional<QString> uid;
    // The caller's uid comes from the token alone, and the body is not looked at before, so a
    // request cannot name somebody else as its sender.
    DatabaseJob check = m_backend->onDatabase(
        m_backend.get(), [&uid, &bearerToken](DocumentEngine &engine) { uid = LocalAuth::verifyIdToken(engine.database(), bearerToken); },
        DatabaseWork::Read);
    co_await check;
    if (!uid)
        co_return error(401, "UNAUTHENTICATED", QStringLiteral("The request has no valid ID token"));

    // The limit is 65536 bytes, and a body of exactly that size still passes. It is tested first,
    // so the parser gets nothing longer.
    if (jsonBody.size() > kMaxBodyBytes)
        co_return error(400, "INVALID_ARGUMENT", QStringLiteral("The request is too large"));
    // With exceptions switched off, broken JSON gives a discarded value. That is no object, so it
    // ends in the same 400 answer as a missing testId.
    const ordered_json body = ordered_json::parse(jsonBody.constData(), jsonBody.constData() + jsonBody.size(), nullptr,
                                                  false);
    // `data` points into `body`, which has to live as long as it is used. contains() goes first
    // each time because operator[] with a missing key is undefined behaviour on a const object.
    const ordered_json *data = body.is_object() && body.contains("data") ? &body["data"] : nullptr;
    if (!data || !data->is_object() || !data->contains("testId") || !(*data)["testId"].is_string())
        co_return error(400, "INVALID_ARGUMENT", QStringLiteral("testId missing"));
    const QString testId = QString::fromStdString((*data)["testId"].get<std::string>()).trimmed();
    if (testId.isEmpty() || !isValidId(testId))
        co_return error(400, "INVALID_ARGUMENT", QStringLiteral("testId missing"));
    QString language, studentName, joinCode, studentUid;
    // The optional fields are taken only when they are strings. Another type counts as left out:
    // the variable stays empty and no error is given.
    if (data->contains("language") && (*data)["language"].is_string())
        language = QString::fromStdString((*data)["language"].get<std::string>());
    if (data->contains("studentName") && (*data)["studentName"].is_string())
        studentName = cleanName(QString::fromStdString((*data)["studentName"].get<std::string>()));
    if (data->contains("joinCode") && (*data)["joinCode"].is_string())
        joinCode = QString::fromStdString((*data)["joinCode"].get<std::string>()).trimmed().toUpper();
    if (data->contains("studentUid") && (*data)["studentUid"].is_string())
        studentUid = QString::fromStdString((*data)["studentUid"].get<std::string>()).trimmed();
    // The student's uid becomes part of a document path, so it has to pass the same test as
    // testId.
    if (force && (studentUid.isEmpty() || !isValidId(studentUid)))
        co_return error(400, "INVALID_ARGUMENT", QStringLiteral("studentUid missing"));

    // The job fills `out` and `committed`, perhaps on another thread, and they are read only after
    // the co_await. A refusal, or an attempt left as it was, sets no `committed`, and then nothing
    // is announced.
    Reply out;
    std::optional<DocumentEngine::Outcome> committed;
    DatabaseJob job = m_backend->onDatabase(m_backend.get(), [&](DocumentEngine &engine) {
        out = start   ? startInstructorAttempt(engine, *uid, testId, studentName, joinCode, &committed)
              : force ? forceSubmitInstructorAttempt(engine, *uid, testId, studentUid, studentName, language, &committed)
                      : submitInstructorAttempt(engine, *uid, testId, language, &committed);
    });
    co_await job;
    if (committed)
        m_backend->announceCommit(committed->collections, committed->changes);
    co_return out;
}

// Looks at the test first, then at the attempt, then at the right to join; the first check that
// settles the matter gives the answer. The attempt's document is named by the caller's uid, so a
// student has one attempt per test.
Functions::Reply LocalFunctions::startInstructorAttempt(DocumentEngine &engine, const QString &uid, const QString &testId,
                                                        const QString &studentName, const QString &joinCode,
                                                        std::optional<DocumentEngine::Outcome> *committed)
{
    const ResourcePath examPath = parseDocumentPath(QStringLiteral("instructor_tests/") + testId);
    const ResourcePath subPath = parseDocumentPath(examPath.text() + QStringLiteral("/submissions/") + uid);

    // Each round reads both documents again, since after a conflict the checks and the count of
    // the round before may no longer hold.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const StoredDoc exam = engine.read(examPath);
        if (!exam.exists)
            return error(404, "NOT_FOUND", QStringLiteral("Test not found"));
        const QString owner = valueOf(exam.data, QStringLiteral("instructorUid")).toString();
        if (owner == uid)
            return error(403, "PERMISSION_DENIED", QStringLiteral("The owner of a test cannot start an attempt"));
        if (valueOf(exam.data, QStringLiteral("status")).toString() != QLatin1String("open"))
            return error(400, "FAILED_PRECONDITION", QStringLiteral("Test is closed"));
        // scheduledAt decides when it is a timestamp, else createdAt; with neither, no start time
        // is enforced. For a test set to 10:00:00 a call at 09:59:59 is refused, and one at
        // exactly 10:00:00 goes through.
        const Value &scheduled = valueOf(exam.data, QStringLiteral("scheduledAt"));
        const Value &created = valueOf(exam.data, QStringLiteral("createdAt"));
        const Value &startValue = scheduled.isTimestamp() ? scheduled : created;
        if (startValue.isTimestamp() && Timestamp::now() < startValue.toTimestamp())
            return error(400, "FAILED_PRECONDITION", QStringLiteral("Test not started yet"));

        const StoredDoc sub = engine.read(subPath);
        ordered_json result;
        result["result"]["testId"] = testId.toStdString();
        // A started or submitted attempt stays as it is: the runner comes back to it, also
        // without the code it joined with.
        if (sub.exists && (valueOf(sub.data, QStringLiteral("startedAt")).isTimestamp()
                           || !valueOf(sub.data, QStringLiteral("submittedAt")).isNull())) {
            result["result"]["alreadyStarted"] = true;
            return reply(200, result);
        }

        // Invited students and the members of the exam's class need no code; everyone else
        // gives the exam's code, which no student can read.
        const bool isInvited = valueOf(exam.data, QStringLiteral("invitedUids")).toStringList().contains(uid);
        // The class is read only when no invitation settles the matter already, and only with an
        // id that can go into a path. It counts only if the test's own instructor owns it: being a
        // member of another instructor's class gives no entry.
        bool inClass = false;
        const QString classId = valueOf(exam.data, QStringLiteral("classId")).toString();
        if (!isInvited && !classId.isEmpty() && isValidId(classId)) {
            const StoredDoc group = engine.read(parseDocumentPath(QStringLiteral("instructor_classes/") + classId));
            inClass = group.exists && valueOf(group.data, QStringLiteral("instructorUid")).toString() == owner
                   && valueOf(group.data, QStringLiteral("memberUids")).toStringList().contains(uid);
        }
        // call() has trimmed the given code and put it in capitals, so the stored one is put in
        // capitals as well: "ab12" typed for "Ab12" matches as "AB12". A test without a code lets
        // nobody in this way, even when the request gives none either.
        const QString examCode = valueOf(exam.data, QStringLiteral("joinCode")).toString();
        if (!isInvited && !inClass && (joinCode.isEmpty() || examCode.isEmpty() || joinCode != examCode.toUpper()))
            return error(403, "PERMISSION_DENIED", QStringLiteral("Not invited to this test"));

        // Two students starting at once may both read 7 here. One commit writes 8; the other no
        // longer matches the test's version, reads 8 in its next round and writes 9, so both
        // starts are counted.
        const qint64 count = valueOf(exam.data, QStringLiteral("participantCount")).toInt(0);
        // The start time and the raised count go into one commit, under the same version check.
        std::vector<Write> writes;
        writes.push_back({Write::Kind::Merge, subPath.text(),
                          Map{{QStringLiteral("startedAt"), Value::serverTimestamp()},
                              {QStringLiteral("studentName"), Value(studentName)}},
                          {}});
        writes.push_back({Write::Kind::Update, examPath.text(), {},
                          {FieldUpdate{FieldPath{QStringLiteral("participantCount")}, Value(count + 1)}}});
        const std::map<QString, qint64> expected{{examPath.text(), exam.version}, {subPath.text(), sub.version}};
        const DocumentEngine::Outcome outcome = engine.commit(writes, expected, nullptr);
        if (outcome.conflict)
            continue;
        *committed = outcome;
        result["result"]["alreadyStarted"] = false;
        return reply(200, result);
    }
    // Reached only after five conflicts in a row.
    return error(409, "ABORTED", QStringLiteral("The attempt could not be started; try again"));
}

namespace {

// The exam's stored task documents, sorted by their index.
std::vector<Map> storedTasks(DocumentEngine &engine, const ResourcePath &examPath)
{
    std::vector<QueryRow> rows = engine.query(parseCollectionPath(examPath.text() + QStringLiteral("/tasks")), {}, std::nullopt);
    // The sort is stable, so tasks that share an index keep the order in which the query gave
    // them.
    std::stable_sort(rows.begin(), rows.end(), [](const QueryRow &a, const QueryRow &b) {
        return valueOf(a.data, QStringLiteral("index")).toInt() < valueOf(b.data, QStringLiteral("index")).toInt();
    });
    std::vector<Map> tasks;
    tasks.reserve(rows.size());
    for (QueryRow &row : rows)
        tasks.push_back(std::move(row.data));
    return tasks;
}

// The stored answers of an attempt scored with the installed scorer; a refusal instead when
// there is none or the scoring fails.
AttemptScorer::Scored scoreStored(DocumentEngine &engine, const StoredDoc &exam, const StoredDoc &sub,
                                  const ResourcePath &examPath, const QString &testId, const QString &lang,
                                  std::optional<Functions::Reply> *refused)
{
    const std::shared_ptr<const AttemptScorer> scorer = attemptScorer();
    // Without the app's scorer there is no score to write: the attempt stays open.
    if (!scorer) {
        *refused = error(503, "UNAVAILABLE", QStringLiteral("Attempts cannot be scored here; the attempt stays open"));
        // An empty `refused` is the caller's sign that the score counts. This blank score comes
        // with a refusal and must not be written.
        return {};
    }
    // An answer that is no string becomes an empty one instead of being skipped, which keeps the
    // others in their places: ["a", 5, "c"] gives "a", "", "c".
    QStringList answers;
    for (const Value &answer : valueOf(sub.data, QStringLiteral("answers")).toArray())
        answers.append(answer.isString() ? answer.toString() : QString());
    // The tasks are handed over as a function, so their documents are read only if the scorer asks
    // for them. The function refers to `engine` and `examPath` and must not be called after this
    // method has returned.
    const std::function<std::vector<Map>()> tasks = [&engine, &examPath] { return storedTasks(engine, examPath); };
    // One at a time: the scorer does not promise to be safe on several worker threads.
    static std::mutex scoring;
    // The lock also covers the task reads the scorer makes. If score() throws, the unique_lock
    // releases the mutex by itself.
    std::unique_lock<std::mutex> scoringNow(scoring);
    AttemptScorer::Scored score = scorer->score(exam.data, testId, tasks, answers, lang);
    scoringNow.unlock();
    if (score.outcome == AttemptScorer::Scored::Outcome::UnreadableTest)
        *refused = error(500, "INTERNAL", QStringLiteral("The test cannot be read"));
    else if (score.outcome != AttemptScorer::Scored::Outcome::Scored)
        *refused = error(500, "INTERNAL", QStringLiteral("The attempt could not be scored"));
    return score;
}

// Anything but "en" and "es", so also an empty value or "fr", falls back to "de".
QString languageOf(const QString &language)
{
    return language == u"en" || language == u"es" ? language : QStringLiteral("de");
}

} // namespace

Functions::Reply LocalFunctions::submitInstructorAttempt(DocumentEngine &engine, const QString &uid, const QString &testId,
                                                         const QString &language, std::optional<DocumentEngine::Outcome> *committed)
{
    const ResourcePath examPath = parseDocumentPath(QStringLiteral("instructor_tests/") + testId);
    const ResourcePath subPath = parseDocumentPath(examPath.text() + QStringLiteral("/submissions/") + uid);
    const QString lang = languageOf(language);

    for (int attempt = 0; attempt < 5; ++attempt) {
        const StoredDoc exam = engine.read(examPath);
        if (!exam.exists)
            return error(404, "NOT_FOUND", QStringLiteral("Test not found"));
        const StoredDoc sub = engine.read(subPath);
        if (!sub.exists || !valueOf(sub.data, QStringLiteral("startedAt")).isTimestamp())
            return error(400, "FAILED_PRECONDITION", QStringLiteral("Attempt not started"));
        ordered_json result;
        // This comes before the checks for a closed test and the deadline, so repeating a hand-in
        // whose answer got lost still succeeds after the test has ended.
        if (!valueOf(sub.data, QStringLiteral("submittedAt")).isNull()) {
            result["result"]["alreadySubmitted"] = true;
            return reply(200, result);
        }
        // The owner finalises such attempts with the answers stored in time.
        if (valueOf(exam.data, QStringLiteral("status")).toString() != QLatin1String("open"))
            return error(400, "FAILED_PRECONDITION", QStringLiteral("Test is closed"));
        // Without a deadline there is no time limit. A hand-in at the very moment of the deadline
        // still counts, since only a later time is refused.
        const std::optional<Timestamp> deadline = attemptDeadline(exam.data, sub.data);
        if (deadline && Timestamp::now() > *deadline)
            return error(400, "FAILED_PRECONDITION", QStringLiteral("Time is up"));

        std::optional<Reply> refused;
        const AttemptScorer::Scored score = scoreStored(engine, exam, sub, examPath, testId, lang, &refused);
        if (refused)
            return *refused;
        Map data = score.fields;
        // The submission time goes into the same write as the score. Later calls recognise a
        // finished attempt by this field alone.
        data[QStringLiteral("submittedAt")] = Value::serverTimestamp();

        std::vector<Write> writes{{Write::Kind::Merge, subPath.text(), data, {}}};
        // The attempt's version ties the score to the answers it was worked out from: if one is
        // saved while the scorer runs, this commit conflicts and the next round scores the newer
        // answers.
        const std::map<QString, qint64> expected{{examPath.text(), exam.version}, {subPath.text(), sub.version}};
        const DocumentEngine::Outcome outcome = engine.commit(writes, expected, nullptr);
        if (outcome.conflict)
            continue;
        *committed = outcome;
        result["result"]["alreadySubmitted"] = false;
        // Only the call that wrote the score returns the percentage; the answer for an attempt
        // handed in earlier carries none.
        result["result"]["percent"] = score.percent;
        return reply(200, result);
    }
    return error(409, "ABORTED", QStringLiteral("The attempt could not be submitted; try again"));
}

// Unlike in the two methods above, `uid` is not the student: it is compared with the test's owner,
// and `studentUid` picks the attempt. Reading, scoring and committing go as in the student's own
// hand-in, without its checks on status and deadline.
Functions::Reply LocalFunctions::forceSubmitInstructorAttempt(DocumentEngine &engine, const QString &uid,
                                                              const QString &testId, const QString &studentUid,
                                                              const QString &studentName, const QString &language,
                                                              std::optional<DocumentEngine::Outcome> *committed)
{
    const ResourcePath examPath = parseDocumentPath(QStringLiteral("instructor_tests/") + testId);
    const ResourcePath subPath = parseDocumentPath(examPath.text() + QStringLiteral("/submissions/") + studentUid);
    const QString lang = languageOf(language);

    for (int attempt = 0; attempt < 5; ++attempt) {
        const StoredDoc exam = engine.read(examPath);
        if (!exam.exists)
            return error(404, "NOT_FOUND", QStringLiteral("Test not found"));
        // Ownership is settled before the attempt is read, so a caller who does not own the test
        // gets the same answer whether or not the student has an attempt.
        if (valueOf(exam.data, QStringLiteral("instructorUid")).toString() != uid)
            return error(403, "PERMISSION_DENIED", QStringLiteral("Only the owner of a test can end an attempt"));
        const StoredDoc sub = engine.read(subPath);
        if (!sub.exists)
            return error(404, "NOT_FOUND", QStringLiteral("Attempt not found"));
        ordered_json result;
        // A hand-in that arrived meanwhile (the student's own) stands.
        if (!valueOf(sub.data, QStringLiteral("submittedAt")).isNull()) {
            result["result"]["alreadySubmitted"] = true;
            return reply(200, result);
        }
        std::optional<Reply> refused;
        const AttemptScorer::Scored score = scoreStored(engine, exam, sub, examPath, testId, lang, &refused);
        if (refused)
            return *refused;
        Map data = score.fields;
        // The name from the request only fills a gap; a name the attempt already holds stays.
        if (valueOf(sub.data, QStringLiteral("studentName")).toString().trimmed().isEmpty())
            data[QStringLiteral("studentName")] = Value(studentName);
        data[QStringLiteral("forceSubmitted")] = Value(true);
        data[QStringLiteral("forceSubmittedBy")] = Value(uid);
        data[QStringLiteral("forceSubmitRequested")] = Value(true);
        data[QStringLiteral("submittedAt")] = Value::serverTimestamp();
        // An attempt document can exist without a start time. It gets one here, so that a finished
        // attempt has both times.
        if (!valueOf(sub.data, QStringLiteral("startedAt")).isTimestamp())
            data[QStringLiteral("startedAt")] = Value::serverTimestamp();

        std::vector<Write> writes{{Write::Kind::Merge, subPath.text(), data, {}}};
        // If the student hands in while this call is scoring, the versions no longer match. The
        // next round then finds submittedAt set and leaves the student's result alone.
        const std::map<QString, qint64> expected{{examPath.text(), exam.version}, {subPath.text(), sub.version}};
        const DocumentEngine::Outcome outcome = engine.commit(writes, expected, nullptr);
        if (outcome.conflict)
            continue;
        *committed = outcome;
        result["result"]["alreadySubmitted"] = false;
        result["result"]["percent"] = score.percent;
        return reply(200, result);
    }
    return error(409, "ABORTED", QStringLiteral("The attempt could not be submitted; try again"));
}

} // namespace veltaro::cloud::local
