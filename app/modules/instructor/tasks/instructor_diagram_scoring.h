#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/instructor/models/instructor_models.h"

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

    struct Expected {
        std::optional<nlohmann::ordered_json> doc;
        std::optional<QString> summary;
        // The document the task's editor starts with, where it can be known.
        std::optional<nlohmann::ordered_json> start;
    };
    // The expected document of a diagram task: frozen in the snapshot, else regenerated from
    // seed and scenario title (the snapshot's, else the drawn document's). A document the
    // answer carries is never used. The start document: frozen in the snapshot, else that of
    // the task built again, when that is the same task. Nothing for other tasks.
    static Expected resolveExpected(const std::optional<nlohmann::ordered_json> &answer, const InstructorTaskRef &task);

    // The given document's check, counting only what the learner did: a part the start board
    // already had right earns nothing and counts only once the drawing lost it. So an
    // untouched board scores as no answer, and a finished one still scores in full. None as
    // for `check`.
    static std::optional<DiagramExerciseCheckResult> score(const Expected &expected, const nlohmann::ordered_json &givenDoc,
                                                           const QString &kind);
};
