#pragma once

#include "modules/diagramme/models/use_case_diagram_editor.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "utils/line_drawing.h"
#include "utils/row_list_model.h"

#include <QObject>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The use-case editor screen's decisions: free editing of a saved or new diagram, generated
// practice tasks, one task of an exam, or a fixed diagram shown read-only with highlighted
// nodes and links (the modes and their flow are the DiagramEditorScreenModel's). Node views,
// the boundary, handles, chips and dialogs are QML; every change goes through the editor core,
// so it can be undone and is refused on a read-only page.
class UseCaseDiagramScreenModel : public DiagramEditorScreenModelOf<UseCaseDiagramEditor, UcDocument> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList missingNodeIds READ missingNodeIds NOTIFY changed)
    Q_PROPERTY(QStringList missingLinkIds READ missingLinkIds NOTIFY changed)
    // The nodes: id, kind ("actor", "useCase", "system"), name, x, y, w, h, selected, highlighted.
    Q_PROPERTY(RowListModel *nodeModel READ nodeModel CONSTANT)
    // The chips of include and extend links: id, label, start, end, t, side, selected.
    Q_PROPERTY(RowListModel *labelModel READ labelModel CONSTANT)
    // The port dots on display: id, nodeId, side, x, y, active.
    Q_PROPERTY(RowListModel *portModel READ portModel CONSTANT)
    Q_PROPERTY(QVariantList nodes READ nodes NOTIFY drawingChanged)
    Q_PROPERTY(QVariantList links READ links NOTIFY drawingChanged)
    Q_PROPERTY(QRectF systemBounds READ systemBounds NOTIFY drawingChanged)
    Q_PROPERTY(QString systemName READ systemName NOTIFY changed)
    Q_PROPERTY(bool boundarySelected READ boundarySelected NOTIFY changed)
    Q_PROPERTY(QString selectedNodeId READ selectedNodeId NOTIFY changed)
    Q_PROPERTY(QString selectedLinkId READ selectedLinkId NOTIFY changed)
    // The kind for new links, as its index in linkKindNames.
    Q_PROPERTY(int linkKind READ linkKind NOTIFY changed)
    Q_PROPERTY(QStringList linkKindNames READ linkKindNames CONSTANT)
    // A link is being drawn.
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)

public:
    explicit UseCaseDiagramScreenModel(QObject *parent = nullptr);

    bool canExportPdf() const override { return !m_editor.document().nodes.isEmpty(); }
    // What the delete key removes: a node or a link, never the boundary.
    bool hasSelection() const override
    {
        return m_editor.selectedNodeId().has_value() || m_editor.selectedLinkId().has_value();
    }
    QStringList missingNodeIds() const;
    QStringList missingLinkIds() const;
    RowListModel *nodeModel() const { return m_nodeModel; }
    RowListModel *labelModel() const { return m_labelModel; }
    RowListModel *portModel() const { return m_portModel; }
    QVariantList nodes() const;
    QVariantList links() const;
    QRectF systemBounds() const { return m_editor.document().systemBounds; }
    QString systemName() const { return m_editor.document().systemName; }
    bool boundarySelected() const { return m_editor.boundarySelected(); }
    QString selectedNodeId() const { return m_editor.selectedNodeId().value_or(QString()); }
    QString selectedLinkId() const { return m_editor.selectedLinkId().value_or(QString()); }
    int linkKind() const { return int(m_editor.linkKind()); }
    QStringList linkKindNames() const;
    bool dragging() const { return m_editor.dragPoint().has_value(); }
    QRectF boardExtent() const override { return diagramBoardExtent(boardRects(), 1000, 720); }
    QList<QRectF> boardRects() const override;
    QList<QRectF> lineRects() const override;
    QList<QRectF> boxesOf(const QStringList &ids) const override { return rectsOf(m_editor.document().nodes, ids); }
    // The actors and use cases; the system's frame holds lines too.
    QList<QRectF> pressBoxes() const override { return rectsOf(m_editor.document().nodes); }
    // The marks and the actors: the drawing reads from the actors, so a view that cannot take
    // the whole in keeps them beside the marks.
    QRectF markedBounds() const override;

    // `kind`: "actor", "useCase" or "system"; other drag data is ignored.
    Q_INVOKABLE void addNode(const QVariant &kind, const QVariant &at = QVariant());
    Q_INVOKABLE void selectNode(const QString &id);
    Q_INVOKABLE void selectBoundary();
    // Before a rename: drags are ended and the node selected.
    Q_INVOKABLE void openNode(const QString &id);
    // {title, suggestions, name}; empty for a missing id.
    Q_INVOKABLE QVariantMap renamePrompt(const QString &id) const;
    Q_INVOKABLE void renameNode(const QString &id, const QString &name);
    Q_INVOKABLE void renameSystem(const QString &name);
    Q_INVOKABLE void beginDrag();
    Q_INVOKABLE void moveNode(const QString &id, QPointF delta);
    Q_INVOKABLE void moveSystem(QPointF delta);
    Q_INVOKABLE void resizeSystem(const QString &edge, QPointF delta);

    Q_INVOKABLE QString hitLink(QPointF point) const { return m_editor.hitLink(point).value_or(QString()); }
    Q_INVOKABLE void selectLink(const QString &id, bool clearConnect = false);
    Q_INVOKABLE void chooseLinkKind(int kind);
    Q_INVOKABLE void reverseSelected();
    Q_INVOKABLE void moveLabel(const QString &id, double t, int side);
    // The link dialog's preset kind (index); -1 for a missing id.
    Q_INVOKABLE int linkKindOf(const QString &id) const;
    Q_INVOKABLE void applyLinkDialog(const QString &id, int kind, bool reverse);

