#pragma once

// What the re-scorers of generated exam tasks share: the answer and task they judge and the
// score shapes they give. Private to tasks/.
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_answer_json.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace InstructorGeneratedRescoring {

using TaskScore = InstructorExamScorer::TaskScore;

inline const QString kDash = QStringLiteral("—");
inline const QString kNothingStored = QStringLiteral("keine Antwort gespeichert");

struct Context {
    const nlohmann::ordered_json &answer;
    const QString &expected;
    const InstructorTaskRef &task;
    const InstructorTaskSnapshot &content;
    // The task's own kind; the answer's "exerciseKind" stands in only when the task names none.
    std::optional<InstructorGeneratedKind> taskKind;
    QString exerciseKind;
    int seed = 0;
    // The counts (right, all) of what the task's page started with, judged as an answer: a
    // part the start already had right earns nothing.
    std::optional<std::pair<qint64, qint64>> start;
    // Where `partial` leaves the counts it judged.
    mutable std::optional<std::pair<qint64, qint64>> judged;

    const nlohmann::ordered_json &state() const { return InstructorAnswerJson::at(answer, "givenState"); }
    bool hasState() const { return state().is_object(); }
    QString stateText(const char *key) const { return InstructorAnswerJson::textAt(state(), key); }
    InstructorDifficulty difficulty() const { return content.difficulty; }
    std::optional<QString> given() const
    {
        const QString g = InstructorAnswerJson::textAt(answer, "given");
        return g.trimmed().isEmpty() ? std::nullopt : std::optional(g);
    }
    // The expected text passed in, else the member's own.
    QString expectedOr(const QString &own) const
    {
        const QString passed = expected.trimmed();
        return passed.isEmpty() || passed == kDash ? own : expected;
    }
    // givenState "answer", else the summary "given", else empty.
    QString typedAnswer() const
    {
        if (hasState() && state().contains("answer"))
            return stateText("answer");
        return InstructorAnswerJson::textAt(answer, "given");
    }
    // The answer's "revealed" mark: a screen that showed the solution earns nothing for it.
    bool revealed() const
    {
        const nlohmann::ordered_json &r = InstructorAnswerJson::at(state(), "revealed");
        return r.is_boolean() && r.get<bool>();
    }
};

template <class E>
E sameRank(InstructorDifficulty difficulty)
{
    return static_cast<E>(int(difficulty));
}

// Partial points for `correct` of `total`, noted when not all are right; counted from the
// context's start (instructorPartsFromStart).
TaskScore partial(const Context &c, qint64 correct, qint64 total, bool ok, const QString &expected,
                  std::optional<QString> given);
// No points: the answer holds nothing to judge.
TaskScore nothingStored(const Context &c, const QString &expected);

// The members below judge the answer's stored fields against the question drawn again from
// the seed (or the task's frozen question). None: the answer has no stored fields of theirs.
std::optional<TaskScore> downloadTime(const Context &c);
std::optional<TaskScore> imageSize(const Context &c);
std::optional<TaskScore> raid(const Context &c);
std::optional<TaskScore> backup(const Context &c);
std::optional<TaskScore> parity(const Context &c);
std::optional<TaskScore> dns(const Context &c);
std::optional<TaskScore> routing(const Context &c);
std::optional<TaskScore> logic(const Context &c);
std::optional<TaskScore> venn(const Context &c);
std::optional<TaskScore> networkFault(const Context &c);
std::optional<TaskScore> topology(const Context &c);
std::optional<TaskScore> netzplan(const Context &c);
std::optional<TaskScore> gantt(const Context &c);
std::optional<TaskScore> nutzwertanalyse(const Context &c);
std::optional<TaskScore> pcBuilder(const Context &c);
std::optional<TaskScore> networkBuilder(const Context &c);
std::optional<TaskScore> handelsKalkulation(const Context &c);
std::optional<TaskScore> deckungsbeitrag(const Context &c);
std::optional<TaskScore> abschreibung(const Context &c);
std::optional<TaskScore> wisoSozialversicherung(const Context &c);
std::optional<TaskScore> wisoChoice(const Context &c);
std::optional<TaskScore> handlungsschritt(const Context &c);

} // namespace InstructorGeneratedRescoring
