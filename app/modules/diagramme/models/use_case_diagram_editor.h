#pragma once

#include "modules/diagramme/models/use_case_models.h"
#include "utils/vel_snapshot_history.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <utility>

// The editing state of the use-case editor without any UI: the document, the selection of one
// node, one link or the system boundary, drawing links from port to port, the link kind for new
// links, moving and resizing the boundary, element numbering and the undo history. Every
// document change snapshots first, except drag steps, whose caller snapshots once with
// remember() when the drag starts. A view-only editor refuses every change except drag steps,
// which only move the shown copy.
class UseCaseDiagramEditor {
public:
    static constexpr double kPortCatch = 28; // a released drag takes only a port closer than this
    static constexpr double kLineCatch = 28; // a press picks a link closer than this
    static constexpr double kLabelTMin = 0.18;
    static constexpr double kLabelTMax = 0.82;
    static constexpr double kMinBoundaryWidth = 260;
    static constexpr double kMinBoundaryHeight = 200;

    struct PortRef {
        QString nodeId;
        UcPortSide side;
    };

    explicit UseCaseDiagramEditor(bool viewOnly = false) : m_viewOnly(viewOnly) {}

    bool viewOnly() const { return m_viewOnly; }
    const UcDocument &document() const { return m_document; }
    // Takes a whole document in: numbering continues after its highest id; history, selection
    // and drags are cleared. The link kind stays.
    void setDocument(UcDocument document);
    void setTitle(const QString &title) { m_document.title = title; }

    const std::optional<QString> &selectedNodeId() const { return m_selectedNode; }
    const std::optional<QString> &selectedLinkId() const { return m_selectedLink; }
    bool boundarySelected() const { return m_boundarySelected; }
    void selectNode(const QString &id);
    // Follows the link's kind into the kind for new links; `clearConnect` ends a link drag.
    void selectLink(const QString &id, bool clearConnect = false);
    void selectBoundary();
    void clearDrags();

    int nextSeq() const { return m_nextSeq; }
    bool remember();
    bool undo();
    bool redo();
    const VelSnapshotHistory<UcDocument> &history() const { return m_history; }

    // --- nodes and the boundary ---
    // A free spot for a new use case inside the boundary, and for an actor or system beside it.
    QPointF defaultUseCasePosition(QSizeF size) const;
    QPointF defaultOutsidePosition(QSizeF size) const;
    // Appends a node named `name` at the point or its default spot; returns its id (empty on a
    // view-only page). The new node is selected.
    QString addNode(UcNodeKind kind, const QString &name, std::optional<QPointF> at = std::nullopt);
    bool renameNode(const QString &id, const QString &name);
    // A blank name keeps the old one, yet is an undo step.
    bool renameSystem(const QString &name);
    // Drag steps (no snapshot).
    void moveNode(const QString &id, QPointF delta);
    // The boundary and its use cases; the boundary stops 8 from the board's top and left (or
    // where it is, when a file placed it further out).
    void moveSystem(QPointF delta);
    // `edge`: "n", "e", "s", "w", "ne", "nw", "se", "sw".
    void resizeSystem(const QString &edge, QPointF delta);
    // A link first, then a node with its links; a selected boundary deletes nothing.
    bool deleteSelected();
    bool arrange();

    // --- links ---
    UcLinkKind linkKind() const { return m_linkKind; }
    // One undo step, also without a selected link; a selected link takes the kind.
    bool chooseLinkKind(UcLinkKind kind);
    // Where a link runs: from the from end to the to end (a pinned end at its side's middle, which
    // the drawn path leaves a little beside when other links share the side); none while a node
    // is missing.
    std::optional<std::pair<QPointF, QPointF>> linkEnds(const UcLink &link) const;
    // The drawn path of every link, in the document's order (ucLinkPaths).
    QList<QList<QPointF>> allLinkPaths() const { return ucLinkPaths(m_document, &m_pathMemo); }
    void startPortDrag(const QString &nodeId, UcPortSide side);
    void updatePortDrag(QPointF point);
    std::optional<QString> endPortDrag(QPointF point);
    const std::optional<QString> &dragFromNodeId() const { return m_dragFrom; }
    const std::optional<UcPortSide> &dragFromSide() const { return m_dragFromSide; }
    const std::optional<QPointF> &dragPoint() const { return m_dragPoint; }
    // Nodes in document order, sides n, e, s, w; the first of equally near ports wins.
    std::optional<PortRef> nearestPortAt(QPointF point, const QString &except) const;
    std::optional<QString> linkPorts(const PortRef &from, const PortRef &to);
    std::optional<QString> hitLink(QPointF point) const;
    std::optional<QPointF> rubberFrom() const;
    // The link dialog's OK: the kind, and the direction when asked, in one step.
    bool applyLinkDialog(const QString &id, UcLinkKind kind, bool reverse);
    bool reverseSelectedLink();
    // Drag step of an include or extend chip; t is kept within 0.18..0.82.
    void moveLabel(const QString &id, double t, int side);
    // The «include» and «extend» chips placed anew by the lines as they run now.
    void placeLinkLabels();

private:
    bool edit() { return remember(); }
    QString newId(const QString &prefix) { return prefix + QLatin1Char('_') + QString::number(m_nextSeq++); }
    void renumber();
    bool restore(std::optional<UcDocument> snapshot);
    UcNode *node(const QString &id);
    UcLink *link(const QString &id);
    void clampUseCases();

    bool m_viewOnly = false;
    UcDocument m_document;
    std::optional<QString> m_selectedNode;
    std::optional<QString> m_selectedLink;
    bool m_boundarySelected = false;
    std::optional<QString> m_dragFrom;
    std::optional<UcPortSide> m_dragFromSide;
    std::optional<QPointF> m_dragPoint;
    UcLinkKind m_linkKind = UcLinkKind::association;
    int m_nextSeq = 1;
    VelSnapshotHistory<UcDocument> m_history;
    mutable UcLinkPathMemo m_pathMemo; // the routes of the last drawing, for the next drag step
};
