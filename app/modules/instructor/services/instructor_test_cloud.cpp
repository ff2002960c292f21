/*
 * Creates, loads, invites to, hands in and polls exams kept as cloud documents. An exam is spread
 * over several places: a join-code document that points to the exam, the exam document itself,
 * numbered task documents below it and one submission per student. Creation claims the code and
 * the exam together, then writes the tasks and sends the invitations. Students look an exam up by
 * code, start it through a cloud function, save drafts into their submission and hand in through a
 * second function. The watch methods wrap a read in a poll that runs at a fixed interval and hands
 * its results to a listener.
 */
#include "modules/instructor/services/instructor_test_store.h"

#include "modules/instructor/services/instructor_store_paths.h"

#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_functions.h"
#include "services/cloud/cloud_store.h"
#include "services/ihk_grade.h"
#include "services/preferences.h"
#include "utils/async_util.h"

#include <QDebug>
#include <QLocale>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace cloud = veltaro::cloud;

namespace {
// g++ 12 rejects the literal macro inside coroutines.
QString k(const char *utf8) { return QString::fromUtf8(utf8); }
} // namespace

namespace {

using instructor_store::examPath;
using instructor_store::signedInUid;
using instructor_store::submissionPath;

const QString kTests = k("instructor_tests");
// Documents here use the join code itself as their id and hold testId and instructorUid. That
// makes the lookup by code a single read and lets createTest test for a taken code by reading one
// path.
const QString kCodes = k("instructor_join_codes");

// Task documents live in a subcollection of their exam, so an exam read does not bring them along;
// hydrateTasks fetches them separately.
QString tasksPath(const QString &testId) { return examPath(testId) + k("/tasks"); }

// Treats a missing, an empty and a blank text alike: "  " gives nullopt, " 7b " gives "7b".
// Callers can then test the optional alone before they write a field.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Without empty ids and without the sender; order and duplicates stay.
QStringList withoutEmptyAndSelf(const QStringList &uids, const QString &self)
{
    QStringList out;
    for (const QString &u : uids)
        if (!u.isEmpty() && u != self)
            out.append(u);
    return out;
}

} // namespace

// Turns a missing or empty uid into a PermissionDenied error, so callers that go on can use the
// result in a path or a field without another check. Methods that should stay quiet without a
// login ask CloudAuth directly instead.
QString instructor_store::signedInUid()
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty())
        throw cloud::CloudError(cloud::CloudError::Code::PermissionDenied, k("login required"));
    return *uid;
}

cloud::CloudError instructor_store::notOwner()
{
    return cloud::CloudError(cloud::CloudError::Code::PermissionDenied, k("not owner"));
}

// Gives back the signed-in uid once it matches the exam's instructor. A missing login fails first
// with "login required", a different user with "not owner".
QString instructor_store::ownerUid(const QString &instructorUid)
{
    const QString uid = signedInUid();
    if (uid != instructorUid)
        throw notOwner();
    return uid;
}

// Uses local time down to the minute, so two untitled exams created within the same minute share a
// title. Titles are not used as keys, the exam id is.
QString defaultInstructorTestTitle()
{
    return QDateTime::currentDateTime().toString(k("dd.MM.yyyy HH:mm"));
}

// Draws each character independently, so repeats within a code are possible and two calls can give
// the same code. Uniqueness is settled later, in the transaction of createTest.
QString InstructorTestStore::drawJoinCode()
{
    static const QByteArray alphabet(kJoinCodeAlphabet);
    QString code;
    // bounded(n) yields 0 to n - 1, so the index stays inside the alphabet as long as that is not
    // empty.
    for (int i = 0; i < kJoinCodeLength; ++i)
        code.append(QLatin1Char(alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))))));
    return code;
}

// Pads to at least three digits: 7 becomes "007" and 42 becomes "042". The width is a minimum, so
// 1000 stays "1000" and would sort as text before "999"; loadExternalTasks therefore orders by the
// index field and not by id.
QString InstructorTestStore::taskDocId(int position)
{
    return k("%1").arg(position, 3, 10, QLatin1Char('0'));
}

// Tries the cloud profile first, then the nickname in the local preferences, then a fixed German
// word, so the result is never empty. A CloudError during the profile read is logged and leads on
// to the local value instead of failing the caller.
QCoro::Task<QString> InstructorTestStore::currentNickname()
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (uid && !uid->isEmpty()) {
        try {
            const cloud::DocSnapshot doc = co_await CloudStore::instance().get(k("users/") + *uid);
            // The reference points into doc, which has to stay alive until the text has been
            // copied out.
            const cloud::Value &nick = doc.value(k("nickname"));
            if (nick.isString() && !nick.toString().isEmpty())
                co_return nick.toString();
        } catch (const cloud::CloudError &e) {
            qDebug() << "currentNickname:" << e.message();
        }
    }
    const std::optional<QString> local = Preferences::instance().getString(k("nickname"));
    co_return local && !local->isEmpty() ? *local : k("Schüler");
}

