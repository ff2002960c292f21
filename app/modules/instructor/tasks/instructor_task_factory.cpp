/*
 * Converts catalogue entries, quiz questions and self-written questions into task references. Each
 * converter fills a snapshot map with the keys of its kind and passes it to baseTask, which sets
 * the fields common to all kinds. The overloads that take an id look the entry up with findIn and
 * then use the same converter. catalogSections runs these converters over whole catalogues, so a
 * task picked from a section and one made by id have the same content.
 */
#include "modules/instructor/tasks/instructor_task_factory.h"

#include "modules/cmd/data/cmd_catalog.h"
#include "modules/git/data/git_catalog.h"
#include "modules/linux/data/linux_catalog.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/desk_check.h"
#include "modules/sql/data/sql_catalog.h"
#include "utils/seeded_random.h"

#include <QDateTime>

using veltaro::cloud::Array;
using veltaro::cloud::Map;
using veltaro::cloud::Value;

namespace {

// The converters supply what differs by kind. The map is taken by value, so it can be moved into
// the task at the end without touching the caller's copy.
InstructorTaskRef baseTask(InstructorTaskKind kind, const QString &id, const QString &title, const QString &group,
                           InstructorDifficulty difficulty, Map snapshot)
{
    InstructorTaskRef task;
    task.kind = kind;
    task.id = id;
    task.title = title;
    task.group = group;
    task.difficulty = difficulty;
    task.pointWeight = InstructorPointWeight::normal;
    task.points = 0;
    task.setSnapshot(std::move(snapshot));
    return task;
}

// The switch has no default, so a compiler that checks enumeration switches can report a level
// left out here. The value after it catches numbers outside the enumerators.
InstructorDifficulty difficultyOf(ProgrammingDifficulty level)
{
    switch (level) {
    case ProgrammingDifficulty::easy: return InstructorDifficulty::easy;
    case ProgrammingDifficulty::medium: return InstructorDifficulty::medium;
    case ProgrammingDifficulty::hard: return InstructorDifficulty::hard;
    }
    return InstructorDifficulty::medium;
}

// Becomes the last part of the group text for programming and desk check tasks, as in
// "Schreibtischtest · Leicht".
QString levelLabel(ProgrammingDifficulty level)
{
    switch (level) {
    case ProgrammingDifficulty::easy: return QStringLiteral("Leicht");
    case ProgrammingDifficulty::medium: return QStringLiteral("Mittel");
    case ProgrammingDifficulty::hard: return QStringLiteral("Schwer");
    }
    return {};
}

// The chapter number is part of the text and is not derived from the enumerator, so reordering the
// enumeration leaves the labels alone, while a new chapter needs its number written by hand. A
// task of the second chapter ends up in the group "SQL · 2 · WHERE".
QString sqlChapterLabel(SqlChapter chapter)
{
    switch (chapter) {
    case SqlChapter::select: return QStringLiteral("1 · SELECT");
    case SqlChapter::where: return QStringLiteral("2 · WHERE");
    case SqlChapter::orderLimit: return QStringLiteral("3 · ORDER BY & LIMIT");
    case SqlChapter::aggregates: return QStringLiteral("4 · Aggregate");
    case SqlChapter::groupBy: return QStringLiteral("5 · GROUP BY & HAVING");
    case SqlChapter::join: return QStringLiteral("6 · JOIN");
    case SqlChapter::dml: return QStringLiteral("7 · INSERT / UPDATE / DELETE");
    case SqlChapter::ddl: return QStringLiteral("8 · CREATE");
    }
    return {};
}

// A value outside the enumeration gives an empty label, so the group text would then consist of
// the prefix "Linux · " alone.
QString linuxChapterLabel(LinuxChapter chapter)
{
    switch (chapter) {
    case LinuxChapter::navigation: return QStringLiteral("1 · Navigation");
    case LinuxChapter::listing: return QStringLiteral("2 · ls & Contents");
    case LinuxChapter::files: return QStringLiteral("3 · Reading Files");
    case LinuxChapter::paths: return QStringLiteral("4 · Paths & Shortcuts");
    case LinuxChapter::createMove: return QStringLiteral("5 · Create & Move");
    case LinuxChapter::search: return QStringLiteral("6 · find & grep");
    }
    return {};
}

// Chapters 1 to 5 carry the same numbers as their Linux counterparts; keep them in step if one
// side is renumbered. There is no search chapter here.
QString cmdChapterLabel(CmdChapter chapter)
{
    switch (chapter) {
    case CmdChapter::navigation: return QStringLiteral("1 · Navigation");
    case CmdChapter::listing: return QStringLiteral("2 · dir");
    case CmdChapter::files: return QStringLiteral("3 · type");
    case CmdChapter::paths: return QStringLiteral("4 · Paths");
    case CmdChapter::createMove: return QStringLiteral("5 · mkdir, copy, move, del");
    }
    return {};
}

QString gitChapterLabel(GitChapter chapter)
{
    switch (chapter) {
    case GitChapter::basics: return QStringLiteral("1 · Basics");
    case GitChapter::staging: return QStringLiteral("2 · Staging (add)");
    case GitChapter::commit: return QStringLiteral("3 · Commit");
    case GitChapter::branches: return QStringLiteral("4 · Branches");
    case GitChapter::history: return QStringLiteral("5 · Log & status");
    }
    return {};
}

// The check goes into the snapshot as text, which keeps stored tasks independent of the
// enumerators' numeric order. Once tasks are stored, changing a string here would make new tasks
// differ from them.
QString gitCheckKindName(GitCheckKind kind)
{
    switch (kind) {
    case GitCheckKind::outputContains: return QStringLiteral("outputContains");
    case GitCheckKind::branchIs: return QStringLiteral("branchIs");
    case GitCheckKind::branchExists: return QStringLiteral("branchExists");
    case GitCheckKind::commitCountAtLeast: return QStringLiteral("commitCountAtLeast");
    case GitCheckKind::fileStaged: return QStringLiteral("fileStaged");
    case GitCheckKind::workingTreeClean: return QStringLiteral("workingTreeClean");
    case GitCheckKind::repoInitialized: return QStringLiteral("repoInitialized");
    }
    return {};
}

// A missing text becomes a null value under a key that is still present. A reader can so tell
// "nothing expected" from an expected text that is empty.
Value orNull(const std::optional<QString> &text)
{
    return text ? Value(*text) : Value();
}

// The same rule for lists: a list that is set but empty stays a list, and only an unset one
// becomes null.
Value orNull(const std::optional<QStringList> &list)
{
    return list ? Value::fromStringList(*list) : Value();
}

// Compares ids exactly, including case, and takes the first match. The result refers into `all`,
// so it must not outlive that list; the callers below convert the entry within the same
// expression, where the list is still alive.
template <class Task>
const Task &findIn(const QList<Task> &all, const QString &id)
{
    for (const Task &task : all) {
        if (task.id == id)
            return task;
    }
    throw InstructorTaskNotFound(id);
}

// Keeps the list's order and calls `make` once per entry. An empty catalogue still yields a group,
// with its title and no tasks.
template <class Task, class Make>
InstructorPickerGroup groupOf(const QString &title, const QList<Task> &all, Make make)
{
    InstructorPickerGroup group{title, {}};
    for (const Task &task : all)
        group.tasks.append(make(task));
    return group;
}

} // namespace

