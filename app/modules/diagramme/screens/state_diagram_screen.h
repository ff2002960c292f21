#pragma once

#include "modules/diagramme/models/state_diagram_editor.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "utils/row_list_model.h"

#include <QObject>
#include <QSizeF>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The state-diagram editor screen's decisions: free editing of a saved or new diagram, generated
// practice tasks, one task of an exam, or a fixed diagram shown read-only (the modes and their
// flow are the DiagramEditorScreenModel's). A read-only page keeps its app bar, toolbar and
// hint, and can save the shown diagram as a new file. Every change goes through the editor
// core, so it can be undone and is refused on a read-only page.
class StateDiagramScreenModel : public DiagramEditorScreenModelOf<StateDiagramEditor, StateDocument> {
    Q_OBJECT
    QML_ELEMENT
    // What of the solution the document lacks, for the solution board.
    Q_PROPERTY(QStringList missingNodeIds READ missingNodeIds NOTIFY changed)
    Q_PROPERTY(QStringList missingTransitionIds READ missingTransitionIds NOTIFY changed)
    // The states in document order: id, kind ("simple", ...), name, x, y, w, h, selected, lines
    // (the activity lines of a simple state: "entry / …", "do / …", "exit / …").
    Q_PROPERTY(RowListModel *nodeModel READ nodeModel CONSTANT)
    // The label chips of transitions with a label and both states: id, label, start, end, t,
    // side, selected.
    Q_PROPERTY(RowListModel *labelModel READ labelModel CONSTANT)
    // The port dots on display: id, nodeId, side, x, y, active.
    Q_PROPERTY(RowListModel *portModel READ portModel CONSTANT)
    // The two end handles of the selected transition while nothing is dragged: id ("from",
    // "to"), fromEnd, x, y, active.
    Q_PROPERTY(RowListModel *endModel READ endModel CONSTANT)
    Q_PROPERTY(QVariantList nodes READ nodes NOTIFY drawingChanged)
    Q_PROPERTY(QVariantList transitions READ transitions NOTIFY drawingChanged)
    Q_PROPERTY(QString selectedNodeId READ selectedNodeId NOTIFY changed)
    Q_PROPERTY(QString selectedTransitionId READ selectedTransitionId NOTIFY changed)
    // A transition is being drawn or re-attached.
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
    // The keyed texts of the active language: arrange, edit, reverse and the hint line.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)

public:
    explicit StateDiagramScreenModel(QObject *parent = nullptr);

    // The ends of all transitions for the document as it stands, worked out once per change.
    // The reference holds until the document changes.
    const StateTransitionEndMap &transitionEnds() const { return ends().ends; }
    // The same for each transition in document order (null where a state is missing): a drag
    // step's askers go through them without a lookup by id.
    const QList<const StateTransitionEnds *> &transitionEndsInOrder() const { return ends().inOrder; }

    bool canExportPdf() const override { return !m_editor.document().nodes.isEmpty(); }
    bool hasSelection() const override
    {
        return m_editor.selectedNodeId().has_value() || m_editor.selectedTransitionId().has_value();
    }
    QStringList missingNodeIds() const;
    QStringList missingTransitionIds() const;
    RowListModel *nodeModel() const { return m_nodeModel; }
    RowListModel *labelModel() const { return m_labelModel; }
    RowListModel *portModel() const { return m_portModel; }
    RowListModel *endModel() const { return m_endModel; }
    QVariantList nodes() const;
    QVariantList transitions() const;
    QString selectedNodeId() const { return m_editor.selectedNodeId().value_or(QString()); }
    QString selectedTransitionId() const { return m_editor.selectedTransitionId().value_or(QString()); }
    bool dragging() const { return m_editor.dragPoint().has_value(); }
    QList<QRectF> boardRects() const override { return rectsOf(m_editor.document().nodes); }
    QList<QRectF> lineRects() const override;
    QList<QRectF> boxesOf(const QStringList &ids) const override { return rectsOf(m_editor.document().nodes, ids); }
    QVariantMap texts() const;

