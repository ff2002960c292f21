#include "modules/diagramme/models/state_diagram_exercise.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_label_norm.h"

#include <QStringList>

#include <algorithm>

using namespace diagram_check_support;

// --- Checker ---------------------------------------------------------------------------------

namespace {

using NodeIndex = KeyIndex<StateNode>;
using TransitionIndex = KeyIndex<StateTransition>;

NodeIndex nodeIndex(const StateDocument &doc)
{
    return NodeIndex(doc.nodes, [](const StateNode &n) { return StateDiagramExerciseChecker::nodeKey(n); });
}

TransitionIndex transitionIndex(const StateDocument &doc)
{
    return TransitionIndex(doc.transitions, [&doc](const StateTransition &t) {
        return StateDiagramExerciseChecker::transitionKey(doc, t);
    });
}

QStringList nodeDisplays(const QList<const StateNode *> &nodes)
{
    QStringList out;
    for (const StateNode *n : nodes)
        out.append(StateDiagramExerciseChecker::display(*n));
    return sorted(out);
}

QStringList transitionDisplays(const StateDocument &doc, const QList<const StateTransition *> &transitions)
{
    QStringList out;
    for (const StateTransition *t : transitions)
        out.append(StateDiagramExerciseChecker::transitionDisplay(doc, *t));
    return sorted(out);
}

// "fehlt: …" and "<extraPrefix>…", each only when its list is not empty.
QString missingAndExtraLines(const QStringList &missing, const QStringList &extra, const QString &extraPrefix,
                             const QString &itemSeparator, const QString &lineSeparator)
{
    QStringList parts;
    if (!missing.isEmpty())
        parts.append(QStringLiteral("fehlt: ") + missing.join(itemSeparator));
    if (!extra.isEmpty())
        parts.append(extraPrefix + extra.join(itemSeparator));
    return parts.join(lineSeparator);
}

} // namespace

QString StateDiagramExerciseChecker::nodeKey(const StateNode &node)
{
    if (node.kind == StateNodeKind::simple)
        return QStringLiteral("simple:") +
               diagramLabelKey(node.name.isEmpty() ? QStringLiteral("Zustand") : node.name);
    return QStringLiteral("kind:") + stateEnumName(node.kind);
}

QString StateDiagramExerciseChecker::transitionKey(const StateDocument &doc, const StateTransition &t)
{
    const auto end = [&doc](const QString &id) {
        const StateNode *n = doc.nodeById(id);
        return n ? nodeKey(*n) : id;
    };
    // Emptiness is judged on the stored texts: a trigger of blanks still leaves its empty part.
    QStringList label;
    if (!t.trigger.isEmpty())
        label.append(diagramLabelKey(t.trigger));
    if (!t.guard.isEmpty())
        label.append(QLatin1Char('[') + diagramLabelKey(t.guard) + QLatin1Char(']'));
    return end(t.fromId) + QStringLiteral("->") + end(t.toId) + QLatin1Char(':') + label.join(QLatin1Char(' '));
}

QString StateDiagramExerciseChecker::display(const StateNode &node)
{
    return node.name.isEmpty() ? StateNodeKindL10n::label(node.kind).de : node.name;
}

QString StateDiagramExerciseChecker::transitionDisplay(const StateDocument &doc, const StateTransition &t)
{
    const auto end = [&doc](const QString &id) {
        const StateNode *n = doc.nodeById(id);
        return n ? display(*n) : QStringLiteral("?");
    };
    const QString label = t.label().trimmed();
    if (label.isEmpty())
        return end(t.fromId) + QStringLiteral(" → ") + end(t.toId);
    return end(t.fromId) + QStringLiteral(" —") + label + QStringLiteral("→ ") + end(t.toId);
}

QString StateDiagramExerciseChecker::brief(const StateDocument &doc)
{
    QStringList names;
    for (const StateNode &n : doc.nodes)
        names.append(display(n));
    return sorted(names).join(QStringLiteral(", ")) + QStringLiteral(" · ") +
           QString::number(doc.transitions.size()) + QStringLiteral(" Transitionen");
}