InstructorTaskRef InstructorTaskFactory::fromQuiz(const Question &q)
{
    Array answers;
    // Text and `korrekt` flag share one map, so the shuffle moves them together and no index of
    // the right answer has to be adjusted.
    for (const Answer &a : q.antworten)
        answers.push_back(Map{{QStringLiteral("text"), a.text}, {QStringLiteral("korrekt"), a.korrekt}});
    SeededRandom order = SeededRandom::fromClock();
    // Has to happen before the snapshot is built, because the snapshot takes over the answers in
    // the order they have at that point.
    order.shuffle(answers);
    Map snapshot{{QStringLiteral("frage"), q.frage},
                 {QStringLiteral("kategorie"), q.kategorie},
                 {QStringLiteral("bild"), orNull(q.bild)},
                 {QStringLiteral("antworten"), answers}};
    // The question text serves as title as well, and the category as group. The difficulty is
    // fixed to easy, as no level is read from the question.
    return baseTask(InstructorTaskKind::quiz, q.id, q.frage, q.kategorie, InstructorDifficulty::easy, snapshot);
}

InstructorTaskRef InstructorTaskFactory::fromProgramming(const ProgrammingTask &t)
{
    // Every track other than fisi is labelled "AE". A medium task of the fisi track gets the group
    // "Programmieren · Systemintegration · Mittel".
    const QString track = t.track == ProgrammingTrack::fisi ? QStringLiteral("Systemintegration") : QStringLiteral("AE");
    Map snapshot{{QStringLiteral("description"), t.description}, {QStringLiteral("example"), t.exampleOutput}};
    return baseTask(InstructorTaskKind::programming, t.id, t.title,
                    QStringLiteral("Programmieren · ") + track + QStringLiteral(" · ") + levelLabel(t.difficulty),
                    difficultyOf(t.difficulty), snapshot);
}

