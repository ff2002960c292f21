// Scoring of generated exam tasks: diagram checks, the re-scorers, then the stored counts,
// the stored flag or a text comparison.
#include "modules/instructor/services/instructor_exam_scorer.h"

#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor_tasks/services/instructor_answer_display.h"
#include "modules/instructor_tasks/services/instructor_answer_json.h"
#include "modules/instructor_tasks/services/instructor_diagram_scoring.h"
#include "modules/instructor_tasks/services/instructor_generated_rescoring.h"
#include "modules/instructor_tasks/services/instructor_generated_tasks.h"

#include <cmath>

using nlohmann::ordered_json;
namespace aj = InstructorAnswerJson;
using TaskScore = InstructorExamScorer::TaskScore;

namespace {

const QString kDash = QStringLiteral("—");
const QString kNothingStored = QStringLiteral("keine Antwort gespeichert");

// Only a JSON true counts; the text "true" or the number 1 reads as false.
bool isTrue(const ordered_json &value)
{
    return value.is_boolean() && value.get<bool>();
}

// A stored count, truncated; none when missing. Throws for a value that is not a number.
std::optional<qint64> count(const ordered_json &answer, const char *key)
{
    const ordered_json &value = aj::at(answer, key);
    if (value.is_null())
        return std::nullopt;
    // The exception ends up in the catch of generated(), so a count of the wrong type leads to the
    // text comparison and the stored flag is skipped too.
    if (!value.is_number())
        throw std::invalid_argument("count");
    // Truncation goes towards zero: 2.9 becomes 2.
    return qint64(std::trunc(value.get<double>()));
}

// Blankness is judged on the trimmed text, but the text is returned with its spaces.
std::optional<QString> givenWhenNotBlank(const ordered_json &answer)
{
    const QString given = aj::textAt(answer, "given");
    return given.trimmed().isEmpty() ? std::nullopt : std::optional(given);
}

// The result for a stored verdict without any answer behind it. Points and ok keep the defaults of
// TaskScore.
TaskScore nothingStored(const QString &expected, const ordered_json &answer)
{
    TaskScore score;
    score.expected = expected;
    score.note = kNothingStored;
    score.given = givenWhenNotBlank(answer).value_or(kDash);
    return score;
}

// Whether one value of a saved state shows that something was entered. Numbers and booleans count
// even as 0 or false; blank texts, a lone dash, null and arrays do not. Objects are searched
// through stateHasContent, which calls back here, so nesting is followed to any depth.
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

} // namespace

bool InstructorExamScorer::stateHasContent(const ordered_json &state)
{
    if (!state.is_object())
        return false;
    for (const auto &[key, value] : state.items()) {
        if (stateValue(value))
            return true;
        // One filled element is enough: [0] counts, ["", "—"] does not. Arrays directly inside an
        // array are not looked into, so [[1]] does not count.
        if (value.is_array() && std::any_of(value.begin(), value.end(), [](const ordered_json &v) { return !v.is_array() && stateValue(v); }))
            return true;
    }
    return false;
}

