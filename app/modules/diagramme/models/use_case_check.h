#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/use_case_models.h"

#include <QString>

// Compares a learner's use-case diagram with the solution in three parts: actors, use cases and
// links. Names go through diagramLabelKey; positions, sizes, the boundary and its name are never
// compared, and system nodes are neither actors nor use cases. An association matches in either
// direction, the other kinds only in their own. Nothing here throws or changes a document.
class UseCaseDiagramExerciseChecker {
public:
    static DiagramExerciseCheckResult check(const UcDocument &expected, const UcDocument &given);
    // The exam answer of a use-case task: the three parts, "umlUseCase" and the given document.
    static QString instructorPayload(const UcDocument &expected, const UcDocument &given);
    // Nodes go by name key (the last of several is marked); every link whose key the other side
    // lacks is marked.
    static DiagramDiffHighlight diffHighlight(const UcDocument &expected, const UcDocument &given);

    // "association:kunde-bestellen", "include:bestellen->bezahlen"; an end without a node keys
    // on its id.
    static QString linkKey(const UcDocument &document, const UcLink &link);
    // "5 Elemente · 4 Bez.", system nodes not counted.
    static QString brief(const UcDocument &document);
};