DiagramExerciseCheckResult StateDiagramExerciseChecker::check(const StateDocument &expected,
                                                              const StateDocument &given)
{
    const NodeIndex wantNodes = nodeIndex(expected);
    const NodeIndex haveNodes = nodeIndex(given);
    const TransitionIndex wantTransitions = transitionIndex(expected);
    const TransitionIndex haveTransitions = transitionIndex(given);

    const QStringList missingNodes = nodeDisplays(wantNodes.notIn(haveNodes));
    const QStringList extraNodes = nodeDisplays(haveNodes.notIn(wantNodes));
    const QStringList missingTransitions = transitionDisplays(expected, wantTransitions.notIn(haveTransitions));
    const QStringList extraTransitions = transitionDisplays(given, haveTransitions.notIn(wantTransitions));
    const bool nodesOk = missingNodes.isEmpty() && extraNodes.isEmpty();
    const bool transitionsOk = missingTransitions.isEmpty() && extraTransitions.isEmpty();

    QStringList expectedNodes;
    for (const StateNode &n : expected.nodes)
        expectedNodes.append(display(n));
    QStringList expectedTransitions;
    for (const StateTransition &t : expected.transitions)
        expectedTransitions.append(transitionDisplay(expected, t));

    DiagramExerciseCheckResult result;
    result.parts = {
        {QStringLiteral("Zustände"),
         nodesOk ? QString::number(given.nodes.size()) + QStringLiteral(" ok")
                 : missingAndExtraLines(missingNodes, extraNodes, QStringLiteral("zu viel: "), QStringLiteral(", "),
                                        QStringLiteral(" · ")),
         expectedNodes.join(QStringLiteral(", ")), nodesOk},
        {QStringLiteral("Transitionen"),
         transitionsOk ? QString::number(given.transitions.size()) + QStringLiteral(" ok")
                       : missingAndExtraLines(missingTransitions.mid(0, 4), extraTransitions.mid(0, 4),
                                              QStringLiteral("anders/zu viel: "), QStringLiteral("; "),
                                              QStringLiteral("\n")),
         expectedTransitions.join(QStringLiteral("; ")), transitionsOk},
    };
    tallyParts(result);
    result.summary = brief(given);
    return result;
}

DiagramDiffHighlight StateDiagramExerciseChecker::diffHighlight(const StateDocument &expected,
                                                                const StateDocument &given)
{
    const NodeIndex wantNodes = nodeIndex(expected);
    const NodeIndex haveNodes = nodeIndex(given);
    const TransitionIndex wantTransitions = transitionIndex(expected);
    const TransitionIndex haveTransitions = transitionIndex(given);
    DiagramDiffHighlight out;
    for (const StateNode *n : wantNodes.notIn(haveNodes))
        out.missingNodeIds.insert(n->id);
    for (const StateTransition *t : wantTransitions.notIn(haveTransitions))
        out.missingLinkIds.insert(t->id);
    for (const StateNode *n : haveNodes.notIn(wantNodes))
        out.extraNodeIds.insert(n->id);
    for (const StateTransition *t : haveTransitions.notIn(wantTransitions))
        out.extraLinkIds.insert(t->id);
    return out;
}

QString StateDiagramExerciseChecker::instructorPayload(const StateDocument &expected, const StateDocument &given)
{
    return examPayload(check(expected, given), QStringLiteral("umlState"), given.toJson());
}

// --- Catalogue -------------------------------------------------------------------------------

namespace {

constexpr auto initial = StateNodeKind::initial;
constexpr auto simple = StateNodeKind::simple;
constexpr auto final_ = StateNodeKind::final_;

// A node of its kind's default size; an unnamed simple state is called "Zustand".
StateNode n(const char *id, StateNodeKind kind, double x, double y, const char *name = "")
{
    QString text = QString::fromUtf8(name);
    if (text.isEmpty() && kind == simple)
        text = QStringLiteral("Zustand");
    return {QString::fromLatin1(id), kind, text, QPointF(x, y)};
}

// A transition with a trigger only, its sides left to the drawing.
StateTransition t(const char *id, const char *from, const char *to, const char *trigger = "")
{
    return {QString::fromLatin1(id), QString::fromLatin1(from), QString::fromLatin1(to), QString::fromUtf8(trigger)};
}

StateScenario scenario(const char *title, const char *story, QList<StateNode> nodes,
                       QList<StateTransition> transitions)
{
    return {QString::fromUtf8(story), StateDocument{QString::fromUtf8(title), nodes, transitions}};
}

QList<StateScenario> buildCatalogue()
{
    return {
        scenario("AutomatischeTür",
                 "Modellieren Sie das Verhalten einer automatischen Tür. Der Startzustand ist geschlossen. Erkennt "
                 "ein Sensor eine Person, öffnet sich die Tür. Nach einer Wartezeit ohne Bewegung schließt sie sich "
                 "automatisch wieder.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Geschlossen"), n("n3", simple, 280, 100, "Offen")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Person erkannt"), t("t3", "n3", "n2", "Timeout")}),
        scenario("Bestellung",
                 "Beschreiben Sie den Zustand einer Bestellung im Online-Shop. Zunächst ist sie neu, dann wird sie "
                 "bearbeitet. Bei erfolgreicher Zahlung wird sie versendet, bei Zahlungsfehlern wird sie storniert. "
                 "Nach dem Versand ist sie abgeschlossen.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Neu"), n("n3", simple, 280, 100, "Bearbeitung"),
                  n("n4", simple, 480, 100, "Versendet"), n("n5", simple, 280, 200, "Storniert"),
                  n("n6", final_, 520, 160), n("n7", final_, 320, 260)},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "bearbeiten"), t("t3", "n3", "n4", "Zahlung erfolgreich"),
                  t("t4", "n3", "n5", "Zahlungsfehler"), t("t5", "n4", "n6", "Lieferung bestätigt"),
                  t("t6", "n5", "n7")}),
    };
}