InstructorTaskRef InstructorTaskFactory::fromDeskCheck(const DeskCheckTask &t)
{
    Array items;
    for (const DeskCheckItem &item : t.items) {
        // The items keep the catalogue's order. An item without choices stores null under
        // `choices` and not an empty list, so readers have to expect both null and a list there.
        items.push_back(Map{{QStringLiteral("prompt"), item.prompt},
                            {QStringLiteral("kind"), item.kind == DeskCheckAnswerKind::choice ? "choice" : "text"},
                            {QStringLiteral("expected"), item.expected},
                            {QStringLiteral("choices"),
                             item.choices.isEmpty() ? Value() : Value::fromStringList(item.choices)}});
    }
    Map snapshot{{QStringLiteral("story"), t.story},
                 {QStringLiteral("code"), t.code},
                 {QStringLiteral("call"), t.call},
                 {QStringLiteral("items"), items}};
    // The key is written only when there is a trace table, so a reader must take a missing
    // `hasTable` as false.
    if (t.traceTable)
        snapshot[QStringLiteral("hasTable")] = true;
    return baseTask(InstructorTaskKind::deskCheck, t.id, t.title,
                    QStringLiteral("Schreibtischtest · ") + levelLabel(t.difficulty), difficultyOf(t.difficulty),
                    snapshot);
}

// The snapshot holds the prompt alone, with no expected values, unlike the Linux, CMD and Git
// tasks. The difficulty is a fixed medium, as it is for those three.
InstructorTaskRef InstructorTaskFactory::fromSql(const SqlTask &t)
{
    return baseTask(InstructorTaskKind::sql, t.id, t.title, QStringLiteral("SQL · ") + sqlChapterLabel(t.chapter),
                    InstructorDifficulty::medium, Map{{QStringLiteral("prompt"), t.prompt}});
}

InstructorTaskRef InstructorTaskFactory::fromLinux(const LinuxTask &t)
{
    // All three expectation keys are written for every task, with null where the catalogue sets
    // none, so the shape of the snapshot does not vary from task to task.
    Map snapshot{{QStringLiteral("prompt"), t.prompt},
                 {QStringLiteral("expectedCwd"), orNull(t.expectedCwd)},
                 {QStringLiteral("expectedOutput"), orNull(t.expectedOutput)},
                 {QStringLiteral("expectedFile"), orNull(t.expectedFile)}};
    return baseTask(InstructorTaskKind::linux, t.id, t.title, QStringLiteral("Linux · ") + linuxChapterLabel(t.chapter),
                    InstructorDifficulty::medium, snapshot);
}

InstructorTaskRef InstructorTaskFactory::fromCmd(const CmdTask &t)
{
    // There is no `expectedFile` key here, so code that reads Linux and CMD snapshots alike has to
    // cope with its absence.
    Map snapshot{{QStringLiteral("prompt"), t.prompt},
                 {QStringLiteral("expectedCwd"), orNull(t.expectedCwd)},
                 {QStringLiteral("expectedOutput"), orNull(t.expectedOutput)}};
    return baseTask(InstructorTaskKind::cmd, t.id, t.title, QStringLiteral("CMD · ") + cmdChapterLabel(t.chapter),
                    InstructorDifficulty::medium, snapshot);
}

