#pragma once

#include "modules/diagramme/models/rel_models.h"
#include "utils/vel_snapshot_history.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

struct DiagramRouteTrace;
struct DiagramLaneMemo;

// The editing state of the relational editor without any UI: the document, the selection, the
// connect drag from a port, the rewiring of one end of the selected foreign key, numbering and
// the undo history. Every document change snapshots first, except the steps of a table drag,
// whose caller snapshots once with remember() when the drag starts. A view-only editor refuses
// all changes.
class RelModelEditor {
public:
    static constexpr double kPortCatch = 28; // a released drag lands only on a port closer than this
    static constexpr double kLineCatch = 28; // a press selects a foreign key closer than this

    struct PortRef {
        QString tableId;
        DiagramNesw side;
    };

    // The foreign-key dialog's fields, as preset and as confirmed.
    struct FkFields {
        QString fromTableId;
        QString toTableId;
        QString fromColumn;
        QString toColumn;
    };

    // A connect drag that reached a port of another table: the dialog opens for it, and its
    // close hands this back to finishLink().
    struct PendingLink {
        QString fromTableId;
        DiagramNesw fromSide;
        QString toTableId;
        DiagramNesw toSide;
        QStringList knownFkIds;
    };

    // missing: the edited key is gone, or the editor is view-only.
    enum class FkApply { applied, sameTable, missing };

    // The column types the table dialog offers, in its order.
    static const QStringList &columnTypes();
    // What the dialog's type choice shows: the type when it is offered, else "INTEGER".
    static QString shownColumnType(const QString &type);

    explicit RelModelEditor(bool viewOnly = false) : m_viewOnly(viewOnly) {}

    bool viewOnly() const { return m_viewOnly; }
    const RelModelDocument &document() const { return m_document; }
    // Takes a whole document in: numbering continues after its highest id number; history,
    // selection, drag and rewiring are cleared.
    void setDocument(RelModelDocument document);
    // The saved name; not an edit.
    void setTitle(const QString &title) { m_document.title = title; }

    const std::optional<QString> &selectedTableId() const { return m_selectedTable; }
    const std::optional<QString> &selectedFkId() const { return m_selectedFk; }
    void selectTable(const QString &id, bool clearConnect = false);
    void selectFk(const QString &id, bool clearConnect = false);
    void clearSelection();

    int idCounter() const { return m_idCounter; }
    QString nextId(const QString &prefix);

    // Snapshot before a drag; false in view-only mode.
    bool remember();
    bool undo();
    bool redo();
    const VelSnapshotHistory<RelModelDocument> &history() const { return m_history; }

    // Where a table lands without a drop point, k tables being on the board already.
    static QPointF defaultPosition(int k);
    // A table with the single "id" column, named `word` and the number after its id's; selected.
    // Returns its id, empty in view-only mode.
    QString addTable(const QString &word, std::optional<QPointF> at = std::nullopt);
    bool deleteSelected();
    // Drag step of a table; no snapshot, no clamping, nothing while a link or rewiring is drawn.
    void moveTable(const QString &id, QPointF delta);

    // The table dialog's "Spalte": "spalteN" (N = the count after adding), INTEGER, no key.
    static void addDialogColumn(QList<RelColumn> &columns);
    // The table dialog's write-back: a non-empty trimmed name, the named columns, else "id".
    static void applyTableDialogTo(RelTable &table, const QString &name, const QList<RelColumn> &columns);
    bool applyTableDialog(const QString &tableId, const QString &name, const QList<RelColumn> &columns);

    // The foreign-key dialog's preset; none with fewer than two tables.
    std::optional<FkFields> fkDialogPreset(const std::optional<QString> &existingId,
                                           const std::optional<QString> &fromId = std::nullopt,
                                           const std::optional<QString> &toId = std::nullopt) const;
    // The dialog's confirmation: a new key without `existingId`, else that key changed.
    FkApply applyFkDialog(const std::optional<QString> &existingId, const FkFields &fields);

