/*
 * Stores a user's own practice checks: it creates, loads, attempts, clears, deletes and watches
 * them. A check is one course document with task and submission documents below it; the course
 * records how many tasks belong to it, and hydrateTasks uses that count to recognise a check that
 * is not fully written. The writing operations require a signed-in user and throw otherwise, while
 * the reading ones return nothing. The live watch feeds each snapshot through the same hydration
 * as a single load.
 */
#include "modules/instructor/services/solo_course_store.h"

#include "modules/instructor/services/instructor_test_store.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "services/synced_store.h"
#include "utils/async_util.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>

namespace cloud = veltaro::cloud;
using cloud::valueOf;

namespace {

// g++ 12 rejects the literal macro inside coroutines.
QString k(const char *utf8) { return QString::fromUtf8(utf8); }

const QString kCourses = k("solo_courses");

// The layout is solo_courses/<id>, with tasks/<position> and submissions/<uid> below it. A user
// has one submission document per check, so a new attempt reuses the document of the previous one.
QString coursePath(const QString &id) { return kCourses + QLatin1Char('/') + id; }
QString tasksPath(const QString &id) { return coursePath(id) + k("/tasks"); }
QString submissionPath(const QString &id, const QString &uid) { return coursePath(id) + k("/submissions/") + uid; }

// An empty uid counts as signed out, so the paths built from the result never end in an empty
// segment.
std::optional<QString> callerUid()
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty())
        return std::nullopt;
    return uid;
}

// Refusals made here carry the same code as a refusal by the store's access rules; only the
// message tells them apart. Code that catches PermissionDenied should therefore wrap the store
// call alone, as load and remove do.
cloud::CloudError stateError(const QString &message)
{
    return cloud::CloudError(cloud::CloudError::Code::PermissionDenied, message);
}

// In a coroutine the exception reaches the caller when it awaits the task.
QString signedInUid()
{
    const std::optional<QString> uid = callerUid();
    if (!uid)
        throw stateError(k("login required"));
    return *uid;
}

// The caller's uid when the check is the caller's own solo check.
QString ownSoloUid(const InstructorTest &test)
{
    const QString uid = signedInUid();
    if (!test.solo || test.instructorUid != uid)
        throw stateError(k("solo only"));
    return uid;
}

std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Stable, so checks with equal creation times keep the order in which the store delivered them.
QList<InstructorTest> newestFirst(QList<InstructorTest> tests)
{
    std::stable_sort(tests.begin(), tests.end(),
                     [](const InstructorTest &a, const InstructorTest &b) { return a.createdAt > b.createdAt; });
    return tests;
}

} // namespace

// Expects the cleaned form of a task, whose snapshot is already slimmed. One sign of a generated
// task is enough: a diagram kind, an expectedJson map or a non-empty gk. A missing snapshot means
// the task can stay in the course document.
bool SoloCourseStore::needsExternalStorage(const cloud::Map &cleanedTask)
{
    const cloud::Value &snapshot = valueOf(cleanedTask, k("snapshot"));
    if (!snapshot.isMap())
        return false;
    const cloud::Map &s = snapshot.toMap();
    if (!valueOf(s, k("diagramKind")).isNull())
        return true;
    if (valueOf(s, k("expectedJson")).isMap())
        return true;
    const cloud::Value &gk = valueOf(s, k("gk"));
    return !gk.isNull() && !SyncedStoreBase::cloudText(gk).isEmpty();
}

InstructorTest SoloCourseStore::fromDoc(const cloud::DocSnapshot &doc)
{
    return InstructorTest::fromSoloDoc(doc);
}

QString SoloCourseStore::compactAnswer(const QString &text)
{
    return InstructorTestStore::compactAnswerForFirestore(text);
}

// Only these three fields of a row are stored. The two free texts are cut, the task title is not.
cloud::Map SoloCourseStore::compactError(const InstructorErrorRow &row)
{
    return cloud::Map{{k("taskTitle"), row.taskTitle},
                      {k("given"), InstructorTestStore::cutText(row.given, kErrorTextMax)},
                      {k("expected"), InstructorTestStore::cutText(row.expected, kErrorTextMax)}};
}

