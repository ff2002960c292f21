#pragma once

#include "modules/diagramme/models/activity_diagram_exercise.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Event-driven process chains are activity documents: the start and end events are the start
// and end nodes, functions and events are actions, an XOR split is a named decision, an XOR
// join an unnamed merge, an AND split and join a fork and a join. They are checked by the
// activity rules; only the exam answer's kind differs.
class EpkDiagramExerciseChecker {
public:
    // The activity checker's answer with the kind "epk".
    static QString instructorPayload(const ActivityDocument &expected, const ActivityDocument &given);
};

namespace EpkScenarios {
// The catalogue in its fixed order; exams find a scenario by its title, so titles never change.
const QList<ActivityScenario> &all();
} // namespace EpkScenarios

// EPK exercises made from the scenario catalogue. Exams regenerate an exercise from its seed,
// difficulty and scenario title, so the draws below are frozen: their number and order must
// never change.
class EpkDiagramExerciseGenerator {
public:
    static DiagramExerciseSpec generate(SeededRandom &random, std::optional<InstructorDifficulty> difficulty,
                                        const QSet<QString> &avoidTitles = {},
                                        const std::optional<QString> &scenarioTitle = std::nullopt);

    static void strip(ActivityDocument &start, const ActivityDocument &expected, InstructorDifficulty difficulty,
                      SeededRandom &random);
    // "Elemente: ..." and "Kanten: ...", unnamed nodes by their EPK words.
    static QString summary(const ActivityDocument &document);
    // From medium on, the connector types named in the text go or become "Verknüpfung".
    static QString scrubHints(const QString &text, InstructorDifficulty difficulty);
    // "Start-Ereignis", "End-Ereignis", "Funktion / Ereignis", "XOR", ...
    static QString label(ActivityNodeKind kind);
};
