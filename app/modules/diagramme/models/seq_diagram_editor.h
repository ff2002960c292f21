#pragma once

#include "modules/diagramme/models/seq_models.h"
#include "modules/diagramme/utils/diagram_label_cache.h"
#include "utils/vel_snapshot_history.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

// The editing state of the sequence editor without any UI: the document, the selection of one
// lifeline, message and fragment, drawing and re-attaching messages, the drag steps of bars,
// grips and fragments, element numbering and the undo history. Every document change snapshots
// first, except drag steps, whose caller snapshots once with remember() when the drag starts.
// A view-only editor refuses every change except drag steps, which only move the shown copy.
class SeqDiagramEditor {
public:
    static constexpr double kPortCatch = 28;    // a released drag takes only a port closer than this
    static constexpr double kLineCatch = 28;    // a press picks a message closer than this
    static constexpr double kRewireCatch = 56;  // a moved end takes a lifeline this close in x
    static constexpr double kMinMessageY = 128;
    static constexpr double kMessageGap = 18;   // messages closer than this are pushed apart
    static constexpr double kMessageStep = 28;
    static constexpr double kMinBar = 48;
    static constexpr double kBarTop = 108;      // life bars start no higher
    static constexpr double kFragmentTop = 116; // fragments start no higher
    static constexpr double kLoopDrop = 22;     // a self message's loop runs this far down

    explicit SeqDiagramEditor(bool viewOnly = false) : m_viewOnly(viewOnly) {}

    bool viewOnly() const { return m_viewOnly; }
    const SeqDocument &document() const { return m_document; }
    // Takes a whole document in: numbering continues after its highest id; history, selection
    // and drags are cleared.
    void setDocument(SeqDocument document);
    void setTitle(const QString &title) { m_document.title = title; }
    // An opened file's short life bars widened to their activations (older files kept them apart).
    static void migrateLifeBars(SeqDocument &document);

    const std::optional<QString> &selectedLifelineId() const { return m_selectedLifeline; }
    const std::optional<QString> &selectedMessageId() const { return m_selectedMessage; }
    const std::optional<QString> &selectedFragmentId() const { return m_selectedFragment; }
    bool hasSelection() const { return m_selectedLifeline || m_selectedMessage || m_selectedFragment; }
    // A tap on a lifeline's head, zone or bar: a fragment selection stays.
    void selectLifeline(const QString &id);
    // `clearConnect` also ends a message being drawn.
    void selectMessage(const QString &id, bool clearConnect = false);
    void selectFragment(const QString &id);
    // Before a lifeline is renamed: drags are ended and the lifeline selected.
    void openLifeline(const QString &id);

    int nextSeq() const { return m_nextSeq; }
    bool remember();
    bool undo();
    bool redo();
    const VelSnapshotHistory<SeqDocument> &history() const { return m_history; }

    // --- the board's extent ---
    struct MessageLabel;
    // Wide enough for every lifeline and for the labels as placed (messageLabels).
    static double canvasWidth(const SeqDocument &document, const QList<MessageLabel> &labels);
    static double canvasHeight(const SeqDocument &document);

    // --- lifelines, bars and fragments ---
    // How far a new lifeline keeps from the others.
    static constexpr double kLifelineApart = 120;
    // Lifeline heads are 96 wide: two closer than this lie on each other.
    static constexpr double kHeadsApart = 96;
    // Moves lifelines right, keeping their order from left to right (equal x in document order)
    // and the leftmost in place, until every two heads stand kHeadsApart apart; true when one
    // moved. An opened file, a head's drop and the PDF keep their heads apart so.
    static bool keepHeadsApart(SeqDocument &doc);
    // A lifeline's head dropped: the heads kept apart (a drag step, without a snapshot).
    bool dropHead() { return keepHeadsApart(m_document); }
    // Appends a lifeline named `name` at the drop x, else to the right of the others, moved right
    // of any closer than kLifelineApart; returns its id, empty on a view-only page. The new
    // lifeline is selected.
    QString addLifeline(bool isActor, const QString &name, std::optional<double> atX = std::nullopt);
    // Where the next fragment or message below the others goes.
    double nextMessageY() const;
    // Appends a fragment below the messages; none without a lifeline.
    QString addFragment(SeqFragmentKind kind);
    // The x extent all fragment frames share before the labels are placed: (left, width), 56
    // beyond the outermost lifelines, or 40 to 320 without any.
    static std::pair<double, double> fragmentBounds(const SeqDocument &document);
    // A fragment's frame height: 40 at the least.
    static double fragmentHeight(const SeqFragment &f) { return std::max(40.0, f.yEnd - f.yStart); }
    bool renameLifeline(const QString &id, const QString &name);
    bool applyFragmentDialog(const QString &id, SeqFragmentKind kind, const QString &guard, const QString &elseGuard);

