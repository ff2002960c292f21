#pragma once

#include "modules/instructor/services/instructor_exam_scorer.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The thirteen exercise families whose question an exam answer is re-checked against, drawn
// again from the task's seed. Each gives none when it does not apply to the answer.
namespace InstructorGeneratedRescoring {

std::optional<InstructorExamScorer::TaskScore> rescore(const nlohmann::ordered_json &answer, const QString &expected,
                                                       const InstructorTaskRef &task);

} // namespace InstructorGeneratedRescoring
