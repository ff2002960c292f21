#pragma once

#include "engine/services/cloud_store.h"
#include "modules/instructor/models/instructor_models.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// An instructor's reusable blueprint of an exam.
struct InstructorExamTemplate {
    QString id;
    QString instructorUid;
    QString name;
    int timeLimitSec = 2700;
    // As far as loaded: empty while the task sub-collection has not been read.
    QList<InstructorTaskRef> tasks;
    // Its exam gives the same one task to everybody, without points and grade.
    bool singleTask = false;
    bool tasksExternal = false;
    int storedTaskCount = 0;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // The loaded tasks' count, else the stored count (never below 0).
    int taskCount() const;
    InstructorExamTemplate copyWith(QList<InstructorTaskRef> newTasks) const;

    // A missing name reads as "Vorlage", a missing time as 2700 s. Throws InstructorReadError
    // for a non-list "tasks", a non-number count or time, or a time stamp of another type.
    static InstructorExamTemplate fromDoc(const veltaro::cloud::DocSnapshot &doc);
};

// The caller's exam templates in the cloud. Tasks lie in the template document, or, for 10 or
// more tasks or more than 180000 bytes of JSON, in its sub-collection "tasks" (documents "0",
// "1", ... holding {"index", "task"}). Its refusals are CloudErrors with the texts
// "login required", "missing", "not owner", "template missing" and "template empty".
class InstructorTemplateStore {
public:
    static constexpr int kMinTimeLimitSec = 60;
    static constexpr int kMaxTimeLimitSec = 86400;
    static constexpr int kExternalTaskCount = 10;
    static constexpr qsizetype kInlineJsonBytes = 180000;

    // A blank name is stored as "Klausurvorlage"; the time is clamped to 60..86400 s.
    static QCoro::Task<InstructorExamTemplate> create(QString name, bool singleTask, QList<InstructorTaskRef> tasks,
                                                      int timeLimitSec);
    // Name (a blank one keeps the stored name), time and tasks of an own template; the
    // single-task flag and the creation time stay.
    static QCoro::Task<void> update(QString name, QList<InstructorTaskRef> tasks, QString templateId, int timeLimitSec);
    // With its tasks; none when the document does not exist.
    static QCoro::Task<std::optional<InstructorExamTemplate>> load(QString templateId);
    // The caller's templates, latest change first, live; external tasks are not loaded. Signed
    // out, a failing query or an unreadable template: one empty list. Destroying the handle
    // stops it.
    static std::unique_ptr<veltaro::cloud::Subscription> watchMine(std::function<void(const QList<InstructorExamTemplate> &)> listener);
    // A new exam from the template, starting now: generated tasks get fresh seeds, a single-task
    // template gives only its first task (0 points), others get the 100 points spread.
    static QCoro::Task<InstructorTest> instantiate(std::optional<QString> classId, std::optional<QString> className,
                                                   QStringList invitedUids, InstructorExamTemplate tmpl, QString title);
    // An own template with its task documents; a missing one is no error. Exams made from it stay.
    static QCoro::Task<void> remove(QString templateId);

    static int clampTimeLimit(int seconds);
    // Whether cleaned tasks go to the sub-collection.
    static bool tasksGoExternal(const QList<veltaro::cloud::Map> &cleanedTasks);
    // A generated task of a known kind rebuilt with a new seed (same kind, difficulty and
    // scenario title; the old weight and points); every other task unchanged.
    static InstructorTaskRef refreshTask(const InstructorTaskRef &task);
    static QList<InstructorExamTemplate> sortedByChange(QList<InstructorExamTemplate> templates);

private:
    static QCoro::Task<void> writeExternalTasks(QString templateId, QList<veltaro::cloud::Map> cleanedTasks);
    static QCoro::Task<void> clearExternalTasks(QString templateId);
    static QCoro::Task<QList<InstructorTaskRef>> loadExternalTasks(QString templateId);
};
