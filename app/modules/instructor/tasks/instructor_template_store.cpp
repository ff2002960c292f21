/*
 * Keeps reusable exam templates as cloud documents and turns a template into a new exam. Tasks sit
 * inside the template document or, for large lists, in one document per task beneath it; load
 * hides the difference. create and update write the template document before the task documents,
 * while remove deletes in the opposite order. Both update and remove check the stored owner first.
 * instantiate loads missing tasks, gives generated ones new seeds, settles the points and passes
 * the result to InstructorTestStore.
 */
#include "modules/instructor/tasks/instructor_template_store.h"

#include "modules/instructor/models/instructor_fields.h"
#include "modules/instructor/services/instructor_generated.h"
#include "modules/instructor/services/instructor_points.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "services/synced_store.h"
#include "utils/seeded_random.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace cloud = veltaro::cloud;
using namespace instructor_fields;

namespace {

// g++ 12 rejects the literal macro inside coroutines.
QString k(const char *utf8) { return QString::fromUtf8(utf8); }

// Template "abc" lives at instructor_templates/abc and its separate tasks at
// instructor_templates/abc/tasks.
QString templatePath(const QString &id) { return k("instructor_templates/") + id; }
QString tasksPath(const QString &id) { return templatePath(id) + k("/tasks"); }

cloud::CloudError stateError(const char *text, cloud::CloudError::Code code = cloud::CloudError::Code::InvalidArgument)
{
    return cloud::CloudError(code, k(text));
}

// An empty uid counts as signed out. In the coroutines that call this, the exception reaches
// whoever awaits them.
QString signedInUid()
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty())
        throw stateError("login required", cloud::CloudError::Code::PermissionDenied);
    return *uid;
}

// The cleaned maps serve both the size check and the write, so what is measured is also what gets
// stored.
QList<cloud::Map> cleaned(const QList<InstructorTaskRef> &tasks)
{
    QList<cloud::Map> maps;
    for (const InstructorTaskRef &task : tasks)
        maps.append(InstructorTestStore::firestoreSafeTask(task));
    return maps;
}

cloud::Array toArray(const QList<cloud::Map> &maps)
{
    cloud::Array out;
    for (const cloud::Map &m : maps)
        out.emplace_back(m);
    return out;
}

// The order is made here because the query in watchMine asks for none.
QList<InstructorExamTemplate> readAll(const cloud::QuerySnapshot &snap)
{
    QList<InstructorExamTemplate> templates;
    for (const cloud::DocSnapshot &doc : snap.docs)
        templates.append(InstructorExamTemplate::fromDoc(doc));
    return InstructorTemplateStore::sortedByChange(std::move(templates));
}

// New seeds come from one clock-seeded source, so tasks refreshed in one go still differ.
int drawSeed()
{
    static SeededRandom random = SeededRandom::fromClock();
    return int(random.nextInt(InstructorGeneratedTasks::kSeedBound));
}

// State shared between the delayed callback for a signed-out user and the subscription handed to
// the caller. The callback looks at `active` before it calls the listener.
struct PendingEmpty {
    bool active = true;
};

} // namespace

// Loaded tasks take precedence. When they are stored separately and not loaded yet, the list is
// empty and the stored number gives the count; negative numbers read as 0.
int InstructorExamTemplate::taskCount() const
{
    if (!tasks.isEmpty())
        return int(tasks.size());
    return std::max(storedTaskCount, 0);
}

InstructorExamTemplate InstructorExamTemplate::copyWith(QList<InstructorTaskRef> newTasks) const
{
    InstructorExamTemplate copy = *this;
    copy.tasks = std::move(newTasks);
    return copy;
}

InstructorExamTemplate InstructorExamTemplate::fromDoc(const cloud::DocSnapshot &doc)
{
    const cloud::Map &d = doc.data;
    InstructorExamTemplate t;
    t.id = doc.id;
    t.instructorUid = textOr(d, k("instructorUid"));
    t.name = textOr(d, k("name"), k("Vorlage"));
    t.timeLimitSec = int(wholeNumber(d, k("timeLimitSec"), 2700));
    // An entry that is not a map becomes a placeholder and is not skipped, so the other tasks keep
    // their positions and the count stays right.
    for (const cloud::Value &entry : listOrEmpty(d, k("tasks")))
        t.tasks.append(entry.isMap() ? InstructorTaskRef::fromMap(entry.toMap()) : InstructorTaskRef::placeholder());
    t.singleTask = isTrue(d, k("singleTask"));
    t.tasksExternal = isTrue(d, k("tasksExternal"));
    const qint64 stored = wholeNumber(d, k("taskCount"), 0);
    // A count below 1 is replaced by the length of the inline list: a stored 0 beside three inline
    // tasks gives 3.
    t.storedTaskCount = stored < 1 ? int(t.tasks.size()) : int(stored);
    t.createdAt = localTime(d, k("createdAt"));
    t.updatedAt = localTime(d, k("updatedAt"));
    return t;
}

