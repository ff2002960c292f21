#pragma once

#include "modules/diagramme/models/activity_models.h"
#include "utils/vel_snapshot_history.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The notation an activity document is edited in: it changes the palette's words and the
// default names of new nodes, never the document.
enum class ActivityNotation { activity, epk, bpmn };

// The editing state of the activity editor without any UI: the document, the selection, the
// port drag of a new flow, the re-attaching of a flow end, id numbering and the undo history.
// Every document change snapshots first, except node and label drags, whose caller snapshots
// once with remember() when the drag starts. A view-only editor refuses all changes.
class ActivityDiagramEditor {
public:
    static constexpr double kPortCatch = 28; // a released drag links only to a port closer than this
    static constexpr double kFlowCatch = 28; // a press selects a flow closer than this
    static constexpr double kNodeGuard = 6;  // presses this close to a node go to the node

    struct PortRef {
        QString nodeId;
        DiagramNesw side = DiagramNesw::n;
        double t = 0.5;
    };

    enum class LinkResult { added, refusedSecondIncoming, nothing };

    explicit ActivityDiagramEditor(bool viewOnly = false, ActivityNotation notation = ActivityNotation::activity)
        : m_viewOnly(viewOnly), m_notation(notation)
    {
    }

    bool viewOnly() const { return m_viewOnly; }
    ActivityNotation notation() const { return m_notation; }
    void setNotation(ActivityNotation notation) { m_notation = notation; }
    const ActivityDocument &document() const { return m_document; }
    // Takes a whole document in: numbering continues after its highest id, history, selection
    // and drags are cleared.
    void setDocument(ActivityDocument document);
    // The saved name; not an edit.
    void setTitle(const QString &title) { m_document.title = title; }

    // The notation's palette word of a kind, and the name a new node of the kind starts from
    // (empty: the palette word is used). EPK and BPMN words are German in every language.
    static QString paletteLabel(ActivityNodeKind kind, ActivityNotation notation, const QString &language);
    static QString defaultName(ActivityNodeKind kind, ActivityNotation notation, const QString &language);
    // Where a tapped palette button puts its node, with n nodes already on the board.
    static QPointF defaultPosition(int n);
    // The ports along one side: five on the long sides of fork and join bars, else the middle.
    static QList<double> portPositions(ActivityNodeKind kind, DiagramNesw side);
    // Every port of a node, sides in the order n, e, s, w.
    static QList<PortRef> ports(const ActivityNode &node);

    const std::optional<QString> &selectedNodeId() const { return m_selectedNode; }
    const std::optional<QString> &selectedFlowId() const { return m_selectedFlow; }
    void selectNode(const QString &id);
    // Also allowed on a view-only board, where it only shows the flow's ends.
    void selectFlow(const QString &id, bool clearConnect = false);

    QString nextId(const QString &prefix);
    int nextSeq() const { return m_nextSeq; }

    // Snapshot before a drag; false in view-only mode.
    bool remember();
    bool undo();
    bool redo();
    const VelSnapshotHistory<ActivityDocument> &history() const { return m_history; }

    // Adds a node named by the notation (an action gets the count of actions plus one); the
    // new node is selected. Returns its id, empty in view-only mode.
    QString addNode(ActivityNodeKind kind, const QString &language, std::optional<QPointF> at = std::nullopt);
    // Drag step of a node; no snapshot, no snapping, nothing while a port or end is dragged.
    void moveNode(const QString &id, QPointF delta);
    // Drag step of a flow's label chip; no snapshot.
    void moveFlowLabel(const QString &id, double t, int side);
    bool renameNode(const QString &id, const QString &name);
    // The flow dialog's confirmation: trimmed guard and label, optionally reversed; labels that
    // lie on a node, a line or another label then move to a clear place.
    bool applyFlowDialog(const QString &id, const QString &guard, const QString &label, bool reverse);
    bool deleteSelected();
    bool reverseSelectedFlow();
    // The layered layout (or one column without flows), with fresh flow ends and the labels
    // moved off the nodes, the lines and each other.
    bool arrange();
    // Where a flow label may sit along its line.
    static constexpr double kLabelTMin = 0.18;
    static constexpr double kLabelTMax = 0.82;
    // Every labelled flow of `document` a place clear of nodes, lines and other labels.
    static void placeFlowLabels(ActivityDocument &document);
    // Every flow of `document` the sides and ports whose line cuts no node and runs along,
    // or end to end on one line with, no other flow (as "Anordnen" picks them).
    static void chooseFlowSides(ActivityDocument &document);
    // After a drag of node `nodeId`: its flows that leave or come in through a side turned away
    // from their other end (and so wrap round it) take the sides "Anordnen" would give them
    // among the other flows, drawn as `paths` (activityFlowPaths). Whether any flow changed.
    bool turnFlowsOf(const QString &nodeId, const QList<QList<QPointF>> &paths);
    // "Anordnen" rows and columns: a label needs room between two rows and beside each line.
    static constexpr double kLayerStep = 140;
    static constexpr double kNodeStep = 240;

