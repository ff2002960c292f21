/*
 * Works out which line labels can keep the place they got in the last pass and which need a new
 * search. begin() compares the new boxes and lines with the stored ones and lists what differs.
 * Then, label by label, reuse() tests the stored probe against those lists, and store() takes the
 * result of a new search. store() adds a moved label's old and new rectangle to the same list, so
 * labels must be settled in placement order for later ones to see the move. keep() skips the test
 * and bars the entry from reuse() until it is stored again.
 */
#include "modules/diagramme/utils/diagram_label_cache.h"

#include <QPolygonF>
#include <QVarLengthArray>

#include <algorithm>

// Keeps the range t0 to t1 of the segment still inside as each side cuts it. From (0,5) to (10,5)
// against x 4 to 6, y 0 to 10, the left side raises t0 to 0.4 and the right lowers t1 to 0.6, so
// it meets.
bool diagramSegmentMeetsBox(QPointF a, QPointF b, const QRectF &r)
{
    double t0 = 0, t1 = 1;
    const QPointF d = b - a;
    const auto clip = [&](double p, double q) {
        // Parallel to this side there is nothing to divide by: the segment is wholly within it or
        // wholly out. With a == b all four calls end here, which makes it a point test.
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Equality counts, so touching just a corner is a meeting.
        return t0 <= t1;
    };
    return clip(-d.x(), a.x() - r.left()) && clip(d.x(), r.right() - a.x()) && clip(-d.y(), a.y() - r.top())
           && clip(d.y(), r.bottom() - a.y());
}

namespace {

// QRectF::intersects, inline: a drag step asks it of every kept label.
bool boxesIntersect(const QRectF &a, const QRectF &b)
{
    const auto span = [](double at, double size) { return size < 0 ? std::pair(at + size, at) : std::pair(at, at + size); };
    const auto [l1, r1] = span(a.x(), a.width());
    const auto [l2, r2] = span(b.x(), b.width());
    // A box without width or height meets nothing, and boxes that only share an edge do not meet.
    if (l1 == r1 || l2 == r2 || l1 >= r2 || l2 >= r1)
        return false;
    const auto [t1, b1] = span(a.y(), a.height());
    const auto [t2, b2] = span(b.y(), b.height());
    return t1 != b1 && t2 != b2 && t1 < b2 && t2 < b1;
}

// QRectF's and QPointF's == allow a fuzzy difference; most kept values are the very same.
bool sameRect(const QRectF &a, const QRectF &b)
{
    return diagramSameBox(a, b) || a == b;
}

// Whether a line's box comes within a pixel of a place (a level line's box has no height).
bool boxNear(const QRectF &box, const QRectF &place)
{
    return box.left() <= place.right() + 1 && place.left() <= box.right() + 1 && box.top() <= place.bottom() + 1
        && place.top() <= box.bottom() + 1;
}

bool samePoints(const QList<QPointF> &a, const QList<QPointF> &b)
{
    if (a.size() != b.size())
        return false;
    // The sizes are equal by now, so shared data means equal points without a walk through them.
    if (a.constData() == b.constData())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!(a[i].x() == b[i].x() && a[i].y() == b[i].y()) && !(a[i] == b[i]))
            return false;
    return true;
}

} // namespace

bool DiagramLabelCache::Key::operator==(const Key &other) const
{
    return diagramSameText(text, other.text) && samePoints(line, other.line);
}

void DiagramLabelCache::Probe::grow(QRectF &all, QList<QRectF> &pieces, const QRectF &place)
{
    all |= place;
    if (!pieces.isEmpty()) {
        // Only the last piece is tried. With pieces up to 80 wide, places at 0–50 and 40–70 join
        // into 0–70; one at 70–100 would make 100 and starts a new piece. A place larger than that
        // stands alone.
        const QRectF joined = pieces.last() | place;
        if (joined.width() <= kPiece && joined.height() <= kPiece) {
            pieces.last() = joined;
            return;
        }
    }
    pieces << place;
}

void DiagramLabelCache::Probe::add(const QRectF &place)
{
    grow(m_all, m_pieces, place);
    grow(m_lineAll, m_linePieces, place);
}

void DiagramLabelCache::Probe::addLineRoom(const QRectF &room)
{
    grow(m_lineAll, m_linePieces, room);
}