int InstructorTemplateStore::clampTimeLimit(int seconds)
{
    return std::clamp(seconds, kMinTimeLimitSec, kMaxTimeLimitSec);
}

bool InstructorTemplateStore::tasksGoExternal(const QList<cloud::Map> &cleanedTasks)
{
    // Checked first, as it spares turning a long list into JSON. The second test counts the bytes
    // of the JSON text, not its characters, and a list of exactly kInlineJsonBytes still stays
    // inline.
    if (cleanedTasks.size() >= kExternalTaskCount)
        return true;
    const std::string json = SyncedStoreBase::jsonFromCloud(cloud::Value(toArray(cleanedTasks))).dump();
    return qsizetype(json.size()) > kInlineJsonBytes;
}

QList<InstructorExamTemplate> InstructorTemplateStore::sortedByChange(QList<InstructorExamTemplate> templates)
{
    // Falls back from the change time to the creation time and then to the epoch, so templates
    // without dates end up last in the newest-first order.
    const auto changed = [](const InstructorExamTemplate &t) {
        return t.updatedAt ? *t.updatedAt : t.createdAt ? *t.createdAt : QDateTime::fromMSecsSinceEpoch(0);
    };
    std::stable_sort(templates.begin(), templates.end(),
                     [&](const InstructorExamTemplate &a, const InstructorExamTemplate &b) { return changed(a) > changed(b); });
    return templates;
}

InstructorTaskRef InstructorTemplateStore::refreshTask(const InstructorTaskRef &task)
{
    if (task.kind != InstructorTaskKind::generated)
        return task;
    const InstructorTaskSnapshot &content = task.content();
    const std::optional<InstructorGeneratedKind> kind = content.namedKind;
    // A generated task whose snapshot names no kind cannot be created anew and comes back
    // unchanged, old seed included.
    if (!kind)
        return task;
    InstructorGeneratedOptions options;
    options.difficulty = task.difficulty;
    options.seed = drawSeed();
    const QString scenario = content.scenarioTitle.trimmed();
    // Set only when there is a title; otherwise the option keeps its default.
    if (!scenario.isEmpty())
        options.scenarioTitle = scenario;
    InstructorTaskRef::Changes keep;
    // create builds a new task, so weight and points have to be carried over from the template's
    // task or they would be lost.
    keep.pointWeight = task.pointWeight;
    keep.points = task.points;
    return InstructorGeneratedTasks::create(*kind, options).copyWith(keep);
}

// The parameters are taken by value because a reference could dangle once the coroutine suspends.
QCoro::Task<InstructorExamTemplate> InstructorTemplateStore::create(QString name, bool singleTask, QList<InstructorTaskRef> tasks,
                                                                    int timeLimitSec)
{
    const QString uid = signedInUid();
    name = name.trimmed();
    if (name.isEmpty())
        name = k("Klausurvorlage");
    const QList<cloud::Map> maps = cleaned(tasks);
    const bool external = tasksGoExternal(maps);
    const int limit = clampTimeLimit(timeLimitSec);
    // The id is fixed before the first write, since the paths of the template and its task
    // documents are both built from it.
    const QString id = CloudStore::instance().newId();
    const QString path = templatePath(id);
    // With separate tasks the inline list is empty while `taskCount` keeps the real number. load
    // relies on that pair to know that it has to fetch more.
    cloud::Map doc{{k("instructorUid"), uid},
                   {k("name"), name},
                   {k("timeLimitSec"), limit},
                   {k("singleTask"), singleTask},
                   {k("tasks"), external ? cloud::Array{} : toArray(maps)},
                   {k("taskCount"), qint64(maps.size())},
                   {k("tasksExternal"), external},
                   {k("createdAt"), cloud::Value::serverTimestamp()},
                   {k("updatedAt"), cloud::Value::serverTimestamp()}};
    co_await CloudStore::instance().set(path, std::move(doc));
    if (external)
        co_await writeExternalTasks(id, maps);

    // Built from the values just written, without reading them back. The times come from the local
    // clock and can differ slightly from the server's timestamps in the document.
    InstructorExamTemplate t;
    t.id = id;
    t.instructorUid = uid;
    t.name = name;
    t.timeLimitSec = limit;
    for (const cloud::Map &m : maps)
        t.tasks.append(InstructorTaskRef::fromMap(m));
    t.singleTask = singleTask;
    t.tasksExternal = external;
    t.storedTaskCount = int(maps.size());
    t.createdAt = QDateTime::currentDateTime();
    t.updatedAt = t.createdAt;
    co_return t;
}

