#pragma once

#include "modules/diagramme/models/activity_diagram_editor.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "modules/diagramme/screens/activity_flow_painter.h"
#include "utils/row_list_model.h"

#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The activity editor screen's decisions in all three notations (UML activity, EPK, BPMN): the
// notation flags only change the palette's words, the default names, the generator, the exam
// answer's kind and the practice kind; the document, checker and saved kind stay the activity
// ones. The modes and their flow are the DiagramEditorScreenModel's; every change goes through
// the editor core, so it can be undone.
class ActivityDiagramScreenModel : public DiagramEditorScreenModelOf<ActivityDiagramEditor, ActivityDocument> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool bpmnNotation READ bpmnNotation WRITE setBpmnNotation NOTIFY notationChanged)
    Q_PROPERTY(bool epkNotation READ epkNotation WRITE setEpkNotation NOTIFY notationChanged)
    // What of the solution the document lacks, for the solution board.
    Q_PROPERTY(QStringList missingNodeIds READ missingNodeIds NOTIFY changed)
    Q_PROPERTY(QStringList missingFlowIds READ missingFlowIds NOTIFY changed)
    // The nodes: id, kind ("initial", ...), name, x, y, w, h, selected, highlighted.
    Q_PROPERTY(RowListModel *nodeModel READ nodeModel CONSTANT)
    // The flows with both nodes: id, start, end, label (empty: no chip), labelT, labelSide,
    // selected.
    Q_PROPERTY(RowListModel *flowModel READ flowModel CONSTANT)
    // The port handles on display: id, nodeId, side, t, x, y, active.
    Q_PROPERTY(RowListModel *portModel READ portModel CONSTANT)
    // The selected flow's two end handles: id ("source", "target"), source, x, y, active; none
    // without a selected flow.
    Q_PROPERTY(RowListModel *flowEndModel READ flowEndModel CONSTANT)
    // The palette in toolbar order: {kind, label, icon}.
    Q_PROPERTY(QVariantList palette READ palette NOTIFY notationChanged)
    Q_PROPERTY(QString selectedNodeId READ selectedNodeId NOTIFY changed)
    Q_PROPERTY(QString selectedFlowId READ selectedFlowId NOTIFY changed)
    // The selected node has a name dialog (an action or a decision).
    Q_PROPERTY(bool selectedNodeNamed READ selectedNodeNamed NOTIFY changed)
    // A port or a flow end is being dragged.
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
    Q_PROPERTY(QString deleteLabel READ deleteLabel NOTIFY changed)

public:
    explicit ActivityDiagramScreenModel(QObject *parent = nullptr);

    // The line of each flow (activityFlowPaths) for the document as it stands, routed once per change.
    const QList<QList<QPointF>> &flowPaths() const;

    bool bpmnNotation() const { return m_bpmn; }
    bool epkNotation() const { return m_epk; }
    void setBpmnNotation(bool on);
    void setEpkNotation(bool on);
    // BPMN is tested before EPK.
    ActivityNotation notation() const;

    bool canExportPdf() const override { return !m_editor.document().nodes.isEmpty(); }
    bool hasSelection() const override
    {
        return m_editor.selectedNodeId().has_value() || m_editor.selectedFlowId().has_value();
    }
    QStringList missingNodeIds() const;
    QStringList missingFlowIds() const;
    RowListModel *nodeModel() const { return m_nodeModel; }
    RowListModel *flowModel() const { return m_flowModel; }
    RowListModel *portModel() const { return m_portModel; }
    RowListModel *flowEndModel() const { return m_flowEndModel; }
    QVariantList palette() const;
    QString selectedNodeId() const { return m_editor.selectedNodeId().value_or(QString()); }
    QString selectedFlowId() const { return m_editor.selectedFlowId().value_or(QString()); }
    bool selectedNodeNamed() const;
    bool dragging() const { return m_editor.dragPoint().has_value(); }
    QString deleteLabel() const;
    QList<QRectF> boardRects() const override { return rectsOf(m_editor.document().nodes); }
    QList<QRectF> lineRects() const override;
    QList<QRectF> boxesOf(const QStringList &ids) const override { return rectsOf(m_editor.document().nodes, ids); }

    // Drag data that is not a kind name is ignored.
    Q_INVOKABLE void addNode(const QVariant &kind, const QVariant &at = QVariant());
    Q_INVOKABLE void selectNode(const QString &id);
    // The edit gesture: ends a port drag and selects the node; true when it has a name dialog.
    Q_INVOKABLE bool editNode(const QString &id);
    // {title, name, suggestions, hint} of the node dialog; empty for kinds without one.
    Q_INVOKABLE QVariantMap nodeDialog(const QString &id) const;
    Q_INVOKABLE void renameNode(const QString &id, const QString &name);
    Q_INVOKABLE void selectFlow(const QString &id, bool clearConnect = false);
    // {guard, label, suggestions} of the flow dialog; empty for an unknown flow.
    Q_INVOKABLE QVariantMap flowDialog(const QString &id) const;
    Q_INVOKABLE void applyFlowDialog(const QString &id, const QString &guard, const QString &label, bool reverse);
    // The flow a press on the line layer takes, empty where it goes to a node or the board.
    Q_INVOKABLE QString lineHitAt(QPointF point) const { return m_editor.lineHitAt(point).value_or(QString()); }
    Q_INVOKABLE void beginDrag();
    Q_INVOKABLE void moveNode(const QString &id, QPointF delta);
    Q_INVOKABLE void moveFlowLabel(const QString &id, double t, int side);
    Q_INVOKABLE void startRewire(bool sourceEnd);
    Q_INVOKABLE void endRewire();
    Q_INVOKABLE void reverseSelected();

