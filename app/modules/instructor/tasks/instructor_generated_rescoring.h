#pragma once

#include "modules/instructor/services/instructor_exam_scorer.h"

#include <QMap>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The re-check of a generated exam task's answer: the question is drawn again from the task's
// seed (or taken frozen from the task) and the exercise's own checker judges the fields the
// screen stored. Flags and counts inside the answer are never read.
namespace InstructorGeneratedRescoring {

// The score by the member of the task's kind (the answer's "exerciseKind" only when the task
// names no kind): nothing stored for an answer without the member's fields; none without a
// seed or a kind, and for the diagram kinds.
std::optional<InstructorExamScorer::TaskScore> rescore(const nlohmann::ordered_json &answer, const QString &expected,
                                                       const InstructorTaskRef &task);

// An HTTP/REST answer's fields (givenState "fields", keys and values as text), and their
// display "key=value; …" ("—" without fields).
QMap<QString, QString> fieldsFromGivenState(const nlohmann::ordered_json &answer);
QString fieldsDisplay(const QMap<QString, QString> &fields);

} // namespace InstructorGeneratedRescoring