QCoro::Task<void> InstructorTemplateStore::update(QString name, QList<InstructorTaskRef> tasks, QString templateId, int timeLimitSec)
{
    const QString uid = signedInUid();
    const QString path = templatePath(templateId);
    const cloud::DocSnapshot doc = co_await CloudStore::instance().get(path);
    if (!doc.exists)
        throw stateError("missing", cloud::CloudError::Code::NotFound);
    // The owner is taken from the stored document, so the check has to come before anything is
    // written.
    const InstructorExamTemplate stored = InstructorExamTemplate::fromDoc(doc);
    if (stored.instructorUid != uid)
        throw stateError("not owner", cloud::CloudError::Code::PermissionDenied);
    name = name.trimmed();
    // A blank name keeps the stored one, whereas create falls back to a standard name.
    if (name.isEmpty())
        name = stored.name;
    const QList<cloud::Map> maps = cleaned(tasks);
    const bool external = tasksGoExternal(maps);
    // Owner, creation time and `singleTask` are not among these fields.
    cloud::Map fields{{k("name"), name},
                      {k("timeLimitSec"), clampTimeLimit(timeLimitSec)},
                      {k("tasks"), external ? cloud::Array{} : toArray(maps)},
                      {k("taskCount"), qint64(maps.size())},
                      {k("tasksExternal"), external},
                      {k("updatedAt"), cloud::Value::serverTimestamp()}};
    co_await CloudStore::instance().update(path, std::move(fields));
    // A template may change from separate to inline tasks when it shrinks. Its old task documents
    // are then no longer needed and are cleared after the inline list has been written.
    if (external)
        co_await writeExternalTasks(templateId, maps);
    else
        co_await clearExternalTasks(templateId);
}

QCoro::Task<void> InstructorTemplateStore::writeExternalTasks(QString templateId, QList<cloud::Map> cleanedTasks)
{
    cloud::Query q = cloud::Query::of(tasksPath(templateId));
    const cloud::QuerySnapshot old = co_await CloudStore::instance().query(std::move(q));
    // Removals are queued before the writes because the ids recur. With five old and three new
    // tasks, 0 to 2 are removed and written again, while 3 and 4 just disappear.
    cloud::Batch batch;
    for (const cloud::DocSnapshot &doc : old.docs)
        batch.remove(doc.path);
    // The position is stored as a number too, since ids are text and "10" would sort before "2".
    for (int i = 0; i < cleanedTasks.size(); ++i)
        batch.set(tasksPath(templateId) + QLatin1Char('/') + QString::number(i),
                  cloud::Map{{k("index"), i}, {k("task"), cleanedTasks.at(i)}});
    co_await CloudStore::instance().commit(std::move(batch));
}

QCoro::Task<void> InstructorTemplateStore::clearExternalTasks(QString templateId)
{
    // A failure is logged and goes no further, so update and remove carry on after it.
    try {
        cloud::Query q = cloud::Query::of(tasksPath(templateId));
        const cloud::QuerySnapshot old = co_await CloudStore::instance().query(std::move(q));
        if (old.docs.empty())
            co_return;
        cloud::Batch batch;
        for (const cloud::DocSnapshot &doc : old.docs)
            batch.remove(doc.path);
        co_await CloudStore::instance().commit(std::move(batch));
    } catch (const std::exception &e) {
        qDebug().noquote() << "clear template tasks failed:" << e.what();
    }
}

QCoro::Task<QList<InstructorTaskRef>> InstructorTemplateStore::loadExternalTasks(QString templateId)
{
    cloud::Query q = cloud::Query::of(tasksPath(templateId));
    const cloud::QuerySnapshot snap = co_await CloudStore::instance().query(std::move(q));
    // Copied because the snapshot is const and the documents need sorting by their `index`. A
    // missing index counts as 0, and equal ones keep the order of the query.
    std::vector<cloud::DocSnapshot> docs = snap.docs;
    std::stable_sort(docs.begin(), docs.end(), [](const cloud::DocSnapshot &a, const cloud::DocSnapshot &b) {
        return wholeNumber(a.data, k("index"), 0) < wholeNumber(b.data, k("index"), 0);
    });
    QList<InstructorTaskRef> tasks;
    for (const cloud::DocSnapshot &doc : docs) {
        const cloud::Value &task = doc.value(k("task"));
        tasks.append(task.isMap() ? InstructorTaskRef::fromMap(task.toMap()) : InstructorTaskRef::placeholder());
    }
    co_return tasks;
}

