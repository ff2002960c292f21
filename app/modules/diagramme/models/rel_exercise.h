#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/rel_models.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// One relational scenario: a German task text on one line, and the solution.
struct RelScenario {
    QString story;
    RelModelDocument document; // its title is the scenario title

    QString title() const { return document.title; }
};

namespace RelScenarios {
// The catalogue in its fixed order; exams find a scenario by its title, so titles never change.
const QList<RelScenario> &all();
} // namespace RelScenarios

// Relational-model exercises made from the scenario catalogue, from a pool by the number of
// tables. Exams regenerate an exercise from its seed, difficulty and scenario title, so the
// draws below are frozen: their number and order must never change.
class RelModelExerciseGenerator {
public:
    static DiagramExerciseSpec generate(SeededRandom &random, std::optional<InstructorDifficulty> difficulty,
                                        const QSet<QString> &avoidTitles = {},
                                        const std::optional<QString> &scenarioTitle = std::nullopt);

    // Hard: 5 or more tables; medium: 4 or more; easy: at most 4. The whole catalogue when
    // nothing qualifies.
    static QList<RelScenario> poolFor(InstructorDifficulty difficulty);
    // Removes from the start document what the learner has to add at this difficulty.
    static void strip(RelModelDocument &start, const RelModelDocument &expected, InstructorDifficulty difficulty,
                      SeededRandom &random);
    // Gives every foreign key without sides the sides facing the other card.
    static void polishLayout(RelModelDocument &document);
    // "Tabellen: ..." and "Fremdschlüssel: ..." ("–" without any), each list sorted.
    static QString summary(const RelModelDocument &document);
    // Marks the solution's columns that neither the task text nor the start board names, so
    // that the checker counts them by their key marks only.
    static void markStatedColumns(RelModelDocument &solution, const RelModelDocument &start, const QString &prompt);
    // From medium on, the lines naming the tables and columns go and a hint is added.
    static QString scrubStory(const QString &story, InstructorDifficulty difficulty);
    // The story as scrubStory keeps it, without the closing hint.
    static QString storyText(const QString &story, InstructorDifficulty difficulty);
};
