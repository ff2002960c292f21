#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

// The very same box (QRectF's == allows a fuzzy difference), and the same text: sharing its data
// with the other, as values kept from the last drawing do through a drag, or equal.
inline bool diagramSameBox(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}
inline bool diagramSameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}
// The very same point (QPointF's == is fuzzy), and the very same points one by one.
inline bool diagramSamePoint(QPointF a, QPointF b)
{
    return a.x() == b.x() && a.y() == b.y();
}
inline bool diagramSamePoints(const QList<QPointF> &a, const QList<QPointF> &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), diagramSamePoint);
}

// Whether the segment a-b meets the closed box r at all (clipped against its four sides). A
// segment that misses the box misses every place inside it.
bool diagramSegmentMeetsBox(QPointF a, QPointF b, const QRectF &r);

// The places of a drawing's line labels from its last pass, for a greedy placement that puts
// one label after the other and keeps each off boxes, lines and the labels placed before it.
// A drag step moves few of those: a label keeps its last place where its own inputs are the
// same and no box, line or earlier label that changed since the last pass comes into the area
// its search tested (or, for a search that counted the lines crossing each place it tested, no
// changed line makes such a place crossed or free). Every place the search would test then
// gives the same answer, so the result is that of a full placement. A pass over other labels,
// or other counts of boxes or lines, places all of them anew.
class DiagramLabelCache {
public:
    // What a label's own place is made of: its text and its line.
    struct Key {
        QString text;
        QList<QPointF> line;
        bool operator==(const Key &other) const;
    };

    // The area of the places a label's search tested: their overall box and, so that a change
    // beside a long search does not count, boxes of neighbouring places of at most kPiece.
    class Probe {
    public:
        static constexpr double kPiece = 80;
        void add(const QRectF &place);
        // An area around a tested place where only lines count (a place that keeps other lines
        // farther off than its own): a box or label that changes there changes no answer.
        void addLineRoom(const QRectF &room);
        const QRectF &all() const { return m_all; }
        const QList<QRectF> &pieces() const { return m_pieces; }

        // A tested place with what its test found: how many lines cross it, or -1 where a
        // box or label covers it (its lines were not asked). `near` is what the search looked
        // at around it (a caller's own measure, handed to its Crossing).
        struct Tested {
            QRectF place;
            QRectF near;
            int crossings = -1;
        };
        // Recorded by a search that counts the lines at each place (add() still comes first).
        void addTested(const QRectF &place, const QRectF &near, int crossings)
        {
            m_tested.append({place, near, crossings});
        }
        // Whether `line` runs along the label's own line somewhere.
        using Along = bool (*)(const QList<QPointF> &line, const QList<QPointF> &own);
        // The search settled for a place that lines cross (it found none that no line crosses),
        // chosen by how lines cross them: one running along its own line or another. A changed
        // line that crosses such a place only before or only after changes the answer; one that
        // crosses it both times too, unless `along` says it ran along the own line neither time.
        void settleOnCrossedPlaces(Along along = nullptr)
        {
            m_crossedDecide = true;
            m_along = along;
        }
        // Every place the search tested was recorded with addTested(): a changed box or label
        // then counts only where it covers one of them, before or after.
        void recordsEveryPlace() { m_everyPlace = true; }

    private:
        friend class DiagramLabelCache;
        static void grow(QRectF &all, QList<QRectF> &pieces, const QRectF &place);
        QRectF m_all;
        QList<QRectF> m_pieces;
        // The places and line rooms: where a changed line can change an answer.
        QRectF m_lineAll;
        QList<QRectF> m_linePieces;
        QList<Tested> m_tested;
        bool m_crossedDecide = false;
        Along m_along = nullptr;
        bool m_everyPlace = false;
    };
    // Whether the search for the label of `key` counts `line` as crossing the tested place (never
    // where the line's box keeps a pixel off the place).
    using Crossing = std::function<bool(const QList<QPointF> &line, const Key &key, const Probe::Tested &tested)>;

    // Starts a pass over the labels `ids` in placement order, with the boxes and lines (as
    // polylines) they avoid, each list in a fixed order.
    void begin(const QStringList &ids, const QList<QRectF> &boxes, const QList<QList<QPointF>> &lines);
    // Which lines a label's search does not look at, whatever their place (none when empty).
    using LineFilter = std::function<bool(const QList<QPointF> &line)>;
    // The last place of label `index` (in begin()'s order) where it still holds. With
    // `crossing`, and a search that counted the lines at each place it tested, a changed line
    // counts only where it changes whether one of those places is crossed; the counts then
    // follow the lines.
    std::optional<QRectF> reuse(qsizetype index, const Key &key, const LineFilter &unseen = {},
                                const Crossing &crossing = {});
    // Label `index` placed anew at `rect`, its search having tested the places in `probe`.
    void store(qsizetype index, Key key, Probe probe, const QRectF &rect);
    // Label `index` left where it was in this pass, as nothing near it shows: its last place,
    // or none where it has none (the caller then places it). The next pass that asks for it
    // places it anew, and a place other than this one then counts as a change for the labels
    // after it.
    std::optional<QRectF> keep(qsizetype index);
    // How many labels the pass placed anew so far.
    int placedAnew() const { return m_placedAnew; }
    // The lines of the last pass, for a caller to hand the same ones in again where they stayed
    // (equal lines that share their data compare at once).
    const QList<QList<QPointF>> &lines() const { return m_lines; }

private:
    struct Entry {
        Key key;
        Probe probe;
        QRectF rect;
        bool valid = false;
        // Left at `rect` by keep(): the labels after it avoided that place.
        bool kept = false;
    };
    struct Segment {
        QPointF a, b;
        QRectF box; // of a and b
        qsizetype line; // in m_changedLines
        bool now; // of the line as it is, not as it was
    };
    // Whether a changed box or label, or the changed segment `s`, comes within a pixel of `tested`.
    bool changedRectNear(const QRectF &tested) const;
    static bool segmentNear(const Segment &s, const QRectF &tested);
    // `unseen(line)`: whether the label does not look at that changed line before nor after.
    template <class Unseen>
    bool touchesChange(const QRectF &tested, const Unseen &unseen) const;
    template <class Unseen>
    bool touchesChange(const Probe &probe, const Unseen &unseen) const;
    // Whether a changed box or label comes near a tested place, or a changed line makes one
    // crossed or free; where neither, the probe's counts are brought up to this pass's lines.
    bool crossingsChange(Probe &probe, const Key &key, const Crossing &crossing) const;

    QStringList m_ids;
    QList<QRectF> m_boxes;
    QList<QList<QPointF>> m_lines;
    QList<Entry> m_entries;
    // Since the last pass: boxes and labels where they were and are, pieces of lines likewise.
    QList<QRectF> m_changedRects;
    QList<std::pair<QList<QPointF>, QList<QPointF>>> m_changedLines;
    // Their boxes before and after.
    QList<std::pair<QRectF, QRectF>> m_changedBoxes;
    QList<Segment> m_changedSegments;
    int m_placedAnew = 0;
};
