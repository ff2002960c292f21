#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/state_models.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Compares a learner's state diagram with the solution in two parts, states and transitions,
// as sets of keys. Simple states count by name, every other node only by its kind; a transition
// by its two ends, its trigger and its guard (the effect is not compared). Texts are German
// only; nothing here throws or changes a document.
class StateDiagramExerciseChecker {
public:
    static DiagramExerciseCheckResult check(const StateDocument &expected, const StateDocument &given);
    static DiagramDiffHighlight diffHighlight(const StateDocument &expected, const StateDocument &given);
    // The exam answer of a state task: the two parts, "umlState" and the given document.
    static QString instructorPayload(const StateDocument &expected, const StateDocument &given);

    // "simple:offen", or "kind:initial" for every node that is not a simple state.
    static QString nodeKey(const StateNode &node);
    // "simple:offen->simple:bezahlt:bezahlen [betragok]"; an end without a node is its bare id.
    static QString transitionKey(const StateDocument &document, const StateTransition &transition);
    // The name, or the kind's word ("Start", "Endzustand", ...) for an unnamed node.
    static QString display(const StateNode &node);
    // "Offen —bezahlen [Betrag ok] / quittieren→ Bezahlt", or "Offen → Bezahlt" without a label.
    static QString transitionDisplay(const StateDocument &document, const StateTransition &transition);
    // "Bezahlt, Offen, Start · 2 Transitionen".
    static QString brief(const StateDocument &document);
};

// One state scenario: a German task text and the solution.
struct StateScenario {
    QString story;
    StateDocument document; // its title is the scenario title

    QString title() const { return document.title; }
};

namespace StateScenarios {
// The catalogue in its fixed order; exams find a scenario by its title, so titles never change.
const QList<StateScenario> &all();
} // namespace StateScenarios

// State exercises made from the scenario catalogue. Exams regenerate an exercise from its seed,
// difficulty and scenario title, so the draws below are frozen: their number and order must
// never change.
class StateDiagramExerciseGenerator {
public:
    static DiagramExerciseSpec generate(SeededRandom &random, std::optional<InstructorDifficulty> difficulty,
                                        const QSet<QString> &avoidTitles = {},
                                        const std::optional<QString> &scenarioTitle = std::nullopt);

    // Removes from the start document what the learner has to add at this difficulty.
    static void strip(StateDocument &start, const StateDocument &expected, InstructorDifficulty difficulty,
                      SeededRandom &random);
    // "Zustände: ..." and "Transitionen: ...", each list sorted by character code.
    static QString summary(const StateDocument &document);
    // Marks the solution's transitions whose trigger and guard neither the task text nor the
    // start board gives, so that the checker matches them by their two states.
    static void markStatedLabels(StateDocument &solution, const StateDocument &start, const QString &prompt);
    // The board's spacing leaves too little room between two states of a row for a longer
    // trigger on the line between them: the catalogue's columns move apart until every such
    // label fits with room to spare.
    static void widenColumnsForLabels(StateDocument &document);
};
