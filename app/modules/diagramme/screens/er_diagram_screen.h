#pragma once

#include "modules/diagramme/models/er_diagram_editor.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/services/er_chen_lines.h"
#include "utils/row_list_model.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The ER editor screen's decisions (Chen notation): entities with their attribute ovals and
// relationship diamonds, in free editing, practice, one exam task or read-only with highlighted
// elements (the modes and their flow are the DiagramEditorScreenModel's). Every change goes
// through the editor core, so it can be undone.
class ErDiagramScreenModel : public DiagramEditorScreenModelOf<ErDiagramEditor, ErDiagramDocument> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList highlightEntityIds MEMBER m_highlightEntityIds NOTIFY highlightChanged)
    Q_PROPERTY(QStringList highlightRelationIds MEMBER m_highlightRelationIds NOTIFY highlightChanged)
    // What of the solution the document lacks.
    Q_PROPERTY(QStringList missingEntityIds READ missingEntityIds NOTIFY changed)
    Q_PROPERTY(QStringList missingRelationIds READ missingRelationIds NOTIFY changed)
    // The boxes: id, name, x, y, selected, highlighted.
    Q_PROPERTY(RowListModel *entityModel READ entityModel CONSTANT)
    // The ovals: id ("<entity>#<index>"), entityId, index, name, key, x, y, w, h.
    Q_PROPERTY(RowListModel *attributeModel READ attributeModel CONSTANT)
    // The diamonds: id, label, x, y, selected, highlighted.
    Q_PROPERTY(RowListModel *diamondModel READ diamondModel CONSTANT)
    // The port handles on display: id, entityId, side, x, y, active.
    Q_PROPERTY(RowListModel *portModel READ portModel CONSTANT)
    // While a rewiring runs, the port marks of every entity: id, x, y.
    Q_PROPERTY(RowListModel *markerModel READ markerModel CONSTANT)
    // The two end handles of the selected relationship: id ("from"/"to"), fromEnd, x, y, active.
    Q_PROPERTY(RowListModel *endModel READ endModel CONSTANT)
    // The same rows as lists, for one-off reads.
    Q_PROPERTY(QVariantList entities READ entities NOTIFY drawingChanged)
    Q_PROPERTY(QVariantList relations READ relations NOTIFY drawingChanged)
    Q_PROPERTY(QString selectedEntityId READ selectedEntityId NOTIFY changed)
    Q_PROPERTY(QString selectedRelationId READ selectedRelationId NOTIFY changed)
    // A connect drag or a rewiring runs: nothing else is dragged meanwhile.
    Q_PROPERTY(bool linking READ linking NOTIFY changed)
    Q_PROPERTY(QString dragSourceId READ dragSourceId NOTIFY changed)

