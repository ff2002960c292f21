#pragma once

#include "modules/diagramme/models/class_models.h"
#include "utils/vel_snapshot_history.h"

#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>

#include <optional>

// The editing state of the class-diagram editor without any UI: the document, the selection,
// the port drag, the kind of the next relation, element numbering and the undo history. Every
// document change snapshots first, except drag steps (move, resize, label), whose caller
// snapshots once with remember() when the drag starts. A view-only editor refuses all changes.
class ClassDiagramEditor {
public:
    static constexpr double kPortCatch = 28;     // a released drag links only to a port closer than this
    static constexpr double kRelationCatch = 28; // a press selects a relation closer than this

    struct PortRef {
        QString classId;
        ClassPortSide side;
    };

    // One edge of the class dialog's working copy.
    struct ClassDialogResult {
        QString name;
        bool isInterface = false;
        bool isAbstract = false;
        QList<ClassMember> members;
    };

    enum class ResizeEdge { n, e, s, w, ne, nw, se, sw };

    explicit ClassDiagramEditor(bool viewOnly = false) : m_viewOnly(viewOnly) {}

    bool viewOnly() const { return m_viewOnly; }
    const ClassDiagramDocument &document() const { return m_document; }
    // Takes a whole document in: numbering continues after its highest id, history and
    // selection are cleared; the multiplicities the user did not drag are placed
    // (placeUnmovedMultiplicities).
    void setDocument(ClassDiagramDocument document);
    // Every multiplicity the user did not drag takes a place by the board's rules, its own
    // where that is clear: once a document is taken in and once a dragged class comes to rest.
    // With `classes`, only those of their relations and those whose chip lies in `where` or by
    // one of those relations (what a drag of those classes from and to `where` can have
    // covered). No snapshot.
    void placeUnmovedMultiplicities(const QSet<QString> &classes = {}, const QRectF &where = {});
    // The saved name; not an edit.
    void setTitle(const QString &title) { m_document.title = title; }

    const std::optional<QString> &selectedClassId() const { return m_selectedClass; }
    const std::optional<QString> &selectedRelationId() const { return m_selectedRelation; }
    void selectClass(const QString &id);
    // Selecting a relation also makes its kind the kind of the next relation.
    void selectRelation(const QString &id, bool clearConnect = false);
    void clearSelection();

    ClassRelationKind currentKind() const { return m_currentKind; }
    // One undoable edit; also retypes the selected relation.
    void chooseKind(ClassRelationKind kind);

    int idCounter() const { return m_idCounter; }
    QString nextId(const QString &prefix);

    // Snapshot before a drag; false in view-only mode.
    bool remember();
    bool undo();
    bool redo();
    const VelSnapshotHistory<ClassDiagramDocument> &history() const { return m_history; }

    // The box position used without a drop point, for k classes already on the board.
    static QPointF defaultPosition(int k);
    // Adds a class (or interface) named `name`; returns its id, empty in view-only mode. A
    // matching solution class decides the interface and abstract flags and gives its members.
    QString addClass(bool isInterface, const QString &name, std::optional<QPointF> at = std::nullopt,
                     const UmlClass *match = nullptr);
    // "Klasse3"-style numbering: how many classes (or interfaces) exist plus one.
    int nextDefaultNumber(bool isInterface) const;
    bool deleteSelected();
    bool arrange();

    // Drag step of a box; no snapshot, no clamping.
    void moveClass(const QString &id, QPointF delta);
    // Drag step of a resize handle; no snapshot.
    void resizeClass(const QString &id, ResizeEdge edge, QPointF delta);

    void startPortDrag(const QString &classId, ClassPortSide side);
    void updatePortDrag(QPointF point);
    // Links to the nearest port of another class within reach, else to the box the drop lies
    // in (at its port nearest to the drop); returns the new relation id.
    std::optional<QString> endPortDrag(QPointF point);
    const std::optional<PortRef> &dragSource() const { return m_dragSource; }
    const std::optional<QPointF> &dragPoint() const { return m_dragPoint; }
    std::optional<PortRef> nearestPortAt(QPointF point, const QString &excludedId) const;
    std::optional<QString> linkPorts(const QString &fromId, ClassPortSide fromSide, const QString &toId,
                                     ClassPortSide toSide);

    std::optional<QString> hitRelation(QPointF point) const;
    bool reverseSelectedRelation();
    // The relation dialog's confirmation. After it, and after linkPorts(), multiplicities that
    // lie on a class, a line or another label move to a clear place.
    bool applyRelationDialog(const QString &relationId, const QString &fromMult, const QString &toMult, bool reverse);
    // Drag step of a multiplicity label; no snapshot. The label keeps that place from then on.
    void moveMultLabel(const QString &relationId, bool fromLabel, double t, int side);

    // The class dialog's "Hinzufügen": a public "attributN" of type String after the last
    // attribute, or a public "methodeN" of type void at the end (N = that kind's count + 1).
    static void addDialogMember(QList<ClassMember> &members, ClassMemberKind kind);
    // The class dialog's write-back rules.
    static void applyClassDialogTo(UmlClass &cls, const ClassDialogResult &result);
    bool applyClassDialog(const QString &classId, const ClassDialogResult &result);

private:
    bool edit();
    bool restore(std::optional<ClassDiagramDocument> snapshot);
    // The document in place of the present one, selection, drags and history cleared.
    void take(ClassDiagramDocument document);
    static void reverse(ClassRelation &r);

    bool m_viewOnly = false;
    ClassDiagramDocument m_document;
    std::optional<QString> m_selectedClass;
    std::optional<QString> m_selectedRelation;
    std::optional<PortRef> m_dragSource;
    std::optional<QPointF> m_dragPoint;
    ClassRelationKind m_currentKind = ClassRelationKind::association;
    int m_idCounter = 1;
    VelSnapshotHistory<ClassDiagramDocument> m_history;
};