    // `kind`: "simple", "initial", "final_", "choice" or "fork"; other drag data is ignored.
    Q_INVOKABLE void addNode(const QVariant &kind, const QVariant &at = QVariant());
    Q_INVOKABLE void selectNode(const QString &id);
    // Before a state's dialog opens: drags are dropped and the state selected.
    Q_INVOKABLE void openNode(const QString &id);
    Q_INVOKABLE void selectTransition(const QString &id, bool clearConnect = false);
    // The transition under a board point, empty for none or near a state.
    Q_INVOKABLE QString hitTransition(QPointF point) const;
    Q_INVOKABLE void beginDrag();
    Q_INVOKABLE void moveNode(const QString &id, QPointF delta);
    Q_INVOKABLE void moveLabel(const QString &id, double t, int side);
    Q_INVOKABLE void startRewire(bool fromEnd, QPointF point);
    Q_INVOKABLE void updateRewire(QPointF point);
    Q_INVOKABLE void endRewire(QPointF point);
    Q_INVOKABLE void reverseSelected();

    // The state dialog's working copy: {name, entry, doActivity, exit, suggestions}; empty for
    // a pseudo-state or a missing id.
    Q_INVOKABLE QVariantMap nodeForDialog(const QString &id) const;
    Q_INVOKABLE void applyNodeDialog(const QString &id, const QString &name, const QString &entry,
                                     const QString &doActivity, const QString &exit);
    // {trigger, guard, effect, triggers, guards, effects}; empty for a missing id.
    Q_INVOKABLE QVariantMap transitionForDialog(const QString &id) const;
    Q_INVOKABLE void applyTransitionDialog(const QString &id, const QString &trigger, const QString &guard,
                                           const QString &effect, bool reverse);

protected:
    void beginPortDrag(const QString &elementId, const QString &side, double along) override;
    void followDrag(QPointF point) override;
    QVariantMap dropPortDrag(QPointF point) override;
    LocalizedText wrongShapeText() const override;
    bool viewOnlyKeepsFrame() const override { return true; }
    bool examShowsAppBar() const override { return true; }
    DiagramExerciseSpec generateExercise(SeededRandom &random, const QSet<QString> &recentTitles,
                                         bool forExam) override;
    void takeExercise(const DiagramExerciseSpec &spec) override;
    DiagramExerciseCheckResult checkAgainstSolution() const override;
    QString examPayload() const override;
    DiagramPdfExporter::ContentPainter pdfContent() const override;
    QString pdfFileName() const override { return QStringLiteral("zustandsdiagramm"); }
    void refreshElements() override;
    void hoveredChanged() override { syncPorts(); }
    void movingEnded() override;

private:
    QVariantMap nodeRow(const StateNode &node) const;
    std::optional<QVariantMap> labelRow(const StateTransition &t, const StateTransitionEndMap &ends) const;
    void syncPorts();
    void syncEnds();
    // After a drag step of one state: its row, the labels and the end handles only.
    void nodeMoved(const QString &id);

    RowListModel *m_nodeModel;
    RowListModel *m_labelModel;
    // The transition ends the label rows were last built from, in document order (none where a
    // state is missing).
    QList<std::optional<StateTransitionEnds>> m_labelEnds;
    // The lanes a drag step updates, the ends drawn from them (also in document order), what
    // their routes read of the states, and the states they were worked out for.
    struct Ends {
        StateTransitionEndMap lanes, ends;
        StateRouteTraces traces;
        QList<const StateTransitionEnds *> inOrder;
    };
    const Ends &ends() const;
    DiagramSharedListMemo<Ends, StateNode, StateTransition> m_ends;
    RowListModel *m_portModel;
    RowListModel *m_endModel;
    // The states moved since the board last rested.
    DiagramMovedBoxes m_moved;
};
