#pragma once

#include "modules/diagramme/models/rel_model_editor.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/services/rel_fk_painter.h"
#include "utils/row_list_model.h"

#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The relational editor screen's decisions: free editing of a saved or new model, generated
// practice exercises, one task of an exam, or a fixed model shown read-only with highlighted
// tables and foreign keys (the modes and their flow are the DiagramEditorScreenModel's). The
// cards, dialogs and handles are QML; every change goes through the editor core, so it can be
// undone.
class RelModelScreenModel : public DiagramEditorScreenModelOf<RelModelEditor, RelModelDocument> {
    Q_OBJECT
    QML_ELEMENT
    // What of the solution the document lacks.
    Q_PROPERTY(QStringList missingTableIds READ missingTableIds NOTIFY changed)
    Q_PROPERTY(QStringList missingFkIds READ missingFkIds NOTIFY changed)
    // The solution's columns the document lacks or marks otherwise: "<table id>#<row index>".
    Q_PROPERTY(QStringList missingColumnIds READ missingColumnIds NOTIFY changed)
    // Rows drawn in the highlight colour, in the same form.
    Q_PROPERTY(QStringList highlightColumnIds MEMBER m_highlightColumnIds NOTIFY highlightChanged)
    // The cards, one row each: id, name, x, y, w, h, selected, highlighted, rows: [{key, name,
    // type}].
    Q_PROPERTY(RowListModel *tableModel READ tableModel CONSTANT)
    // The port dots on display: id ("<table>_<side>"), tableId, side, x, y; those of the
    // hovered, the selected and the linking table.
    Q_PROPERTY(RowListModel *portModel READ portModel CONSTANT)
    // The two end handles of the selected foreign key: id ("from"/"to"), fromEnd, x, y.
    Q_PROPERTY(RowListModel *endModel READ endModel CONSTANT)
    // While an end is rewired, every table's ports: id, x, y.
    Q_PROPERTY(RowListModel *markerModel READ markerModel CONSTANT)
    // The same card rows as a list, for one-off reads.
    Q_PROPERTY(QVariantList tables READ tables NOTIFY drawingChanged)
    Q_PROPERTY(QString selectedTableId READ selectedTableId NOTIFY changed)
    Q_PROPERTY(QString selectedFkId READ selectedFkId NOTIFY changed)
    Q_PROPERTY(QString dragSourceId READ dragSourceId NOTIFY changed)
    Q_PROPERTY(QString dragSourceSide READ dragSourceSide NOTIFY changed)
    // "" while no end is rewired, else "from" or "to".
    Q_PROPERTY(QString rewiringEnd READ rewiringEnd NOTIFY changed)
    Q_PROPERTY(bool linking READ linking NOTIFY changed)
    Q_PROPERTY(QStringList columnTypes READ columnTypes CONSTANT)

public:
    explicit RelModelScreenModel(QObject *parent = nullptr);

    bool canExportPdf() const override { return !m_editor.document().tables.isEmpty(); }
    bool hasSelection() const override
    {
        return m_editor.selectedTableId().has_value() || m_editor.selectedFkId().has_value();
    }
    QStringList missingTableIds() const;
    QStringList missingFkIds() const;
    QStringList missingColumnIds() const;
    RowListModel *tableModel() const { return m_tableModel; }
    RowListModel *portModel() const { return m_portModel; }
    RowListModel *endModel() const { return m_endModel; }
    RowListModel *markerModel() const { return m_markerModel; }
    QVariantList tables() const;
    QString selectedTableId() const { return m_editor.selectedTableId().value_or(QString()); }
    QString selectedFkId() const { return m_editor.selectedFkId().value_or(QString()); }
    QString dragSourceId() const { return m_editor.dragSource() ? m_editor.dragSource()->tableId : QString(); }
    QString dragSourceSide() const;
    QString rewiringEnd() const;
    bool linking() const { return m_editor.dragPoint().has_value(); }
    QStringList columnTypes() const { return RelModelEditor::columnTypes(); }
    QList<QRectF> boardRects() const override { return rectsOf(m_editor.document().tables); }
    QList<QRectF> lineRects() const override;
    QList<QRectF> boxesOf(const QStringList &ids) const override { return rectsOf(m_editor.document().tables, ids); }