Q_SIGNALS:
    void notationChanged();

protected:
    void beginPortDrag(const QString &elementId, const QString &side, double along) override;
    void followDrag(QPointF point) override;
    QVariantMap dropPortDrag(QPointF point) override;
    LocalizedText wrongShapeText() const override;
    void resetEditor(bool viewOnly) override { m_editor = ActivityDiagramEditor(viewOnly, notation()); }
    DiagramExerciseSpec generateExercise(SeededRandom &random, const QSet<QString> &recentTitles,
                                         bool forExam) override;
    void takeExercise(const DiagramExerciseSpec &spec) override;
    DiagramExerciseCheckResult checkAgainstSolution() const override;
    QString examPayload() const override;
    DiagramPdfExporter::ContentPainter pdfContent() const override;
    QString pdfFileName() const override { return QStringLiteral("aktivitaetsdiagramm"); }
    void refreshElements() override;
    void hoveredChanged() override { syncPorts(); }
    void movingEnded() override;

private:
    void notationSet();
    QVariantMap nodeRow(const ActivityNode &n) const;
    std::optional<QVariantMap> flowRow(const ActivityFlow &f, const QList<QPointF> &path) const;
    void syncPorts();
    void syncFlowEnds();
    // After a drag step of one node: its row and the rows of the flows whose route changed.
    void nodeChanged(const QString &id);

    bool m_bpmn = false;
    bool m_epk = false;
    RowListModel *m_nodeModel;
    RowListModel *m_flowModel;
    DiagramSharedListMemo<QList<QList<QPointF>>, ActivityNode, ActivityFlow> m_paths;
    // The lanes of the last routing, for the next (a drag step searches few again).
    mutable DiagramLaneMemo m_lanes;
    // The flows' routes before they are parted and spread, with what each depends on.
    mutable DiagramLinkRoutes m_routes;
    // The paths the flow rows were made from.
    QList<QList<QPointF>> m_flowRowPaths;
    RowListModel *m_portModel;
    RowListModel *m_flowEndModel;
    // The node of the drag under way, whose flows may turn at its rest.
    QString m_movedNode;
};

// The flows of the screen's document (an ActivityDiagramScreenModel), one of the two stacked
// passes (the lines beneath the node views, or the arrowheads above them), as scene-graph lines.
class ActivityFlowLayer : public DiagramEditorLineLayer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool arrowheadsOnly MEMBER m_arrowheadsOnly NOTIFY settingsChanged)

public:
    using DiagramEditorLineLayer::DiagramEditorLineLayer;

protected:
    void refresh() override;

private:
    bool m_arrowheadsOnly = false;
    DiagramPathLineCache m_cache;
};
