#pragma once

#include "modules/diagramme/models/pap_diagram_editor.h"
#include "modules/diagramme/screens/diagram_free_editor_screen.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/line_drawing.h"
#include "utils/row_list_model.h"

#include <QObject>
#include <QSizeF>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The flowchart editor screen's decisions: a saved or new flowchart edited freely, saved and
// exported (the open, save and PDF flow is the DiagramEditorScreenModel's). Every change goes
// through the editor core, so it can be undone.
class PapDiagramScreenModel : public DiagramFreeEditorScreenModelOf<PapDiagramEditor, PapDocument> {
    Q_OBJECT
    QML_ELEMENT
    // The symbols in document order: id, kind ("start", ...), name, x, y, w, h, highlighted
    // (selected, or the source of a flow being drawn).
    Q_PROPERTY(RowListModel *nodeModel READ nodeModel CONSTANT)
    // The label chips of flows whose two symbols exist: id, text (the label, "→" without one),
    // start, end, t, side, selected.
    Q_PROPERTY(RowListModel *labelModel READ labelModel CONSTANT)
    // The port handles on display: id, nodeId, side, x, y, active.
    Q_PROPERTY(RowListModel *portModel READ portModel CONSTANT)
    // While an end is moved, a marker on every port: id, x, y.
    Q_PROPERTY(RowListModel *markerModel READ markerModel CONSTANT)
    // The selected flow's end handles: id ("start", "end"), x, y; kept while an end is moved.
    Q_PROPERTY(RowListModel *endModel READ endModel CONSTANT)
    Q_PROPERTY(QVariantList nodes READ nodes NOTIFY drawingChanged)
    Q_PROPERTY(QVariantList flows READ flows NOTIFY drawingChanged)
    Q_PROPERTY(QString selectedNodeId READ selectedNodeId NOTIFY changed)
    Q_PROPERTY(QString selectedFlowId READ selectedFlowId NOTIFY changed)
    // A flow is being drawn or one of its ends moved.
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
    Q_PROPERTY(QString deleteLabel READ deleteLabel NOTIFY changed)

public:
    explicit PapDiagramScreenModel(QObject *parent = nullptr);

    // The line of each flow (papFlowPaths) for the document as it stands, routed once per change.
    const QList<QList<QPointF>> &flowPaths() const;

    bool canExportPdf() const override { return !m_editor.document().nodes.isEmpty(); }
    bool hasSelection() const override
    {
        return m_editor.selectedNodeId().has_value() || m_editor.selectedFlowId().has_value();
    }
    RowListModel *nodeModel() const { return m_nodeModel; }
    RowListModel *labelModel() const { return m_labelModel; }
    RowListModel *portModel() const { return m_portModel; }
    RowListModel *markerModel() const { return m_markerModel; }
    RowListModel *endModel() const { return m_endModel; }
    QVariantList nodes() const;
    QVariantList flows() const;
    QString selectedNodeId() const { return m_editor.selectedNodeId().value_or(QString()); }
    QString selectedFlowId() const { return m_editor.selectedFlowId().value_or(QString()); }
    bool dragging() const { return m_editor.dragPoint().has_value(); }
    QString deleteLabel() const;
    QList<QRectF> boardRects() const override { return rectsOf(m_editor.document().nodes); }
    QList<QRectF> lineRects() const override;
    QList<QRectF> boxesOf(const QStringList &ids) const override { return rectsOf(m_editor.document().nodes, ids); }

