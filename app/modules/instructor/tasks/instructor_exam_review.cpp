// Review rows and task prompts of InstructorExamScorer.
#include "modules/instructor/services/instructor_exam_scorer.h"

#include "modules/instructor/services/instructor_points.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/tasks/instructor_answer_json.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/instructor/tasks/instructor_learner_texts.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/desk_check.h"
#include "modules/sql/data/sql_catalog.h"
#include "utils/json_util.h"

#include <QHash>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using veltaro::cloud::Map;
using veltaro::cloud::Value;
using veltaro::cloud::valueOf;
namespace aj = InstructorAnswerJson;

namespace {

// Builds review rows that set a learner's answer beside the expected one, and the prompt text
// shown for a task. Rows come about in two ways: review scores the kept answers again through
// scoreOne, while storedRow puts a row together from saved error rows and points without running a
// checker. reviewFromSubmission picks the way by whether the submission still holds answers. Both
// ways pass the tasks through InstructorPoints::ensure first and take their prompt from
// taskPrompt, so the same task reads the same in either.
const QString kDash = QStringLiteral("—");

// The first of the snapshot texts that is not blank, else the title; trimmed.
QString firstOf(const InstructorTaskRef &task, std::initializer_list<QString> texts)
{
    for (const QString &text : texts) {
        // The trimmed copy is both tested and returned, so a text of spaces alone is passed over
        // like an empty one.
        if (const QString t = text.trimmed(); !t.isEmpty())
            return t;
    }
    return task.title.trimmed();
}

// Puts the question first and adds either the bulleted options or the separate prompt, never both.
// A blank question is replaced by the task title.
QString quizPrompt(const InstructorTaskRef &task)
{
    const InstructorTaskSnapshot &content = task.content();
    QString question = content.question.value_or(QString());
    if (question.trimmed().isEmpty())
        question = task.title;
    QStringList lines;
    // Kept apart from lines, because options can exist and still give no bullet. If all record
    // options have blank texts, the question stands alone and the prompt is not appended.
    bool anyObject = false;
    for (const InstructorTaskSnapshot::Option &option : content.options) {
        if (!option.record())
            continue;
        anyObject = true;
        const QString line = QStringLiteral("• ") + option.text;
        // A blank option text would leave a bare bullet, which trims to "•" and is dropped.
        if (line.trimmed() != u"•")
            lines.append(line);
    }
    if (anyObject)
        return lines.isEmpty() ? question : question + u'\n' + lines.join(u'\n');
    const QString prompt = content.prompt;
    return prompt.trimmed().isEmpty() ? question : question + QStringLiteral("\n\n") + prompt;
}

// Goes from the cloud value over JSON to a variant map, the form in which byTaskId takes the
// snapshot.
QVariantMap snapshotVariant(const InstructorTaskRef &task)
{
    return json::toVariantMap(aj::fromCloud(Value(task.snapshot())));
}

// Joins story, code, call and the bulleted item prompts as blocks. If the catalogue lookup gives
// no desk check, the snapshot's story is used, then its code, then the title.
QString deskPrompt(const InstructorTaskRef &task)
{
    const std::optional<DeskCheckTask> desk = DeskCheckCatalog::byTaskId(task.id, snapshotVariant(task));
    if (!desk)
        return firstOf(task, {task.content().story.value_or(QString()), task.content().code.value_or(QString())});
    QStringList items;
    for (const DeskCheckItem &item : desk->items) {
        if (!item.prompt.trimmed().isEmpty())
            items.append(QStringLiteral("• ") + item.prompt);
    }
    QStringList blocks{desk->story, desk->code, desk->call, items.join(u'\n')};
    // Blank blocks must go before the join, or they would leave runs of empty lines. With a story,
    // no code and a call, the result is the story, one blank line and the call.
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(), [](const QString &b) { return b.trimmed().isEmpty(); }), blocks.end());
    return blocks.join(QStringLiteral("\n\n"));
}