public:
    explicit ErDiagramScreenModel(QObject *parent = nullptr);

    bool canExportPdf() const override { return !m_editor.document().entities.isEmpty(); }
    bool hasSelection() const override
    {
        return m_editor.selectedEntityId().has_value() || m_editor.selectedRelationId().has_value();
    }
    QStringList missingEntityIds() const;
    QStringList missingRelationIds() const;
    RowListModel *entityModel() const { return m_entityModel; }
    RowListModel *attributeModel() const { return m_attributeModel; }
    RowListModel *diamondModel() const { return m_diamondModel; }
    RowListModel *portModel() const { return m_portModel; }
    RowListModel *markerModel() const { return m_markerModel; }
    RowListModel *endModel() const { return m_endModel; }
    QVariantList entities() const;
    QVariantList relations() const;
    QString selectedEntityId() const { return m_editor.selectedEntityId().value_or(QString()); }
    QString selectedRelationId() const { return m_editor.selectedRelationId().value_or(QString()); }
    bool linking() const { return m_editor.dragPoint().has_value(); }
    QString dragSourceId() const { return m_editor.dragSource() ? m_editor.dragSource()->entityId : QString(); }
    QRectF boardExtent() const override { return ErDiagramEditor::extent(m_editor.document()); }
    QList<QRectF> boardRects() const override { return ErDiagramEditor::boardRects(m_editor.document()); }
    QList<QRectF> lineRects() const override;
    QList<QRectF> boxesOf(const QStringList &ids) const override { return rectsOf(m_editor.document().entities, ids); }
    // Entities, their ovals and the diamonds; not the room their fans take.
    QList<QRectF> pressBoxes() const override;
    QSet<QString> highlightedRelations() const;

    // `at`: a board point, or nothing for the default place.
    Q_INVOKABLE void addEntity(const QVariant &at = QVariant());
    Q_INVOKABLE void selectEntity(const QString &id);
    // An edit gesture on a box: any connect drag ends and the box is selected; false when the
    // entity is gone.
    Q_INVOKABLE bool beginEntityEdit(const QString &id);
    Q_INVOKABLE void beginDrag();
    // A diamond drag selects its relationship first.
    Q_INVOKABLE void beginDiamondDrag(const QString &id);
    Q_INVOKABLE void moveEntity(const QString &id, QPointF delta);
    Q_INVOKABLE void moveAttribute(const QString &entityId, int index, QPointF delta);
    Q_INVOKABLE void moveDiamond(const QString &id, QPointF delta);
    Q_INVOKABLE QString hitRelation(QPointF point) const { return m_editor.hitRelation(point).value_or(QString()); }
    Q_INVOKABLE void selectRelation(const QString &id, bool clearConnect = false);
    Q_INVOKABLE void reverseSelected();

    Q_INVOKABLE void startRewire(bool fromEnd);
    Q_INVOKABLE void endRewire(QPointF point);

    // The relationship dialog's working values: {fromId, toId, fromCard, toCard ("one"/"many"),
    // fromSide, toSide ("" for none), label, labelChoices, entities: [{id, name}]}. Empty, with
    // a snack bar, while there are fewer than two entities. `existingId` empty for a new one;
    // `initial` a connect drop's map.
    Q_INVOKABLE QVariantMap relationForDialog(const QString &existingId, const QVariantMap &initial = {}) const;
    // False (with a snack bar for one entity at both ends) when nothing changed.
    Q_INVOKABLE bool applyRelationDialog(const QString &existingId, const QVariantMap &values);

    // The entity dialog's working copy: {name, title, attributes: [{name, key}]}.
    Q_INVOKABLE QVariantMap entityForDialog(const QString &id) const;
    Q_INVOKABLE QStringList entityNameSuggestions() const;
    Q_INVOKABLE QStringList attributeSuggestions(const QString &entityName) const;
    Q_INVOKABLE QVariantList pickAttribute(const QVariantList &rows, const QString &text) const;
    Q_INVOKABLE QVariantList addDialogAttribute(const QVariantList &rows) const;
    Q_INVOKABLE void applyEntityDialog(const QString &id, const QString &name, const QVariantList &rows);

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
    QString pdfFileName() const override { return QStringLiteral("er-diagramm-chen"); }
    void refreshElements() override;
    void hoveredChanged() override { syncHandles(); }
    void movingEnded() override { syncHandles(); }

private:
    bool exercise() const { return examMode() || practiceMode(); }
    QVariantMap entityRow(const ErEntity &e) const;
    QVariantMap diamondRow(const ErRelation &r) const;
    QList<QVariantMap> attributeRows(const ErEntity &e) const;
    void syncHandles();
    // After a drag step of one entity: its rows, its relationships' diamonds and the handles.
    void entityMoved(const QString &id);

    QStringList m_highlightEntityIds;
    QStringList m_highlightRelationIds;
    RowListModel *m_entityModel;
    RowListModel *m_attributeModel;
    RowListModel *m_diamondModel;
    RowListModel *m_portModel;
    RowListModel *m_markerModel;
    RowListModel *m_endModel;
};

// The lines of the screen's document (an ErDiagramScreenModel) as scene-graph lines: beneath
// the items the connectors, relationship lines and rubber band, or (cardsOnly) the cardinality
// labels above them; a change rebuilds only the lines that differ.
class ErDiagramLineLayer : public DiagramEditorLineLayer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool cardsOnly MEMBER m_cardsOnly NOTIFY settingsChanged)

public:
    using DiagramEditorLineLayer::DiagramEditorLineLayer;

protected:
    void refresh() override;

private:
    bool m_cardsOnly = false;
    ErChenLineCache m_cache;
};
