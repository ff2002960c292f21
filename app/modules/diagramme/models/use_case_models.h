#pragma once

#include "modules/diagramme/models/diagram_symbol_texts.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <utility>

// The use-case diagram document: actors and use cases placed freely, one named system boundary
// and the links between nodes. Links name their ends by id; the reader drops those whose end is
// missing, while an edited document may hold them until it is saved. Plain mutable values; a
// deep copy is a JSON round trip.

enum class UcLinkKind { association, include, extend, generalization };
using UcPortSide = DiagramNesw;

QString ucNodeKindName(UcNodeKind kind); // "actor", "useCase", "system"
QString ucLinkKindName(UcLinkKind kind); // "association", "include", "extend", "generalization"
QSizeF ucDefaultNodeSize(UcNodeKind kind);
// The chip an include or extend link shows: "<<include>>" or "<<extend>>".
QString ucLinkChipText(UcLinkKind kind);

struct UcNode {
    QString id;
    UcNodeKind kind = UcNodeKind::useCase;
    QString name;
    QPointF position; // top-left corner
    QSizeF size;
    // In a solution: other names the checker accepts, for task texts that word a use case their own way.
    QStringList otherNames = {};

    QPointF center() const { return position + QPointF(size.width() / 2, size.height() / 2); }
    QRectF rect() const { return {position, size}; }

    nlohmann::ordered_json toJson() const;
    static UcNode fromJson(const nlohmann::ordered_json &j);
    bool operator==(const UcNode &) const = default;
};

struct UcLink {
    QString id;
    QString fromId; // the including, extending or specialised end
    QString toId;
    UcLinkKind kind = UcLinkKind::association;
    std::optional<UcPortSide> fromSide; // unset: the end floats on the outline
    std::optional<UcPortSide> toSide;
    double labelT = 0.5;
    int labelSide = -1;

    nlohmann::ordered_json toJson() const;
    static UcLink fromJson(const nlohmann::ordered_json &j);
    bool operator==(const UcLink &) const = default;
};

struct UcDocument {
    static constexpr double kBoundsLeft = 160, kBoundsTop = 48, kBoundsWidth = 680, kBoundsHeight = 540;

    QString title = QStringLiteral("Use-Case-Diagramm");
    QString systemName = QStringLiteral("System");
    QRectF systemBounds{kBoundsLeft, kBoundsTop, kBoundsWidth, kBoundsHeight};
    QList<UcNode> nodes;
    QList<UcLink> links;
    // In a solution: the task text it answers, whose own words a learner may use for its names
    // (DiagramNameReader); empty elsewhere.
    QString taskText = {};

    const UcNode *nodeById(const QString &id) const;
    // Keeps a node placed against the boundary: a use case inside it, another node outside.
    void clampNode(UcNode &node) const;

    nlohmann::ordered_json toJson() const;
    // Throws DiagramFormatError for a value of the wrong type; never returns half a document.
    // Without a boundary, the first system node becomes it (older files drew it as a node).
    static UcDocument fromJson(const nlohmann::ordered_json &j);
    bool operator==(const UcDocument &) const = default;
};

// Where a link leaves node toward other: the middle of side when pinned, else the outline.
QPointF ucLinkEnd(const UcNode &node, const UcNode &other, std::optional<UcPortSide> side = std::nullopt);
// The point of the node's outline (an ellipse for a use case) on the ray toward target.
QPointF ucEdgeToward(const UcNode &node, QPointF target);
QPointF ucPort(const UcNode &node, UcPortSide side);
// Where the port's dot (24 across) is drawn: on the port, except for an actor, whose name fills
// its box: there the dot sits just outside the box so that it covers no letter.
QPointF ucPortHandlePoint(const UcNode &node, UcPortSide side);
inline constexpr double kUcPortDotRadius = 12;

// How far apart links pinned to one side leave it (at most: they keep within 60 % of the side).
inline constexpr double kUcPortSpread = 14;
// Every link's drawn path, in link order; empty where an end is missing. A link pinned to a side
// at both ends goes round the nodes its straight line would cut, with right-angled bends (the
// shared router); any other is the straight line between its ends. Links pinned to one side
// leave it side by side, and pieces of two paths on one line move apart.
// With `memo` (kept between calls, as a board that asks on every drag step does), a route whose
// ends stayed and that no moved node can change is taken as it was: the same a call without it
// gives.
struct UcLinkPathMemo {
    struct Route {
        QPointF a, b;
        std::pair<UcPortSide, UcPortSide> sides;
        std::pair<int, int> nodes;
        QList<QPointF> path;
        DiagramRouteTrace trace;
        QRectF reach; // where a moved node can meet the trace
    };
    QList<QRectF> boxes;
    QList<std::optional<Route>> routes;
    DiagramLaneMemo lanes;
    // The last call's nodes, links and answer: asked again of the same drawing (the board and
    // its chips on one drag step), it answers at once.
    QList<UcNode> nodes;
    QList<UcLink> links;
    QList<QList<QPointF>> paths;
    // By the last call's nodes: the first of each id, and each link's two nodes (-1: missing).
    QHash<QString, qsizetype> index;
    QList<std::pair<int, int>> ends;
};
QList<QList<QPointF>> ucLinkPaths(const UcDocument &doc, UcLinkPathMemo *memo = nullptr);