// Runs in a fixed order: clean the input, claim code and exam in one transaction, write the tasks,
// read them back, then invite. The early steps write nothing, so a missing login or a failing task
// conversion leaves no trace in the store.
QCoro::Task<InstructorTest> InstructorTestStore::createTest(NewTest args)
{
    const QString uid = signedInUid();
    const QString instructorName = co_await currentNickname();
    QString title = args.title.trimmed();
    if (title.isEmpty())
        title = defaultInstructorTestTitle();
    const QStringList invited = withoutEmptyAndSelf(args.invitedUids, uid);
    const std::optional<QString> classId = trimmedOrNone(args.classId);
    // A class name is kept only together with a class id; a name without an id is dropped.
    const std::optional<QString> className = classId ? trimmedOrNone(args.className) : std::nullopt;

    QList<cloud::Map> taskMaps;
    for (const InstructorTaskRef &task : args.tasks)
        taskMaps.append(firestoreSafeTask(task));

    // Taken once before the loop, so each attempt and the returned exam carry the same creation
    // time.
    const QDateTime createdAt = QDateTime::currentDateTime();
    QString testId;
    QString joinCode;
    // Has no end condition of its own: a committed transaction breaks out, and an error is
    // rethrown when it is not a code clash or when the attempts are used up. Each round draws a
    // new code and a new exam id.
    for (int attempt = 1;; ++attempt) {
        joinCode = drawJoinCode();
        testId = CloudStore::instance().newId();
        // The tasks array stays empty on purpose: tasksExternal tells readers that the tasks are
        // separate documents, and taskCount records how many there should be.
        cloud::Map doc{{k("instructorUid"), uid},
                       {k("instructorName"), instructorName},
                       {k("title"), title},
                       {k("joinCode"), joinCode},
                       {k("timeLimitSec"), args.timeLimitSec},
                       {k("status"), k("open")},
                       {k("invitedUids"), cloud::Value::fromStringList(invited)},
                       {k("tasks"), cloud::Array{}},
                       {k("taskCount"), qint64(args.tasks.size())},
                       {k("tasksExternal"), true},
                       {k("participantCount"), 0},
                       {k("singleTask"), args.singleTask},
                       {k("createdAt"), cloud::Timestamp::fromDateTime(createdAt)},
                       {k("scheduledAt"), cloud::Timestamp::fromDateTime(args.scheduledAt)}};
        // The class fields are left out entirely when there is no class, rather than stored as
        // empty texts.
        if (classId)
            doc[k("classId")] = *classId;
        if (className)
            doc[k("className")] = *className;
        const QString codePath = kCodes + QLatin1Char('/') + joinCode;
        const QString path = examPath(testId);
        try {
            // Read and both writes in one transaction: the code is taken only if nobody took it
            // meanwhile, so two exams can never end up behind one code.
            std::function<QCoro::Task<void>(cloud::Transaction &)> fn =
                [codePath, path, doc, testId, uid](cloud::Transaction &tx) -> QCoro::Task<void> {
                // The read has to come before the writes, as Firestore transactions demand.
                // Throwing from here abandons the transaction, so neither document is written.
                const cloud::DocSnapshot existing = co_await tx.get(codePath);
                if (existing.exists)
                    throw cloud::CloudError(cloud::CloudError::Code::Aborted, k("code taken"));
                tx.set(codePath, cloud::Map{{k("testId"), testId}, {k("instructorUid"), uid}});
                tx.set(path, doc);
            };
            co_await CloudStore::instance().runTransaction<void>(std::move(fn));
            break;
        } catch (const cloud::CloudError &e) {
            // A clash is recognised by the message text, not by the Aborted code, so an abort for
            // another reason is passed on. The text has to match the one thrown inside the
            // transaction; changing just one of them would end the retries.
            if (!e.message().toLower().contains(k("code taken")) || attempt >= kCreateAttempts)
                throw;
        }
    }

    // The tasks follow after the transaction, when the exam document already exists.
    co_await writeExternalTasks(testId, taskMaps);
    const QList<InstructorTaskRef> readBack = co_await loadExternalTasks(testId);
    // Compares counts, not contents: with 12 tasks given and 11 found, the caller gets "tasks
    // write incomplete (11/12)" and no invitation goes out.
    if (readBack.size() != args.tasks.size())
        throw cloud::CloudError(cloud::CloudError::Code::Internal,
                                k("tasks write incomplete (%1/%2)").arg(readBack.size()).arg(args.tasks.size()));

    // Invitations come last, so nobody is pointed to an exam whose tasks are not all there. A
    // failure here is just logged, because the exam itself is complete.
    if (!invited.isEmpty()) {
        try {
            co_await inviteFriends(instructorName, invited, testId, title);
        } catch (const std::exception &e) {
            qDebug().noquote() << "Instructor invite failed (test still created): " << e.what();
        }
    }

    // Built from the local values without reading the exam document again. A field added to the
    // document above has to be set here too, or the caller sees a different exam than later
    // readers do.
    InstructorTest exam;
    exam.testId = testId;
    exam.instructorUid = uid;
    exam.instructorName = instructorName;
    exam.title = title;
    exam.joinCode = joinCode;
    exam.timeLimitSec = args.timeLimitSec;
    exam.status = k("open");
    exam.invitedUids = invited;
    exam.tasks = args.tasks;
    exam.createdAt = createdAt;
    exam.scheduledAt = args.scheduledAt;
    exam.participantCount = 0;
    exam.singleTask = args.singleTask;
    exam.solo = false;
    exam.tasksExternal = true;
    exam.storedTaskCount = int(args.tasks.size());
    exam.hasResult = false;
    exam.classId = classId;
    exam.className = className;
    co_return exam;
}

