#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// Scores diagram answers with the checker of the diagram's own editor.
class InstructorDiagramScoring {
public:
    // The expected document first; none for a kind without a checker or a document that
    // cannot be read.
    static std::optional<DiagramExerciseCheckResult> check(const nlohmann::ordered_json &expectedDoc,
                                                           const nlohmann::ordered_json &givenDoc, const QString &kind);
    // The one-line summary of a document: its check against itself.
    static std::optional<QString> brief(const QString &kind, const nlohmann::ordered_json &doc);
};
