#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/er_models.h"

#include <QString>
#include <QStringList>

// Compares a learner's ER diagram with the solution in three parts: entities, attributes and
// relationships. Names go through diagramLabelKey; a relationship matches by its two entities
// and its pair of cardinalities, whichever end they are drawn at, and by its label, where a
// generic given label ("hat", none) stands for any. Nothing here throws or changes a document.
class ErDiagramExerciseChecker {
public:
    static DiagramExerciseCheckResult check(const ErDiagramDocument &expected, const ErDiagramDocument &given);
    // The exam answer of an ER task: the three parts, "erDiagram" and the given document.
    static QString instructorPayload(const ErDiagramDocument &expected, const ErDiagramDocument &given);
    static DiagramDiffHighlight diffHighlight(const ErDiagramDocument &expected, const ErDiagramDocument &given);

    struct RelationMatch {
        QStringList extra;   // displays of unmatched given relationships, sorted
        QStringList missing; // displays of unmatched expected relationships, sorted
    };
    static RelationMatch matchRelations(const ErDiagramDocument &expected, const ErDiagramDocument &given);

    // "bestellung-kunde:many/one": the end entities and the cardinalities, each pair sorted.
    static QString relationStructureKey(const ErRelation &relation, const ErDiagramDocument &document);
    // "bestellt: Kunde–Bestellung (1 zu n)".
    static QString relationDisplay(const ErRelation &relation, const ErDiagramDocument &document);
    // "Bestellung, Kunde · 1 Bez.".
    static QString brief(const ErDiagramDocument &document);
};
