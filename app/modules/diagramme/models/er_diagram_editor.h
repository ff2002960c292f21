#pragma once

#include "modules/diagramme/models/er_models.h"
#include "utils/vel_snapshot_history.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// The editing state of the ER editor (Chen notation) without any UI: the document, the
// selection, the connect drag from a port, the rewiring of the selected relationship's ends,
// element numbering and the undo history. Every document change snapshots first, except drag
// steps (entity, oval, diamond), whose caller snapshots once with remember() when the drag
// starts. A view-only editor refuses all changes but moving an oval.
class ErDiagramEditor {
public:
    static constexpr double kPortCatch = 28;     // a drop reaches only a port closer than this
    static constexpr double kRelationCatch = 28; // a press selects a line closer than this
    static constexpr double kDiamondGuard = 6;   // a press this close to a diamond is the diamond's

    struct PortRef {
        QString entityId;
        DiagramNesw side;
    };

    // A connect drag dropped on another entity's port: the relationship dialog's start values.
    struct LinkRequest {
        QString fromId;
        DiagramNesw fromSide;
        QString toId;
        DiagramNesw toSide;
    };

    // The relationship dialog's working values.
    struct RelationDialog {
        QString fromId;
        QString toId;
        ErCardinality fromCard = ErCardinality::one;
        ErCardinality toCard = ErCardinality::many;
        std::optional<DiagramNesw> fromSide;
        std::optional<DiagramNesw> toSide;
        QString label;
        QStringList labelChoices;
    };

    enum class RelationApply { applied, sameEntity, refused };

    explicit ErDiagramEditor(bool viewOnly = false) : m_viewOnly(viewOnly) {}

    bool viewOnly() const { return m_viewOnly; }
    const ErDiagramDocument &document() const { return m_document; }
    // Takes a whole document in: numbering continues after its highest id, history, selection,
    // connect drag and rewiring are cleared.
    void setDocument(ErDiagramDocument document);
    // The saved name; not an edit.
    void setTitle(const QString &title) { m_document.title = title; }

    const std::optional<QString> &selectedEntityId() const { return m_selectedEntity; }
    const std::optional<QString> &selectedRelationId() const { return m_selectedRelation; }
    void selectEntity(const QString &id);
    // Ends a running connect drag or rewiring without a change.
    void cancelLinking() { clearTransient(); }
    // `clearConnect` also ends a running connect drag.
    void selectRelation(const QString &id, bool clearConnect = false);

    int idSeq() const { return m_idSeq; }
    QString nextId(const QString &prefix);

    // Snapshot before a drag; false in view-only mode.
    bool remember();
    bool undo();
    bool redo();
    const VelSnapshotHistory<ErDiagramDocument> &history() const { return m_history; }

    // Where the k-th entity lands without a drop point.
    static QPointF defaultPosition(int k);
    // Adds an entity named `word` followed by the next sequence number; in an exercise it has no
    // attributes, else the key "id". Returns its id, empty in view-only mode.
    QString addEntity(const QString &word, std::optional<QPointF> at, bool exercise);
    bool deleteSelected();

    // Drag steps; no snapshot, no snapping or clamping. Entities and diamonds stay put while a
    // connect drag or a rewiring runs; ovals move also on a read-only board.
    void moveEntity(const QString &id, QPointF delta);
    void moveAttribute(const QString &entityId, int index, QPointF delta);
    void moveDiamond(const QString &relationId, QPointF delta);

    // Lays the entities out in columns along the relationships (arrangeErColumns; a grid
    // without any) with every diamond in the gap between its entities. One snapshot before
    // everything, so one undo also brings hand-placed ovals back. False when there is no entity.
    bool arrange();

    // The line end of a relationship at its from (or to) entity (erLineEnd()): the stored side's
    // middle, or where the line towards the diamond centre leaves the box.
    static std::optional<QPointF> lineEnd(const ErDiagramDocument &document, const ErRelation &relation, bool fromEnd);
    static QPointF portPoint(const ErEntity &entity, DiagramNesw side);

    void startPortDrag(const QString &entityId, DiagramNesw side);
    // The pointer of a connect drag or a rewiring.
    void updateDrag(QPointF point);
    // Ends the connect drag; a drop on another entity's port asks for the relationship dialog.
    std::optional<LinkRequest> endPortDrag(QPointF point);
    const std::optional<PortRef> &dragSource() const { return m_dragSource; }
    const std::optional<QPointF> &dragPoint() const { return m_dragPoint; }
    // The nearest port closer than kPortCatch, leaving out only the port (exceptId, exceptSide).
    std::optional<PortRef> nearestPortAt(QPointF point, const QString &exceptId,
                                         std::optional<DiagramNesw> exceptSide = std::nullopt) const;

    // Rewiring one end of the selected relationship.
    void startRewire(bool fromEnd);
    // True when the moving end took another port.
    bool endRewire(QPointF point);
    const std::optional<bool> &rewireFromEnd() const { return m_rewireFromEnd; }
    // The fixed start of the rubber band: the source port, or the fixed end of a rewiring.
    std::optional<QPointF> rubberFrom() const;

    std::optional<QString> hitRelation(QPointF point) const;
    bool reverseSelectedRelation();

    // The dialog's start values for an existing relationship (or a new one). Labels offered:
    // "hat", the existing one, and the solution's labels (the catalogue's without a solution).
    std::optional<RelationDialog> relationDialog(const std::optional<QString> &existingId,
                                                 const std::optional<LinkRequest> &initial,
                                                 const ErDiagramDocument *solution) const;
    // `fallbackLabel` names a relationship whose label is empty.
    RelationApply applyRelationDialog(const std::optional<QString> &existingId, const RelationDialog &values,
                                      const QString &fallbackLabel);

    // The entity dialog's write-back: a name that is not empty, the named rows in their order,
    // fanned out anew, each oval clear of the other elements' shapes where the fan's place is not.
    bool applyEntityDialog(const QString &entityId, const QString &name, const QList<ErAttribute> &rows);
    // The dialog's "+ Attribut" row: "attributN" for the N-th row, no key.
    static void addDialogAttribute(QList<ErAttribute> &rows);
    // A tapped attribute suggestion taken into the working rows.
    static void pickAttribute(QList<ErAttribute> &rows, const QString &text, const ErDiagramDocument *solution);
    static QStringList entityNameSuggestions(const ErDiagramDocument *solution);
    // The attributes of the solution entity named like `entityName`, else of all of them.
    static QStringList attributeSuggestions(const ErDiagramDocument *solution, const QString &entityName);

    // The board for a document: around every entity with its ovals and every stored diamond.
    static QRectF extent(const ErDiagramDocument &document);
    static QList<QRectF> boardRects(const ErDiagramDocument &document);

private:
    bool edit() { return remember(); }
    // A snapshot from the history taken in, the history itself kept.
    bool restore(std::optional<ErDiagramDocument> snapshot);
    void clearTransient();
    ErRelation *relationById(const QString &id);

    bool m_viewOnly = false;
    ErDiagramDocument m_document;
    std::optional<QString> m_selectedEntity;
    std::optional<QString> m_selectedRelation;
    std::optional<PortRef> m_dragSource;
    std::optional<QPointF> m_dragPoint;
    std::optional<bool> m_rewireFromEnd;
    int m_idSeq = 1;
    VelSnapshotHistory<ErDiagramDocument> m_history;
};