// The stored text is the task's own. Older exams cut it ("…") or kept none: then the task built
// again, when that is the same task; a student's answer never picks it.
QString generatedPrompt(const InstructorTaskRef &task)
{
    // Where the stored short text asks otherwise than the page did, the page's own text.
    if (const std::optional<QString> read = InstructorLearnerTexts::prompt(task))
        return *read;
    const QString stored = task.content().prompt.trimmed();
    // A cut text is not given up here: it stays in stored as the fallback if the rebuild yields
    // nothing.
    if (!stored.isEmpty() && !stored.endsWith(u'…'))
        return stored;
    if (const std::optional<InstructorTaskRef> same = InstructorGeneratedTasks::rebuild(task)) {
        const QString prompt = same->content().prompt.trimmed();
        if (!prompt.isEmpty())
            return prompt;
    }
    return stored.isEmpty() ? task.title : stored;
}

// Fills a row without scoring. A null error means the task was right only when evidence is true;
// with no evidence the outcome is unknown, so the row is not ok and gets corrections.
InstructorReviewRow storedRow(const InstructorTaskRef &task, const InstructorErrorRow *error, bool evidence,
                              const std::map<QString, qint64> &overrides)
{
    InstructorReviewRow row;
    row.taskId = task.id;
    row.title = task.title;
    row.prompt = InstructorExamScorer::taskPrompt(task);
    row.maxPoints = task.points;
    row.given = error ? error->given : kDash;
    const InstructorTaskSnapshot &content = task.content();
    // The error row's expected text comes first, then the snapshot's if it has one, then the dash.
    row.expected = InstructorAnswerDisplay::expectedOf(error ? error->expected : (content.hasExpected ? content.expected : kDash), task);
    if (error || !evidence)
        row.corrections = InstructorAnswerDisplay::correctionsOf(false, row.expected, row.given);
    row.ok = !error && evidence;
    const auto override = overrides.find(task.id);
    // Stored points win, even when they are 0. Otherwise it is all or nothing: a 10-point task
    // with an error row shows 0, but 4 if 4 is stored for it.
    row.points = override != overrides.end() ? override->second : row.ok ? task.points : 0;
    return row;
}

} // namespace

// Chooses the source of the prompt by task kind. Programming and SQL ask their catalogue first and
// use the snapshot when the task is not found there; programming also does so when the catalogue's
// description is blank.
QString InstructorExamScorer::taskPrompt(const InstructorTaskRef &task)
{
    switch (task.kind) {
    case InstructorTaskKind::quiz:
    case InstructorTaskKind::custom:
        return quizPrompt(task);
    case InstructorTaskKind::programming: {
        if (const auto catalogue = ProgrammingCatalog::byTaskId(task.id, snapshotVariant(task));
            catalogue && !catalogue->description.trimmed().isEmpty())
            return catalogue->description.trimmed();
        return firstOf(task, {task.content().description.value_or(QString())});
    }
    case InstructorTaskKind::deskCheck:
        return deskPrompt(task);
    case InstructorTaskKind::sql:
        for (const SqlTask &t : SqlCatalog::all()) {
            if (t.id == task.id)
                return t.prompt.trimmed();
        }
        return firstOf(task, {task.content().prompt});
    case InstructorTaskKind::linux:
    case InstructorTaskKind::cmd:
    case InstructorTaskKind::git:
        return firstOf(task, {task.content().prompt, task.content().description.value_or(QString())});
    case InstructorTaskKind::generated:
        return generatedPrompt(task);
    }
    return task.title;
}