    // A port drag: a new flow from a port of a node.
    void startPortDrag(const PortRef &from);
    void updateDrag(QPointF point);
    LinkResult endPortDrag();
    const std::optional<PortRef> &dragFrom() const { return m_dragFrom; }
    const std::optional<QPointF> &dragPoint() const { return m_dragPoint; }
    // The nearest port strictly within kPortCatch; the first found on equal distance.
    std::optional<PortRef> nearestPortAt(QPointF point, const std::optional<PortRef> &except = std::nullopt) const;
    // The port a new flow from `from` dropped at `point` ends at: the nearest, except that a drop
    // inside a node's box keeps off a port where another of its flows already meets the node
    // (a flow drawn in there would run along that one): then the nearest free port of the node.
    std::optional<PortRef> dropPortAt(QPointF point, const PortRef &from) const;
    // A second flow into an action is refused; everything else is linked (labels placed as
    // after the flow dialog).
    LinkResult linkPorts(const PortRef &from, const PortRef &to);

    // Ends a port drag or a re-attach without linking.
    void clearDrag();

    // Re-attaching an end of the selected flow (true: its source end).
    void startRewire(bool sourceEnd);
    bool endRewire();
    const std::optional<bool> &rewireFromEnd() const { return m_rewireFromEnd; }
    // The fixed end of the rubber band while a port or an end is dragged.
    std::optional<QPointF> rubberFrom() const;

    // Where a flow's line starts and ends on the board; none while a node is missing.
    std::optional<std::pair<QPointF, QPointF>> flowEnds(const ActivityFlow &flow) const;
    std::optional<std::pair<QPointF, QPointF>> selectedFlowEnds() const;
    // The flow nearest to a point strictly within kFlowCatch; the earlier one on equal distance.
    std::optional<QString> hitFlow(QPointF point) const;
    // A press on a line: none when it lies within kNodeGuard of a node.
    std::optional<QString> lineHitAt(QPointF point) const;

    static QPointF portPoint(const ActivityNode &node, const PortRef &port);

private:
    bool edit();
    void restore(ActivityDocument snapshot);
    static void reverse(ActivityFlow &flow);
    // The sides and the ports nearest the other end along them.
    static void takeSides(const ActivityDocument &document, ActivityFlow &flow,
                          std::pair<DiagramNesw, DiagramNesw> sides);

    bool m_viewOnly = false;
    ActivityNotation m_notation = ActivityNotation::activity;
    ActivityDocument m_document;
    std::optional<QString> m_selectedNode;
    std::optional<QString> m_selectedFlow;
    std::optional<PortRef> m_dragFrom;
    std::optional<QPointF> m_dragPoint;
    std::optional<bool> m_rewireFromEnd;
    int m_nextSeq = 1;
    VelSnapshotHistory<ActivityDocument> m_history;
};

// The editor's own PDF page: the node list and the flow list, in one language.
struct ActivityPdfListing {
    QString symbolsHeading;
    QStringList symbols;   // "• name (kind)"; empty: "(keine)"
    QString flowsHeading;
    QStringList flows;     // "source  —[guard] label→  target"
};
ActivityPdfListing activityPdfListing(const ActivityDocument &document, const QString &language);