// Writes one document per task, each awaited before the next, so an error stops at that position
// and the earlier ones stay stored. Ids follow from the position, which means a second write to
// the same position replaces the document.
QCoro::Task<void> InstructorTestStore::writeExternalTasks(QString testId, QList<cloud::Map> taskMaps)
{
    for (int i = 0; i < taskMaps.size(); ++i) {
        // The position goes in first and the task's own fields after it, so a task map with a key
        // named index would override the position used for sorting.
        cloud::Map doc{{k("index"), i}};
        for (const auto &[key, value] : taskMaps.at(i))
            doc[key] = value;
        const QString path = tasksPath(testId) + QLatin1Char('/') + taskDocId(i);
        co_await CloudStore::instance().set(path, std::move(doc));
        co_await sleepMs(0);  // let other pending work run between the writes
    }
}

// Restores the order given at creation from the index field. A failed read or an unreadable task
// throws; createTest passes that on, hydrateTasks catches it.
QCoro::Task<QList<InstructorTaskRef>> InstructorTestStore::loadExternalTasks(QString testId)
{
    const cloud::QuerySnapshot snap = co_await CloudStore::instance().query(cloud::Query::of(tasksPath(testId)));
    // Holds pointers into snap.docs to avoid copying the documents while sorting. The snapshot
    // must stay alive and unchanged until the last task is converted.
    std::vector<std::pair<qint64, const cloud::DocSnapshot *>> ordered;
    for (const cloud::DocSnapshot &doc : snap.docs) {
        const cloud::Value &index = doc.value(k("index"));
        // A missing or non-numeric index counts as 0, which puts that task at the front; the
        // stable sort keeps several of these in the order the query returned.
        const qint64 position = index.isNumber() ? index.toInt() : 0;
        ordered.emplace_back(position, &doc);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<InstructorTaskRef> tasks;
    for (const auto &[position, doc] : ordered)
        tasks.append(InstructorTaskRef::fromMap(doc->data));
    co_return tasks;
}

// Fills in the tasks if the exam has none yet and is known to have external ones. It does not fail
// on a read error: the exam comes back with its task list still empty, so callers have to expect
// that.
QCoro::Task<InstructorTest> InstructorTestStore::hydrateTasks(InstructorTest exam)
{
    if (!exam.tasks.isEmpty())
        co_return exam;
    // Either sign is enough to go on: an exam without the tasksExternal flag but with a stored
    // count of 3 is still looked up.
    if (!exam.tasksExternal && exam.storedTaskCount < 1)
        co_return exam;
    try {
        QList<InstructorTaskRef> tasks = co_await loadExternalTasks(exam.testId);
        if (!tasks.isEmpty())
            exam.tasks = std::move(tasks);
    } catch (const std::exception &e) {
        qDebug().noquote() << "hydrate tasks " << exam.testId << ": " << e.what();
    }
    co_return exam;
}

// Returns nullopt just for a document that does not exist. Errors while reading or converting the
// exam document reach the caller, while errors with the tasks are absorbed by hydrateTasks.
QCoro::Task<std::optional<InstructorTest>> InstructorTestStore::loadTest(QString testId)
{
    const cloud::DocSnapshot doc = co_await CloudStore::instance().get(examPath(testId));
    if (!doc.exists)
        co_return std::nullopt;
    co_return co_await hydrateTasks(InstructorTest::fromDoc(doc));
}

// Goes in two steps, from the code document to the exam id and from there through loadTest. An
// unusable code, an unknown code and a code whose exam is gone all give nullopt.
QCoro::Task<std::optional<InstructorTest>> InstructorTestStore::loadByJoinCode(QString code)
{
    // Typed input is brought to one form first, since document ids are case-sensitive: " ab3k "
    // becomes "AB3K".
    code = code.trimmed().toUpper();
    // The code becomes part of a document path, and a slash in it would address a different path
    // depth.
    if (code.size() < 4 || code.contains(QLatin1Char('/')))
        co_return std::nullopt;
    const cloud::DocSnapshot doc = co_await CloudStore::instance().get(kCodes + QLatin1Char('/') + code);
    const cloud::Value &testId = doc.value(k("testId"));
    const QString id = testId.isNull() ? QString() : testId.toString();
    if (!doc.exists || id.isEmpty())
        co_return std::nullopt;
    std::optional<InstructorTest> test = co_await loadTest(id);
    // Students do not read an exam's code: the one they typed goes to the start function.
    if (test && test->joinCode.isEmpty())
        test->joinCode = code;
    co_return test;
}

// Writes two documents for each target, a notification and a request, one after the other. An
// error ends the loop and leaves later targets without either, while those already handled keep
// theirs; both callers here catch it. Without a login it returns quietly.
QCoro::Task<void> InstructorTestStore::inviteFriends(QString instructorName, QStringList uids, QString testId, QString title)
{
    const std::optional<QString> sender = CloudAuth::instance().uid();
    if (!sender || sender->isEmpty())
        co_return;
    const QString body = instructorName + k(" hat dich zu „") + title + k("“ eingeladen.");
    const QString type = k("instructor_test");
    for (const QString &target : uids) {
        // Checked again here although both callers already filter, so the method can be called
        // with an unfiltered list.
        if (target.isEmpty() || target == *sender)
            continue;
        cloud::Map note{{k("uid"), target},
                                                       {k("senderId"), *sender},
                                                       {k("type"), type},
                                                       {k("testId"), testId},
                                                       {k("title"), title},
                                                       {k("body"), body},
                                                       {k("timestamp"), cloud::Value::serverTimestamp()}};
        cloud::Map request{{k("senderUid"), *sender},
                                                       {k("targetUid"), target},
                                                       {k("type"), type},
                                                       {k("testId"), testId},
                                                       {k("instructorName"), instructorName},
                                                       {k("title"), title},
                                                       {k("body"), body},
                                                       {k("timestamp"), cloud::Value::serverTimestamp()}};
        // Braced maps stay out of co_await expressions: g++ 12 miscompiles them there.
        co_await CloudStore::instance().add(k("notifications"), std::move(note));
        co_await CloudStore::instance().add(k("notification_requests"), std::move(request));
    }
}

// Attaches a class to an exam and invites those members who are not on the list yet. Only the
// owner may do it. The returned exam carries the new list and class, while the caller's own copy
// stays as it was.
QCoro::Task<InstructorTest> InstructorTestStore::inviteClassToTest(QString classId, QString className,
                                                                   QStringList memberUids, InstructorTest exam)
{
    const QString uid = instructor_store::ownerUid(exam.instructorUid);
    const QString id = classId.trimmed();
    if (id.isEmpty())
        throw cloud::CloudError(cloud::CloudError::Code::InvalidArgument, k("empty class"));
    QString name = className.trimmed();
    if (name.isEmpty())
        name = k("Klasse");

    // With invitedUids [a, b] and members [b, c, c], members becomes [b, c], invited [a, b, c] and
    // fresh [c]. So c alone is notified, and b does not get a second message.
    QStringList members;
    for (const QString &m : withoutEmptyAndSelf(memberUids, uid))
        if (!members.contains(m))
            members.append(m);
    QStringList invited;
    for (const QString &u : exam.invitedUids)
        if (!invited.contains(u))
            invited.append(u);
    QStringList fresh;
    for (const QString &m : members)
        if (!invited.contains(m)) {
            invited.append(m);
            fresh.append(m);
        }

    // Replaces the whole stored invitedUids array with the one computed from the exam passed in,
    // so that exam should hold the current list.
    cloud::Map fields{{k("classId"), id}, {k("className"), name}, {k("invitedUids"), cloud::Value::fromStringList(invited)}};
    co_await CloudStore::instance().update(examPath(exam.testId), std::move(fields));
    // Notifies after the update, so a member who reacts to the message is already on the stored
    // list. A failed message is logged and does not undo the update.
    if (!fresh.isEmpty()) {
        try {
            co_await inviteFriends(exam.instructorName, fresh, exam.testId, exam.title);
        } catch (const std::exception &e) {
            qDebug().noquote() << "inviteClassToTest notify failed: " << e.what();
        }
    }
    exam.invitedUids = invited;
    exam.classId = id;
    exam.className = name;
    co_return exam;
}

namespace {

using nlohmann::ordered_json;

// Writes compact JSON without indentation. ordered_json keeps keys in their insertion order, so
// text that is parsed and encoded again does not get its fields rearranged.
QString encoded(const ordered_json &j) { return QString::fromStdString(j.dump()); }

// Parses without exceptions; bad input comes back as a discarded value. Valid JSON that is not an
// object, such as 42 or a list, also gives nullopt, so a student's plain number is handled as
// text.
std::optional<ordered_json> parsedObject(const QString &text)
{
    const std::string utf8 = text.toStdString();
    ordered_json j = ordered_json::parse(utf8, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    return j;
}

bool hasNonNull(const ordered_json &j, const char *key) { return j.contains(key) && !j.at(key).is_null(); }

// Shortens one side of an error row. Diagram JSON is reduced by structure, because cutting it at a
// character count would leave it unparsable; all other text is cut at 8000 characters plus an
// ellipsis, 8001 in total.
QString shortenedErrorText(const QString &raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return text;
    if (const std::optional<ordered_json> j = parsedObject(text);
        j && j->contains("__diagram") && j->at("__diagram").is_boolean() && j->at("__diagram").get<bool>()) {
        const QString whole = encoded(*j);
        // The diagram stays whole up to 50000 characters, provided it has a non-empty doc.
        // Otherwise kind and summary are kept and doc becomes an empty object, so the key is still
        // there for readers.
        if (whole.size() <= 50000 && j->contains("doc") && j->at("doc").is_object() && !j->at("doc").empty())
            return whole;
        ordered_json slim;
        slim["__diagram"] = true;
        slim["kind"] = j->contains("kind") && j->at("kind").is_string() ? j->at("kind").get<std::string>() : std::string();
        if (hasNonNull(*j, "summary"))
            slim["summary"] = j->at("summary");
        slim["doc"] = ordered_json::object();
        return encoded(slim);
    }
    return text.size() > 8000 ? text.left(8000) + QChar(0x2026) : text;
}

} // namespace

// Shrinks an answer in stages and stops as soon as it fits. Plain text is cut at 60000 characters.
// A JSON object has a limit of 90000 and loses whole fields instead, so the result still parses.
QString InstructorTestStore::compactAnswerForFirestore(const QString &raw)
{
    constexpr qsizetype kTextMax = 60000;
    constexpr qsizetype kJsonMax = 90000;
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return text;
    std::optional<ordered_json> j = parsedObject(text);
    if (!j)
        return text.size() > kTextMax ? text.left(kTextMax) : text;
    QString out = encoded(*j);
    for (const char *bulky : {"expectedDoc", "givenDoc"}) {
        // Measured again before each removal: an object of 100000 characters whose expectedDoc
        // takes 20000 drops to about 80000, and givenDoc then stays. The truncated flag records
        // that something was removed.
        if (out.size() > kJsonMax && hasNonNull(*j, bulky)) {
            j->erase(bulky);
            (*j)["truncated"] = true;
            out = encoded(*j);
        }
    }
    // The rebuild below is for objects that carry a givenState, which is by then the field left
    // out; the short fields are copied over.
    if (out.size() <= kJsonMax || !hasNonNull(*j, "givenState"))
        return out;
    ordered_json slim;
    slim["ok"] = j->contains("ok") && j->at("ok").is_boolean() && j->at("ok").get<bool>();
    const ordered_json given = j->contains("given") ? j->at("given") : ordered_json();
    // given always ends up as a string here: null or missing becomes an empty one, a string is
    // taken over, and any other value is written as its JSON text.
    slim["given"] = given.is_null() ? std::string() : given.is_string() ? given.get<std::string>() : given.dump();
    for (const char *key : {"correctParts", "totalParts", "exerciseKind", "diagramKind"})
        if (hasNonNull(*j, key))
            slim[key] = j->at(key);
    slim["truncated"] = true;
    return encoded(slim);
}

cloud::Map InstructorTestStore::compactErrorForFirestore(const InstructorErrorRow &row)
{
    cloud::Map map{{k("taskTitle"), row.taskTitle},
                   {k("given"), shortenedErrorText(row.given)},
                   {k("expected"), shortenedErrorText(row.expected)}};
    // Rows without a task id leave the key out instead of storing an empty text.
    if (!row.taskId.isEmpty())
        map[k("taskId")] = row.taskId;
    return map;
}

// Gives nullopt both without a login and when no submission exists yet; a failed read throws, so
// callers can tell it from the other two.
QCoro::Task<std::optional<InstructorSubmission>> InstructorTestStore::loadMySubmission(QString testId)
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty())
        co_return std::nullopt;
    const cloud::DocSnapshot doc = co_await CloudStore::instance().get(submissionPath(testId, *uid));
    if (!doc.exists)
        co_return std::nullopt;
    co_return InstructorSubmission::fromDoc(doc);
}

