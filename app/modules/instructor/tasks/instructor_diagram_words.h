#pragma once

#include "modules/instructor/tasks/instructor_answer_words.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>

#include <optional>

// How a drawn diagram and its correction read on review surfaces: in the solution's own form
// (the editor's summary of a document) and in the diagram's own words, never the checkers'
// comparison keys.
namespace InstructorDiagramWords {

// A document read as its editor's solution summary ("Klassen: …\nBeziehungen: …"); none for a
// kind without one or a document that cannot be read.
std::optional<QString> summary(const QString &kind, const nlohmann::ordered_json &doc);

// The parts of the drawing that the checker finds wrong, each with what is missing and what
// is extra (empty when every part holds); none when the two documents cannot be checked.
std::optional<InstructorAnswerWords::Parts> wrongParts(const QString &kind, const nlohmann::ordered_json &expectedDoc,
                                                       const nlohmann::ordered_json &givenDoc);

} // namespace InstructorDiagramWords
