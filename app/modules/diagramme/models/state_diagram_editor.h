#pragma once

#include "modules/diagramme/models/state_models.h"
#include "utils/vel_snapshot_history.h"

#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

// The loop of a self-transition: from the midpoint of its source side (top when unset) around
// a point 44 to the right of the box to the midpoint of its target side (bottom when unset).
std::array<QPointF, 4> stateSelfLoopCubic(const StateNode &node, const StateTransition &transition);
QPointF stateCubicAt(const std::array<QPointF, 4> &points, double t);
// A loop's curve as a line through 33 points along it, its ends included: the board, the PDF
// and a fitted view draw and measure the same line.
QList<QPointF> stateLoopPoints(const std::array<QPointF, 4> &loop);
QList<QPointF> stateSelfLoopPoints(const StateNode &node, const StateTransition &transition);

// The editing state of the state-diagram editor without any UI: the document, the selection,
// drawing and re-attaching transitions, element numbering and the undo history. Every document
// change snapshots first, except drag steps (moving a state or a label), whose caller snapshots
// once with remember() when the drag starts. A view-only editor refuses all changes.
class StateDiagramEditor {
public:
    static constexpr double kPortCatch = 28;  // a released drag takes only a port closer than this
    static constexpr double kLineCatch = 28;  // a press picks a transition closer than this
    static constexpr double kStateMargin = 6; // presses this close to a state belong to the state
    static constexpr double kLabelTMin = 0.18;
    static constexpr double kLabelTMax = 0.82;
    // "Anordnen" rows and columns: nearly every transition carries a label, which needs room
    // between two rows and beside each line.
    static constexpr double kLayerStep = 168;
    static constexpr double kNodeStep = 260;
    // Up to this many states, every trial of "Anordnen" also weighs a label nearer another line
    // than its own (a larger board's weigh it in a last pass over the few such labels).
    static constexpr qsizetype kSmallBoard = 40;

    // What "Anordnen" weighs when it counts a board's faults: only what covers what (a large
    // board's first trials); also a chip nearer another line than its own (its trials place
    // their chips by the search that weighs it too); also, on a small board, the transitions
    // whose lines pass beside a chip that found no clear place (one of them may take the room
    // it needs).
    enum class Weighing { covering, nearer, blockers };

    struct PortRef {
        QString nodeId;
        StatePortSide side;
        bool operator==(const PortRef &) const = default;
    };

    explicit StateDiagramEditor(bool viewOnly = false) : m_viewOnly(viewOnly) {}

    bool viewOnly() const { return m_viewOnly; }
    const StateDocument &document() const { return m_document; }
    // Takes a whole document in: numbering continues after its highest id; history, selection
    // and drags are cleared; the labels the user did not drag are placed (placeUnmovedLabels).
    void setDocument(StateDocument document);
    // The saved name; not an edit.
    void setTitle(const QString &title) { m_document.title = title; }

    const std::optional<QString> &selectedNodeId() const { return m_selectedNode; }
    const std::optional<QString> &selectedTransitionId() const { return m_selectedTransition; }
    void selectNode(const QString &id);
    // `clearConnect` also drops a transition being drawn.
    void selectTransition(const QString &id, bool clearConnect = false);
    // Clears every drag before a state is opened for editing.
    void clearDrags();

    int nextSeq() const { return m_nextSeq; }

    bool remember();
    bool undo();
    bool redo();
    const VelSnapshotHistory<StateDocument> &history() const { return m_history; }

    // Where a state goes without a drop point, for n states already on the board.
    static QPointF defaultSlot(int n);
    // The box of a simple state after the state dialog: 140 wide and one 16-px line per
    // activity text when it has any, else 130 × 56.
    static QSizeF boxSizeFor(const StateNode &node);
    // The label of a transition drawn along `line`, as the board places its chip: close beside
    // the line's longest piece.
    static DiagramLabelRequest labelRequest(const StateTransition &transition, const QList<QPointF> &line);
    // The same for any transition of the document, a self loop's beside the outer side of its
    // loop (`ends`: the document's end map).
    static DiagramLabelRequest labelRequest(const StateDocument &document, const StateTransition &transition,
                                            const StateTransitionEndMap &ends);
    static DiagramLabelRequest loopLabelRequest(const StateNode &node, const StateTransition &loop);
    // Adds a state of that kind ("Zustand N" for a simple state, N counting simple states);
    // returns its id, empty in view-only mode. The new state is selected.
    QString addNode(StateNodeKind kind, const QString &language, std::optional<QPointF> at = std::nullopt);

