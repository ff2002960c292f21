/*
 * Gives no score for any generated task, so the caller moves on to its stored counts and flag.
 */
#include "modules/instructor_tasks/services/instructor_generated_rescoring.h"

namespace InstructorGeneratedRescoring {

std::optional<InstructorExamScorer::TaskScore> rescore(const nlohmann::ordered_json &, const QString &,
                                                       const InstructorTaskRef &)
{
    return std::nullopt;
}

} // namespace InstructorGeneratedRescoring
