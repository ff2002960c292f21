#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/use_case_models.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// One use-case scenario: a one-line German task text and the complete solution.
struct UcScenario {
    QString story;
    UcDocument document; // its title is the scenario title

    QString title() const { return document.title; }
};

namespace UseCaseScenarios {
// The catalogue in its fixed order; exams find a scenario by its title, so titles never change.
const QList<UcScenario> &all();
} // namespace UseCaseScenarios

// Use-case exercises made from the scenario catalogue. Exams regenerate an exercise from its
// seed, difficulty and scenario title, so the draws below are frozen: their number and order
// must never change.
class UseCaseDiagramExerciseGenerator {
public:
    static DiagramExerciseSpec generate(SeededRandom &random, std::optional<InstructorDifficulty> difficulty,
                                        const QSet<QString> &avoidTitles = {},
                                        const std::optional<QString> &scenarioTitle = std::nullopt);
    // The same over another scenario list.
    static DiagramExerciseSpec generateFrom(const QList<UcScenario> &scenarios, SeededRandom &random,
                                            std::optional<InstructorDifficulty> difficulty,
                                            const QSet<QString> &avoidTitles = {},
                                            const std::optional<QString> &scenarioTitle = std::nullopt);

    // The title of the first scenario, in list order, whose title or system name is the trimmed
    // wanted text; the trimmed text itself when none is.
    static QString resolveTitle(const QList<UcScenario> &scenarios, const QString &wanted);
    // The scenarios of a difficulty by their use cases (hard: 6 or more and a generalization;
    // medium: 4 to 6; easy: fewer than 6), or all when none fits.
    static QList<UcScenario> poolFor(const QList<UcScenario> &scenarios, InstructorDifficulty difficulty);
    // Removes from the start document what the learner has to add at this difficulty.
    static void strip(UcDocument &start, const UcDocument &expected, InstructorDifficulty difficulty,
                      SeededRandom &random);
    // "Akteure: ...", "Use Cases: ...", "Beziehungen: ...", each list sorted by character code.
    static QString summary(const UcDocument &document);
    // Drops tags and giveaway lines; from medium on adds the hint to find the names oneself.
    static QString scrubSolutionHints(const QString &story, InstructorDifficulty difficulty);
};
