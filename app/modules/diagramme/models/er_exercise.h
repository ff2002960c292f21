#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/er_models.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// One ER scenario: a German task text that spells out the whole solution, and the solution.
struct ErScenario {
    QString story;
    ErDiagramDocument document; // its title is the scenario title

    QString title() const { return document.title; }
};

namespace ErScenarios {
// The catalogue in its fixed order; exams find a scenario by its title, so titles never change.
const QList<ErScenario> &all();
} // namespace ErScenarios

// ER exercises made from the scenario catalogue. Exams regenerate an exercise from its seed,
// difficulty and scenario title, so the draws below are frozen: their number and order must
// never change.
class ErDiagramExerciseGenerator {
public:
    static DiagramExerciseSpec generate(SeededRandom &random, std::optional<InstructorDifficulty> difficulty,
                                        const QSet<QString> &avoidTitles = {},
                                        const std::optional<QString> &scenarioTitle = std::nullopt);
    // The same over another scenario list.
    static DiagramExerciseSpec generateFrom(const QList<ErScenario> &scenarios, SeededRandom &random,
                                            std::optional<InstructorDifficulty> difficulty,
                                            const QSet<QString> &avoidTitles = {},
                                            const std::optional<QString> &scenarioTitle = std::nullopt);

    // "hat" and every catalogue label once, sorted case-blind.
    static QStringList relationLabelChoices();

    // Removes from the start document what the learner has to add at this difficulty.
    static void strip(ErDiagramDocument &start, const ErDiagramDocument &expected, InstructorDifficulty difficulty,
                      SeededRandom &random);
    // Marks the solution's attributes that neither the task text nor the start board names, so
    // that the checker counts those by their key mark, and the labels the text does not word, so
    // that it takes any label there.
    static void markStatedAttributes(ErDiagramDocument &solution, const ErDiagramDocument &start,
                                     const QString &prompt);
    // Fans the ovals out anew and gives every relationship without sides facing ones.
    static void polishLayout(ErDiagramDocument &document);
    // The learner adds the entities the start board lacks from the palette, which drops them at
    // the editor's spots for new entities: the start board moves down until none of its boxes,
    // ovals and diamonds covers the spot of one of them.
    static void leaveRoomForNewEntities(ErDiagramDocument &start, qsizetype entitiesWanted);
    // "Entitäten: ..." and "Beziehungen: ...", each list sorted by character code.
    static QString summary(const ErDiagramDocument &document);
    // From medium on, the lines naming the entities and their attributes go and a hint is added.
    static QString scrubStory(const QString &story, InstructorDifficulty difficulty);
    // The story as scrubStory keeps it, without the closing hint.
    static QString storyText(const QString &story, InstructorDifficulty difficulty);
    // Past easy the text lists no attributes, and the checker counts the unnamed ones: the line
    // that says how many each entity off the start board has. Empty when the board shows all.
    static QString attributeCountLine(const ErDiagramDocument &solution, const ErDiagramDocument &start);
};