    void startPortDrag(const QString &tableId, DiagramNesw side);
    void updatePortDrag(QPointF point);
    // Ends the connect drag; a pending link when it reached another table's port.
    std::optional<PendingLink> endPortDrag(QPointF point);
    std::optional<PendingLink> linkPorts(const QString &fromId, DiagramNesw fromSide, const QString &toId,
                                         DiagramNesw toSide);
    // After the dialog of a link closed: the dragged e/w ports become the new key's sides (a
    // second undo step, taken also when the dialog made no key).
    void finishLink(const PendingLink &link);
    std::optional<PortRef> nearestPortAt(QPointF point, const QString &skipTableId,
                                         std::optional<DiagramNesw> exceptSide = std::nullopt) const;
    const std::optional<PortRef> &dragSource() const { return m_dragSource; }
    const std::optional<QPointF> &dragPoint() const { return m_dragPoint; }

    // Rewiring one end of the selected key: true the from end.
    void startRewire(bool fromEnd);
    bool endRewire(QPointF point);
    // A moved end dropped on a port of the key's other table: its handle lay over a port of its
    // own table, and a key cannot join a table to itself, so the drag draws a new key from that
    // port. None (and the rewiring goes on) for any other drop.
    std::optional<PendingLink> rewireAsNewLink(QPointF point);
    const std::optional<bool> &rewireFromEnd() const { return m_rewireFromEnd; }
    // Where the rubber band starts: the port of a connect drag, or the fixed end of a rewiring.
    std::optional<QPointF> rubberFrom() const;

    // The key whose line passes nearest the point, within reach; `lines` are the keys' lines in
    // document order (relFkPolylines(), as the board draws them).
    std::optional<QString> hitFk(QPointF point) const;
    std::optional<QString> hitFk(QPointF point, const QList<QList<QPointF>> &lines) const;
    bool reverseSelectedFk();
    // The grid of three columns, and every key turned to the facing left or right sides.
    bool arrange();

private:
    bool edit();
    // A history snapshot taken in as the document; the history itself stays.
    bool restore(std::optional<RelModelDocument> snapshot);
    RelForeignKey *fkById(const QString &id);
    void clearConnect();

    bool m_viewOnly = false;
    RelModelDocument m_document;
    std::optional<QString> m_selectedTable;
    std::optional<QString> m_selectedFk;
    std::optional<PortRef> m_dragSource;
    std::optional<QPointF> m_dragPoint;
    std::optional<bool> m_rewireFromEnd;
    int m_idCounter = 1;
    VelSnapshotHistory<RelModelDocument> m_history;
};

// The polyline a foreign key is drawn and hit along, round any table the direct one would run
// through; empty when one of its tables is missing.
QList<QPointF> relFkPolyline(const RelModelDocument &document, const RelForeignKey &fk);
// Every key's line in document order (empty where one of its tables is missing), as the board
// draws them: keys that end on one column from one side part within its row, and keys that
// share a channel between tables take lanes of their own in it.
QList<QList<QPointF>> relFkPolylines(const RelModelDocument &document);
// Those lanes over the keys' lines as relFkPolyline gives them, in document order.
void relFkSpreadLanes(const RelModelDocument &document, QList<QList<QPointF>> &lines, DiagramLaneMemo *memo = nullptr);
// What the two passes after the lanes (keys on one line parted, inner pieces kept apart) took
// in and gave on the last call, kept between calls: a key whose line and surroundings stayed
// as they were keeps its result, which is the one a call without it gives.
struct RelFkPassMemo {
    struct Pass {
        QList<QList<QPointF>> in, out;
        QList<std::pair<int, int>> ends;
        QList<QRectF> tables;
    };
    Pass parted, apart;
};
// The same from the tables' boxes and each key's two tables (indices into them, -1 for none).
void relFkSpreadLanes(const QList<QRectF> &tables, const QList<std::pair<int, int>> &ends,
                      QList<QList<QPointF>> &lines, DiagramLaneMemo *memo = nullptr, RelFkPassMemo *passes = nullptr);
// The same between the key's two tables, round `others` (the document's other tables); `trace`
// collects what the line read of `others`.
QList<QPointF> relFkPolyline(const RelTable &from, const RelTable &to, const RelForeignKey &fk,
                             const QList<QRectF> &others, DiagramRouteTrace *trace = nullptr);