namespace {

// The language whose grade label the runner passed; German when it names none.
QString gradeLabelLanguage(const std::optional<QString> &label)
{
    if (label) {
        for (const IhkGrade &g : IhkGrade::all()) {
            for (const QString &language : {k("de"), k("en"), k("es")}) {
                if (g.label(language) == *label)
                    return language;
            }
        }
    }
    return k("de");
}

} // namespace

// Asks the server to start the attempt and writes nothing to the store itself. Returning without
// an exception is the sign of success; a missing login, a timeout and a non-2xx status each throw
// a CloudError.
QCoro::Task<void> InstructorTestStore::startAttempt(InstructorTest exam, QString studentName)
{
    // Called for its exception alone; the uid is not needed here.
    signedInUid();
    const QString token = co_await CloudAuth::instance().idToken(false);
    // The login is checked a second time because the user may have signed out while the token was
    // being fetched.
    if (!CloudAuth::instance().uid())
        throw cloud::CloudError(cloud::CloudError::Code::PermissionDenied, k("login required"));
    if (token.isEmpty())
        throw cloud::CloudError(cloud::CloudError::Code::PermissionDenied, k("missing id token"));
    ordered_json body;
    // Indexing a null JSON value creates the objects on the way, so this builds
    // {"data":{"testId":...}}, the envelope that callable functions expect.
    body["data"]["testId"] = exam.testId.toStdString();
    body["data"]["studentName"] = studentName.toStdString();
    // The code lets the server admit a student who joined by code rather than by invitation.
    body["data"]["joinCode"] = exam.joinCode.toStdString();
    cloud::Functions::Reply reply;
    try {
        reply = co_await withTimeout(CloudFunctions::instance().call(k("startInstructorAttempt"),
                                                                     QByteArray::fromStdString(body.dump()), token),
                                     20000 + 25000 + 10000);
    } catch (const TimeoutError &) {
        throw cloud::CloudError(cloud::CloudError::Code::DeadlineExceeded, k("startAttempt timeout"));
    }
    // Only a 2xx reply means the server started the attempt; a redirect did not reach it.
    if (reply.status < 200 || reply.status > 299)
        throw cloud::CloudError(cloud::CloudError::Code::Internal, k("startAttempt http %1: %2")
                                                                       .arg(reply.status)
                                                                       .arg(QString::fromUtf8(reply.body)));
}

