// Scoring of generated exam tasks: diagram checks, the re-scorers, then a text comparison.
// The "ok" flag and part counts a screen writes into its answer are for its own display: a
// student can write anything there, so they never decide points.
#include "modules/instructor/services/instructor_exam_scorer.h"

#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/tasks/instructor_answer_json.h"
#include "modules/instructor/tasks/instructor_diagram_scoring.h"
#include "modules/instructor/tasks/instructor_generated_rescoring.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"

#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
namespace aj = InstructorAnswerJson;
using TaskScore = InstructorExamScorer::TaskScore;

namespace {

// Stands for "no answer" wherever an answer is shown. stateValue() and hasAnswerEvidence()
// therefore treat a stored dash like an empty text and not as something the student entered.
const QString kDash = QStringLiteral("—");
const QString kNothingStored = QStringLiteral("keine Antwort gespeichert");

std::optional<QString> givenWhenNotBlank(const ordered_json &answer)
{
    const QString given = aj::textAt(answer, "given");
    return given.trimmed().isEmpty() ? std::nullopt : std::optional(given);
}

// Leaves points and ok at the defaults of TaskScore and fills only the texts. The given text is
// still shown when the answer carries one, so a summary without usable fields stays visible beside
// the note.
TaskScore nothingStored(const QString &expected, const ordered_json &answer)
{
    TaskScore score;
    score.expected = expected;
    score.note = kNothingStored;
    score.given = givenWhenNotBlank(answer).value_or(kDash);
    return score;
}

// Works in a loop with stateHasContent(), which calls back here for nested objects. Numbers and
// booleans count even as 0 or false, while blank texts, a dash and null do not. A state like
// {"rows":{"0":{"mask":""}}} therefore has no content at any depth.
bool stateValue(const ordered_json &value)
{
    if (value.is_number() || value.is_boolean())
        return true;
    if (value.is_string()) {
        const QString t = aj::text(value).trimmed();
        return !t.isEmpty() && t != kDash;
    }
    if (value.is_object())
        return InstructorExamScorer::stateHasContent(value);
    return false;
}

// Kinds whose expected text only names the check ("mission_ok<=900"): never matched as text.
bool onlyBuilt(const std::optional<InstructorGeneratedKind> &kind)
{
    // Comparing an empty optional with a kind yields false, so a task without a kind is not taken
    // for a built one and may still be matched as text.
    return kind == InstructorGeneratedKind::pcBuilder || kind == InstructorGeneratedKind::networkBuilder;
}

} // namespace

bool InstructorExamScorer::stateHasContent(const ordered_json &state)
{
    if (!state.is_object())
        return false;
    for (const auto &[key, value] : state.items()) {
        if (stateValue(value))
            return true;
        // Arrays are opened one level deep: [0] and ["", "a"] count, ["", "—"] does not, and a
        // list directly inside a list is skipped.
        if (value.is_array() && std::any_of(value.begin(), value.end(), [](const ordered_json &v) { return !v.is_array() && stateValue(v); }))
            return true;
    }
    return false;
}

// Decides whether an answer holds something that can be compared at all. A given text that is only
// a verdict ("richtig", "korrekt", "ok") proves nothing about the content, so one of the
// structured fields must then be filled.
bool InstructorExamScorer::hasAnswerEvidence(const ordered_json &answer)
{
    const QString given = aj::textAt(answer, "given").trimmed();
    const QString lower = given.toLower();
    if (!given.isEmpty() && given != kDash && lower != u"richtig" && lower != u"korrekt" && lower != u"ok")
        return true;
    if (const ordered_json &state = aj::at(answer, "givenState"); state.is_object() && stateHasContent(state))
        return true;
    if (const ordered_json &doc = aj::at(answer, "givenDoc"); doc.is_object() && !doc.empty())
        return true;
    if (const ordered_json &parts = aj::at(answer, "parts"); parts.is_array() && !parts.empty())
        return true;
    if (!aj::textAt(answer, "source").trimmed().isEmpty())
        return true;
    const ordered_json &order = aj::at(answer, "order");
    return order.is_array() && !order.empty();
}