QCoro::Task<InstructorTest> SoloCourseStore::create(QList<InstructorTaskRef> tasks, int timeLimitSec, QString title,
                                                    std::optional<QString> situationDe)
{
    // The checks on sign-in, task count and existing courses all run before the first write, so a
    // refused call leaves nothing in the store.
    const QString uid = signedInUid();
    if (tasks.isEmpty())
        throw stateError(k("no tasks"));
    if (tasks.size() > kMaxTasks)
        throw stateError(k("solo max 28 tasks"));

    // One more than the maximum is enough to decide the limit, so the query stays small however
    // many documents match.
    cloud::Query mine = cloud::Query::of(kCourses).whereEqual(k("ownerUid"), uid).limitTo(kMaxCourses + 1);
    const cloud::QuerySnapshot existing = co_await CloudStore::instance().query(std::move(mine));
    if (existing.docs.size() >= size_t(kMaxCourses))
        throw stateError(k("solo max 40 courses"));

    const QString ownerName = co_await InstructorTestStore::currentNickname();
    title = title.trimmed();
    if (title.isEmpty())
        title = defaultInstructorTestTitle();
    const std::optional<QString> situation = trimmedOrNone(situationDe);

    QList<cloud::Map> cleaned;
    for (const InstructorTaskRef &task : tasks)
        cleaned.append(InstructorTestStore::firestoreSafeTask(task));
    // Two or more tasks always go to documents of their own; a single one does so only when it is
    // generated. The inline list therefore holds exactly one task or none. Calling first() is
    // valid because an empty task list was refused above.
    const bool external = cleaned.size() >= 2 || needsExternalStorage(cleaned.first());
    cloud::Array inline_;
    if (!external)
        inline_.push_back(cleaned.first());

    // The id is drawn before the write because the paths of the course and of its task documents
    // are both built from it.
    const QString courseId = CloudStore::instance().newId();
    // taskCount is written even when the tasks are stored elsewhere. Readers compare it with the
    // number of task documents they find.
    cloud::Map doc{{k("ownerUid"), uid},
                   {k("ownerName"), ownerName},
                   {k("title"), title},
                   {k("timeLimitSec"), timeLimitSec},
                   {k("status"), k("open")},
                   {k("tasks"), inline_},
                   {k("taskCount"), qint64(tasks.size())},
                   {k("tasksExternal"), external},
                   {k("solo"), true},
                   {k("createdAt"), cloud::Value::serverTimestamp()}};
    if (situation)
        doc[k("situationDe")] = *situation;
    const QString path = coursePath(courseId);
    // The course goes in before its tasks. A reader who arrives after one of three task documents
    // sees a count of 3 but one task, and hydrateTasks then leaves the check without tasks.
    co_await CloudStore::instance().set(path, std::move(doc));

    if (external) {
        for (int i = 0; i < cleaned.size(); ++i) {
            // Loading sorts by this number, not by the document id.
            cloud::Map taskDoc{{k("index"), i}};
            for (const auto &[key, value] : cleaned.at(i))
                taskDoc[key] = value;
            const QString taskPath = tasksPath(courseId) + QLatin1Char('/') + InstructorTestStore::taskDocId(i);
            co_await CloudStore::instance().set(taskPath, std::move(taskDoc));
            co_await sleepMs(0);  // let other pending work run between the writes
        }
        // Reading the tasks back confirms that all of them arrived before the check is handed out;
        // a mismatch raises an error with both numbers, such as 2/3.
        const QList<InstructorTaskRef> readBack = co_await loadExternalTasks(courseId);
        if (readBack.size() != tasks.size())
            throw stateError(k("solo tasks write incomplete (%1/%2)").arg(readBack.size()).arg(tasks.size()));
    }

    // The result is built from local values without reading the course again. Its tasks are the
    // ones passed in, not their slimmed form, and its creation time comes from the local clock
    // while the stored one is the server's.
    InstructorTest test;
    test.testId = courseId;
    test.instructorUid = uid;
    test.instructorName = ownerName;
    test.title = title;
    test.timeLimitSec = timeLimitSec;
    test.status = k("open");
    test.tasks = tasks;
    test.createdAt = QDateTime::currentDateTime();
    test.solo = true;
    test.tasksExternal = external;
    test.storedTaskCount = int(tasks.size());
    test.situationDe = situation;
    co_return test;
}