// Reads the submission first and then merges the draft into it, which leaves fields not named in
// the draft untouched. Failures are logged and reported as false instead of thrown, so the caller
// can simply try again later.
QCoro::Task<bool> InstructorTestStore::saveDraftAnswers(InstructorTest exam, QString studentName, QStringList answers)
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty())
        co_return false;
    const QString path = submissionPath(exam.testId, *uid);
    try {
        const cloud::DocSnapshot doc = co_await withTimeout(CloudStore::instance().get(path), kDraftReadTimeoutMs);
        // An attempt already handed in is left alone, so a late draft cannot replace the submitted
        // answers. It returns true because there is nothing left to save.
        if (doc.exists && !doc.value(k("submittedAt")).isNull())
            co_return true;
        cloud::Array compacted;
        for (const QString &a : answers)
            compacted.push_back(compactAnswerForFirestore(a));
        cloud::Map draft{{k("studentName"), studentName},
                         {k("answers"), compacted},
                         {k("draftSavedAt"), cloud::Value::serverTimestamp()}};
        co_await withTimeout(CloudStore::instance().merge(path, std::move(draft)), kDraftWriteTimeoutMs);
    } catch (const std::exception &e) {
        qDebug().noquote() << "saveDraftAnswers failed: " << e.what();
        co_return false;
    }
    co_return true;
}

