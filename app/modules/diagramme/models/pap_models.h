#pragma once

#include "modules/diagramme/models/diagram_symbol_texts.h"
#include "modules/diagramme/utils/diagram_geometry.h"

#include <QList>
#include <QSet>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

struct DiagramLaneMemo;
struct DiagramLinkRoutes;

// The program flowchart document: a flat list of symbols placed on the board and the directed
// flows between them by symbol id. Plain mutable values; a deep copy is a JSON round trip.
// A flow naming a missing symbol stays in the document and is saved, but nothing draws it.

namespace PapNodeKindX {
const QList<PapNodeKind> &all();      // the fixed order the reader matches names in
QString name(PapNodeKind kind);       // "start", "end", "process", "io", "decision", "connector"
QSizeF defaultSize(PapNodeKind kind); // 120 × 44 terminals, 150 × 52 process and I/O, ...
// The name of a symbol read without one: German in every language.
QString readerDefaultName(PapNodeKind kind);
} // namespace PapNodeKindX

struct PapNode {
    QString id;
    PapNodeKind kind = PapNodeKind::process;
    QString name;
    QPointF position; // top-left corner
    QSizeF size = PapNodeKindX::defaultSize(PapNodeKind::process);

    PapNode() = default;
    // Without a size the symbol takes its kind's default size.
    PapNode(QString id, PapNodeKind kind, QString name, QPointF position, std::optional<QSizeF> size = std::nullopt);

    QRectF rect() const { return {position, size}; }
    QPointF center() const { return position + QPointF(size.width() / 2, size.height() / 2); }

    bool operator==(const PapNode &) const = default;

    nlohmann::ordered_json toJson() const;
    static PapNode fromJson(const nlohmann::ordered_json &j);
};

struct PapFlow {
    QString id;
    QString fromId;
    QString toId;
    QString label;
    double labelT = 0.5; // along the line from its start; not limited here
    int labelSide = -1;  // -1 or +1
    std::optional<DiagramNesw> fromSide; // absent: where the centre line leaves the symbol
    std::optional<DiagramNesw> toSide;

    PapFlow() = default;
    PapFlow(QString id, QString fromId, QString toId, QString label, double labelT, int labelSide,
            std::optional<DiagramNesw> fromSide, std::optional<DiagramNesw> toSide);

    bool operator==(const PapFlow &) const = default;

    nlohmann::ordered_json toJson() const;
    static PapFlow fromJson(const nlohmann::ordered_json &j);
};

struct PapDocument {
    QString title = QStringLiteral("Programmablaufplan");
    QList<PapNode> nodes; // drawing order: later symbols lie above earlier ones
    QList<PapFlow> flows; // in the order they were drawn

    // The first element with that id, or null.
    const PapNode *nodeById(const QString &id) const;
    PapNode *nodeById(const QString &id);
    const PapFlow *flowById(const QString &id) const;
    PapFlow *flowById(const QString &id);

    bool operator==(const PapDocument &) const = default;

    nlohmann::ordered_json toJson() const;
    // Throws DiagramFormatError for a value of the wrong type or a list or text beyond the
    // reader's bound; never returns half a document.
    static PapDocument fromJson(const nlohmann::ordered_json &j);
};

// Where a flow's line starts and ends: the port of a stored side, else where the line between
// the two centres leaves the symbol; none while a symbol is missing.
std::optional<std::pair<QPointF, QPointF>> papFlowEnds(const PapDocument &document, const PapFlow &flow);
// Bent flows that would run along one another (or end on one point from one side) are drawn
// this far apart.
constexpr double kPapFlowLane = 10;
// The line a flow is drawn as, from its start to its end: straight, or bent around the symbols
// where the straight line would cut one (a flow back up a column), apart from the other bent
// flows; empty while a symbol is missing. For a single flow only: each call routes them all.
QList<QPointF> papFlowPath(const PapDocument &document, const PapFlow &flow);
// The lines of all flows, in the order of the flows: the same as papFlowPath of each. With
// `lanes` (kept between calls) the lanes are spread from their last answers; `routes` keeps
// each flow's route before the flows are parted and spread.
QList<QList<QPointF>> papFlowPaths(const PapDocument &document, DiagramLaneMemo *lanes = nullptr,
                                   DiagramLinkRoutes *routes = nullptr);
// The same from `routes`, kept by a call on a document with these flows and symbols, where
// only boxes of symbols moved: a flow is routed again where a moved box can change its route
// (a flow without both sides is a straight line between its two symbols; one bent around the
// others follows the boxes its route's search met). `routes` is brought up to date.
QList<QList<QPointF>> papFlowPathsAfterMoves(const PapDocument &document, DiagramLinkRoutes &routes,
                                             DiagramLaneMemo *lanes = nullptr);
// The segment of the flow's line that its label sits beside.
std::optional<std::pair<QPointF, QPointF>> papFlowLabelSegment(const PapDocument &document, const PapFlow &flow);
