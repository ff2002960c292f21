/*
 * Scores a drawn diagram by parsing it and the expected document into the model of its kind and
 * comparing them with that kind's checker. The expected side comes from the task itself, either
 * frozen in the snapshot or generated again from the seed. Callers first resolve the expected
 * document and then pass it to the scoring step, which also checks the start board to take out
 * what the learner was given. Parsing and checking errors end as an empty result instead of an
 * exception.
 */
#include "modules/instructor/tasks/instructor_diagram_scoring.h"

#include "modules/diagramme/models/activity_diagram_exercise.h"
#include "modules/diagramme/models/class_check.h"
#include "modules/diagramme/models/diagram_json_read.h"
#include "modules/diagramme/models/er_check.h"
#include "modules/diagramme/models/rel_check.h"
#include "modules/diagramme/models/seq_check.h"
#include "modules/diagramme/models/state_diagram_exercise.h"
#include "modules/diagramme/models/use_case_check.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_answer_json.h"
#include "modules/instructor/tasks/instructor_diagram_recovery.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Both documents must be of the same model type, and the expected one goes first, as the checker
// tells the two sides apart by position.
template <class Doc, class Checker>
DiagramExerciseCheckResult run(const ordered_json &expected, const ordered_json &given)
{
    return Checker::check(Doc::fromJson(expected), Doc::fromJson(given));
}

} // namespace

std::optional<DiagramExerciseCheckResult> InstructorDiagramScoring::check(const ordered_json &expectedDoc,
                                                                          const ordered_json &givenDoc, const QString &kind)
{
    // Documents come from stored JSON and may not fit the model. An exception from parsing or
    // checking ends in the same empty result as an unknown kind, so callers have one case to
    // handle.
    try {
        if (kind == u"umlClass")
            return run<ClassDiagramDocument, ClassDiagramExerciseChecker>(expectedDoc, givenDoc);
        if (kind == u"umlUseCase")
            return run<UcDocument, UseCaseDiagramExerciseChecker>(expectedDoc, givenDoc);
        if (kind == u"umlSequence")
            return run<SeqDocument, SeqDiagramExerciseChecker>(expectedDoc, givenDoc);
        // BPMN and EPK documents are activity documents in another notation.
        if (kind == u"umlActivity" || kind == u"bpmn" || kind == u"epk")
            return run<ActivityDocument, ActivityDiagramExerciseChecker>(expectedDoc, givenDoc);
        if (kind == u"umlState")
            return run<StateDocument, StateDiagramExerciseChecker>(expectedDoc, givenDoc);
        if (kind == u"erDiagram")
            return run<ErDiagramDocument, ErDiagramExerciseChecker>(expectedDoc, givenDoc);
        if (kind == u"relModel")
            return run<RelModelDocument, RelModelExerciseChecker>(expectedDoc, givenDoc);
    } catch (...) {
    }
    return std::nullopt;
}

std::optional<QString> InstructorDiagramScoring::brief(const QString &kind, const ordered_json &doc)
{
    const std::optional<DiagramExerciseCheckResult> result = check(doc, doc, kind);
    if (!result)
        return std::nullopt;
    return result->summary;
}

InstructorDiagramScoring::Expected InstructorDiagramScoring::resolveExpected(const std::optional<ordered_json> &answer,
                                                                            const InstructorTaskRef &task)
{
    namespace aj = InstructorAnswerJson;
    const InstructorTaskSnapshot &content = task.content();
    const auto kind = content.generatedKind;
    // An empty Expected has no document, which makes the scoring step return none.
    if (!kind || !InstructorExamLauncher::isDiagramKind(*kind))
        return {};
    const QString stored = content.expected;
    // The start board is resolved apart from the expected document: a frozen one is kept even when
    // the solution has to be generated again.
    std::optional<ordered_json> start;
    if (content.startJson)
        start = aj::fromCloud(*content.startJson);
    if (content.hasExpectedDoc()) {
        // Tasks made before the start board was stored have it again from their seed.
        if (!start) {
            if (const std::optional<veltaro::cloud::Map> same = InstructorGeneratedTasks::startOf(task))
                start = aj::fromCloud(*same);
        }
        // This is a copy, so adding the task text below does not change the snapshot. The text is
        // cut to the length limit the diagram reader defines.
        ordered_json doc = aj::fromCloud(*content.expectedJson);
        // A solution stored before it carried its task text reads the names against the task's.
        if (doc.is_object() && !doc.contains("taskText") && content.hasPrompt)
            doc["taskText"] = content.prompt.left(diagram_json::kMaxTaskTextLength);
        return {doc, stored, start};
    }
    // A document the answer carries is the student's own claim: never the one to score against.
    const std::optional<int> seed = content.seed;
    // Without a seed the exercise cannot be rebuilt, and a frozen start board is dropped too, as
    // it is of no use without a solution.
    if (!seed)
        return {};
    // The stored title wins. The drawing's title is consulted only when that one is empty, since
    // the seed alone may not lead back to the same scenario.
    QString title = content.scenarioTitle.trimmed();
    if (title.isEmpty() && answer) {
        if (const ordered_json &doc = aj::at(*answer, "givenDoc"); doc.is_object())
            title = InstructorDiagramRecovery::usefulTitle(doc).value_or(QString());
    }
    InstructorGeneratedOptions options;
    options.difficulty = content.difficulty;
    options.seed = *seed;
    // Without a title the option stays unset and the exercise is still recreated from kind,
    // difficulty and seed, unlike in the recovery of stored tasks, which gives up then.
    if (!title.isEmpty())
        options.scenarioTitle = title;
    const std::optional<InstructorTaskRef> fresh = InstructorGeneratedTasks::recreate(*kind, options);
    if (!fresh)
        return {};
    const InstructorTaskSnapshot &made = fresh->content();
    // A board frozen in the snapshot takes precedence over the regenerated one.
    if (!start && made.startJson)
        start = aj::fromCloud(*made.startJson);
    if (made.hasExpectedDoc())
        return {aj::fromCloud(*made.expectedJson), made.expected, start};
    return {};
}

std::optional<DiagramExerciseCheckResult> InstructorDiagramScoring::score(const Expected &expected, const ordered_json &givenDoc,
                                                                          const QString &kind)
{
    if (!expected.doc)
        return std::nullopt;
    std::optional<DiagramExerciseCheckResult> result = check(*expected.doc, givenDoc, kind);
    // With no start board known, the plain check counts every part, including those the learner
    // may have been given.
    if (!result || !expected.start)
        return result;
    // The board is checked against the same expected document, so that part i means the same in
    // both results. If the part counts differ, that pairing does not hold and the plain check is
    // returned.
    const std::optional<DiagramExerciseCheckResult> board = check(*expected.doc, *expected.start, kind);
    if (!board || board->parts.size() != result->parts.size())
        return result;
    // Example with four parts, where the board holds 1 and 2 and the drawing has 2 and 3 right:
    // part 1 was lost and counts, part 2 is left out, part 3 counts and is earned, part 4 counts.
    // The score is 1 of 3.
    int earned = 0;
    int counted = 0;
    for (qsizetype i = 0; i < result->parts.size(); ++i) {
        const bool held = board->parts.at(i).ok;
        const bool ok = result->parts.at(i).ok;
        // A part the board held counts against a drawing that lost it.
        counted += !held || !ok;
        earned += ok && !held;
    }
    // A board that already held every part leaves nothing to earn: the check stands.
    if (counted == 0)
        return result;
    // Only the two numbers are replaced; the part list still describes the whole drawing, given
    // parts included.
    result->correct = earned;
    result->total = counted;
    return result;
}