// Hands in within two steps: store the answers in the submission, then call the function that
// scores them. The order matters, since the request carries just the exam id and the language and
// the function works from what is stored.
QCoro::Task<void> InstructorTestStore::submitAttempt(InstructorTest exam, QString studentName, QStringList answers,
                                                     double percent, std::optional<int> grade,
                                                     std::optional<QString> gradeLabel, QList<InstructorErrorRow> errors,
                                                     std::map<QString, qint64> taskPoints)
{
    // Points, percentage, grade and errors computed on the device are not sent. Of the grading
    // arguments just the label is used, to find the language.
    Q_UNUSED(percent);
    Q_UNUSED(grade);
    Q_UNUSED(errors);
    Q_UNUSED(taskPoints);
    const QString uid = signedInUid();
    cloud::Array compacted;
    for (const QString &a : answers)
        compacted.push_back(compactAnswerForFirestore(a));
    cloud::Map data{{k("studentName"), studentName}, {k("answers"), compacted}};
    ordered_json body;
    body["data"]["testId"] = exam.testId.toStdString();
    body["data"]["language"] = gradeLabelLanguage(gradeLabel).toStdString();
    // Every argument is named before it is awaited: temporaries inside a co_await expression
    // are destroyed twice by this compiler.
    const QString path = submissionPath(exam.testId, uid);
    cloud::Map safe = firestoreSafeMap(data);
    const QString function = k("submitInstructorAttempt");
    const QByteArray json = QByteArray::fromStdString(body.dump());
    cloud::Functions::Reply reply;
    // The outer try covers both steps, so a timeout in either gives the same message. Each step
    // has its own full kSubmitTimeoutMs, so the whole call can take about twice that plus the
    // token fetch.
    try {
        try {
            auto stored = CloudStore::instance().merge(path, std::move(safe));
            co_await withTimeout(std::move(stored), kSubmitTimeoutMs);
        } catch (const cloud::CloudError &e) {
            // Refused once the time is up or the exam is closed: the function says which, and
            // scores what was stored in time if the attempt still may be handed in.
            if (e.code() != cloud::CloudError::Code::PermissionDenied)
                throw;
            qDebug().noquote() << "submitAttempt: answers not stored: " << e.message();
        }
        // Fetched after the answers are stored, so the time spent on that write does not use up
        // the token's lifetime.
        const QString token = co_await CloudAuth::instance().idToken(false);
        auto scored = CloudFunctions::instance().call(function, json, token);
        reply = co_await withTimeout(std::move(scored), kSubmitTimeoutMs);
    } catch (const TimeoutError &) {
        throw cloud::CloudError(cloud::CloudError::Code::DeadlineExceeded,
                                k("Abgabe-Timeout (Firestore). Bitte erneut versuchen."));
    }
    if (reply.status < 200 || reply.status > 299)
        throw cloud::CloudError(cloud::CloudError::Code::Internal, k("submitAttempt http %1: %2")
                                                                       .arg(reply.status)
                                                                       .arg(QString::fromUtf8(reply.body)));
}

