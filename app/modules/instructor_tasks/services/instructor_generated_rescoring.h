#pragma once

#include "modules/instructor/services/instructor_exam_scorer.h"

#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The thirteen exercise families whose question an exam answer is re-checked against, drawn
// again from the task's seed. Each gives none when it does not apply to the answer.
namespace InstructorGeneratedRescoring {

// The first member that applies and scores decides; none when the snapshot has no seed.
std::optional<InstructorExamScorer::TaskScore> rescore(const nlohmann::ordered_json &answer, const QString &expected,
                                                       const InstructorTaskRef &task);

// An HTTP/REST answer's fields (givenState "fields", keys and values as text), and their
// display "key=value; …" ("—" without fields).
QMap<QString, QString> fieldsFromGivenState(const nlohmann::ordered_json &answer);
QString fieldsDisplay(const QMap<QString, QString> &fields);

} // namespace InstructorGeneratedRescoring