InstructorTaskRef InstructorTaskFactory::fromGit(const GitTask &t)
{
    // `checkKind` says which check applies, and the expected values beside it may be null. A check
    // of kind branchIs, for example, is stored as the text "branchIs".
    Map snapshot{{QStringLiteral("prompt"), t.prompt},
                 {QStringLiteral("expectedOutput"), orNull(t.expectedOutput)},
                 {QStringLiteral("expectedBranch"), orNull(t.expectedBranch)},
                 {QStringLiteral("expectedFile"), orNull(t.expectedFile)},
                 {QStringLiteral("checkKind"), gitCheckKindName(t.checkKind)}};
    return baseTask(InstructorTaskKind::git, t.id, t.title, QStringLiteral("Git · ") + gitChapterLabel(t.chapter),
                    InstructorDifficulty::medium, snapshot);
}

InstructorTaskRef InstructorTaskFactory::fromProgramming(const QString &id)
{
    // findIn returns the task struct, so this call selects the struct overload and does not
    // recurse. For an unknown id it throws before anything is converted. The five overloads below
    // work the same way.
    return fromProgramming(findIn(ProgrammingCatalog::tasks(), id));
}

InstructorTaskRef InstructorTaskFactory::fromDeskCheck(const QString &id)
{
    return fromDeskCheck(findIn(DeskCheckCatalog::tasks(), id));
}

InstructorTaskRef InstructorTaskFactory::fromSql(const QString &id)
{
    return fromSql(findIn(SqlCatalog::all(), id));
}

InstructorTaskRef InstructorTaskFactory::fromLinux(const QString &id)
{
    return fromLinux(findIn(LinuxCatalog::all(), id));
}

InstructorTaskRef InstructorTaskFactory::fromCmd(const QString &id)
{
    return fromCmd(findIn(CmdCatalog::all(), id));
}

InstructorTaskRef InstructorTaskFactory::fromGit(const QString &id)
{
    return fromGit(findIn(GitCatalog::all(), id));
}

InstructorTaskRef InstructorTaskFactory::fromCustom(InstructorDifficulty difficulty, const QString &mode,
                                                    const QString &question, const Array &answers,
                                                    const QString &expected)
{
    const QString text = question.trimmed();
    // The clock is read in milliseconds and multiplied by 1000, so the last three digits are
    // always 0: 5000 ms gives the id "custom_5000000". UTC keeps the value free of time zone
    // shifts.
    const qint64 micros = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000;
    // Mode, answers and expected text are all stored whatever the mode is, and none of them is
    // checked here. Only the question is trimmed, and it is used for the title too.
    Map snapshot{{QStringLiteral("frage"), text},
                 {QStringLiteral("mode"), mode},
                 {QStringLiteral("antworten"), answers},
                 {QStringLiteral("expected"), expected}};
    return baseTask(InstructorTaskKind::custom, QStringLiteral("custom_") + QString::number(micros), text,
                    QStringLiteral("Eigene Frage"), difficulty, snapshot);
}

QList<InstructorPickerSection> InstructorTaskFactory::catalogSections(const QString &courseSectionTitle,
                                                                      const QString &programmingSectionTitle)
{
    // The converter names are overloaded and cannot be passed to a template by name alone; each
    // lambda settles on the struct overload.
    const auto programming = [](const ProgrammingTask &t) { return fromProgramming(t); };
    const auto deskCheck = [](const DeskCheckTask &t) { return fromDeskCheck(t); };
    const auto sql = [](const SqlTask &t) { return fromSql(t); };
    const auto linuxTask = [](const LinuxTask &t) { return fromLinux(t); };
    const auto cmd = [](const CmdTask &t) { return fromCmd(t); };
    const auto git = [](const GitTask &t) { return fromGit(t); };
    // The programming section comes first although its title is the second parameter, so take care
    // not to swap the arguments. Every call converts all catalogues anew.
    return {
        InstructorPickerSection{programmingSectionTitle,
                                {groupOf(QStringLiteral("Programmieren"), ProgrammingCatalog::tasks(), programming),
                                 groupOf(QStringLiteral("Schreibtischtest"), DeskCheckCatalog::tasks(), deskCheck)}},
        InstructorPickerSection{courseSectionTitle,
                                {groupOf(QStringLiteral("SQL"), SqlCatalog::all(), sql),
                                 groupOf(QStringLiteral("Linux"), LinuxCatalog::all(), linuxTask),
                                 groupOf(QStringLiteral("CMD"), CmdCatalog::all(), cmd),
                                 groupOf(QStringLiteral("Git"), GitCatalog::all(), git)}},
    };
}