namespace {

// Stable, so exams with the same creation time keep the order in which the query returned them.
QList<InstructorTest> newestFirst(QList<InstructorTest> tests)
{
    std::stable_sort(tests.begin(), tests.end(),
                     [](const InstructorTest &a, const InstructorTest &b) { return a.createdAt > b.createdAt; });
    return tests;
}

// The exams of a query, unreadable ones skipped and named in the log; an empty list when the
// read fails.
QCoro::Task<std::optional<QList<InstructorTest>>> pollTests(cloud::Query query, QString what, QString skipPrefix,
                                                            std::function<bool(const InstructorTest &)> keep)
{
    QList<InstructorTest> tests;
    try {
        const cloud::QuerySnapshot snap = co_await CloudStore::instance().query(std::move(query));
        for (const cloud::DocSnapshot &doc : snap.docs) {
            // The inner try limits a conversion error to one document; without it a single bad
            // exam would empty the whole list.
            try {
                InstructorTest t = InstructorTest::fromDoc(doc);
                if (keep(t))
                    tests.append(std::move(t));
            } catch (const std::exception &e) {
                qDebug().noquote() << skipPrefix << doc.id << ": " << e.what();
            }
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << what << " poll failed: " << e.what();
        co_return QList<InstructorTest>{};
    }
    co_return newestFirst(std::move(tests));
}

} // namespace

InstructorTestStore::SubmissionWatch
InstructorTestStore::watchMySubmission(QString testId, std::function<void(const std::optional<InstructorSubmission> &)> listener)
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty()) {
        // Deferred to the event loop, so the listener does not run before the caller has received
        // the return value.
        QTimer::singleShot(0, [listener] { listener(std::nullopt); });
        return nullptr;
    }
    const QString path = submissionPath(testId, *uid);
    // The two optionals mean different things: an empty outer one is a failed read, a filled outer
    // one with an empty inner one is a document that does not exist.
    auto poll = [path]() -> QCoro::Task<std::optional<std::optional<InstructorSubmission>>> {
        try {
            const cloud::DocSnapshot doc = co_await CloudStore::instance().get(path);
            if (!doc.exists)
                co_return std::optional<InstructorSubmission>();
            co_return std::optional<InstructorSubmission>(InstructorSubmission::fromDoc(doc));
        } catch (const std::exception &e) {
            qDebug().noquote() << "watchMySubmission poll failed: " << e.what();
            co_return std::nullopt;
        }
    };
    return std::make_unique<InstructorWatch<std::optional<InstructorSubmission>>>(kMySubmissionIntervalMs, poll,
                                                                                  std::move(listener));
}