    // Drag data that is not a kind name is ignored.
    Q_INVOKABLE void addNode(const QVariant &kind, const QVariant &at = QVariant());
    Q_INVOKABLE void selectNode(const QString &id);
    // The edit gesture: drags end and the symbol is selected before its dialog opens.
    Q_INVOKABLE void openNode(const QString &id);
    // {title, name} of the symbol dialog; empty for an unknown id.
    Q_INVOKABLE QVariantMap nodeDialog(const QString &id) const;
    Q_INVOKABLE void renameNode(const QString &id, const QString &name);
    Q_INVOKABLE void selectFlow(const QString &id, bool clearConnect = false);
    // {label} of the flow dialog; empty for an unknown id.
    Q_INVOKABLE QVariantMap flowDialog(const QString &id) const;
    Q_INVOKABLE void applyFlowDialog(const QString &id, const QString &label, bool reverse);
    // The flow a press on the line layer takes; empty near a symbol or away from every line.
    Q_INVOKABLE QString lineHitAt(QPointF point) const { return m_editor.lineHitAt(point).value_or(QString()); }
    Q_INVOKABLE void beginDrag();
    Q_INVOKABLE void moveNode(const QString &id, QPointF delta);
    Q_INVOKABLE void moveLabel(const QString &id, double t, int side);
    // `startEnd`: the flow's start is moved, else its end.
    Q_INVOKABLE void startRewire(bool startEnd, QPointF point);
    Q_INVOKABLE void endRewire(QPointF point);
    Q_INVOKABLE void reverseSelected();

protected:
    void beginPortDrag(const QString &elementId, const QString &side, double along) override;
    void followDrag(QPointF point) override;
    QVariantMap dropPortDrag(QPointF point) override;
    LocalizedText wrongShapeText() const override;
    DiagramPdfExporter::ContentPainter pdfContent() const override;
    QString pdfFileName() const override { return QStringLiteral("programmablaufplan"); }
    bool deleteSelection() override { return m_editor.deleteSelected(); }
    void refreshElements() override;
    void hoveredChanged() override { syncPorts(); }
    void movingEnded() override;

private:
    QVariantMap nodeRow(const PapNode &node) const;
    std::optional<QVariantMap> labelRow(const PapFlow &flow, const QList<QPointF> &path) const;
    void syncLabels();
    // A drag step: only the rows whose path changed (a route may bend round the moved node).
    void syncMovedLabels();
    void syncPorts();
    void syncEnds();

    RowListModel *m_nodeModel;
    RowListModel *m_labelModel;
    RowListModel *m_portModel;
    RowListModel *m_markerModel;
    RowListModel *m_endModel;
    // The node of the drag under way, whose flows may turn at its rest.
    QString m_movedNode;
    DiagramSharedListMemo<QList<QList<QPointF>>, PapNode, PapFlow> m_paths;
    // The flows' routes the paths were parted and spread from, and the lanes' last answers.
    mutable DiagramLinkRoutes m_routes;
    mutable DiagramLaneMemo m_lanes;
    // The paths the label rows were made from.
    QList<QList<QPointF>> m_labelPaths;
};

struct PapFlowPaintOptions {
    bool dark = false;
    std::optional<QString> selectedId;
    std::optional<QPointF> rubberFrom;
    std::optional<QPointF> rubberTo;
    // The pass above the symbols: the arrowheads only, no rubber band.
    bool arrowsOnly = false;
};

// The flows of a flowchart, one drawing per flow whose two symbols exist, then the rubber band
// ("#rubber") in the lines pass.
QList<LineDrawing> papFlowLines(const PapDocument &document, const PapFlowPaintOptions &options);
// The same with the lines already routed (papFlowPaths of the document).
QList<LineDrawing> papFlowLines(const PapDocument &document, const PapFlowPaintOptions &options,
                                const QList<QList<QPointF>> &paths);
// The same for a board that asks again on every drag step: a flow whose route and pen stayed
// the same is handed back from `cache` as drawn before.
QList<LineDrawing> papFlowLines(const PapDocument &document, const PapFlowPaintOptions &options,
                                const QList<QList<QPointF>> &paths, DiagramPathLineCache &cache);

// One of the two stacked flow passes of the flowchart board (the lines beneath the symbols,
// or the arrowheads above them).
class PapFlowLayer : public DiagramEditorLineLayer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool arrowsOnly MEMBER m_arrowsOnly NOTIFY settingsChanged)

public:
    using DiagramEditorLineLayer::DiagramEditorLineLayer;

protected:
    void refresh() override;

private:
    bool m_arrowsOnly = false;
    DiagramPathLineCache m_cache;
};
