#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/screens/runner/exam_attempt_store.h"

#include <QString>
#include <QStringList>

// The score the runner hands in with an attempt: percent, grade (none for a single task), the
// rows of the tasks not fully right and the points by task id. Throws what the scorer throws.
namespace ExamRunnerScoring {
ExamAttemptResult score(const QStringList &answers, const QList<InstructorTaskRef> &tasks, const QString &language,
                        bool singleTask);
}