QCoro::Task<QList<InstructorTaskRef>> SoloCourseStore::loadExternalTasks(QString courseId)
{
    // The same layout as an exam's task documents, only under the check.
    cloud::Query all = cloud::Query::of(tasksPath(courseId));
    const cloud::QuerySnapshot snap = co_await CloudStore::instance().query(std::move(all));
    // The pointers refer to the documents inside snap, which must stay alive and unchanged until
    // the task list has been built.
    std::vector<std::pair<qint64, const cloud::DocSnapshot *>> ordered;
    for (const cloud::DocSnapshot &doc : snap.docs) {
        const cloud::Value &index = doc.value(k("index"));
        // A document without a numeric index sorts as 0, and the stable sort keeps equal positions
        // in query order.
        ordered.emplace_back(index.isNumber() ? index.toInt() : 0, &doc);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<InstructorTaskRef> tasks;
    for (const auto &[position, doc] : ordered)
        tasks.append(InstructorTaskRef::fromMap(doc->data));
    co_return tasks;
}

// Fills in tasks that are stored in their own documents. The check comes back unchanged when its
// tasks are complete, when nothing suggests external ones, or when reading fails, so callers must
// be ready for an empty task list.
QCoro::Task<InstructorTest> SoloCourseStore::hydrateTasks(InstructorTest test)
{
    // Complete means there are tasks and either no count is known or the count is reached: 3 of 3
    // returns here, 0 of 3 goes on to load.
    if (!test.tasks.isEmpty() && (test.storedTaskCount < 1 || test.tasks.size() >= test.storedTaskCount))
        co_return test;
    if (!test.tasksExternal && test.storedTaskCount < 1)
        co_return test;
    try {
        QList<InstructorTaskRef> tasks = co_await loadExternalTasks(test.testId);
        // Fewer than the stored count: the check is still being written (or its writing
        // broke off). It stays without tasks rather than open with a part of them.
        if (!tasks.isEmpty() && (test.storedTaskCount < 1 || tasks.size() >= test.storedTaskCount))
            test.tasks = std::move(tasks);
    } catch (const std::exception &e) {
        // A failed read is only logged, so one check with unreadable tasks does not fail a whole
        // list that is being hydrated.
        qDebug().noquote() << "solo hydrate tasks " << test.testId << ": " << e.what();
    }
    co_return test;
}

QCoro::Task<std::optional<InstructorTest>> SoloCourseStore::load(QString courseId)
{
    const std::optional<QString> uid = callerUid();
    // A slash in the id would add path segments and address a different document, so such an id is
    // treated as unknown.
    if (!uid || courseId.isEmpty() || courseId.contains(QLatin1Char('/')))
        co_return std::nullopt;
    // Declared outside the try block so that it covers only the store call, and other errors pass
    // on to the caller.
    cloud::DocSnapshot doc;
    try {
        const QString path = coursePath(courseId);
        doc = co_await CloudStore::instance().get(path);
    } catch (const cloud::CloudError &e) {
        // The access rules refuse another user's check: it is not ours, like a missing one.
        if (e.code() == cloud::CloudError::Code::PermissionDenied)
            co_return std::nullopt;
        throw;
    }
    if (!doc.exists)
        co_return std::nullopt;
    InstructorTest read = fromDoc(doc);
    // The stored owner is compared as well, so a readable document of another user gives the same
    // answer as a missing one.
    if (read.instructorUid != *uid)
        co_return std::nullopt;
    co_return co_await hydrateTasks(std::move(read));
}

QCoro::Task<std::optional<InstructorSubmission>> SoloCourseStore::loadMySubmission(QString courseId)
{
    // Signed out gives none, just like a check that was never attempted; store errors reach the
    // caller.
    const std::optional<QString> uid = callerUid();
    if (!uid)
        co_return std::nullopt;
    const QString path = submissionPath(courseId, *uid);
    const cloud::DocSnapshot doc = co_await CloudStore::instance().get(path);
    if (!doc.exists)
        co_return std::nullopt;
    co_return InstructorSubmission::fromDoc(doc);
}

QCoro::Task<void> SoloCourseStore::startAttempt(InstructorTest test, QString studentName)
{
    const QString uid = ownSoloUid(test);
    // The removal marker takes away the submission time of an earlier attempt and the answers are
    // emptied, so the reused document starts over. The start time is set by the server's clock.
    cloud::Map data{{k("studentName"), studentName},
                    {k("startedAt"), cloud::Value::serverTimestamp()},
                    {k("submittedAt"), cloud::Value::fieldDelete()},
                    {k("answers"), cloud::Array{}}};
    const QString path = submissionPath(test.testId, uid);
    co_await CloudStore::instance().merge(path, std::move(data));
}

QCoro::Task<void> SoloCourseStore::submitAttempt(InstructorTest test, QString studentName, QStringList answers,
                                                 double percent, std::optional<int> grade,
                                                 std::optional<QString> gradeLabel, QList<InstructorErrorRow> errors,
                                                 std::map<QString, qint64> taskPoints)
{
    // Also refuses exams that are not solo checks, before anything is written.
    const QString uid = ownSoloUid(test);
    cloud::Array compacted;
    for (const QString &a : answers)
        compacted.push_back(compactAnswer(a));
    cloud::Array rows;
    for (const InstructorErrorRow &row : errors)
        rows.push_back(compactError(row));
    // A missing grade or label is written as an explicit null, because a key left out of a merge
    // would keep the value of an earlier attempt.
    cloud::Map data{{k("studentName"), studentName},
                    {k("answers"), compacted},
                    {k("percent"), percent},
                    {k("grade"), grade ? cloud::Value(*grade) : cloud::Value()},
                    {k("gradeLabel"), gradeLabel ? cloud::Value(*gradeLabel) : cloud::Value()},
                    {k("errors"), rows}};
    if (!taskPoints.empty()) {
        cloud::Map points;
        for (const auto &[id, p] : taskPoints)
            points[id] = p;
        data[k("taskPoints")] = points;
    }
    // Cleaning must come before the time marker is added: it turns markers into plain text, and
    // submittedAt would then be a string instead of the server's time.
    data = InstructorTestStore::firestoreSafeMap(data);
    data[k("submittedAt")] = cloud::Value::serverTimestamp();
    const QString path = submissionPath(test.testId, uid);
    co_await CloudStore::instance().merge(path, std::move(data));
    // The course is marked only after the submission has been stored. If the first write throws,
    // hasResult is not set for a result that does not exist.
    cloud::Map mark{{k("hasResult"), true}, {k("completedAt"), cloud::Value::serverTimestamp()}};
    const QString course = coursePath(test.testId);
    co_await CloudStore::instance().merge(course, std::move(mark));
}

// Undoes what submitAttempt wrote: the submission goes first, then the two marks on the course. If
// the deletion throws, the marks stay. The path uses the caller's own uid, so only their own
// submission is addressed.
QCoro::Task<void> SoloCourseStore::clearSubmission(QString courseId)
{
    const QString uid = signedInUid();
    const QString path = submissionPath(courseId, uid);
    co_await CloudStore::instance().remove(path);
    cloud::Map reset{{k("hasResult"), false}, {k("completedAt"), cloud::Value::fieldDelete()}};
    const QString course = coursePath(courseId);
    co_await CloudStore::instance().merge(course, std::move(reset));
}

// Ownership is decided by the stored document, not by the owner named in the argument. A check
// that is already gone counts as deleted and ends the call without an error.
QCoro::Task<void> SoloCourseStore::remove(InstructorTest test)
{
    const QString uid = signedInUid();
    const QString path = coursePath(test.testId);
    cloud::DocSnapshot course;
    try {
        course = co_await CloudStore::instance().get(path);
    } catch (const cloud::CloudError &e) {
        // The access rules let only the owner read a check.
        if (e.code() == cloud::CloudError::Code::PermissionDenied)
            throw stateError(k("not owner"));
        throw;
    }
    if (!course.exists)
        co_return;
    const cloud::Value &owner = course.value(k("ownerUid"));
    // A missing owner reads as empty text, which never equals the uid because signedInUid refuses
    // an empty one.
    if ((owner.isNull() ? QString() : SyncedStoreBase::cloudText(owner)) != uid)
        throw stateError(k("not owner"));

    const QString mine = submissionPath(test.testId, uid);
    const cloud::DocSnapshot submission = co_await CloudStore::instance().get(mine);
    if (submission.exists)
        co_await CloudStore::instance().remove(mine);
    // Deleting a Firestore document leaves the documents below it in place, so the tasks are
    // removed one by one before the course. An error here is logged and the course is still
    // deleted.
    try {
        cloud::Query all = cloud::Query::of(tasksPath(test.testId));
        const cloud::QuerySnapshot tasks = co_await CloudStore::instance().query(std::move(all));
        for (const cloud::DocSnapshot &doc : tasks.docs)
            co_await CloudStore::instance().remove(doc.path);
    } catch (const std::exception &e) {
        qDebug().noquote() << "solo delete tasks: " << e.what();
    }
    co_await CloudStore::instance().remove(path);
}

namespace {

// The live list: snapshots are turned into checks one at a time, in the order they came, so a
// slow hydration never lets an older list overtake a newer one.
class LiveSoloWatch final : public SoloCourseStore::Watch {
public:
    // Shared by the watch, its store callbacks and a running drain. The drain holds its own
    // reference, so the state outlives the watch until the drain ends.
    struct State {
        SoloCourseStore::Listener listener;
        SoloCourseStore::ErrorListener onError;
        std::deque<cloud::QuerySnapshot> pending;
        // True while a drain runs, so that at most one works on the queue at a time.
        bool draining = false;
        bool closed = false;
    };

    LiveSoloWatch(const QString &uid, SoloCourseStore::Listener listener, SoloCourseStore::ErrorListener onError)
        : m_state(std::make_shared<State>())
    {
        m_state->listener = std::move(listener);
        m_state->onError = std::move(onError);
        // The callbacks hold only a weak reference; once the state is gone, a late call finds
        // nothing and returns.
        std::weak_ptr<State> weak = m_state;
        m_sub = CloudStore::instance().listen(
            cloud::Query::of(kCourses).whereEqual(k("ownerUid"), uid),
            [weak](const cloud::QuerySnapshot &snap) {
                auto s = weak.lock();
                if (!s || s->closed)
                    return;
                // Queued first, then a drain is started only if none is running; a running one
                // picks the snapshot up in its next round.
                s->pending.push_back(snap);
                if (!s->draining)
                    runDetached(drain(s), k("solo watch"));
            },
            [weak](const cloud::CloudError &e) {
                auto s = weak.lock();
                if (s && !s->closed && s->onError)
                    s->onError(e.message());
            });
    }
    ~LiveSoloWatch() override
    {
        // Closing comes before the subscription is dropped. A drain suspended in a hydration sees
        // the flag when it resumes and does not call the listener any more.
        m_state->closed = true;
        m_sub.reset();
    }

private:
    static QCoro::Task<void> drain(std::shared_ptr<State> s)
    {
        s->draining = true;
        while (!s->closed && !s->pending.empty()) {
            // Taken out of the queue before the first await, because new snapshots may be appended
            // while the drain is suspended. The local copy also keeps the documents alive during
            // the loop.
            const cloud::QuerySnapshot snap = std::move(s->pending.front());
            s->pending.pop_front();
            QList<InstructorTest> tests;
            QString failure;
            try {
                for (const cloud::DocSnapshot &doc : snap.docs) {
                    InstructorTest read = SoloCourseStore::fromDoc(doc);
                    tests.append(co_await SoloCourseStore::hydrateTasks(std::move(read)));
                }
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
            // The watch may have been destroyed during the awaits above, so the flag is checked
            // again before either listener is called.
            if (s->closed)
                break;
            // A failed snapshot is reported if there is an error listener, and the loop then goes
            // on with the next one.
            if (failure.isEmpty())
                s->listener(newestFirst(std::move(tests)));
            else if (s->onError)
                s->onError(failure);
        }
        s->draining = false;
    }

    std::shared_ptr<State> m_state;
    std::unique_ptr<cloud::Subscription> m_sub;
};

// The watch for a signed-out caller: it delivers one empty list and nothing after that.
class EmptySoloWatch final : public SoloCourseStore::Watch {
public:
    explicit EmptySoloWatch(SoloCourseStore::Listener listener) : m_alive(std::make_shared<bool>(true))
    {
        std::weak_ptr<bool> alive = m_alive;
        // Delivery goes through the event loop, so the listener runs only after the constructor
        // has returned, and not at all if the watch is destroyed first.
        QTimer::singleShot(0, [alive, listener = std::move(listener)] {
            if (alive.lock())
                listener({});
        });
    }

private:
    // Only its lifetime matters, not its value: the timer callback tests whether the pointer can
    // still be locked.
    std::shared_ptr<bool> m_alive;
};

} // namespace

// The uid is read once, at the call. A later sign-in or change of user does not alter a running
// watch, so the caller has to request a new one.
std::unique_ptr<SoloCourseStore::Watch> SoloCourseStore::watchMine(Listener listener, ErrorListener onError)
{
    const std::optional<QString> uid = callerUid();
    if (!uid)
        return std::make_unique<EmptySoloWatch>(std::move(listener));
    return std::make_unique<LiveSoloWatch>(*uid, std::move(listener), std::move(onError));
}