    // Drag step of a state; no snapshot.
    void moveNode(const QString &id, QPointF delta);
    // Drag step of a label chip; no snapshot. The label keeps that place from then on.
    void moveLabel(const QString &transitionId, double t, int side);
    // Every label the user did not drag takes a place by the board's rules, its own where that
    // is clear: once a document is taken in and once a dragged state comes to rest. With
    // `states`, only the labels of their transitions and those whose chip lies in `where` or by
    // one of those transitions (what a drag of those states from and to `where` can have
    // covered). No snapshot.
    void placeUnmovedLabels(const QSet<QString> &states = {}, const QRectF &where = {});

    void startPortDrag(const QString &nodeId, StatePortSide side);
    void updatePortDrag(QPointF point);
    // Links to the nearest port within reach; returns the new transition's id.
    std::optional<QString> endPortDrag(QPointF point);
    const std::optional<PortRef> &dragSource() const { return m_dragSource; }
    const std::optional<QPointF> &dragPoint() const { return m_dragPoint; }
    const std::optional<bool> &rewireFromEnd() const { return m_rewireFromEnd; }
    // States in document order, sides n, e, s, w; the first of equally near ports wins.
    std::optional<PortRef> nearestPortAt(QPointF point, const std::optional<PortRef> &except = std::nullopt) const;
    std::optional<QString> linkPorts(const PortRef &from, const PortRef &to);

    // Moving one end of the selected transition.
    void startRewire(bool fromEnd, QPointF point);
    void updateRewire(QPointF point);
    bool endRewire(QPointF point);
    // The fixed end of the line drawn while a transition is drawn or re-attached.
    std::optional<QPointF> rubberFrom() const;

    std::optional<QString> hitTransition(QPointF point) const;
    // The same on the lines as drawn from `ends` (the document's end map, which a board keeps).
    std::optional<QString> hitTransition(QPointF point, const StateTransitionEndMap &ends) const;
    // Whether a point lies within the margin of any state's box.
    bool nearState(QPointF point) const;

    // The state dialog's OK: a blank name keeps the old one; the box is resized.
    bool applyNodeDialog(const QString &nodeId, const QString &name, const QString &entry, const QString &doActivity,
                         const QString &exit);
    // The transition dialog's OK, or its reverse button (`reverse`): texts and direction in one step.
    bool applyTransitionDialog(const QString &transitionId, const QString &trigger, const QString &guard,
                               const QString &effect, bool reverse);
    bool deleteSelected();
    bool reverseSelectedTransition();
    bool arrange();
    // A board as drawn from a catalogue: its states moved apart (columns as far as "Anordnen"
    // spaces them, rows twice as far), each transition whose straight line cuts a state or runs
    // along one's edge given sides whose line goes round, and every label a place clear of
    // states, lines and labels (where one finds none, its transitions try other sides).
    static void clearBoard(StateDocument &document);

private:
    // With `moves`, only the labels it picks move; the others stay put and are kept clear of.
    // Without `weighNearer`, the quicker search of diagramPlaceLineLabels. `ends`: the
    // document's end map where the caller has it.
    static void placeTransitionLabels(StateDocument &document,
                                      const std::function<bool(const StateTransition &)> &moves = {},
                                      bool weighNearer = true, const StateTransitionEndMap *ends = nullptr);
    // After a line between two states is drawn, moved, turned round or renamed: the labels of
    // the lines between those two, which a new neighbour splits into lanes (a label kept on its
    // side would lie past the other line) or a turn moves to the line's other side; for a self
    // loop, the labels of its state's loops.
    void placeLabelsBetween(const QString &transitionId);
    // Set, `stop` asks it to leave off (its board is not wanted any more).
    static void trySidesAgain(StateDocument &document, Weighing weighing, const std::atomic<bool> *stop = nullptr);
    // Places, sides and labels of "Anordnen" at one spacing of the states in a row.
    static void layOut(StateDocument &doc, const QList<std::pair<QString, QString>> &edges, const QStringList &ids,
                       const QHash<QString, QSizeF> &sizes, double nodeStep, const std::atomic<bool> *stop = nullptr);
    bool edit() { return remember(); }
    QString newId(const QString &prefix) { return prefix + QLatin1Char('_') + QString::number(m_nextSeq++); }
    void renumber();
    // A snapshot taken in as after undo or redo: selection and drags cleared, history kept.
    bool restore(std::optional<StateDocument> snapshot);
    // The document in place of the present one, selection, drags and history cleared.
    void take(StateDocument document);
    StateTransition *transitionById(const QString &id);
    const StateTransition *transitionById(const QString &id) const;

    bool m_viewOnly = false;
    StateDocument m_document;
    std::optional<QString> m_selectedNode;
    std::optional<QString> m_selectedTransition;
    std::optional<PortRef> m_dragSource;
    std::optional<QPointF> m_dragPoint;
    std::optional<bool> m_rewireFromEnd;
    int m_nextSeq = 1;
    VelSnapshotHistory<StateDocument> m_history;
};