QCoro::Task<std::optional<InstructorExamTemplate>> InstructorTemplateStore::load(QString templateId)
{
    const QString path = templatePath(templateId);
    const cloud::DocSnapshot doc = co_await CloudStore::instance().get(path);
    if (!doc.exists)
        co_return std::nullopt;
    const InstructorExamTemplate t = InstructorExamTemplate::fromDoc(doc);
    // The second read happens only if the inline list is empty and the flag or the count points to
    // separate tasks: no inline tasks with a count of 40 triggers it, a count of 0 without the
    // flag does not.
    if (t.tasks.isEmpty() && (t.tasksExternal || t.storedTaskCount > 0)) {
        QList<InstructorTaskRef> tasks = co_await loadExternalTasks(templateId);
        co_return t.copyWith(std::move(tasks));
    }
    co_return t;
}

std::unique_ptr<cloud::Subscription> InstructorTemplateStore::watchMine(std::function<void(const QList<InstructorExamTemplate> &)> listener)
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty()) {
        auto pending = std::make_shared<PendingEmpty>();
        // The empty list is delivered from the event loop and not within this call, so the caller
        // already holds its subscription when the listener runs.
        QTimer::singleShot(0, [pending, listener] {
            if (pending->active)
                listener({});
        });
        return std::make_unique<cloud::ListenerSubscription<PendingEmpty>>(pending);
    }
    // Templates with separate tasks reach the listener with an empty task list; taskCount() still
    // gives their number, and load fetches the tasks.
    return CloudStore::instance().listen(
        cloud::Query::of(k("instructor_templates")).whereEqual(k("instructorUid"), *uid),
        [listener](const cloud::QuerySnapshot &snap) {
            QList<InstructorExamTemplate> templates;
            // If reading fails, `templates` is still empty, so the listener gets an empty list and
            // is called in either case.
            try {
                templates = readAll(snap);
            } catch (const std::exception &e) {
                qDebug().noquote() << "watchMine templates failed:" << e.what();
            }
            listener(templates);
        },
        [listener](const cloud::CloudError &e) {
            qDebug().noquote() << "watchMine templates failed:" << e.message();
            listener({});
        });
}

QCoro::Task<InstructorTest> InstructorTemplateStore::instantiate(std::optional<QString> classId, std::optional<QString> className,
                                                                 QStringList invitedUids, InstructorExamTemplate tmpl, QString title)
{
    // A template taken from the watched list may lack its separate tasks, so the whole template is
    // loaded by id. The check after it refuses one that has no tasks even then.
    if (tmpl.tasks.isEmpty()) {
        const std::optional<InstructorExamTemplate> loaded = co_await load(tmpl.id);
        if (!loaded)
            throw stateError("template missing", cloud::CloudError::Code::NotFound);
        tmpl = *loaded;
    }
    if (tmpl.tasks.isEmpty())
        throw stateError("template empty");
    QList<InstructorTaskRef> tasks;
    // Must come before the points are settled, because it replaces generated tasks with new ones
    // that carry the template's old points.
    for (const InstructorTaskRef &task : tmpl.tasks)
        tasks.append(refreshTask(task));
    if (tmpl.singleTask) {
        InstructorTaskRef::Changes none;
        none.points = 0;
        // A single task exam uses the first task only, with its points set to 0; further tasks in
        // the template are ignored.
        tasks = {tasks.first().copyWith(none)};
    } else {
        tasks = InstructorPoints::distribute(tasks);
    }
    InstructorTestStore::NewTest args;
    args.classId = classId;
    args.className = className;
    args.invitedUids = invitedUids;
    args.scheduledAt = QDateTime::currentDateTime();
    args.singleTask = tmpl.singleTask;
    args.tasks = tasks;
    args.timeLimitSec = tmpl.timeLimitSec;
    args.title = title.trimmed().isEmpty() ? defaultInstructorTestTitle() : title.trimmed();
    InstructorTest exam = co_await InstructorTestStore::createTest(std::move(args));
    co_return exam;
}

QCoro::Task<void> InstructorTemplateStore::remove(QString templateId)
{
    const QString uid = signedInUid();
    const QString path = templatePath(templateId);
    const cloud::DocSnapshot doc = co_await CloudStore::instance().get(path);
    // A template that is already gone counts as removed, so a repeated call does no harm.
    if (!doc.exists)
        co_return;
    if (InstructorExamTemplate::fromDoc(doc).instructorUid != uid)
        throw stateError("not owner", cloud::CloudError::Code::PermissionDenied);
    // The tasks are documents of their own below the template, so they are cleared separately,
    // before the template itself goes.
    co_await clearExternalTasks(templateId);
    co_await CloudStore::instance().remove(path);
}
