#pragma once

#include "engine/services/cloud_store.h"
#include "engine/services/cloud_value.h"
#include "exam/instructor_difficulty.h"
#include "modules/instructor/models/instructor_task_snapshot.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

// The value records of instructor exams, as read from and written to the cloud store.

// What a task of an exam is. The order is the index.
enum class InstructorTaskKind { quiz, programming, deskCheck, sql, linux, cmd, git, generated, custom };

// How much a task weighs when the 100 points of an exam are spread (1, 2, 3).
enum class InstructorPointWeight { low, normal, high };

QString instructorTaskKindName(InstructorTaskKind kind);
// The kind named exactly so; any other text gives none.
std::optional<InstructorTaskKind> instructorTaskKindFromName(const QString &name);
QString instructorPointWeightName(InstructorPointWeight weight);
// The weight named exactly so, else `normal`.
InstructorPointWeight instructorPointWeightFromName(const QString &name);
// The difficulty named exactly so, else `medium`.
InstructorDifficulty instructorDifficultyFromNameOrMedium(const QString &name);
int instructorPointWeightValue(InstructorPointWeight weight);

// "InstructorTaskKind.deskCheck" and likewise.
QString instructorDebugText(InstructorTaskKind kind);
QString instructorDebugText(InstructorDifficulty difficulty);
QString instructorDebugText(InstructorPointWeight weight);

// A task's heading in a numbered list: "3. Subnetting". A title that carries its own number
// (an exam simulation's "1. HS – a) …") is not numbered again.
QString instructorNumberedTitle(int number, const QString &title);

// A stored record whose entry has a type the reader cannot take (a text where a number must
// be, a number where a time stamp must be). The caller reports the read as failed.
class InstructorReadError : public std::runtime_error {
public:
    explicit InstructorReadError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One task of an exam. Immutable; a change is a copy.
struct InstructorTaskRef {
    InstructorTaskKind kind = InstructorTaskKind::generated;
    QString id;
    QString title;
    QString group;
    InstructorDifficulty difficulty = InstructorDifficulty::medium;
    InstructorPointWeight pointWeight = InstructorPointWeight::normal;
    qint64 points = 0;

    // The frozen content of the task as stored; its keys depend on the kind. Written back
    // unchanged; readers take content().
    const veltaro::cloud::Map &snapshot() const { return m_snapshot; }
    void setSnapshot(veltaro::cloud::Map snapshot);
    void setSnapshotEntry(const QString &key, veltaro::cloud::Value value);
    void removeSnapshotEntry(const QString &key);

    // The snapshot read into its typed fields (the only reader of its keys). Read on first use
    // and shared by copies; read again once the snapshot, id, title or difficulty changed, so
    // a reference holds until the task changes.
    const InstructorTaskSnapshot &content() const &;
    InstructorTaskSnapshot content() const && { return content(); }

    // Put in place of a stored task list entry that is not a map.
    static InstructorTaskRef placeholder();

    struct Changes {
        std::optional<InstructorDifficulty> difficulty = {};
        std::optional<InstructorPointWeight> pointWeight = {};
        std::optional<qint64> points = {};
        std::optional<veltaro::cloud::Map> snapshot = {};
    };
    // Kind, id, title and group always stay.
    InstructorTaskRef copyWith(const Changes &changes) const;

    // kind, id, title, group, difficulty, pointWeight (by name), points, snapshot. The stores
    // write it only through the cloud-write cleaning.
    veltaro::cloud::Map toMap() const;
    // Tolerant: unknown names take their defaults and the snapshot always carries the task's
    // difficulty afterwards. Throws InstructorReadError when `points` is neither a number nor
    // missing.
    static InstructorTaskRef fromMap(const veltaro::cloud::Map &map);

    // The stored data; the read record follows from it.
    friend bool operator==(const InstructorTaskRef &a, const InstructorTaskRef &b);

private:
    // The record with what it was read from besides the snapshot.
    struct Read {
        QString id;
        QString title;
        InstructorDifficulty difficulty;
        InstructorTaskSnapshot content;
    };

    veltaro::cloud::Map m_snapshot;
    // Not guarded: a task is read on one thread at a time.
    mutable std::shared_ptr<const Read> m_read;
};

// One exam or solo knowledge check.
struct InstructorTest {
    QString testId;
    QString instructorUid;
    QString instructorName;
    QString title;
    QString joinCode;
    int timeLimitSec = 1800;
    QString status = QStringLiteral("open");
    QStringList invitedUids;
    // As far as loaded: empty while the task sub-collection has not been read.
    QList<InstructorTaskRef> tasks;
    QDateTime createdAt;
    std::optional<QDateTime> scheduledAt;
    int participantCount = 0;
    bool singleTask = false;
    bool solo = false;
    bool tasksExternal = false;
    int storedTaskCount = 0;
    bool hasResult = false;
    std::optional<QString> classId;
    std::optional<QString> className;
    std::optional<double> resultAvgPercent;
    std::optional<int> resultAvgGrade;
    int resultSubmittedCount = 0;
    std::optional<QString> situationDe;

    // The loaded tasks' count, else the stored count when positive, else 0.
    int taskCount() const;
    bool isOpen() const { return status == QStringLiteral("open"); }

    struct Changes {
        std::optional<QString> classId = {};
        std::optional<QString> className = {};
        bool clearClass = false;  // wins over classId and className
        std::optional<QStringList> invitedUids = {};
        std::optional<QDateTime> scheduledAt = {};
        std::optional<QString> status = {};
        std::optional<QList<InstructorTaskRef>> tasks = {};
    };
    InstructorTest copyWith(const Changes &changes) const;

    // Reads a document of the exams collection (a missing one reads as empty data). Throws
    // InstructorReadError for an entry of a type it cannot take, or for a task that fails.
    static InstructorTest fromDoc(const veltaro::cloud::DocSnapshot &doc);
    // Reads a learner's own knowledge check (owner keys, its own defaults; always solo).
    // Throws InstructorReadError like fromDoc.
    static InstructorTest fromSoloDoc(const veltaro::cloud::DocSnapshot &doc);
};

// One wrongly answered task of a scored attempt.
struct InstructorErrorRow {
    QString taskTitle;
    QString given;
    QString expected;
    // The task's id: the title alone cannot name the task, as a partly scored one carries its
    // note behind the title. Empty in rows stored before the id was kept.
    QString taskId = {};

    // taskTitle, given, expected, and taskId when known.
    veltaro::cloud::Map toMap() const;
    // The text forms of the three entries, empty when missing.
    static InstructorErrorRow fromMap(const veltaro::cloud::Map &map);

    friend bool operator==(const InstructorErrorRow &, const InstructorErrorRow &) = default;
};
