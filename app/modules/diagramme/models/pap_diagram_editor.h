#pragma once

#include "modules/diagramme/models/pap_models.h"
#include "utils/vel_snapshot_history.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <utility>

// The editing state of the flowchart editor without any UI: the document, the selection, the
// drawing of a new flow from port to port, moving one end of a flow, id numbering and the undo
// history. Every document change snapshots first, except symbol and label drags, whose caller
// snapshots once with remember() when the drag starts.
class PapDiagramEditor {
public:
    static constexpr double kPortCatch = 28;   // a release takes only a port closer than this
    static constexpr double kLineCatch = 28;   // a press picks a flow closer than this
    static constexpr double kSymbolMargin = 6; // presses this close to a symbol go to the symbol
    static constexpr double kLabelTMin = 0.18;
    static constexpr double kLabelTMax = 0.82;
    // "Anordnen" rows and columns: a label needs room between two rows and beside each line.
    static constexpr double kLayerStep = 140;
    static constexpr double kNodeStep = 240;

    struct PortRef {
        QString nodeId;
        DiagramNesw side = DiagramNesw::n;
        bool operator==(const PortRef &) const = default;
    };
    enum class FlowEnd { start, end };

    const PapDocument &document() const { return m_document; }
    // Takes a whole document in: numbering continues after its highest id; history, selection
    // and drags are cleared.
    void setDocument(PapDocument document);
    // The saved name; not an edit.
    void setTitle(const QString &title) { m_document.title = title; }

    const std::optional<QString> &selectedNodeId() const { return m_selectedNode; }
    const std::optional<QString> &selectedFlowId() const { return m_selectedFlow; }
    void selectNode(const QString &id);
    // The edit gesture on a symbol: every drag ends and the symbol is selected.
    void openNode(const QString &id);
    // `clearConnect` also ends a flow being drawn.
    void selectFlow(const QString &id, bool clearConnect = false);

    QString nextId(const QString &prefix);
    int nextSeq() const { return m_nextSeq; }

    void remember();
    bool undo();
    bool redo();
    const VelSnapshotHistory<PapDocument> &history() const { return m_history; }

    // Where a tapped palette button puts its symbol, with n symbols already on the board.
    static QPointF defaultSlot(int n);
    // The name of a new symbol when `count` of its kind are on the board already.
    static QString newNodeName(PapNodeKind kind, int count, const QString &language);
    // Adds a symbol and selects it; returns its id.
    QString addNode(PapNodeKind kind, const QString &language, std::optional<QPointF> at = std::nullopt);
    // Drag step of a symbol; no snapshot, nothing while a port or an end is dragged.
    void moveNode(const QString &id, QPointF delta);
    // Drag step of a label chip; no snapshot, nothing while a port or an end is dragged.
    void moveLabel(const QString &flowId, double t, int side);
    // The symbol dialog's OK: a blank text keeps the name, but the step is recorded.
    bool renameNode(const QString &id, const QString &name);
    // The flow dialog's OK, or its reverse button: label and direction in one step.
    bool applyFlowDialog(const QString &flowId, const QString &label, bool reverse);
    bool deleteSelected();
    bool reverseSelectedFlow();
    // The layered layout (one column without flows), then every drawn flow gets facing sides.
    // Lines that would cross a symbol take other sides, and every chip keeps off the symbols,
    // the lines and the other chips.
    bool arrange();
    // After a drag of symbol `nodeId`: its flows that leave or come in through a side turned
    // away from their other end (and so wrap round it) take the sides "Anordnen" would give
    // them among the other flows, drawn as `paths` (papFlowPaths). Whether any flow changed.
    bool turnFlowsOf(const QString &nodeId, const QList<QList<QPointF>> &paths);

    static QPointF portPoint(const PapNode &node, DiagramNesw side);
    void startPortDrag(const QString &nodeId, DiagramNesw side);
    // The pointer of a port drag or a rewire.
    void updateDrag(QPointF point);
    // Links to the nearest other port within reach; returns the new flow's id.
    std::optional<QString> endPortDrag(QPointF point, const QString &language);
    // Ends a port drag or a rewire without a change.
    void clearDrags();
    const std::optional<PortRef> &dragSource() const { return m_dragSource; }
    const std::optional<QPointF> &dragPoint() const { return m_dragPoint; }
    const std::optional<FlowEnd> &rewireEnd() const { return m_rewireEnd; }
    // Symbols in document order, sides n, e, s, w; the first of equally near ports wins.
    std::optional<PortRef> nearestPortAt(QPointF point, const std::optional<PortRef> &except = std::nullopt) const;
    // A flow from a decision is labelled "ja" (in the language); nothing for one port to itself.
    std::optional<QString> linkPorts(const PortRef &from, const PortRef &to, const QString &language);

    void startRewire(FlowEnd end, QPointF point);
    // Moves the end to the nearest port; a release away from every port, or on the port the
    // other end is fixed to, changes nothing.
    bool endRewire(QPointF point);
    // The fixed end of the rubber band while a flow is drawn or rewired.
    std::optional<QPointF> rubberFrom() const;

    std::optional<std::pair<QPointF, QPointF>> selectedFlowEnds() const;
    // The flow nearest to a point strictly within kLineCatch; the earlier one on equal distance.
    std::optional<QString> hitFlow(QPointF point) const;
    // A press on the line layer: none within kSymbolMargin of a symbol.
    std::optional<QString> lineHitAt(QPointF point) const;

private:
    void chooseFlowSides();
    static void takeSides(PapFlow &flow, std::pair<DiagramNesw, DiagramNesw> sides);
    void placeFlowLabels();
    void renumber();
    void restore(PapDocument snapshot);

    PapDocument m_document;
    std::optional<QString> m_selectedNode;
    std::optional<QString> m_selectedFlow;
    std::optional<PortRef> m_dragSource;
    std::optional<QPointF> m_dragPoint;
    std::optional<FlowEnd> m_rewireEnd;
    int m_nextSeq = 1;
    VelSnapshotHistory<PapDocument> m_history;
};
