/*
 * Keeps the set of completed task identifiers of each course, in the preferences as sorted lists
 * and in one cloud field as a map from course name to list. The merges here are unions, so they
 * add identifiers and never drop one. A mark first brings the store to the current user, then
 * writes the local list and starts the push without waiting for it; checks against the course
 * catalogue come after that. The store is of the prefs-only kind, so its values are read from the
 * preferences each time.
 */
#include "services/task_progress_store.h"

#include "services/course_catalogs.h"
#include "services/progress_events.h"

#include <algorithm>

namespace {

using Course = TaskProgressData::Course;

// A QSet has no dependable order; sorting gives equal sets equal lists, which lets writeStringList
// recognise an unchanged value and skip the write.
QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

// Non-empty and all in the set: an empty catalogue never counts as complete.
bool allIn(const QStringList &ids, const QSet<QString> &set)
{
    return !ids.isEmpty() && std::all_of(ids.begin(), ids.end(), [&](const QString &id) { return set.contains(id); });
}

// Adds the cloud's lists (elements as texts) to the sets; true when any set grew. A course value
// that is not a list throws when strict, else it is passed over.
bool addCloudLists(TaskProgressData &data, const cloud::Value &field, bool strict)
{
    bool grew = false;
    for (int c = 0; c < TaskProgressData::kCourses; ++c) {
        const cloud::Value &list = field[TaskProgressStore::courseName(Course(c))];
        if (list.isNull())
            continue;
        if (!list.isArray()) {
            // Lists added before this point are dropped too: syncWithCloud works on a copy and
            // commits it only after the merge has returned.
            if (strict)
                throw cloud::CloudError(cloud::CloudError::Code::InvalidArgument, QStringLiteral("course is no list"));
            continue;
        }
        for (const cloud::Value &v : list.toArray()) {
            const QString id = SyncedStoreBase::cloudText(v);
            if (!data.sets[std::size_t(c)].contains(id)) {
                data.sets[std::size_t(c)].insert(id);
                grew = true;
            }
        }
    }
    return grew;
}

} // namespace

TaskProgressStore::TaskProgressStore() : SyncedStore(Mode::PrefsOnly, QStringLiteral("taskProgress"), QStringLiteral("guest"))
{
}

TaskProgressStore &TaskProgressStore::instance()
{
    return AppSingleton<TaskProgressStore>::instance();
}

void TaskProgressStore::resetState()
{
    resetStore();
}

void TaskProgressStore::resetForTests()
{
    AppSingleton<TaskProgressStore>::reset();
}

QString TaskProgressStore::courseName(Course course)
{
    // Indexed by the enum's value, so the order must follow it. The names are part of the
    // preference keys and the cloud map; a changed name no longer finds the progress stored under
    // the old one.
    static const char *names[] = {"sql", "programming", "linux", "cmd", "git"};
    return QString::fromLatin1(names[course]);
}

QString TaskProgressStore::baseKey(Course course)
{
    // For linux this gives "completed_linux_task_ids", which user u1 stores as
    // "completed_linux_task_ids__u1".
    return QStringLiteral("completed_%1_task_ids").arg(courseName(course));
}

TaskProgressData TaskProgressStore::readScope(const QString &scope) const
{
    TaskProgressData data;
    for (int c = 0; c < TaskProgressData::kCourses; ++c) {
        // value_or returns its list by value, so the loop's range stays alive after the optional
        // is gone.
        for (const QString &id : readStringList(baseKey(Course(c)), scope).value_or(QStringList()))
            data.sets[std::size_t(c)].insert(id);
    }
    return data;
}

void TaskProgressStore::writeScope(const QString &scope, const TaskProgressData &values)
{
    for (int c = 0; c < TaskProgressData::kCourses; ++c)
        writeStringList(baseKey(Course(c)), scope, sorted(values.sets[std::size_t(c)]));
}

TaskProgressData TaskProgressStore::mergeGuest(const TaskProgressData &user, const TaskProgressData &guest) const
{
    TaskProgressData merged = user;
    // takeMerged uses this union by default, so an identifier marked while a transaction ran
    // survives its result.
    for (int c = 0; c < TaskProgressData::kCourses; ++c)
        merged.sets[std::size_t(c)].unite(guest.sets[std::size_t(c)]);
    return merged;
}

CloudMergeOutcome TaskProgressStore::mergeFromCloud(TaskProgressData &local, const cloud::Value &field,
                                                    const QString &) const
{
    // A missing or malformed field changes nothing locally and asks for the local sets to be
    // written.
    if (!field.isMap())
        return {false, true};
    // Identifiers only the local side holds go up with the next mark, through the transaction.
    const bool grew = addCloudLists(local, field, true);
    // Local {a, b} against cloud {a, c} becomes {a, b, c} and is written; against cloud {a}
    // nothing grew, so nothing is written.
    return {grew, grew};
}

