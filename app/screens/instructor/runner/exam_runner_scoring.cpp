#include "screens/instructor/runner/exam_runner_scoring.h"

#include "services/ihk_grade.h"

namespace ExamRunnerScoring {

ExamAttemptResult score(const QStringList &answers, const QList<InstructorTaskRef> &tasks, const QString &language,
                        bool singleTask)
{
    // The exam scorer is not in this build yet: the attempt goes in unscored and the server's
    // scoring of the stored answers stands.
    ExamAttemptResult result;
    result.answers = answers;
    for (const InstructorTaskRef &task : tasks)
        result.taskPoints[task.id] = 0;
    result.percent = 0;
    if (!singleTask) {
        const IhkGrade grade = IhkGrade::fromPercent(result.percent);
        result.grade = grade.grade();
        result.gradeLabel = grade.label(language);
    }
    return result;
}

} // namespace ExamRunnerScoring