// Polls the exam document alone and does not load external tasks, so the exam passed on can have
// an empty task list. A missing document, an unreadable one and a failed read all give nullopt.
InstructorTestStore::TestWatch InstructorTestStore::watchTest(QString testId, std::function<void(const InstructorTest &)> listener)
{
    auto poll = [testId]() -> QCoro::Task<std::optional<InstructorTest>> {
        try {
            const cloud::DocSnapshot doc = co_await CloudStore::instance().get(examPath(testId));
            if (!doc.exists)
                co_return std::nullopt;
            try {
                co_return InstructorTest::fromDoc(doc);
            } catch (const std::exception &e) {
                qDebug().noquote() << "InstructorTest.fromDoc failed " << testId << ": " << e.what();
                co_return std::nullopt;
            }
        } catch (const std::exception &e) {
            qDebug().noquote() << "watchTest poll failed: " << e.what();
            co_return std::nullopt;
        }
    };
    return std::make_unique<InstructorWatch<InstructorTest>>(kTestIntervalMs, poll, std::move(listener));
}

InstructorTestStore::SubmissionsWatch
InstructorTestStore::watchSubmissions(QString testId, std::function<void(const QList<InstructorSubmission> &)> listener)
{
    auto poll = [testId]() -> QCoro::Task<std::optional<QList<InstructorSubmission>>> {
        QList<InstructorSubmission> subs;
        try {
            const cloud::QuerySnapshot snap =
                co_await CloudStore::instance().query(cloud::Query::of(examPath(testId) + k("/submissions")));
            for (const cloud::DocSnapshot &doc : snap.docs) {
                try {
                    subs.append(InstructorSubmission::fromDoc(doc));
                } catch (const std::exception &e) {
                    qDebug().noquote() << "InstructorSubmission.fromDoc failed " << doc.id << ": " << e.what();
                }
            }
        } catch (const std::exception &e) {
            qDebug().noquote() << "watchSubmissions poll failed: " << e.what();
            co_return QList<InstructorSubmission>{};
        }
        co_return subs;
    };
    return std::make_unique<InstructorWatch<QList<InstructorSubmission>>>(kSubmissionsIntervalMs, poll, std::move(listener));
}

// Without a login there is no watch and no call to the listener, so callers have to handle a null
// result. The uid is fixed at the time of the call; after a change of user a new watch is needed.
InstructorTestStore::TestsWatch InstructorTestStore::watchMyTests(std::function<void(const QList<InstructorTest> &)> listener)
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty())
        return nullptr;
    const QString me = *uid;
    // Not a coroutine itself: it passes on the task from pollTests, which has its own copies of
    // the arguments.
    auto poll = [me]() {
        return pollTests(cloud::Query::of(kTests).whereEqual(k("instructorUid"), me),
                         k("watchMyTests"), k("InstructorTest.fromDoc failed "),
                         [](const InstructorTest &) { return true; });
    };
    return std::make_unique<InstructorWatch<QList<InstructorTest>>>(kMyTestsIntervalMs, poll, std::move(listener));
}

// The query selects by invitation alone; status and ownership are filtered on the device. An exam
// disappears from the list at the first successful poll after its status is no longer "open", and
// an instructor's own exams are left out even if the uid is on the list.
InstructorTestStore::TestsWatch InstructorTestStore::watchInvitedOpenTests(std::function<void(const QList<InstructorTest> &)> listener)
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty())
        return nullptr;
    const QString me = *uid;
    auto poll = [me]() {
        return pollTests(cloud::Query::of(kTests).whereArrayContains(k("invitedUids"), me),
                         k("watchInvitedOpenTests"), k("watchInvitedOpenTests fromDoc "),
                         [me](const InstructorTest &t) { return t.status == QLatin1String("open") && t.instructorUid != me; });
    };
    return std::make_unique<InstructorWatch<QList<InstructorTest>>>(kInvitedIntervalMs, poll, std::move(listener));
}