// Looks for a trace of real input, so that a stored count or flag is not credited on its own. One
// hit in any of the fields suffices.
bool InstructorExamScorer::hasAnswerEvidence(const ordered_json &answer)
{
    const QString given = aj::textAt(answer, "given").trimmed();
    const QString lower = given.toLower();
    // These words are a verdict and not an answer, so they prove nothing and the search goes on
    // with the other fields.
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

// Settles the expected text first, then tries the scoring ways from the strongest to the weakest;
// the first that yields a score returns. The expected text is complete before the try block
// because the text comparison at the end needs it after a failure as well.
InstructorExamScorer::TaskScore InstructorExamScorer::generated(const InstructorTaskRef &task, const QString &answer)
{
    const std::optional<InstructorGeneratedKind> kind = InstructorExamLauncher::kindOf(task);
    const std::optional<int> seed = aj::seedOf(task.snapshot);
    const QString stored = InstructorGeneratedTasks::expectedOf(task.snapshot).trimmed();

    QString expected = InstructorAnswerDisplay::expectedOf(InstructorGeneratedTasks::expectedOf(task.snapshot), task);
    // A task stored without a solution is drawn again from its seed to learn the expected text.
    // Diagram kinds are left out here, as their solution is a document that resolveExpected looks
    // up further down.
    if (stored.isEmpty() && kind && seed && !InstructorExamLauncher::isDiagramKind(*kind)) {
        InstructorGeneratedOptions options;
        options.difficulty = InstructorExamLauncher::difficultyOf(task);
        options.seed = *seed;
        if (const std::optional<InstructorTaskRef> fresh = InstructorGeneratedTasks::recreate(*kind, options)) {
            const QString display = InstructorAnswerDisplay::expectedOf(InstructorGeneratedTasks::expectedOf(fresh->snapshot), *fresh);
            if (!display.trimmed().isEmpty())
                expected = display;
        }
    } else if (!stored.isEmpty()) {
        expected = stored;
    }

    // Falls back to the name of the generated kind, which is also set for kinds that are no
    // diagrams. A name alone therefore proves no diagram; the uses below also ask for a document.
    QString diagramKindName = aj::snapshotText(task.snapshot, QStringLiteral("diagramKind"));
    if (diagramKindName.isEmpty() && kind)
        diagramKindName = instructorGeneratedKindName(*kind);

    const std::optional<ordered_json> object = aj::parseObject(answer);
    const InstructorDiagramScoring::Expected resolved = InstructorDiagramScoring::resolveExpected(object, task);
    // A summary of the resolved document overrides both the stored and the redrawn text.
    if (resolved.summary && !resolved.summary->trimmed().isEmpty())
        expected = *resolved.summary;

    // Any exception in this block, including the one for an answer that is no JSON object, is
    // swallowed and leads to the text comparison below.
    try {
        if (!object)
            throw std::invalid_argument("not an object");
        const ordered_json &a = *object;

        // The kind noted in the answer wins over the task's, because the given document was drawn
        // with that editor.
        QString answerKind = aj::textAt(a, "diagramKind");
        if (answerKind.isEmpty())
            answerKind = diagramKindName;
        const ordered_json &givenDoc = aj::at(a, "givenDoc");
        if (!answerKind.isEmpty() && givenDoc.is_object() && resolved.doc && !resolved.doc->empty()) {
            // No result means the kind has no checker or a document was unreadable; the answer
            // then continues to the later ways.
            if (const auto check = InstructorDiagramScoring::check(*resolved.doc, givenDoc, answerKind)) {
                TaskScore score;
                score.points = partialPoints(check->correct, task.points, check->total);
                // The lower bound matters: a check with 0 of 0 parts has equal counts but must not
                // pass as correct.
                score.ok = check->total >= 1 && check->correct == check->total;
                score.expected = InstructorDiagramPayload::encode(*resolved.doc, answerKind, expected);
                QString summary = check->summary;
                // Failed parts are added to the summary, one line each as "label: given"; parts
                // that are right are not listed.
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

        // A fresh check of the answer comes before the stored counts and flag, so it overrules
        // both.
        if (std::optional<TaskScore> rescored = InstructorGeneratedRescoring::rescore(a, expected, task))
            return *rescored;

        const std::optional<qint64> correctParts = count(a, "correctParts");
        const std::optional<qint64> totalParts = count(a, "totalParts");
        const bool evidence = hasAnswerEvidence(a);
        // Both counts and a total of at least 1 are needed, which also keeps a zero total out of
        // partialPoints. Otherwise the stored flag is tried.
        if (correctParts && totalParts && *totalParts >= 1) {
            if (!evidence)
                return nothingStored(expected, a);
            TaskScore score;
            score.points = partialPoints(*correctParts, task.points, *totalParts);
            // Either the flag or full counts make it correct, while the points follow the counts
            // alone. With 3 of 5 parts and no true flag the note reads "3/5 Teilpunkte".
            score.ok = isTrue(aj::at(a, "ok")) || *correctParts >= *totalParts;
            score.expected = expected;
            if (!answerKind.isEmpty()) {
                // The document carried in the answer is preferred for display over the resolved
                // one. With neither, the plain text stays.
                const ordered_json &carried = aj::at(a, "expectedDoc");
                if (carried.is_object())
                    score.expected = InstructorDiagramPayload::encode(carried, answerKind, expected);
                else if (resolved.doc)
                    score.expected = InstructorDiagramPayload::encode(*resolved.doc, answerKind, expected);
            }
            if (!score.ok)
                score.note = QStringLiteral("%1/%2 Teilpunkte").arg(*correctParts).arg(*totalParts);
            score.given = givenWhenNotBlank(a);
            return score;
        }
        // Presence decides, not the value: an "ok" that is not a boolean still ends here and
        // scores as wrong.
        if (a.contains("ok")) {
            if (!evidence)
                return nothingStored(expected, a);
            TaskScore score = boolScore(task, isTrue(a.at("ok")), expected);
            score.given = givenWhenNotBlank(a);
            return score;
        }
    } catch (...) {
    }

    // Reached without usable counts and flag, or after an exception. The whole raw answer is
    // compared, since it may be plain text.
    TaskScore score = boolScore(task, InstructorGenerated::answersMatch(expected, answer), expected);
    if (!diagramKindName.isEmpty() && resolved.doc)
        score.expected = InstructorDiagramPayload::encode(*resolved.doc, diagramKindName, expected);
    return score;
}