// Scores the kept answers again. Answers belong to tasks by position, so the order of tasks must
// be the one in which the answers were given.
QList<InstructorReviewRow> InstructorExamScorer::review(const QStringList &answers, const AppLocalizations &localizations,
                                                        const std::optional<std::map<QString, qint64>> &taskPoints,
                                                        const QList<InstructorTaskRef> &tasks)
{
    QList<InstructorReviewRow> rows;
    for (const InstructorTaskRef &task : InstructorPoints::ensure(tasks)) {
        // rows.size() serves as the index of the current task, which holds because each pass
        // appends exactly one row; skipping a task would shift the later answers. A position past
        // the end of the list reads as an empty answer.
        const QString answer = answers.value(rows.size());
        const TaskScore score = scoreOne(task, answer, localizations);
        std::optional<qint64> override;
        if (taskPoints) {
            if (const auto it = taskPoints->find(task.id); it != taskPoints->end())
                override = it->second;
        }
        InstructorReviewRow row;
        row.taskId = task.id;
        row.points = override.value_or(score.points);
        // With an override, the points decide and not the checker: on a 10-point task an override
        // of 10 counts as right and one of 9 does not.
        row.ok = override ? *override >= task.points : score.ok;
        row.title = task.title;
        if (!row.ok && score.note && !score.note->isEmpty())
            row.title += QStringLiteral(" (") + *score.note + u')';
        row.given = score.given ? *score.given : formatGiven(task, answer);
        row.expected = InstructorAnswerDisplay::expectedOf(score.expected, task);
        row.prompt = taskPrompt(task);
        // Compares the finished texts, so expected and given must be set before this call.
        row.corrections = InstructorAnswerDisplay::correctionsOf(row.ok, row.expected, row.given);
        row.rawAnswer = answer;
        row.maxPoints = task.points;
        rows.append(row);
    }
    return rows;
}

// Kept answers are scored again, with stored points as overrides. Without answers, rows are
// rebuilt from the error rows.
QList<InstructorReviewRow> InstructorExamScorer::reviewFromSubmission(const AppLocalizations &localizations,
                                                                      const InstructorSubmission &submission,
                                                                      const InstructorTest &test)
{
    if (!submission.answers.isEmpty()) {
        return review(submission.answers, localizations,
                      submission.taskPoints.empty() ? std::nullopt : std::optional(submission.taskPoints), test.tasks);
    }
    // Rows stored with the task id are matched by it; older rows only by title, where a partly
    // scored task's title carries " (note)".
    QHash<QString, const InstructorErrorRow *> byId, byTitle;
    // The hashes point into submission.errors, which must stay unchanged while they are in use. If
    // two rows share an id or a title, the later one replaces the earlier.
    for (const InstructorErrorRow &error : submission.errors) {
        if (!error.taskId.isEmpty())
            byId.insert(error.taskId, &error);
        else
            byTitle.insert(error.taskTitle, &error);
    }
    const auto errorFor = [&](const InstructorTaskRef &task) -> const InstructorErrorRow * {
        if (const InstructorErrorRow *row = byId.value(task.id))
            return row;
        if (const InstructorErrorRow *row = byTitle.value(task.title))
            return row;
        // Matches only the notes listed here, and only at the end of the title. "Loops (2/4
        // Tests)" loses its note, while "Loops (part 2)" stays whole.
        static const QRegularExpression note(QStringLiteral(" \\(\\d+/\\d+ (Teilpunkte|Tests)\\)$|"
                                                            " \\(keine Antwort gespeichert\\)$"));
        for (auto it = byTitle.cbegin(); it != byTitle.cend(); ++it) {
            const QRegularExpressionMatch m = note.match(it.key());
            // What precedes the note must equal the whole title, so a row for "Loops 2" is not
            // taken for the task "Loops".
            if (m.hasMatch() && it.key().left(m.capturedStart()) == task.title)
                return it.value();
        }
        return nullptr;
    };
    // Counts for the submission as a whole: once one error row or one stored point value exists, a
    // task without an error row is read as right.
    const bool evidence = !submission.errors.isEmpty() || !submission.taskPoints.empty();
    QList<InstructorReviewRow> rows;
    for (const InstructorTaskRef &task : InstructorPoints::ensure(test.tasks))
        rows.append(storedRow(task, errorFor(task), evidence, submission.taskPoints));
    return rows;
}
