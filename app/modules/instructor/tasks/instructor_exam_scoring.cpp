// The scoring members of InstructorExamScorer that need the exercise checkers.
#include "modules/instructor/services/instructor_exam_scorer.h"

#include "l10n/app_localizations.h"
#include "modules/cmd/data/cmd_catalog.h"
#include "modules/git/data/git_catalog.h"
#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/services/instructor_generated.h"
#include "modules/instructor/services/instructor_points.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/tasks/instructor_answer_json.h"
#include "modules/instructor/tasks/instructor_diagram_scoring.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/linux/data/linux_catalog.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/desk_check.h"
#include "modules/programming/services/programming_checker.h"
#include "modules/sql/data/sql_catalog.h"
#include "modules/sql/services/sql_checker.h"
#include "utils/json_util.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using veltaro::cloud::Map;
using veltaro::cloud::Value;
using veltaro::cloud::valueOf;
namespace aj = InstructorAnswerJson;
using TaskScore = InstructorExamScorer::TaskScore;

namespace {

// Scores exam answers by handing each to the check for its task kind. scoreOne picks the branch,
// which gives back either a full TaskScore, with partial points where the kind allows them, or a
// pair of verdict and expected text that boolScore turns into a score. score runs this over the
// whole task list, adds up the points and keeps an error row for each task that is not fully
// right. formatGiven supplies the display text of an answer when the branch has set none.
const QString kDash = QStringLiteral("—");

// Catalogue lookups take the snapshot as a variant map beside the task id; JSON is the step
// between the two forms.
QVariantMap snapshotVariant(const InstructorTaskRef &task)
{
    return json::toVariantMap(aj::fromCloud(Value(task.snapshot())));
}

// Used by programming and desk when the lookup finds no task. Nothing is filled in, so the fields
// keep the defaults of TaskScore.
TaskScore missingCatalogueTask()
{
    return TaskScore{};
}

// ---- choice and free-text questions ----

std::pair<bool, QString> quiz(const InstructorTaskRef &task, const QString &answer)
{
    // The stored answer is an index into the record options alone, so this filtered list must keep
    // their order. If the second of three options is no record, the answer "1" means the third.
    QList<InstructorTaskSnapshot::Option> options;
    for (const InstructorTaskSnapshot::Option &option : task.content().options) {
        if (option.record())
            options.append(option);
    }
    // Several options may be marked correct. They are shown joined by " / ", and choosing one of
    // them is enough, as the answer holds a single index.
    QStringList expected;
    for (const InstructorTaskSnapshot::Option &option : options) {
        if (option.correct)
            expected.append(option.text);
    }
    bool parsed = false;
    const int n = answer.trimmed().toInt(&parsed, 10);
    // toInt gives 0 on failure, so without parsed an empty answer would choose the first option.
    // The range test must come before at(), which needs a valid index.
    const bool ok = parsed && n >= 0 && n < options.size() && options.at(n).correct;
    return {ok, expected.join(QStringLiteral(" / "))};
}

// ---- programming ----

TaskScore programming(const InstructorTaskRef &task, const QString &answer)
{
    const std::optional<ProgrammingTask> catalogue = ProgrammingCatalog::byTaskId(task.id, snapshotVariant(task));
    if (!catalogue)
        return missingCatalogueTask();
    // An answer that is not a JSON object is taken as the source code itself.
    ordered_json object = aj::parseObject(answer).value_or(ordered_json{{"source", answer.toStdString()}});
    // Fields in givenState win over outer fields of the same name. They are gathered in a copy
    // because state refers into object, which must not change while it is being walked.
    if (const ordered_json &state = aj::at(object, "givenState"); state.is_object()) {
        ordered_json merged = object;
        for (const auto &[key, value] : state.items())
            merged[key] = value;
        object = std::move(merged);
    }
    const QString langName = object.contains("lang") ? aj::textAt(object, "lang") : QStringLiteral("csharp");
    // A missing language and an unknown language name both end up as C#.
    const CodeLanguage language = codeLanguageFromName(langName).value_or(CodeLanguage::csharp);
    if (language == CodeLanguage::pseudocode) {
        QStringList order;
        // An order that is not a list is read as an empty one, so the checker still runs and
        // judges an empty sequence.
        for (const ordered_json &item : aj::at(object, "order").is_array() ? aj::at(object, "order") : ordered_json::array())
            order.append(aj::text(item));
        // Pseudocode is judged by the order of its lines and scored as right or wrong as a whole,
        // unlike the unit tests below.
        const bool ok = ProgrammingChecker::checkPseudocode(order, *catalogue);
        return InstructorExamScorer::boolScore(task, ok, catalogue->pseudocodeSolution.join(QStringLiteral(" → ")));
    }
    const QString source = object.contains("source") ? aj::textAt(object, "source") : answer;
    const QList<UnitTestResult> results = ProgrammingChecker::runCodeTests(language, source, *catalogue);
    const qint64 total = results.size();
    const qint64 passed = std::count_if(results.begin(), results.end(), [](const UnitTestResult &r) { return r.passed; });
    TaskScore score;
    score.points = InstructorExamScorer::partialPoints(passed, task.points, total);
    // Needs at least one test result, since 0 passed of 0 would otherwise count as all passed.
    score.ok = total >= 1 && passed == total;
    score.expected = catalogue->exampleOutput.isEmpty() ? QStringLiteral("Unit-Tests") : catalogue->exampleOutput;
    // Three of four passed tests give the note "3/4 Tests". Without results there is no count to
    // show, so the note stays unset.
    if (!score.ok && total > 0)
        score.note = QStringLiteral("%1/%2 Tests").arg(passed).arg(total);
    return score;
}

// ---- desk checks ----

QList<QStringList> parseDeskTable(const ordered_json &stored)
{
    // Works on a copy because a table stored as JSON text is decoded and replaced by its content.
    // What is not a list after that gives no rows.
    ordered_json table = stored;
    if (table.is_string()) {
        const std::optional<ordered_json> decoded = aj::parse(aj::text(table));
        if (!decoded)
            return {};
        table = *decoded;
    }
    if (!table.is_array())
        return {};
    QList<QStringList> rows;
    for (const ordered_json &row : table) {
        QStringList cells;
        if (row.is_array()) {
            for (const ordered_json &cell : row)
                cells.append(aj::text(cell));
        } else if (row.is_string()) {
            // A row can be JSON text as well: the string ["a","b"] gives two cells, while a plain
            // a becomes a row with one cell.
            const std::optional<ordered_json> decoded = aj::parse(aj::text(row));
            if (decoded && decoded->is_array()) {
                for (const ordered_json &cell : *decoded)
                    cells.append(aj::text(cell));
            } else {
                cells.append(aj::text(row));
            }
        } else {
            cells.append(aj::text(row));
        }
        rows.append(cells);
    }
    return rows;
}

// Gathers into one line what the learner had to find: the expected item texts, then the open cells
// of the trace table. A dash stands in if there is nothing to list.
QString deskExpectedSummary(const DeskCheckTask &task)
{
    QStringList parts;
    for (const DeskCheckItem &item : task.items) {
        if (const QString e = item.expected.trimmed(); !e.isEmpty())
            parts.append(e);
    }
    if (task.traceTable) {
        const DeskCheckTraceTable &table = *task.traceTable;
        // Prefilled rows and the first column are left out. With one prefilled row and the headers
        // step, i, sum, a second row of 2, 3, 5 gives "i=3 · sum=5". A column without a header
        // gets an empty name, as value() does not fail past the end.
        for (qsizetype r = table.prefilledRows; r < table.rows.size(); ++r) {
            for (qsizetype c = 1; c < table.rows.at(r).size(); ++c) {
                if (const QString cell = table.rows.at(r).at(c).trimmed(); !cell.isEmpty())
                    parts.append(table.headers.value(c) + u'=' + cell);
            }
        }
    }
    return parts.isEmpty() ? kDash : parts.join(QStringLiteral(" · "));
}

// Reads the answer either as a JSON object with items and a table or as plain text split at "|",
// then lets the desk checker count the right parts.
TaskScore desk(const InstructorTaskRef &task, const QString &answer)
{
    const std::optional<DeskCheckTask> catalogue = DeskCheckCatalog::byTaskId(task.id, snapshotVariant(task));
    if (!catalogue)
        return missingCatalogueTask();
    QStringList items;
    QList<QStringList> table;
    bool read = false;
    if (std::optional<ordered_json> object = aj::parseObject(answer)) {
        const ordered_json &state = aj::at(*object, "givenState");
        // The fields may lie in givenState or directly in the object; givenState is used when it
        // is an object.
        const ordered_json &source = state.is_object() ? state : *object;
        const ordered_json &list = aj::at(source, "items");
        // Missing items are accepted, so an answer with only a table can be scored. A single item
        // that is not a string makes the whole object count as unread.
        read = list.is_null() || (list.is_array() && std::all_of(list.begin(), list.end(), [](const ordered_json &i) { return i.is_string(); }));
        if (read) {
            items = json::toStringList(list);
            // If the key tableJson exists it is used, and table is not looked at, whatever
            // tableJson holds.
            table = parseDeskTable(source.contains("tableJson") ? aj::at(source, "tableJson") : aj::at(source, "table"));
        }
    }
    if (!read) {
        // The text "5|7" gives the items 5 and 7 and no table.
        items = answer.split(u'|');
        table.clear();
    }
    const DeskCheckCheckResult result = DeskCheckChecker::check(items, table, *catalogue);
    TaskScore score;
    score.points = InstructorExamScorer::partialPoints(result.correct, task.points, result.total);
    score.ok = result.allCorrect;
    score.expected = deskExpectedSummary(*catalogue);
    // Setting given here means that score and review do not call formatGiven for desk checks.
    score.given = InstructorAnswerDisplay::givenOf(answer, task);
    if (!score.ok)
        score.note = QStringLiteral("%1/%2 Teilpunkte").arg(result.correct).arg(result.total);
    return score;
}

// ---- SQL ----

std::pair<bool, QString> sql(const InstructorTaskRef &task, const QString &answer, const AppLocalizations &l10n)
{
    const std::optional<SqlTask> course = SqlCatalog::byId(task.id);
    if (!course)
        return {false, QString()};
    // The solution is returned with either verdict. The locale and messages go to the checker
    // along with the answer.
    const SqlCheckResult result = SqlChecker::check(l10n.localeName(), SqlUiMessages::fromL10n(l10n), *course, answer);
    return {result.ok, course->solutionSql};
}

// ---- console tasks ----

void addTokens(QStringList &tokens, const std::optional<QStringList> &lines)
{
    // An unset optional adds nothing, so shell can pass optional catalogue fields without testing
    // them.
    if (lines)
        tokens += *lines;
}

void addToken(QStringList &tokens, const std::optional<QString> &token)
{
    if (token)
        tokens.append(*token);
}

// simplified() trims the ends and shrinks inner runs of whitespace to one space: "  Git   Status "
// becomes "git status".
QString consoleForm(const QString &text)
{
    return text.simplified().toLower();
}

// Collects the expected tokens from the three console catalogues and the snapshot, then looks for
// one of them in the answer. The catalogues are searched by id whatever the task kind, and tokens
// from several matches add up.
std::pair<bool, QString> shell(const InstructorTaskRef &task, const QString &answer)
{
    QStringList tokens;
    for (const LinuxTask &t : LinuxCatalog::all()) {
        if (t.id != task.id)
            continue;
        addToken(tokens, t.expectedCwd);
        addTokens(tokens, t.expectedOutput);
        addToken(tokens, t.expectedFile);
    }
    for (const CmdTask &t : CmdCatalog::all()) {
        if (t.id != task.id)
            continue;
        addToken(tokens, t.expectedCwd);
        addTokens(tokens, t.expectedOutput);
        addToken(tokens, t.path);
    }
    for (const GitTask &t : GitCatalog::all()) {
        if (t.id != task.id)
            continue;
        addTokens(tokens, t.expectedOutput);
        addToken(tokens, t.expectedBranch);
        addToken(tokens, t.expectedFile);
        if (t.checkKind == GitCheckKind::repoInitialized)
            tokens.append(QStringLiteral("git init"));
    }
    tokens += task.content().expectedOutput;

    // Blank tokens have to be removed, because an empty string is contained in every answer and
    // would make all of them right.
    QStringList shown;
    for (const QString &t : tokens) {
        if (!t.trimmed().isEmpty())
            shown.append(t);
    }
    // Must stand before the test for missing tokens, which accepts what gets that far; a blank
    // answer is wrong even when there is nothing to compare it with.
    if (answer.trimmed().isEmpty())
        return {false, shown.join(QStringLiteral(" / "))};
    if (shown.isEmpty())
        return {true, QString()};
    // Right when the answer shows an expected token; a token that merely contains the answer
    // ("user" in "/home/user") is not enough.
    const QString typed = answer.toLower();
    // Either test is enough. The first finds the token inside a longer answer but needs the same
    // spacing; the second ignores spacing but compares the whole text. For the token "git init",
    // an answer with two spaces between the words passes only the second.
    const bool ok = std::any_of(shown.begin(), shown.end(), [&](const QString &token) {
        return typed.contains(token.toLower()) || consoleForm(answer) == consoleForm(token);
    });
    return {ok, shown.join(QStringLiteral(" / "))};
}

TaskScore scoreFromPair(const InstructorTaskRef &task, const std::pair<bool, QString> &result)
{
    return InstructorExamScorer::boolScore(task, result.first, result.second);
}

} // namespace