    // A table at a board point, or at the next default place without one.
    Q_INVOKABLE void addTable(const QVariant &at = QVariant());
    Q_INVOKABLE void selectTable(const QString &id, bool clearConnect = false);
    Q_INVOKABLE void beginDrag();
    Q_INVOKABLE void moveTable(const QString &id, QPointF delta);

    // The table dialog's working copy: {name, columns: [{name, type, shownType, isPrimaryKey,
    // isForeignKey}]}; empty for an unknown table.
    Q_INVOKABLE QVariantMap tableForDialog(const QString &id) const;
    // The working columns with "spalteN" appended.
    Q_INVOKABLE QVariantList addDialogColumn(const QVariantList &columns) const;
    Q_INVOKABLE void applyTableDialog(const QString &id, const QString &name, const QVariantList &columns);

    // The foreign-key dialog's preset: {existingId, fromId, toId, fromColumn, toColumn, tables:
    // [{id, name}]}; empty, with a snack bar, when there are fewer than two tables. Empty ids
    // stand for none.
    Q_INVOKABLE QVariantMap foreignKeyDialog(const QString &existingId, const QString &fromId = QString(),
                                             const QString &toId = QString()) const;
    // The dialog's confirmation; false (with a snack bar) when both ends name the same table.
    Q_INVOKABLE bool applyForeignKeyDialog(const QString &existingId, const QString &fromId, const QString &toId,
                                           const QString &fromColumn, const QString &toColumn);

    // A press on a line: selects it; a second press on it opens its dialog (the caller's part).
    Q_INVOKABLE QString hitFk(QPointF point) const;
    // The keys' lines hitFk() reads, which the board's drawing keeps up to date.
    RelFkLineCache *keyLines() const { return &m_keyLines; }
    // What the board's drawing of the keys keeps between two drawings; a fitted view reads its
    // label places (lineRects), so that it places only the labels that changed since.
    RelFkDrawingCache *keyDrawing() const { return &m_keyDrawing; }
    Q_INVOKABLE void selectFk(const QString &id, bool clearConnect = false);
    Q_INVOKABLE void reverseSelectedFk();

    Q_INVOKABLE void finishLink();
    Q_INVOKABLE void startRewire(bool fromEnd);
    // A pending link (as a connect drag's drop gives) where the moved end means a new key.
    Q_INVOKABLE QVariantMap endRewire(QPointF point);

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
    QString pdfFileName() const override { return QStringLiteral("datenbankmodell"); }
    void refreshElements() override;
    void hoveredChanged() override { syncHandles(); }

private:
    QVariantMap tableRow(const RelTable &t) const;
    void syncHandles();

    QStringList m_highlightColumnIds;
    std::optional<RelModelEditor::PendingLink> m_pendingLink;
    RowListModel *m_tableModel;
    RowListModel *m_portModel;
    RowListModel *m_endModel;
    RowListModel *m_markerModel;
    // The keys' lines as the board draws them, for hitFk() too: a press or hover then routes
    // no key the drawing has routed already.
    mutable RelFkLineCache m_keyLines;
    mutable RelFkDrawingCache m_keyDrawing;
};

// The foreign-key lines of the screen's document (a RelModelScreenModel) with their arrow
// heads and labels, and the rubber band, as scene-graph lines over the cards.
class RelFkLayer : public DiagramEditorLineLayer {
    Q_OBJECT
    QML_ELEMENT

public:
    using DiagramEditorLineLayer::DiagramEditorLineLayer;

protected:
    void refresh() override;
};
