#pragma once

#include "modules/diagramme/models/diagram_symbol_texts.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The UML state-diagram document: states and pseudo-states placed on the board, and the
// transitions between them by node id. Plain mutable values; a deep copy is a JSON round trip.
// Nothing keeps the two lists consistent: a transition naming a missing node stays in the
// document and is skipped by everything that draws it.

enum class StatePortSide { n, e, s, w };

QString stateEnumName(StateNodeKind kind); // "simple", "initial", "final_", "choice", "fork"
QString stateEnumName(StatePortSide side); // "n", "e", "s", "w"
// "StateNodeKind.final_", "StatePortSide.n".
QString stateEnumText(StateNodeKind kind);
QString stateEnumText(StatePortSide side);

DiagramNesw toDiagramNesw(StatePortSide side);
StatePortSide toStatePortSide(DiagramNesw side);

// 130 × 56 for a simple state, 28 × 28 initial, 32 × 32 final, 36 × 36 choice, 72 × 14 fork.
QSizeF stateDefaultSize(StateNodeKind kind);

struct StateNode {
    QString id;
    StateNodeKind kind = StateNodeKind::simple;
    QString name; // shown inside simple states only
    QPointF position;
    QSizeF size = stateDefaultSize(StateNodeKind::simple);
    QString entry;
    QString doActivity;
    QString exit;
    // In a solution: other names the checker accepts, for task texts that word a state their own way.
    QStringList otherNames;

    StateNode() = default;
    // Without a size the node gets the default size of its kind.
    StateNode(QString id, StateNodeKind kind, QString name, QPointF position, QString entry = {},
              QString doActivity = {}, QString exit = {}, std::optional<QSizeF> size = std::nullopt);

    QRectF rect() const { return {position, size}; }
    QPointF center() const { return position + QPointF(size.width() / 2, size.height() / 2); }
    // A simple state with at least one activity text; texts of blanks count.
    bool hasInternal() const;

    bool operator==(const StateNode &) const = default;

    nlohmann::ordered_json toJson() const;
    static StateNode fromJson(const nlohmann::ordered_json &j);
};

struct StateTransition {
    QString id;
    QString fromId;
    QString toId;
    QString trigger;
    QString guard;
    QString effect;
    double labelT = 0.5; // along the drawn line from the source end; not limited here
    int labelSide = -1;  // -1 or +1
    // Whether the user dragged the label to its place, which the board then keeps; a place the
    // board chose is chosen again by its rules where the drawing changes or is opened.
    bool labelMoved = false;
    std::optional<StatePortSide> fromSide; // absent: chosen when the transition is drawn
    std::optional<StatePortSide> toSide;
    // Whether the task names the trigger and guard; otherwise the checker matches the
    // transition by its two states.
    bool labelStated = true;

    StateTransition() = default;
    StateTransition(QString id, QString fromId, QString toId, QString trigger = {}, QString guard = {},
                    QString effect = {});

    // "trigger [guard] / effect", only the parts whose text is not empty.
    QString label() const;

    bool operator==(const StateTransition &) const = default;

    nlohmann::ordered_json toJson() const;
    static StateTransition fromJson(const nlohmann::ordered_json &j);
};

struct StateDocument {
    QString title = QStringLiteral("Zustandsdiagramm");
    QList<StateNode> nodes;             // drawing order: later nodes lie above earlier ones
    QList<StateTransition> transitions;
    // In a solution: the task text it answers, whose own words a learner may use for its names
    // (DiagramNameReader); empty elsewhere.
    QString taskText = {};

    // The first node with this id, or null.
    const StateNode *nodeById(const QString &id) const;
    StateNode *nodeById(const QString &id);

    nlohmann::ordered_json toJson() const;
    // Throws DiagramFormatError for a value of the wrong type or a list beyond the reader's
    // bound; never returns half a document.
    static StateDocument fromJson(const nlohmann::ordered_json &j);
};

// --- Where transitions meet their nodes ------------------------------------------------------

struct StateTransitionEnds {
    QPointF from;
    QPointF to;
    // The drawn line from `from` to `to` where it bends round states (a transition fixed to a
    // side at both ends); empty for a straight line.
    QList<QPointF> path = {};

    // The line as drawn: two points or more.
    QList<QPointF> line() const { return path.isEmpty() ? QList<QPointF>{from, to} : path; }

    bool operator==(const StateTransitionEnds &) const = default;
};

// Transition id to its two ends, for every transition whose two nodes exist.
using StateTransitionEndMap = QHash<QString, StateTransitionEnds>;

// The midpoint of one side of the node's box.
QPointF statePort(const StateNode &node, StatePortSide side);

// Attaches every transition to a side of each node (the stored one, else the side whose
// midpoint lies nearest the other node's centre) and spreads transitions between the same two
// node sides into lanes 22 px apart, each end shifted along its own side; a transition fixed
// to a side at both ends is routed round the states its straight line would cut, as the other
// flow diagrams route theirs (lanes that go round follow one route, each moved aside by its
// lane along all of it). Last, a line that enters where another leaves (or leaves where a
// bent one leaves along it) moves that end a lane along the side, as flows do
// (statePartMeetingEnds). One pass over the document: a painter builds it once per paint and
// looks every transition up in it.
StateTransitionEndMap stateTransitionEndMap(const StateDocument &document);
// What the route of a lone transition on a large board read of the other states, and the
// place that covers it (a state elsewhere cannot change the route), by transition id.
struct StateRouteTrace {
    DiagramRouteTrace trace;
    QRectF reach;
};
using StateRouteTraces = QHash<QString, StateRouteTrace>;
// The map before meeting ends are parted: what a drag step keeps and updates. With `traces`,
// the routes' traces go there.
StateTransitionEndMap stateTransitionLaneMap(const StateDocument &document, StateRouteTraces *traces = nullptr);
// The lane map from `before`, the lane map of a document with these transitions and nodes,
// where only the boxes of the nodes named in `moved` differed: a transition's ends depend on
// its two states and the transitions between the same two alone, so only theirs are worked out
// again (the bent lines of the others are routed anew: a moved state may stand in their way).
// With `traces` (those of `before`) and where the moved states were (`movedFrom`), a route
// that the moves cannot change is kept as it was; the traces are brought up to date.
StateTransitionEndMap stateTransitionLaneMapAfterMoves(const StateDocument &document, StateTransitionEndMap before,
                                                       const QSet<QString> &moved,
                                                       const QHash<QString, QRectF> &movedFrom = {},
                                                       StateRouteTraces *traces = nullptr);
// Parts the ends of a lane map where lines meet at one point: the end map.
void statePartMeetingEnds(const StateDocument &document, StateTransitionEndMap &ends);
// One entry of the end map, built afresh; (0, 0) twice when a node is missing. For a single
// transition only: drawing all of them this way costs a map per transition.
StateTransitionEnds stateTransitionEnds(const StateDocument &document, const StateTransition &transition);

// Where the ray from the node's centre toward p leaves its box; p itself when inside.
QPointF stateEdgeToward(const StateNode &node, QPointF p);

// Fixes both sides of the transition to the sides that face the other node (top and bottom for
// a self-transition), as after an automatic arrangement of the nodes.
void retargetStateTransitionPorts(StateTransition &transition, const StateNode &from, const StateNode &to);