void DiagramLabelCache::begin(const QStringList &ids, const QList<QRectF> &boxes, const QList<QList<QPointF>> &lines)
{
    m_changedRects.clear();
    m_changedSegments.clear();
    m_changedLines.clear();
    m_changedBoxes.clear();
    m_placedAnew = 0;
    // Entries are matched by index, so other ids or counts make them meaningless. The fresh ones
    // are neither valid nor kept, so reuse() and keep() find nothing in them.
    if (ids != m_ids || boxes.size() != m_boxes.size() || lines.size() != m_lines.size()) {
        m_ids = ids;
        m_entries = QList<Entry>(ids.size());
    } else {
        // Both rectangles are listed: the old one may have freed a place, the new one may cover
        // one.
        for (qsizetype i = 0; i < boxes.size(); ++i)
            if (!sameRect(boxes[i], m_boxes[i]))
                m_changedRects << m_boxes[i] << boxes[i];
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (samePoints(lines[i], m_lines[i]))
                continue;
            // This index ties the line's segments to its entries in m_changedLines and
            // m_changedBoxes, so the two lists must grow together.
            const int changed = int(m_changedLines.size());
            m_changedLines.append({m_lines[i], lines[i]});
            m_changedBoxes.append({QPolygonF(m_lines[i]).boundingRect(), QPolygonF(lines[i]).boundingRect()});
            for (const QList<QPointF> *line : {&std::as_const(m_lines)[i], &lines[i]}) {
                const bool now = line == &lines[i];
                const auto segment = [&](QPointF a, QPointF b) {
                    m_changedSegments.append({a, b, QRectF(a, b).normalized(), changed, now});
                };
                for (qsizetype p = 1; p < line->size(); ++p)
                    segment((*line)[p - 1], (*line)[p]);
                // A line of one point becomes a segment of no length, or its change would go
                // unnoticed.
                if (line->size() == 1)
                    segment(line->first(), line->first());
            }
        }
    }
    // Replaced last, since the comparisons above read the old values.
    m_boxes = boxes;
    m_lines = lines;
}

template <class Unseen>
bool DiagramLabelCache::touchesChange(const Probe &probe, const Unseen &unseen) const
{
    // The line rooms hold the places: a change near either counts.
    if (!touchesChange(probe.m_lineAll, unseen))
        return false;
    // The overall box may span much room that was never tested, so one of the pieces must be met
    // too.
    return std::any_of(probe.m_linePieces.begin(), probe.m_linePieces.end(),
                       [&](const QRectF &piece) { return touchesChange(piece, unseen); });
}

bool DiagramLabelCache::changedRectNear(const QRectF &tested) const
{
    // A pixel more: the tests of a place count a line on its border as crossing it.
    const QRectF area = tested.adjusted(-1, -1, 1, 1);
    return std::any_of(m_changedRects.begin(), m_changedRects.end(),
                       [&](const QRectF &r) { return boxesIntersect(r, area); });
}

bool DiagramLabelCache::segmentNear(const Segment &s, const QRectF &tested)
{
    const QRectF area = tested.adjusted(-1, -1, 1, 1);
    // A segment whose box lies wholly beside the area misses it.
    const bool beside = s.box.right() < area.left() || s.box.left() > area.right() || s.box.bottom() < area.top()
                        || s.box.top() > area.bottom();
    return !beside && diagramSegmentMeetsBox(s.a, s.b, area);
}

template <class Unseen>
bool DiagramLabelCache::touchesChange(const QRectF &tested, const Unseen &unseen) const
{
    // A search that tested nothing cannot be affected by a change.
    if (tested.isEmpty())
        return false;
    return changedRectNear(tested)
           || std::any_of(m_changedSegments.begin(), m_changedSegments.end(),
                          [&](const Segment &s) { return segmentNear(s, tested) && !unseen(s.line); });
}