// Picks the check by task kind. Quiz and custom tasks leave the switch and share the end of the
// method, where the snapshot decides between free text and a chosen option.
InstructorExamScorer::TaskScore InstructorExamScorer::scoreOne(const InstructorTaskRef &task, const QString &answer,
                                                               const AppLocalizations &localizations)
{
    switch (task.kind) {
    case InstructorTaskKind::programming:
        return programming(task, answer);
    case InstructorTaskKind::deskCheck:
        return desk(task, answer);
    case InstructorTaskKind::sql:
        return scoreFromPair(task, sql(task, answer, localizations));
    case InstructorTaskKind::linux:
    case InstructorTaskKind::cmd:
    case InstructorTaskKind::git:
        return scoreFromPair(task, shell(task, answer));
    case InstructorTaskKind::generated:
        return generated(task, answer);
    case InstructorTaskKind::quiz:
    case InstructorTaskKind::custom:
        break;
    }
    if (const InstructorTaskSnapshot &content = task.content(); content.textMode()) {
        const QString expected = content.expected;
        return boolScore(task, InstructorGenerated::answersMatch(expected, answer), expected);
    }
    return scoreFromPair(task, quiz(task, answer));
}

// Gives the text under which an answer is shown: a dash if blank, an encoded payload for a drawn
// diagram, and givenOf for the rest.
QString InstructorExamScorer::formatGiven(const InstructorTaskRef &task, const QString &answer)
{
    if (answer.trimmed().isEmpty())
        return kDash;
    if (const std::optional<ordered_json> object = aj::parseObject(answer)) {
        // The kind named in the answer comes first, the task's own kind only if that is blank.
        // With neither, the answer is not treated as a diagram.
        QString kind = aj::textAt(*object, "diagramKind").trimmed();
        if (kind.isEmpty())
            kind = task.content().diagramKindName.trimmed();
        const ordered_json &doc = aj::at(*object, "givenDoc");
        if (!kind.isEmpty() && doc.is_object()) {
            const QString summary = InstructorDiagramScoring::brief(kind, doc)
                                        .value_or(task.content().expected);
            return InstructorDiagramPayload::encode(doc, kind, summary);
        }
    }
    return InstructorAnswerDisplay::givenOf(answer, task);
}