TaskProgressData TaskProgressStore::mergeWithCloud(const TaskProgressData &snapshot, const cloud::Value &field) const
{
    TaskProgressData merged = snapshot;
    // A course that is no list is passed over here, and toCloud then replaces it with the
    // snapshot's list.
    if (field.isMap())
        addCloudLists(merged, field, false);
    return merged;
}

cloud::Map TaskProgressStore::toCloud(const TaskProgressData &values) const
{
    cloud::Map map;
    for (int c = 0; c < TaskProgressData::kCourses; ++c)
        map[courseName(Course(c))] = cloud::Value::fromStringList(sorted(values.sets[std::size_t(c)]));
    return map;
}

QCoro::Task<QSet<QString>> TaskProgressStore::completed(Course course)
{
    co_await ensureLoaded();
    co_return current().sets[std::size_t(course)];
}

QCoro::Task<QSet<QString>> TaskProgressStore::completedSqlIds()
{
    return completed(TaskProgressData::sqlCourse);
}

QCoro::Task<QSet<QString>> TaskProgressStore::completedProgrammingIds()
{
    return completed(TaskProgressData::programmingCourse);
}

QCoro::Task<QSet<QString>> TaskProgressStore::completedLinuxIds()
{
    return completed(TaskProgressData::linuxCourse);
}

QCoro::Task<QSet<QString>> TaskProgressStore::completedCmdIds()
{
    return completed(TaskProgressData::cmdCourse);
}

QCoro::Task<QSet<QString>> TaskProgressStore::completedGitIds()
{
    return completed(TaskProgressData::gitCourse);
}

QCoro::Task<void> TaskProgressStore::mark(Course course, QString id)
{
    co_await ensureLoaded();
    co_await awaitCloudIdle();
    // Read only after both waits, since the scope may have changed during them. No co_await stands
    // between this read and the write below, so another task on the same event loop cannot slip in
    // and have its identifiers overwritten.
    QSet<QString> set = readScope(m_scope).sets[std::size_t(course)];
    // A repeated mark writes and pushes nothing, but the calling method still goes on to its
    // completion check.
    if (set.contains(id))
        co_return;
    set.insert(id);
    writeStringList(baseKey(course), m_scope, sorted(set));
    // Comes after the write because the push takes its values from the preferences.
    startPush();
}

QCoro::Task<void> TaskProgressStore::markProgrammingCompleted(QString id)
{
    co_await mark(TaskProgressData::programmingCourse, id);
}

QCoro::Task<void> TaskProgressStore::markSqlCompleted(QString id)
{
    co_await mark(TaskProgressData::sqlCourse, id);
    const QSet<QString> done = co_await completedSqlIds();
    const bool joinComplete = allIn(CourseCatalogs::sqlTasksFor(CourseCatalogs::SqlChapter::join), done);
    QStringList all;
    for (CourseCatalogs::SqlChapter chapter : CourseCatalogs::kSqlChapters)
        all += CourseCatalogs::sqlTasksFor(chapter);
    // The chapters are checked as one list, so an empty chapter does not block completion as long
    // as another has tasks.
    const bool courseComplete = allIn(all, done);
    // Sent after each SQL mark, with both flags possibly false, unlike the event in
    // maybeCourseDone.
    co_await ProgressEvents::sqlTaskCompleted(courseComplete, joinComplete);
}

QCoro::Task<void> TaskProgressStore::maybeCourseDone(Course course, QStringList catalogueIds)
{
    // Reads the scope without ensureLoaded, relying on the mark just before it. Extra identifiers
    // do no harm: catalogue [a, b] is complete with {a, b, x}, not with {a, x}.
    if (!allIn(catalogueIds, readScope(m_scope).sets[std::size_t(course)]))
        co_return;
    co_await ProgressEvents::courseCompleted(courseName(course));
}

QCoro::Task<void> TaskProgressStore::markLinuxCompleted(QString id)
{
    co_await mark(TaskProgressData::linuxCourse, id);
    co_await maybeCourseDone(TaskProgressData::linuxCourse, CourseCatalogs::linuxTaskIds());
}

QCoro::Task<void> TaskProgressStore::markCmdCompleted(QString id)
{
    co_await mark(TaskProgressData::cmdCourse, id);
    co_await maybeCourseDone(TaskProgressData::cmdCourse, CourseCatalogs::cmdTaskIds());
}

QCoro::Task<void> TaskProgressStore::markGitCompleted(QString id)
{
    co_await mark(TaskProgressData::gitCourse, id);
    // Runs after a repeated mark too, so a finished course is reported again each time one of its
    // tasks is marked.
    co_await maybeCourseDone(TaskProgressData::gitCourse, CourseCatalogs::gitTaskIds());
}
