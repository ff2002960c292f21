#pragma once

#include "modules/diagramme/models/class_models.h"
#include "modules/diagramme/models/diagram_exercise_base.h"

#include <QString>

// Compares a learner's class diagram with the solution in three parts: classes, members
// ("Element") and relations. Names are compared through diagramLabelKey; visibility, flags,
// positions, sizes, labels and port sides are never compared. A solution member whose name the
// task text does not state counts by kind (so many attributes, so many methods); its type and
// parameters count only where the text states them. An association matches whichever way it
// was drawn when each class end carries its multiplicity; "*" equals "0..*". Nothing here
// throws or changes a document.
class ClassDiagramExerciseChecker {
public:
    static DiagramExerciseCheckResult check(const ClassDiagramDocument &expected, const ClassDiagramDocument &given);
    // The exam answer of a class-diagram task: the three parts, "umlClass" and the given document.
    static QString instructorPayload(const ClassDiagramDocument &expected, const ClassDiagramDocument &given);
    static DiagramDiffHighlight diffHighlight(const ClassDiagramDocument &expected, const ClassDiagramDocument &given);

    // The comparison keys, for the editor's own highlighting.
    static QString memberKey(const ClassMember &member);
    static QString relationKey(const ClassRelation &relation, const ClassDiagramDocument &document);
    // "Komposition:bestellung->bestellposition:1/1..*" for a relation key.
    static QString relationDisplay(const QString &key);
    // "summe(): double", "anmelden(kurs: Kurs): void", "preis: double".
    static QString memberDisplay(const ClassMember &member);
};
