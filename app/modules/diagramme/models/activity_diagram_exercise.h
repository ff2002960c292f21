#pragma once

#include "modules/diagramme/models/activity_models.h"
#include "modules/diagramme/models/diagram_exercise_base.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Compares a learner's activity document with the solution in three parts: nodes, flows and
// the rule that no action has more than one incoming flow. Activity, EPK and BPMN documents are
// all checked by these rules. Action names always count; decision and merge names only when the
// document holds two or more of that kind; start, end, fork and join count by kind alone. Only
// ids, kinds, names, flow ends and guards are read. Nothing here throws or changes a document.
class ActivityDiagramExerciseChecker {
public:
    static DiagramExerciseCheckResult check(const ActivityDocument &expected, const ActivityDocument &given);
    // The exam answer: the three parts, "umlActivity" and the given document.
    static QString instructorPayload(const ActivityDocument &expected, const ActivityDocument &given);
    // At most one id per key is marked: that of the last element with the key.
    static DiagramDiffHighlight diffHighlight(const ActivityDocument &expected, const ActivityDocument &given);

    static QString nodeKey(const ActivityDocument &document, const ActivityNode &node);
    // "<source key>-><target key>:<guard key>"; an end without a node is keyed by its bare id.
    static QString flowKey(const ActivityDocument &document, const ActivityFlow &flow);
    // The names of the actions reached by two or more flows, sorted.
    static QStringList actionsWithMultipleIncoming(const ActivityDocument &document);
    // The name, or the kind's German word for an unnamed node. The board shows no name on a
    // decision or merge, so these are placed instead: "Entscheidung nach „Prüfen“ [ok]",
    // "Zusammenführung vor „Versand“", the bare word when no flow places them.
    static QString display(const ActivityDocument &document, const ActivityNode &node);
    // "[ok] Entscheidung nach „Prüfen“ → Versenden"; "?" for an end without a node.
    static QString flowDisplay(const ActivityDocument &document, const ActivityFlow &flow);
    // "Bestellen, Ende, Start · 2 Flüsse".
    static QString brief(const ActivityDocument &document);
};

// One scenario: a German task text and its complete diagram.
struct ActivityScenario {
    QString story;
    ActivityDocument document; // its title is the scenario title

    QString title() const { return document.title; }
};

namespace ActivityScenarios {
// The catalogue in its fixed order; exams find a scenario by its title, so titles never change.
const QList<ActivityScenario> &all();
} // namespace ActivityScenarios

// What the three process generators share: the catalogue builders, the replayable frame of
// generate and the sorted solution summary.
namespace ActivityExerciseKit {

// Short names of the kinds for the catalogue tables.
namespace kinds {
inline constexpr auto ini = ActivityNodeKind::initial;
inline constexpr auto fin = ActivityNodeKind::final_;
inline constexpr auto act = ActivityNodeKind::action;
inline constexpr auto dec = ActivityNodeKind::decision;
inline constexpr auto mrg = ActivityNodeKind::merge;
inline constexpr auto frk = ActivityNodeKind::fork;
inline constexpr auto joi = ActivityNodeKind::join;
} // namespace kinds

// An action without a name is called "Aktivität"; every node takes its kind's default size.
ActivityNode node(const char *id, ActivityNodeKind kind, double x, double y, const char *name = "");
ActivityFlow flow(const char *id, const char *from, const char *to, const char *guard = "");
// The same node or flow with the other names or guards the checker also accepts.
ActivityNode alsoNamed(ActivityNode node, const QStringList &otherNames);
ActivityFlow alsoGuarded(ActivityFlow flow, const QStringList &otherGuards);
ActivityScenario scenario(const char *title, const char *story, QList<ActivityNode> nodes,
                          QList<ActivityFlow> flows);

using Strip = std::function<void(ActivityDocument &start, const ActivityDocument &expected,
                                 InstructorDifficulty difficulty, SeededRandom &random)>;
using Scrub = std::function<QString(const QString &story, InstructorDifficulty difficulty)>;

// The difficulty draw, the scenario pick, two JSON copies, the strip of the start copy, the
// summary of the expected copy and the scrubbed task text, in this order.
DiagramExerciseSpec generate(const QList<ActivityScenario> &scenarios, SeededRandom &random,
                             std::optional<InstructorDifficulty> difficulty, const QSet<QString> &avoidTitles,
                             const std::optional<QString> &scenarioTitle, const Strip &strip,
                             const std::function<QString(const ActivityDocument &)> &summary, const Scrub &scrub);

// nodesHeading + the node labels, a line feed, flowsHeading + the flows ("[guard] a→b"), each
// list sorted by code units; labelOf names an unnamed node, "?" stands for a missing end.
QString summary(const ActivityDocument &document, const std::function<QString(ActivityNodeKind)> &labelOf,
                const QString &nodesHeading, const QString &flowsHeading);

// The node indexes that are neither start nor end, in document order.
QList<int> innerNodes(const ActivityDocument &document);
// Removes the nodes at these indexes and every flow that starts or ends at one of their ids.
void removeNodes(ActivityDocument &document, const QList<int> &indexes);
using PartialStrip = void (*)(ActivityDocument &start, SeededRandom &random);
// Hard empties the start document but for its title; medium and easy run their strips.
void stripBy(ActivityDocument &start, InstructorDifficulty difficulty, SeededRandom &random, PartialStrip medium,
             PartialStrip easy);

} // namespace ActivityExerciseKit

// UML activity exercises made from the scenario catalogue. Exams regenerate an exercise from
// its seed, difficulty and scenario title, so the draws below are frozen: their number and
// order must never change.
class ActivityDiagramExerciseGenerator {
public:
    static DiagramExerciseSpec generate(SeededRandom &random, std::optional<InstructorDifficulty> difficulty,
                                        const QSet<QString> &avoidTitles = {},
                                        const std::optional<QString> &scenarioTitle = std::nullopt);

    // Removes from the start document what the learner has to add at this difficulty.
    static void strip(ActivityDocument &start, const ActivityDocument &expected, InstructorDifficulty difficulty,
                      SeededRandom &random);
    // "Knoten: ..." and "Flüsse: ...".
    static QString summary(const ActivityDocument &document);
};