// Returns true when the label must be placed anew: first for changed rectangles, then for changed
// lines through the counts of each tested place.
bool DiagramLabelCache::crossingsChange(Probe &probe, const Key &key, const Crossing &crossing) const
{
    // A changed box or label near a tested place may cover it now or no more.
    if (!probe.m_all.isEmpty() && changedRectNear(probe.m_all)
        && std::any_of(probe.m_pieces.begin(), probe.m_pieces.end(),
                       [&](const QRectF &piece) { return changedRectNear(piece); })
        && (!probe.m_everyPlace || std::any_of(probe.m_tested.begin(), probe.m_tested.end(), [&](const Probe::Tested &t) {
               return changedRectNear(t.place);
           })))
        return true;
    // A line crosses a tested place only where one of its segments meets the probe's area, and
    // there one of its pieces: per changed line, whether it did (bit 1) and does (bit 2).
    QVarLengthArray<unsigned char, 16> near(m_changedLines.size(), 0);
    bool any = false;
    for (const Segment &s : m_changedSegments) {
        const unsigned char bit = s.now ? 2 : 1;
        if (!(near[s.line] & bit) && segmentNear(s, probe.m_lineAll)
            && std::any_of(probe.m_linePieces.begin(), probe.m_linePieces.end(),
                           [&](const QRectF &piece) { return segmentNear(s, piece); })) {
            near[s.line] |= bit;
            any = true;
        }
    }
    // No changed line came near, so the stored counts still hold.
    if (!any)
        return false;
    // A working copy: the probe is written only once every place has passed.
    QVarLengthArray<int, 32> counts;
    for (const Probe::Tested &t : std::as_const(probe.m_tested))
        counts.append(t.crossings);
    // Per changed line, whether it ran along the label's own line before or after (-1: not asked).
    QVarLengthArray<signed char, 16> alongOwn(m_changedLines.size(), -1);
    for (qsizetype l = 0; l < m_changedLines.size(); ++l) {
        if (!near[l])
            continue;
        const auto &[before, after] = m_changedLines[l];
        for (qsizetype i = 0; i < counts.size(); ++i) {
            const Probe::Tested &t = probe.m_tested[i];
            // A covered place stays at -1, since no changed rectangle reached it.
            if (t.crossings < 0)
                continue;
            const bool now = (near[l] & 2) && boxNear(m_changedBoxes[l].second, t.place) && crossing(after, key, t);
            const bool was = (near[l] & 1) && boxNear(m_changedBoxes[l].first, t.place) && crossing(before, key, t);
            // Here the way lines cross decided the choice, so a line that came or went matters
            // even if the place stays crossed, as when a count goes from 2 to 1.
            if (probe.m_crossedDecide && t.crossings > 0 && (now || was)) {
                if (now != was || !probe.m_along)
                    return true;
                if (alongOwn[l] < 0)
                    alongOwn[l] = probe.m_along(before, key.line) || probe.m_along(after, key.line);
                if (alongOwn[l])
                    return true;
            }
            counts[i] += int(now) - int(was);
        }
    }
    // Otherwise only crossed or free matters: 2 to 1 changes nothing, 1 to 0 frees the place.
    for (qsizetype i = 0; i < counts.size(); ++i)
        if (probe.m_tested[i].crossings >= 0 && (counts[i] > 0) != (probe.m_tested[i].crossings > 0))
            return true;
    // The next begin() compares with this pass's lines, so the counts must match them too.
    for (qsizetype i = 0; i < counts.size(); ++i)
        probe.m_tested[i].crossings = counts[i];
    return false;
}

std::optional<QRectF> DiagramLabelCache::reuse(qsizetype index, const Key &key, const LineFilter &unseen,
                                               const Crossing &crossing)
{
    if (index < 0 || index >= m_entries.size())
        return std::nullopt;
    Entry &entry = m_entries[index];
    if (!entry.valid || !(entry.key == key))
        return std::nullopt;
    // On this path `unseen` is not asked; `crossing` alone says which lines count. Without
    // recorded places the coarser area test below decides.
    if (crossing && !entry.probe.m_tested.isEmpty()) {
        if (crossingsChange(entry.probe, key, crossing))
            return std::nullopt;
        return entry.rect;
    }
    // Asked only of the changed lines that meet the tested area, each once.
    QVarLengthArray<signed char, 8> known(unseen ? m_changedLines.size() : 0, -1);
    const auto skip = [&](qsizetype i) {
        // Without a filter `known` has no elements, so this must return before it is indexed.
        if (!unseen)
            return false;
        // The line must be ignored both as it was and as it is, since either form could affect the
        // search.
        if (known[i] < 0)
            known[i] = unseen(m_changedLines[i].first) && unseen(m_changedLines[i].second);
        return known[i] == 1;
    };
    if (touchesChange(entry.probe, skip))
        return std::nullopt;
    return entry.rect;
}

void DiagramLabelCache::store(qsizetype index, Key key, Probe probe, const QRectF &rect)
{
    if (index < 0 || index >= m_entries.size())
        return;
    ++m_placedAnew;
    Entry &entry = m_entries[index];
    // A label that moved changes what the labels after it find.
    if ((entry.valid || entry.kept) && entry.rect != rect)
        m_changedRects << entry.rect << rect;
    // Overwrites the old rectangle, so it follows the comparison above; it also clears `kept`.
    entry = Entry{std::move(key), std::move(probe), rect, true};
}

std::optional<QRectF> DiagramLabelCache::keep(qsizetype index)
{
    if (index < 0 || index >= m_entries.size())
        return std::nullopt;
    Entry &entry = m_entries[index];
    if (!entry.valid && !entry.kept)
        return std::nullopt;
    // The key and probe were not checked against this pass's changes, so reuse() must not rely on
    // them later. `kept` still lets store() compare with this rectangle, and keep() return it
    // again.
    entry.valid = false;
    entry.kept = true;
    return entry.rect;
}
