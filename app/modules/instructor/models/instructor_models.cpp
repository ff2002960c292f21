/*
 * Converts exam records between cloud maps and the value types, and enum values to and from the
 * names they are stored under. Reading a test reads its inline tasks through
 * InstructorTaskRef::fromMap, so one unreadable task fails the whole test, whereas unknown names
 * only fall back to defaults. A task keeps its raw snapshot for writing back and derives a typed
 * reading from it on demand. That reading is cached, and the snapshot setters drop it.
 */
#include "modules/instructor/models/instructor_models.h"

#include "modules/instructor/models/instructor_fields.h"
#include "modules/instructor/services/instructor_generated.h"
#include "services/synced_store.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

using veltaro::cloud::Array;
using veltaro::cloud::Map;
using veltaro::cloud::Value;
using veltaro::cloud::valueOf;
using namespace instructor_fields;

namespace {

// Positions must follow the order of InstructorTaskKind, since both directions cast between index
// and enumerator: deskCheck is 2 in both. The names are also what toMap stores, so a renamed one
// would make existing records read as an unknown kind.
constexpr std::array<const char16_t *, 9> kTaskKindNames = {
    u"quiz", u"programming", u"deskCheck", u"sql", u"linux", u"cmd", u"git", u"generated", u"custom"};
// Same rule as above, for InstructorPointWeight.
constexpr std::array<const char16_t *, 3> kWeightNames = {u"low", u"normal", u"high"};

bool missing(const Value &v)
{
    return v.isNull();
}

} // namespace

QString instructorTaskKindName(InstructorTaskKind kind)
{
    return QString::fromUtf16(kTaskKindNames[size_t(kind)]);
}

// The comparison is case-sensitive: "Quiz" gives none.
std::optional<InstructorTaskKind> instructorTaskKindFromName(const QString &name)
{
    for (size_t i = 0; i < kTaskKindNames.size(); ++i) {
        if (name == QStringView(kTaskKindNames[i]))
            return InstructorTaskKind(i);
    }
    return std::nullopt;
}

QString instructorPointWeightName(InstructorPointWeight weight)
{
    return QString::fromUtf16(kWeightNames[size_t(weight)]);
}

InstructorPointWeight instructorPointWeightFromName(const QString &name)
{
    for (size_t i = 0; i < kWeightNames.size(); ++i) {
        if (name == QStringView(kWeightNames[i]))
            return InstructorPointWeight(i);
    }
    return InstructorPointWeight::normal;
}

InstructorDifficulty instructorDifficultyFromNameOrMedium(const QString &name)
{
    return instructorDifficultyFromName(name).value_or(InstructorDifficulty::medium);
}

// Rests on the enumerator order: low is 0 and gives 1, high is 2 and gives 3.
int instructorPointWeightValue(InstructorPointWeight weight)
{
    return int(weight) + 1;
}

QString instructorDebugText(InstructorTaskKind kind)
{
    return QStringLiteral("InstructorTaskKind.") + instructorTaskKindName(kind);
}

QString instructorDebugText(InstructorDifficulty difficulty)
{
    return QStringLiteral("InstructorDifficulty.") + instructorDifficultyName(difficulty);
}

QString instructorDebugText(InstructorPointWeight weight)
{
    return QStringLiteral("InstructorPointWeight.") + instructorPointWeightName(weight);
}

QString instructorNumberedTitle(int number, const QString &title)
{
    // Needs digits, a dot and then white space: "1. HS" carries its own number, while "3.5 Volt"
    // does not and becomes "2. 3.5 Volt" at position 2.
    static const QRegularExpression ownNumber(QStringLiteral("^\\s*\\d+\\.\\s"));
    return ownNumber.match(title).hasMatch() ? title.trimmed() : QString::number(number) + QStringLiteral(". ") + title;
}

// The base class keeps a std::string for what(); the QString is held beside it so that message()
// needs no conversion back.
InstructorReadError::InstructorReadError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

