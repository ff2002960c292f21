#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/seq_models.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// One sequence scenario: a German task text and the complete solution.
struct SeqScenario {
    QString story;
    SeqDocument document; // its title is the scenario title

    QString title() const { return document.title; }
};

namespace SeqScenarios {
// The catalogue in its fixed order; exams find a scenario by its title, so titles never change.
const QList<SeqScenario> &all();
} // namespace SeqScenarios

// Sequence exercises made from the scenario catalogue. Exams regenerate an exercise from its
// seed, difficulty and scenario title, so the draws below are frozen: their number and order
// must never change.
class SeqDiagramExerciseGenerator {
public:
    static DiagramExerciseSpec generate(SeededRandom &random, std::optional<InstructorDifficulty> difficulty,
                                        const QSet<QString> &avoidTitles = {},
                                        const std::optional<QString> &scenarioTitle = std::nullopt);
    // The same over another scenario list.
    static DiagramExerciseSpec generateFrom(const QList<SeqScenario> &scenarios, SeededRandom &random,
                                            std::optional<InstructorDifficulty> difficulty,
                                            const QSet<QString> &avoidTitles = {},
                                            const std::optional<QString> &scenarioTitle = std::nullopt);

    // Removes from the start document what the learner has to add at this difficulty: hard
    // everything, medium whole lifelines with their messages and the fragment, easy messages,
    // labels and perhaps the fragment.
    static void strip(SeqDocument &start, const SeqDocument &expected, InstructorDifficulty difficulty,
                      SeededRandom &random);
    // "Lebenslinien: ...", "Nachrichten: ..." and, with fragments, "Fragmente: ...", each list
    // sorted by character code.
    static QString summary(const SeqDocument &document);
    // Marks the solution's messages and fragments whose names (a message without its parameters)
    // neither the task text nor the start board gives, so that the checker matches them by their
    // ends or their kind.
    static void markStatedNames(SeqDocument &solution, const SeqDocument &start, const QString &prompt);
    // A message label without its parameter list: "pinPrüfen(karte, pin)" gives "pinPrüfen".
    static QString messageName(const QString &label);
};
