#pragma once

#include "modules/diagramme/models/diagram_symbol_texts.h"
#include "modules/diagramme/utils/diagram_geometry.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

struct DiagramLaneMemo;
struct DiagramLinkRoutes;

// The one document of UML activity diagrams, event-driven process chains and BPMN processes:
// the notation only changes the labels around the board, never the data. Plain mutable values;
// a deep copy is a JSON round trip.


namespace ActivityNodeKindX {
const QList<ActivityNodeKind> &all();
QString name(ActivityNodeKind kind); // the JSON name: "initial", "final_", "action", ...
QSizeF defaultSize(ActivityNodeKind kind);
QString icon(ActivityNodeKind kind); // the Material icon of the palette button
// The German word for an unnamed node: "Start", "Ende", "Aktivität", "Entscheidung", ...
QString germanLabel(ActivityNodeKind kind);
} // namespace ActivityNodeKindX

struct ActivityNode {
    QString id;
    ActivityNodeKind kind = ActivityNodeKind::action;
    QString name;
    QPointF position; // top-left corner
    QSizeF size;
    // In a solution: other names the checker accepts, for task texts that word a step their own way.
    QStringList otherNames;

    ActivityNode() = default;
    // Without a size the node takes its kind's default size.
    ActivityNode(QString id, ActivityNodeKind kind, QString name, QPointF position,
                 std::optional<QSizeF> size = std::nullopt);

    QRectF rect() const { return {position, size}; }
    QPointF center() const { return position + QPointF(size.width() / 2, size.height() / 2); }

    bool operator==(const ActivityNode &) const = default;

    nlohmann::ordered_json toJson() const;
    static ActivityNode fromJson(const nlohmann::ordered_json &j);
};

struct ActivityFlow {
    QString id;
    QString fromId;
    QString toId;
    QString guard; // without brackets
    QString label;
    double labelT = 0.5;
    int labelSide = -1;
    std::optional<DiagramNesw> fromSide; // absent: the edge point facing the other node
    std::optional<DiagramNesw> toSide;
    double fromT = 0.5; // along the side; ignored while the side is absent
    double toT = 0.5;
    // In a solution: other guards the checker accepts on this flow.
    QStringList otherGuards;

    // "[guard] label", either part left out when empty.
    QString displayLabel() const;

    bool operator==(const ActivityFlow &) const = default;

    nlohmann::ordered_json toJson() const;
    static ActivityFlow fromJson(const nlohmann::ordered_json &j);
};

struct ActivityDocument {
    QString title = QStringLiteral("Aktivitätsdiagramm");
    QList<ActivityNode> nodes; // document order is drawing order and the tie-break of searches
    QList<ActivityFlow> flows;
    // In a solution: names of steps a task text suggests but the solution does not hold; the
    // checker passes over such a step drawn on the way between two nodes.
    QStringList optionalSteps = {};
    // In a solution: the task text it answers, whose own words a learner may use for its names
    // (DiagramNameReader); empty elsewhere.
    QString taskText = {};

    // The first element with that id, or null.
    const ActivityNode *nodeById(const QString &id) const;
    ActivityNode *nodeById(const QString &id);
    const ActivityFlow *flowById(const QString &id) const;
    ActivityFlow *flowById(const QString &id);

    nlohmann::ordered_json toJson() const;
    // Throws DiagramFormatError for a value of the wrong type; never returns half a document.
    // References are not checked: flows to missing nodes and repeated ids stay as read.
    static ActivityDocument fromJson(const nlohmann::ordered_json &j);
};

// Bent flows that would run along one another (or end on one point from one side) are drawn
// this far apart.
constexpr double kActivityFlowLane = 10;
// The line a flow is drawn as, from its start to its end: straight, or bent around the nodes
// where the straight line between two stored sides would cut one, apart from the other bent
// flows; empty while a node is missing. For a single flow only: each call routes them all.
QList<QPointF> activityFlowPath(const ActivityDocument &document, const ActivityFlow &flow);
// The lines of all flows, in the order of the flows: the same as activityFlowPath of each. With
// `lanes` (kept between calls) the lanes of flows whose surroundings stayed are not searched again.
// With `routes`, each flow's route is kept there; with `onlyMoved` as well, where `routes` was
// kept for these flows and nodes and only boxes moved since, a flow is routed again only where a
// moved box can change its route.
QList<QList<QPointF>> activityFlowPaths(const ActivityDocument &document, DiagramLaneMemo *lanes = nullptr,
                                        DiagramLinkRoutes *routes = nullptr, bool onlyMoved = false);