    // Drag steps (no snapshot).
    void moveLifelineX(const QString &id, double dx);
    void moveBar(const QString &id, double dy);
    void moveBarTop(const QString &id, double dy);
    void moveBarBottom(const QString &id, double dy);
    void moveFragment(const QString &id, double dy);
    void moveFragmentBottom(const QString &id, double dy);
    void moveElseLine(const QString &id, double dy);
    void moveMessage(const QString &id, double dy);

    // --- messages ---
    // The port heights of a lifeline: every 40 from lifeStart + 16 down to lifeEnd − 8, or one in
    // the middle of a bar too short for that.
    static QList<double> portYs(const SeqLifeline &lifeline);
    // A message's two ends; a self message runs down kLoopDrop on its lifeline.
    static std::pair<QPointF, QPointF> messageEnds(const SeqLifeline &from, const SeqLifeline &to, double y);
    // The path drawn for a message: a line, or the loop of a self message.
    static QList<QPointF> messagePath(const SeqLifeline &from, const SeqLifeline &to, double y);
    // A message's label as the board shows it, its kind's stereotype first.
    static QString messageText(const SeqMessage &m);
    // The life bars and activations of the board, which cover what is drawn beneath them.
    static QList<QRectF> barRects(const SeqDocument &doc);
    // A label's size on the board.
    static QSizeF messageLabelSize(const QString &text);
    // A message's label as placed: its box and its text, on more than one line where it wraps.
    struct MessageLabel {
        QRectF rect;
        QString text;
        bool operator==(const MessageLabel &) const = default;
    };
    // Moves lifelines apart, keeping their order and the leftmost in place, until every message's
    // label has room between the bars its line passes: a line between neighbours holds its label
    // between their bars, a longer line in the widest gap it spans, a self message's right of its
    // bar.
    static void spreadForLabels(SeqDocument &doc);
    // What a pass of messageLabels found, for the next pass to start from.
    struct LabelMemo {
        struct Row {
            QString id, fromId, toId, label;
            SeqMessageKind kind = SeqMessageKind::sync;
            double fromX = 0, toX = 0, y = 0;
            bool drawn = false; // with its lifelines
            QList<QRectF> pieces;
            MessageLabel placed; // where it has a label
            // Where it looked for its place: over the middle above its line, nothing on it,
            // only that place.
            QRectF reach;
            bool sameLine(const Row &o) const
            {
                return fromX == o.fromX && toX == o.toX && y == o.y && drawn == o.drawn && kind == o.kind
                       && diagramSameText(id, o.id) && diagramSameText(fromId, o.fromId)
                       && diagramSameText(toId, o.toId) && diagramSameText(label, o.label);
            }
        };
        QList<QRectF> bars; // and the fragments' texts and frame lines
        QList<Row> rows; // by message index
        double boardLeft = 0; // the board's left edge
        double textScale = 1;
        int placedAnew = 0; // by the last pass
    };
    // Every message's label as the board, the PDF and the check place it, by message index (a
    // null rect for one without text or lifelines), from the top message down. A label lies on
    // no fragment's tag or guard, and but for the last resort below on no bar; it keeps off the
    // other messages' lines and the labels above it where it can: above its line, over the middle or as near it as a
    // clear place between the bars it passes; else below the line likewise; else wrapped on
    // two or three lines that fit there; else beside the bar at one of its ends, the one it
    // points to first. A self message's label starts right of its bar. Only where no such
    // place is clear of the other lines does a label lie on one, and only where none is clear
    // of the bars does it go to the first free place along its row, right of it, else left,
    // where no other line lies nearer than its own; where no such place is, it stands above its
    // line over the middle, across the bars there (it is drawn over them). A fragment's frame
    // counts as a bar along its top, bottom, left and else lines (its right edge moves out to
    // hold the labels inside, fragmentRight).
    // With a memo of the last pass, a label is placed anew only where its line changed or a
    // bar, line or label placed before it changed within its reach (the rest keep their place,
    // as they would take it again): a drag step places few. `byId`: the lifelines by id, where
    // the caller has them already. `textScale`: label boxes this much larger than the board's,
    // for a page whose text shrinks less than its drawing.
    static QList<MessageLabel> messageLabels(const SeqDocument &doc, LabelMemo *memo = nullptr,
                                             const QHash<QString, const SeqLifeline *> *byId = nullptr,
                                             double textScale = 1);