// --- Stripping -------------------------------------------------------------------------------

void removeOnePickedTransition(StateDocument &doc, SeededRandom &random)
{
    removeAt(doc.transitions, pickSubset(indices(doc.transitions.size()), 1, random));
}

void stripEasy(StateDocument &doc, SeededRandom &random)
{
    if (doc.transitions.isEmpty())
        return;
    const auto mode = random.nextInt(2);
    const auto count = static_cast<int>(random.nextInt(2)) + 1;
    const QList<int> chosen = pickSubset(indices(doc.transitions.size()), count, random);
    if (mode == 0) {
        removeAt(doc.transitions, chosen);
        return;
    }
    for (int i : chosen) {
        StateTransition &tr = doc.transitions[i];
        tr.trigger.clear();
        tr.guard.clear();
        tr.effect.clear();
    }
    QList<int> rest;
    for (int i = 0; i < doc.transitions.size(); ++i) {
        if (!chosen.contains(i))
            rest.append(i);
    }
    if (!rest.isEmpty() && random.nextBool())
        removeAt(doc.transitions, pickSubset(rest, 1, random));
}

// Simple states go (and choices or forks, which the catalogue does not use); the start and the
// final states always stay.
void stripMedium(StateDocument &doc, SeededRandom &random)
{
    QList<int> candidates;
    for (int i = 0; i < doc.nodes.size(); ++i) {
        if (doc.nodes[i].kind != initial && doc.nodes[i].kind != final_)
            candidates.append(i);
    }
    if (candidates.isEmpty()) {
        stripEasy(doc, random);
        return;
    }
    const int count = candidates.size() > 3 && random.nextBool() ? 2 : 1;
    const QList<int> picked = pickSubset(candidates, count, random);
    QSet<QString> removed;
    for (int i : picked)
        removed.insert(doc.nodes[i].id);
    removeAt(doc.nodes, picked);
    doc.transitions.removeIf(
        [&](const StateTransition &tr) { return removed.contains(tr.fromId) || removed.contains(tr.toId); });
    if (!doc.transitions.isEmpty() && random.nextBool())
        removeOnePickedTransition(doc, random);
}

} // namespace

namespace StateScenarios {

const QList<StateScenario> &all()
{
    static const QList<StateScenario> catalogue = buildCatalogue();
    return catalogue;
}

} // namespace StateScenarios

// --- Generator -------------------------------------------------------------------------------

DiagramExerciseSpec StateDiagramExerciseGenerator::generate(SeededRandom &random,
                                                            std::optional<InstructorDifficulty> difficulty,
                                                            const QSet<QString> &avoidTitles,
                                                            const std::optional<QString> &scenarioTitle)
{
    const InstructorDifficulty level = drawDiagramDifficulty(random, difficulty);
    const StateScenario &picked = pickScenarioAvoiding(StateScenarios::all(), random, avoidTitles, scenarioTitle,
                                                       [](const StateScenario &s) { return s.title(); });
    const StateDocument expected = StateDocument::fromJson(picked.document.toJson());
    StateDocument start = StateDocument::fromJson(expected.toJson());
    strip(start, expected, level, random);
    DiagramExerciseSpec spec;
    spec.prompt = scrubDiagramParenHints(picked.story, level);
    spec.startJson = start.toJson();
    spec.expectedJson = expected.toJson();
    spec.solutionSummary = summary(expected);
    return spec;
}

void StateDiagramExerciseGenerator::strip(StateDocument &start, const StateDocument &expected,
                                          InstructorDifficulty difficulty, SeededRandom &random)
{
    switch (difficulty) {
    case InstructorDifficulty::hard:
        start = StateDocument{expected.title, {}, {}};
        return;
    case InstructorDifficulty::medium:
        stripMedium(start, random);
        return;
    case InstructorDifficulty::easy:
        break;
    }
    stripEasy(start, random);
}

QString StateDiagramExerciseGenerator::summary(const StateDocument &doc)
{
    const auto nameOf = [&doc](const QString &id) {
        const StateNode *node = doc.nodeById(id);
        return node ? StateDiagramExerciseChecker::display(*node) : QStringLiteral("?");
    };
    QStringList states, transitions;
    for (const StateNode &node : doc.nodes)
        states.append(StateDiagramExerciseChecker::display(node));
    for (const StateTransition &tr : doc.transitions) {
        const QString label = tr.label();
        transitions.append(nameOf(tr.fromId) + (label.isEmpty() ? QString() : QLatin1Char(' ') + label) +
                           QStringLiteral("→") + nameOf(tr.toId));
    }
    return QStringLiteral("Zustände: ") + sorted(states).join(QStringLiteral(", ")) + QStringLiteral("\nTransitionen: ") +
           sorted(transitions).join(QStringLiteral("; "));
}