InstructorScoreResult InstructorExamScorer::score(const QStringList &answers, const AppLocalizations &localizations,
                                                  const QList<InstructorTaskRef> &tasks)
{
    // Points must be read from this list and not from tasks, since ensure returns the tasks whose
    // points are meant to count. Answers are matched by index, and a missing one is scored as
    // empty.
    const QList<InstructorTaskRef> scored = InstructorPoints::ensure(tasks);
    InstructorScoreResult result;
    qint64 sum = 0;
    for (qsizetype i = 0; i < scored.size(); ++i) {
        const InstructorTaskRef &task = scored.at(i);
        const QString answer = answers.value(i);
        const TaskScore s = scoreOne(task, answer, localizations);
        result.taskPoints[task.id] = s.points;
        sum += s.points;
        // Points are added before this test, so a partly right task counts in the sum and still
        // gets an error row.
        if (s.ok)
            continue;
        InstructorErrorRow row;
        row.taskTitle = task.title;
        // This form of the title is taken apart again by reviewFromSubmission for rows without a
        // task id. A change to the format has to be made in its pattern too.
        if (s.note && !s.note->isEmpty())
            row.taskTitle += QStringLiteral(" (") + *s.note + u')';
        row.given = s.given ? *s.given : formatGiven(task, answer);
        row.expected = s.expected;
        row.taskId = task.id;
        result.errors.append(row);
    }
    // The sum of points is used directly as the percentage, with no division by a total: 87 points
    // give 87 percent, and 104 are cut to 100.
    result.percent = double(std::clamp<qint64>(sum, 0, 100));
    result.grade = IhkGrade::fromPercent(result.percent);
    return result;
}