// Settles the expected text first, then tries drawing, re-scoring and text comparison in that
// order. Each stage that can judge the answer returns at once, so a later and weaker comparison
// cannot overrule an earlier one.
InstructorExamScorer::TaskScore InstructorExamScorer::generated(const InstructorTaskRef &task, const QString &answer)
{
    const InstructorTaskSnapshot &content = task.content();
    const std::optional<InstructorGeneratedKind> kind = content.generatedKind;
    const std::optional<int> seed = content.seed;
    const QString stored = content.expected.trimmed();

    QString expected = InstructorAnswerDisplay::expectedOf(content.expected, task);
    // Without a stored solution the question is drawn again from its seed to obtain one. A failed
    // redraw or a blank result keeps the text from expectedOf().
    if (stored.isEmpty() && kind && seed && !InstructorExamLauncher::isDiagramKind(*kind)) {
        InstructorGeneratedOptions options;
        options.difficulty = content.difficulty;
        options.seed = *seed;
        if (const std::optional<InstructorTaskRef> fresh = InstructorGeneratedTasks::recreate(*kind, options)) {
            const QString display = InstructorAnswerDisplay::expectedOf(fresh->content().expected, *fresh);
            if (!display.trimmed().isEmpty())
                expected = display;
        }
    } else if (!stored.isEmpty()) {
        expected = stored;
    }

    // The task's own diagram kind judges the drawing; the answer names one only for a task
    // that has none.
    QString diagramKindName;
    if (kind && InstructorExamLauncher::isDiagramKind(*kind))
        diagramKindName = instructorGeneratedKindName(*kind);
    if (diagramKindName.isEmpty())
        diagramKindName = content.diagramKindName;

    const std::optional<ordered_json> object = aj::parseObject(answer);
    const InstructorDiagramScoring::Expected resolved = InstructorDiagramScoring::resolveExpected(object, task);
    // A summary that belongs to the resolved document replaces both the stored and the redrawn
    // text, so the shown solution fits the document used for judging.
    if (resolved.summary && !resolved.summary->trimmed().isEmpty())
        expected = *resolved.summary;

    if (object) {
        const ordered_json &a = *object;
        QString answerKind = diagramKindName;
        if (answerKind.isEmpty() && !kind)
            answerKind = aj::textAt(a, "diagramKind");
        const ordered_json &givenDoc = aj::at(a, "givenDoc");
        if (!answerKind.isEmpty() && givenDoc.is_object() && resolved.doc && !resolved.doc->empty()) {
            if (const auto check = InstructorDiagramScoring::score(resolved, givenDoc, answerKind)) {
                TaskScore score;
                score.points = partialPoints(check->correct, task.points, check->total);
                // The test for at least one part matters: 0 of 0 would otherwise be equal and
                // count as fully correct.
                score.ok = check->total >= 1 && check->correct == check->total;
                score.expected = InstructorDiagramPayload::encode(*resolved.doc, answerKind, expected);
                QString summary = check->summary;
                // Adds one line per failed part below the summary, so the encoded answer shows
                // what was missed. With 3 of 5 parts right, two such lines follow and the note
                // reads "3/5 Teilpunkte".
                for (const DiagramPartScore &part : check->parts) {
                    if (!part.ok)
                        summary += u'\n' + part.label + QStringLiteral(": ") + part.given;
                }
                score.given = InstructorDiagramPayload::encode(givenDoc, answerKind, summary);
                if (!(check->total > 0 && check->correct == check->total))
                    score.note = QStringLiteral("%1/%2 Teilpunkte").arg(check->correct).arg(check->total);
                return score;
            }
        }
        // A diagram is judged by its drawing alone: without one (or without the task's
        // document to hold it against) it earns nothing, whatever its parts claim.
        if (!answerKind.isEmpty()) {
            TaskScore score = nothingStored(expected, a);
            if (resolved.doc)
                score.expected = InstructorDiagramPayload::encode(*resolved.doc, answerKind, expected);
            return score;
        }

        // A result from here is final, including one that awards nothing. The comparison below is
        // reached only when no re-scorer applies.
        if (std::optional<TaskScore> rescored = InstructorGeneratedRescoring::rescore(a, expected, task))
            return *rescored;

        // Nothing to draw again (no seed or kind): the typed or summarised answer against the
        // expected text; a built network or PC cannot be typed.
        if (!hasAnswerEvidence(a) || onlyBuilt(kind))
            return nothingStored(expected, a);
        const ordered_json &state = aj::at(a, "givenState");
        // The "answer" field of the state wins as soon as the key exists, even with an empty
        // value; "given" is used only when the key is absent.
        const QString typed = state.is_object() && state.contains("answer") ? aj::textAt(state, "answer") : aj::textAt(a, "given");
        TaskScore score = boolScore(task, InstructorGenerated::answersMatch(expected, typed), expected);
        score.given = givenWhenNotBlank(a);
        return score;
    }

    // The stored answer is not a JSON object here, so the raw string itself is compared. Built PCs
    // and networks fail without a comparison, because their expected text describes a check.
    TaskScore score = boolScore(task, !onlyBuilt(kind) && InstructorGenerated::answersMatch(expected, answer), expected);
    if (!diagramKindName.isEmpty() && resolved.doc)
        score.expected = InstructorDiagramPayload::encode(*resolved.doc, diagramKindName, expected);
    return score;
}