    void startPortDrag(const QString &lifelineId, double y);
    void updatePortDrag(QPointF point);
    // Adds a message to the nearest port within reach; returns its id.
    std::optional<QString> endPortDrag(QPointF point);
    const std::optional<QString> &dragFromLifelineId() const { return m_dragFrom; }
    const std::optional<double> &dragFromY() const { return m_dragFromY; }
    const std::optional<QPointF> &dragPoint() const { return m_dragPoint; }
    const std::optional<bool> &rewireFromEnd() const { return m_rewireFromEnd; }
    struct PortRef {
        QString lifelineId;
        double y = 0;
    };
    // Lifelines in document order; the first of equally near ports wins; the drag's own port
    // is left out.
    std::optional<PortRef> nearestPortAt(QPointF point) const;
    std::optional<QString> addMessage(const QString &fromId, double y, const QString &toId);
    std::optional<QString> hitMessage(QPointF point) const;

    // The selected message's two ends (start, end), while its lifelines exist.
    std::optional<std::pair<QPointF, QPointF>> selectedMessageEnds() const;
    void startRewire(bool fromEnd, QPointF point);
    bool endRewire(QPointF point);
    // The lifeline nearest in x within 56; the later of two equally near wins.
    std::optional<QString> lifelineNear(QPointF point) const;
    std::optional<QPointF> rubberFrom() const;
    // The dialog's OK: a blank label keeps the old one; kind and direction in the same step.
    bool applyMessageDialog(const QString &id, const QString &label, SeqMessageKind kind, bool reverse);
    bool reverseSelectedMessage();

    // A fragment first, then a message, then a lifeline with its messages and activations.
    bool deleteSelected();
    // Lifelines spread out as far as their labels need, bars reset, then the rows laid out anew.
    bool arrange();
    // The messages in their order one row apart from y 148, a self message's loop a row of its
    // own, fragments around the messages they held with room for their tags and guards, the
    // bars stretched over them.
    static void layOutRows(SeqDocument &doc);
    // Where the board draws a fragment's frame and texts and what they say: its kind tag, its
    // guard (null without one) and, for an alt, its else guard below the else line at
    // `elseLineY` ("[else]" where it has none).
    struct FragmentTexts {
        QRectF frame, tag, guard, elseGuard;
        QString tagText, guardText, elseGuardText;
        double elseLineY = 0;
    };
    // `right`: the frames' shared right edge (fragmentRight); none: where fragmentBounds ends, as
    // far as a frame reaches before the labels are placed.
    static FragmentTexts fragmentTexts(const SeqDocument &doc, const SeqFragment &f,
                                       std::optional<double> right = std::nullopt);
    // The right edge every fragment frame shares: where fragmentBounds ends, or further where a
    // label within a fragment's height reaches beyond (one beside the rightmost bar), so the
    // frame holds its messages' labels.
    static double fragmentRight(const SeqDocument &doc, const QList<MessageLabel> &labels);

private:
    bool edit() { return remember(); }
    QString newId(const QString &prefix) { return prefix + QLatin1Char('_') + QString::number(m_nextSeq++); }
    void renumber();
    void clearDrags();
    bool restore(std::optional<SeqDocument> snapshot);
    SeqLifeline *lifeline(const QString &id);
    SeqMessage *message(const QString &id);
    SeqFragment *fragment(const QString &id);
    // Stretches a life bar to cover a message at y.
    static void coverRow(SeqLifeline &l, double y);
    // The same for a lifeline by id.
    void cover(const QString &lifelineId, double y);

    bool m_viewOnly = false;
    SeqDocument m_document;
    std::optional<QString> m_selectedLifeline;
    std::optional<QString> m_selectedMessage;
    std::optional<QString> m_selectedFragment;
    std::optional<QString> m_dragFrom;
    std::optional<double> m_dragFromY;
    std::optional<QPointF> m_dragPoint;
    std::optional<bool> m_rewireFromEnd;
    int m_nextSeq = 1;
    VelSnapshotHistory<SeqDocument> m_history;
};