protected:
    void beginPortDrag(const QString &elementId, const QString &side, double along) override;
    void followDrag(QPointF point) override;
    QVariantMap dropPortDrag(QPointF point) override;
    LocalizedText wrongShapeText() const override;
    DiagramExerciseSpec generateExercise(SeededRandom &random, const QSet<QString> &recentTitles,
                                         bool forExam) override;
    void takeExercise(const DiagramExerciseSpec &spec) override;
    DiagramExerciseCheckResult checkAgainstSolution() const override;
    QString examPayload() const override;
    DiagramPdfExporter::ContentPainter pdfContent() const override;
    QString pdfFileName() const override { return QStringLiteral("use-case-diagramm"); }
    void refreshElements() override;
    void hoveredChanged() override { syncPorts(); }
    void movingEnded() override { syncPorts(); }

private:
    QVariantMap nodeRow(const UcNode &n) const;
    std::optional<QVariantMap> labelRow(const UcLink &l, const QList<QPointF> &path) const;
    void syncLabels();
    void syncPorts();

    RowListModel *m_nodeModel;
    RowListModel *m_labelModel;
    RowListModel *m_portModel;
    QList<QList<QPointF>> m_chipPaths; // the link paths the chip rows were made from
};

struct UseCaseLinkPaintOptions {
    bool dark = false;
    std::optional<QString> selectedLinkId;
    std::optional<QPointF> rubberFrom;
    std::optional<QPointF> rubberTo;
    QSet<QString> highlightLinkIds;
    std::optional<QColor> highlightColor; // none: #C62828
};

// The links of a use-case diagram as board lines, one per link whose nodes exist, in document
// order, along their paths: include and extend dashed with an open head, generalisation with a
// hollow triangle, association plain; then the rubber band (id "#rubber").
QList<LineDrawing> useCaseLinkLines(const UseCaseDiagramEditor &editor, const UseCaseLinkPaintOptions &options);

// useCaseLinkLines() for a board that asks again on every drag step: a link whose ends, kind
// and pen stayed the same is handed back as drawn before.
class UseCaseLinkLineCache {
public:
    QList<LineDrawing> lines(const UseCaseDiagramEditor &editor, const UseCaseLinkPaintOptions &options);

private:
    // Each link's last drawing, by its place in the document, with what it was drawn from: a
    // drag step draws again only the links whose path or pen changed.
    struct Drawn {
        QString id;
        UcLinkKind kind;
        QList<QPointF> path; // compared exactly (QPointF's == is fuzzy)
        QColor color;
        double width;
        bool dark;
        LineDrawing line;
    };
    QList<std::optional<Drawn>> m_drawn;
};

class UseCaseLinkLayer : public DiagramEditorLineLayer {
    Q_OBJECT
    QML_ELEMENT

public:
    using DiagramEditorLineLayer::DiagramEditorLineLayer;

protected:
    void refresh() override;

private:
    UseCaseLinkLineCache m_cache;
};
