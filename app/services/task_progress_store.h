#pragma once

#include "utils/app_singleton.h"

#include "services/synced_store.h"

#include <QSet>

#include <array>

// The completed task identifiers of the guided courses per user scope, locally and in the
// cloud field "taskProgress" (union per course; nothing is ever removed).
struct TaskProgressData {
    enum Course { sqlCourse, programmingCourse, linuxCourse, cmdCourse, gitCourse, kCourses };
    std::array<QSet<QString>, kCourses> sets;

    friend bool operator==(const TaskProgressData &, const TaskProgressData &) = default;
};

class TaskProgressStore : public SyncedStore<TaskProgressData> {
    Q_OBJECT
public:
    using Course = TaskProgressData::Course;

    static TaskProgressStore &instance();
    friend class AppSingleton<TaskProgressStore>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();
    static void resetForTests();

    // The course's name in the cloud field and its base preference key.
    static QString courseName(Course course);
    static QString baseKey(Course course);

    QCoro::Task<QSet<QString>> completedSqlIds();
    QCoro::Task<QSet<QString>> completedProgrammingIds();
    QCoro::Task<QSet<QString>> completedLinuxIds();
    QCoro::Task<QSet<QString>> completedCmdIds();
    QCoro::Task<QSet<QString>> completedGitIds();

    QCoro::Task<void> markProgrammingCompleted(QString id);
    // Also reports the SQL course to the achievements, even for a task marked before.
    QCoro::Task<void> markSqlCompleted(QString id);
    // Also report a completed course to the achievements, every time once it is complete.
    QCoro::Task<void> markLinuxCompleted(QString id);
    QCoro::Task<void> markCmdCompleted(QString id);
    QCoro::Task<void> markGitCompleted(QString id);

protected:
    VELTARO_SYNCED_STORE_PARTS(TaskProgressData)

private:
    TaskProgressStore();
    QCoro::Task<QSet<QString>> completed(Course course);
    QCoro::Task<void> mark(Course course, QString id);
    QCoro::Task<void> maybeCourseDone(Course course, QStringList catalogueIds);
};