InstructorTaskRef InstructorTaskRef::placeholder()
{
    InstructorTaskRef task;
    task.title = QStringLiteral("Aufgabe");
    return task;
}

// The copy shares the cached reading at first. A new snapshot therefore goes through setSnapshot,
// which drops the cache of the copy only and leaves this task's reading in place.
InstructorTaskRef InstructorTaskRef::copyWith(const Changes &changes) const
{
    InstructorTaskRef copy = *this;
    if (changes.difficulty)
        copy.difficulty = *changes.difficulty;
    if (changes.pointWeight)
        copy.pointWeight = *changes.pointWeight;
    if (changes.points)
        copy.points = *changes.points;
    if (changes.snapshot)
        copy.setSnapshot(*changes.snapshot);
    return copy;
}

Map InstructorTaskRef::toMap() const
{
    return Map{
        {QStringLiteral("kind"), instructorTaskKindName(kind)},
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("group"), group},
        {QStringLiteral("difficulty"), instructorDifficultyName(difficulty)},
        {QStringLiteral("pointWeight"), instructorPointWeightName(pointWeight)},
        {QStringLiteral("points"), points},
        {QStringLiteral("snapshot"), m_snapshot},
    };
}

// Resolves the difficulty in steps: the task's own entry, then the one in the snapshot, then the
// default of the generated kind, and medium if none of these gives a known name.
InstructorTaskRef InstructorTaskRef::fromMap(const Map &map)
{
    InstructorTaskRef task;
    task.m_snapshot = valueOf(map, QStringLiteral("snapshot")).toMap();
    task.kind = instructorTaskKindFromName(textOr(map, QStringLiteral("kind"))).value_or(InstructorTaskKind::generated);

    const QString difficultyKey = QStringLiteral("difficulty");
    const Value &own = valueOf(map, difficultyKey);
    // An own entry that is present hides the snapshot's one even when its text is empty; the
    // snapshot is asked only when the entry is missing.
    const QString difficultyText = !missing(own) ? textForm(own) : textOr(task.m_snapshot, difficultyKey);
    task.difficulty = instructorDifficultyFromNameOrMedium(difficultyText);
    // Only an empty text leads here. An unknown name such as "extreme" has already become medium
    // and stays so, also for a generated task.
    if (difficultyText.isEmpty() && task.kind == InstructorTaskKind::generated) {
        const Value &gk = valueOf(task.m_snapshot, QStringLiteral("gk"));
        // The generated kind is looked up by the snapshot's "gk" entry, or by the task's id where
        // that entry is missing. If the lookup finds nothing, medium remains.
        const QString key = !missing(gk) ? textForm(gk) : textOr(map, QStringLiteral("id"));
        if (const auto generated = instructorGeneratedKindFromNameOrId(key))
            task.difficulty = instructorGeneratedDefaultDifficulty(*generated);
    }

    task.id = textOr(map, QStringLiteral("id"));
    task.title = textOr(map, QStringLiteral("title"));
    task.group = textOr(map, QStringLiteral("group"));
    task.pointWeight = instructorPointWeightFromName(textOr(map, QStringLiteral("pointWeight")));
    task.points = wholeNumber(map, QStringLiteral("points"), 0);
    // A loaded task always carries its difficulty in the snapshot as well.
    task.m_snapshot[difficultyKey] = instructorDifficultyName(task.difficulty);
    return task;
}

// The cache must go with every snapshot change, because content() compares only id, title and
// difficulty and would not notice a different snapshot.
void InstructorTaskRef::setSnapshot(Map snapshot)
{
    m_snapshot = std::move(snapshot);
    m_read.reset();
}

void InstructorTaskRef::setSnapshotEntry(const QString &key, Value value)
{
    m_snapshot[key] = std::move(value);
    m_read.reset();
}

void InstructorTaskRef::removeSnapshotEntry(const QString &key)
{
    m_snapshot.erase(key);
    m_read.reset();
}

