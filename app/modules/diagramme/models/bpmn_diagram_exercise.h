#pragma once

#include "modules/diagramme/models/activity_diagram_exercise.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// BPMN processes are activity documents: start and end events are the start and end nodes,
// tasks are actions, the exclusive gateway and merge a decision and a merge, the parallel split
// and join a fork and a join. They are checked by the activity rules; only the exam answer's
// kind differs.
class BpmnDiagramExerciseChecker {
public:
    // The activity checker's answer with the kind "bpmn".
    static QString instructorPayload(const ActivityDocument &expected, const ActivityDocument &given);
};

namespace BpmnScenarios {
// The catalogue in its fixed order; exams find a scenario by its title, so titles never change.
const QList<ActivityScenario> &all();
} // namespace BpmnScenarios

// BPMN exercises made from the scenario catalogue. Exams regenerate an exercise from its seed,
// difficulty and scenario title, so the draws below are frozen: their number and order must
// never change.
class BpmnDiagramExerciseGenerator {
public:
    static DiagramExerciseSpec generate(SeededRandom &random, std::optional<InstructorDifficulty> difficulty,
                                        const QSet<QString> &avoidTitles = {},
                                        const std::optional<QString> &scenarioTitle = std::nullopt);

    static void strip(ActivityDocument &start, const ActivityDocument &expected, InstructorDifficulty difficulty,
                      SeededRandom &random);
    // "Elemente: ..." and "Flüsse: ...", unnamed nodes by their BPMN words.
    static QString summary(const ActivityDocument &document);
    // From medium on, gateway types in the text go or become "Verzweigung", and "parallel"
    // becomes "gleichzeitig".
    static QString scrubGatewayHints(const QString &text, InstructorDifficulty difficulty);
    // "Start-Event", "End-Event", "Aufgabe", "XOR-Gateway", ...
    static QString label(ActivityNodeKind kind);
};
