#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/seq_models.h"

#include <QString>

// Compares a learner's sequence diagram with the solution: lifelines by name, messages by their
// two ends and name (parameters left out), fragments by kind and guards; a message or fragment
// whose name the task does not give, by its ends or its kind. Heights, kinds of message, the actor flag
// and activations are never compared. Names go through diagramLabelKey. Nothing here throws or
// changes a document.
class SeqDiagramExerciseChecker {
public:
    // Two parts, and a third for the fragments when the solution has any.
    static DiagramExerciseCheckResult check(const SeqDocument &expected, const SeqDocument &given);
    // The exam answer of a sequence task: the parts, "umlSequence" and the given document.
    static QString instructorPayload(const SeqDocument &expected, const SeqDocument &given);
    // Lifelines and messages only; where several share a key the last of them is marked.
    static DiagramDiffHighlight diffHighlight(const SeqDocument &expected, const SeqDocument &given);

    // "benutzer->app:login"; an end without a lifeline keys on its id.
    static QString msgKey(const SeqDocument &document, const SeqMessage &message);
    // "«return» ergebnis: AuthService → App"; an end without a lifeline shows "?".
    static QString msgDisplay(const SeqDocument &document, const SeqMessage &message);
    // "alt:ok:fehler"; the else guard counts for alt only.
    static QString fragKey(const SeqFragment &fragment);
    // "alt[ok]/[fehler]", "alt[ok]/[else]", "loop[each message]".
    static QString fragDisplay(const SeqFragment &fragment);
};