// Id, title and difficulty are public and can be assigned without a setter, so the values used for
// the last reading are compared here on each call.
const InstructorTaskSnapshot &InstructorTaskRef::content() const &
{
    // The record's kind and difficulty fall back on the id, the title and the own difficulty.
    if (!m_read || m_read->difficulty != difficulty || m_read->id != id || m_read->title != title) {
        // Builds a new record instead of altering the old one, which copies of this task may still
        // share.
        m_read = std::make_shared<const Read>(
            Read{id, title, difficulty, InstructorTaskSnapshot::read(m_snapshot, id, title, difficulty)});
    }
    return m_read->content;
}

// The cached reading is left out, so a task whose content() was called still equals an untouched
// copy.
bool operator==(const InstructorTaskRef &a, const InstructorTaskRef &b)
{
    return a.kind == b.kind && a.id == b.id && a.title == b.title && a.group == b.group
           && a.difficulty == b.difficulty && a.pointWeight == b.pointWeight && a.points == b.points
           && a.m_snapshot == b.m_snapshot;
}

int InstructorTest::taskCount() const
{
    if (!tasks.isEmpty())
        return int(tasks.size());
    return storedTaskCount >= 1 ? storedTaskCount : 0;
}

// An unset optional means "keep". A schedule can thus be replaced but not removed here, and
// removing the class needs its own flag. The stored task count stays as it was even when the tasks
// change.
InstructorTest InstructorTest::copyWith(const Changes &changes) const
{
    InstructorTest copy = *this;
    if (changes.classId)
        copy.classId = changes.classId;
    if (changes.className)
        copy.className = changes.className;
    // Must come after the two class assignments above, so that the flag wins when both are given.
    if (changes.clearClass) {
        copy.classId.reset();
        copy.className.reset();
    }
    if (changes.invitedUids)
        copy.invitedUids = *changes.invitedUids;
    if (changes.scheduledAt)
        copy.scheduledAt = changes.scheduledAt;
    if (changes.status)
        copy.status = *changes.status;
    if (changes.tasks)
        copy.tasks = *changes.tasks;
    return copy;
}

InstructorTest InstructorTest::fromDoc(const veltaro::cloud::DocSnapshot &doc)
{
    const Map &d = doc.data;
    InstructorTest test;
    test.testId = doc.id;
    // An entry that is not a map still yields a task, which keeps the positions and the count of
    // the list intact.
    for (const Value &entry : listOrEmpty(d, QStringLiteral("tasks")))
        test.tasks.append(entry.isMap() ? InstructorTaskRef::fromMap(entry.toMap()) : InstructorTaskRef::placeholder());
    const qint64 stored = wholeNumber(d, QStringLiteral("taskCount"), 0);
    // With four inline tasks and a missing, zero or negative count this gives 4; a positive count
    // is kept even if it differs from the list.
    test.storedTaskCount = stored < 1 ? int(test.tasks.size()) : int(stored);
    test.instructorUid = textOr(d, QStringLiteral("instructorUid"));
    test.instructorName = textOr(d, QStringLiteral("instructorName"));
    test.title = textOr(d, QStringLiteral("title"));
    test.joinCode = textOr(d, QStringLiteral("joinCode"));
    test.timeLimitSec = int(wholeNumber(d, QStringLiteral("timeLimitSec"), 1800));
    test.status = textOr(d, QStringLiteral("status"), QStringLiteral("open"));
    for (const Value &uid : listOrEmpty(d, QStringLiteral("invitedUids"))) {
        const QString text = textForm(uid);
        // Drops empty entries, so the list holds no blank uid. Duplicates stay.
        if (!text.isEmpty())
            test.invitedUids.append(text);
    }
    // A record without a creation time gets the moment of reading, so two reads of it differ.
    test.createdAt = localTime(d, QStringLiteral("createdAt")).value_or(QDateTime::currentDateTime());
    test.scheduledAt = localTime(d, QStringLiteral("scheduledAt"));
    test.participantCount = int(wholeNumber(d, QStringLiteral("participantCount"), 0));
    test.resultSubmittedCount = int(wholeNumber(d, QStringLiteral("resultSubmittedCount"), 0));
    test.singleTask = isTrue(d, QStringLiteral("singleTask"));
    test.solo = isTrue(d, QStringLiteral("solo"));
    test.tasksExternal = isTrue(d, QStringLiteral("tasksExternal"));
    test.classId = trimmedText(d, QStringLiteral("classId"));
    test.className = trimmedText(d, QStringLiteral("className"));
    test.situationDe = trimmedText(d, QStringLiteral("situationDe"));
    // The averages stay unset when missing, which keeps "no result yet" apart from a real average
    // of 0.
    const Value &avg = valueOf(d, QStringLiteral("resultAvgPercent"));
    if (!missing(avg)) {
        if (!avg.isNumber())
            throw InstructorReadError(QStringLiteral("resultAvgPercent: not a number"));
        test.resultAvgPercent = avg.toDouble();
    }
    // The presence check comes first, so the fallback 0 is never used; a stored 2.7 gives 2.
    if (!missing(valueOf(d, QStringLiteral("resultAvgGrade"))))
        test.resultAvgGrade = int(wholeNumber(d, QStringLiteral("resultAvgGrade"), 0));
    return test;
}

