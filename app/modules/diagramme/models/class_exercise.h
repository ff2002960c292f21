#pragma once

#include "modules/diagramme/models/class_models.h"
#include "modules/diagramme/models/diagram_exercise_base.h"

#include <QSet>
#include <QString>

#include <optional>

// Class-diagram exercises made from the scenario catalogue. Exams regenerate an exercise from
// its seed, difficulty and scenario title, so the draws below are frozen: their number and
// order must never change.
class ClassDiagramExerciseGenerator {
public:
    // Without a difficulty, the first draw decides it; designPatterns takes the pattern
    // scenarios and is always hard. A scenarioTitle that no scenario has falls back to a drawn
    // one. Throws ClassScenarioError when the catalogue cannot be read.
    static DiagramExerciseSpec generate(SeededRandom &random, std::optional<InstructorDifficulty> difficulty,
                                        const QSet<QString> &avoidTitles = {},
                                        const std::optional<QString> &scenarioTitle = std::nullopt,
                                        bool designPatterns = false);

    // "Klassen: ...", "Elemente: ..." (only when a class has members) and "Beziehungen: ...",
    // each list sorted by character code.
    static QString summary(const ClassDiagramDocument &document);

    // The task text with the solution hints the difficulty must not give away removed.
    static QString scrubSolutionHints(const QString &prompt, InstructorDifficulty difficulty);

    // Marks on each member of the solution whether the task text states its name, its type
    // and its parameters (by the words "Typ" or "Rückgabe" and "Parameter" after the name).
    static void markStatedMembers(ClassDiagramDocument &solution, const QString &prompt);

    // Removes from a copy of the solution what the learner has to add at this difficulty.
    static void strip(ClassDiagramDocument &document, InstructorDifficulty difficulty, SeededRandom &random);
};
