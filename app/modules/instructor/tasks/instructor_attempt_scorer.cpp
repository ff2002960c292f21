/*
 * Turns a handed-in attempt into a scored record. The exam map yields the task list,
 * InstructorExamScorer grades the answers against it, and the result is packed into a map that
 * Firestore accepts. Unreadable tasks and failed grading end in different outcomes, so the caller
 * can tell a broken test from a broken scoring run. The scorer class adds no state of its own, and
 * one shared instance is installed for the process.
 */
#include "modules/instructor/tasks/instructor_attempt_scorer.h"

#include "engine/services/attempt_scorer.h"
#include "l10n/app_localizations.h"
#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_test_store.h"

#include <optional>

namespace {

using namespace veltaro::cloud;

class InstructorAttemptScorer final : public AttemptScorer {
public:
    Scored score(const Map &exam, const QString &testId, const std::function<std::vector<Map>()> &storedTasks,
                 const QStringList &answers, const QString &language) const override
    {
        Scored scored;
        QList<InstructorTaskRef> tasks;
        // The storedTasks callback runs inside this try as well, so a standard exception while
        // loading task documents is also reported as UnreadableTest.
        try {
            tasks = examTasks(exam, testId, storedTasks);
        } catch (const std::exception &) {
            scored.outcome = Scored::Outcome::UnreadableTest;
            return scored;
        }
        // Optional so that it can be declared before the try; past the catch, which returns, it
        // holds a value.
        std::optional<InstructorScoreResult> result;
        try {
            result = InstructorExamScorer::score(answers, lookupAppLocalizations(language), tasks);
        } catch (const std::exception &) {
            scored.outcome = Scored::Outcome::Failed;
            return scored;
        }

        // A single-task exam has no grade: both grade keys are still written, but with an empty
        // Value.
        const bool singleTask = valueOf(exam, QStringLiteral("singleTask")).toBool();
        Array errors;
        // GCC 12 reads the moved value's inactive alternatives as uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
        for (const InstructorErrorRow &row : result->errors)
            errors.push_back(InstructorTestStore::compactErrorForFirestore(row));
#pragma GCC diagnostic pop
        Map data{{QStringLiteral("percent"), result->percent},
                 {QStringLiteral("grade"), singleTask ? Value() : Value(result->grade.grade())},
                 {QStringLiteral("gradeLabel"), singleTask ? Value() : Value(result->grade.label(language))},
                 {QStringLiteral("errors"), errors}};
        if (!result->taskPoints.empty()) {
            Map points;
            for (const auto &[id, p] : result->taskPoints)
                points[id] = p;
            data[QStringLiteral("taskPoints")] = points;
        }
        scored.outcome = Scored::Outcome::Scored;
        scored.fields = InstructorTestStore::firestoreSafeMap(data);
        scored.percent = result->percent;
        return scored;
    }

private:
    // The exam's tasks in exam order: inline ones, else the stored task documents.
    static QList<InstructorTaskRef> examTasks(const Map &exam, const QString &testId,
                                              const std::function<std::vector<Map>()> &storedTasks)
    {
        // The exam map is wrapped as an existing document so that the ordinary document parser can
        // read it.
        const InstructorTest test =
            InstructorTest::fromDoc(DocSnapshot{QStringLiteral("instructor_tests/") + testId, testId, true, exam});
        // The callback is invoked only when the inline list is empty and the test is marked
        // external; otherwise no task documents are loaded.
        if (!test.tasks.isEmpty() || !test.tasksExternal)
            return test.tasks;
        QList<InstructorTaskRef> tasks;
        // No sorting happens here: answers are matched to tasks in the order the callback
        // delivers.
        for (const Map &doc : storedTasks())
            tasks.append(InstructorTaskRef::fromMap(doc));
        return tasks;
    }
};

} // namespace

void installInstructorAttemptScorer()
{
    installAttemptScorer(std::make_shared<InstructorAttemptScorer>());
}