// Shares the task reading with fromDoc but takes the owner's keys, a limit of 2700 instead of 1800
// seconds and a default title. Fields it does not read, such as the join code and the class, keep
// their initial values.
InstructorTest InstructorTest::fromSoloDoc(const veltaro::cloud::DocSnapshot &doc)
{
    const Map &d = doc.data;
    InstructorTest test;
    test.testId = doc.id;
    for (const Value &entry : listOrEmpty(d, QStringLiteral("tasks")))
        test.tasks.append(entry.isMap() ? InstructorTaskRef::fromMap(entry.toMap()) : InstructorTaskRef::placeholder());
    // Unlike in fromDoc, a stored 0 is kept here; taskCount() still prefers the inline tasks when
    // there are some.
    test.storedTaskCount = int(wholeNumber(d, QStringLiteral("taskCount"), test.tasks.size()));
    test.instructorUid = textOr(d, QStringLiteral("ownerUid"));
    test.instructorName = textOr(d, QStringLiteral("ownerName"));
    test.title = textOr(d, QStringLiteral("title"), QStringLiteral("Solo-Kurs"));
    test.timeLimitSec = int(wholeNumber(d, QStringLiteral("timeLimitSec"), 2700));
    test.status = textOr(d, QStringLiteral("status"), QStringLiteral("open"));
    const Value &created = valueOf(d, QStringLiteral("createdAt"));
    // More lenient than localTime: an entry of another type counts as missing and does not throw.
    test.createdAt = created.isTimestamp() ? created.toTimestamp().toDateTime().toLocalTime() : QDateTime::currentDateTime();
    test.solo = true;
    // Older checks may lack the flag: a count without inline tasks means they lie outside.
    test.tasksExternal = isTrue(d, QStringLiteral("tasksExternal")) || (test.tasks.isEmpty() && test.storedTaskCount >= 1);
    test.hasResult = isTrue(d, QStringLiteral("hasResult"));
    test.situationDe = trimmedText(d, QStringLiteral("situationDe"));
    return test;
}

Map InstructorErrorRow::toMap() const
{
    Map map{{QStringLiteral("taskTitle"), taskTitle},
            {QStringLiteral("given"), given},
            {QStringLiteral("expected"), expected}};
    // Without an id the key is left out rather than stored empty. fromMap reads the missing key as
    // an empty text, so such a row survives a round trip unchanged.
    if (!taskId.isEmpty())
        map[QStringLiteral("taskId")] = taskId;
    return map;
}

InstructorErrorRow InstructorErrorRow::fromMap(const Map &map)
{
    return {textOr(map, QStringLiteral("taskTitle")), textOr(map, QStringLiteral("given")),
            textOr(map, QStringLiteral("expected")), textOr(map, QStringLiteral("taskId"))};
}
