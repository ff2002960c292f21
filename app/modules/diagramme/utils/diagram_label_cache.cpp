#include "modules/diagramme/utils/diagram_label_cache.h"

#include <QVarLengthArray>

#include <algorithm>

bool diagramSegmentMeetsBox(QPointF a, QPointF b, const QRectF &r)
{
    double t0 = 0, t1 = 1;
    const QPointF d = b - a;
    const auto clip = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    return clip(-d.x(), a.x() - r.left()) && clip(d.x(), r.right() - a.x()) && clip(-d.y(), a.y() - r.top())
           && clip(d.y(), r.bottom() - a.y());
}

void DiagramLabelCache::Probe::add(const QRectF &place)
{
    m_all |= place;
    if (!m_pieces.isEmpty()) {
        const QRectF joined = m_pieces.last() | place;
        if (joined.width() <= kPiece && joined.height() <= kPiece) {
            m_pieces.last() = joined;
            return;
        }
    }
    m_pieces << place;
}

void DiagramLabelCache::begin(const QStringList &ids, const QList<QRectF> &boxes, const QList<QList<QPointF>> &lines)
{
    m_changedRects.clear();
    m_changedSegments.clear();
    m_changedLines.clear();
    m_placedAnew = 0;
    if (ids != m_ids || boxes.size() != m_boxes.size() || lines.size() != m_lines.size()) {
        m_ids = ids;
        m_entries = QList<Entry>(ids.size());
    } else {
        for (qsizetype i = 0; i < boxes.size(); ++i)
            if (boxes[i] != m_boxes[i])
                m_changedRects << m_boxes[i] << boxes[i];
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i] == m_lines[i])
                continue;
            const int changed = int(m_changedLines.size());
            m_changedLines.append({m_lines[i], lines[i]});
            for (const QList<QPointF> *line : {&std::as_const(m_lines)[i], &lines[i]}) {
                for (qsizetype p = 1; p < line->size(); ++p)
                    m_changedSegments.append({(*line)[p - 1], (*line)[p], changed});
                if (line->size() == 1)
                    m_changedSegments.append({line->first(), line->first(), changed});
            }
        }
    }
    m_boxes = boxes;
    m_lines = lines;
}

bool DiagramLabelCache::touchesChange(const Probe &probe, const Unseen &unseen) const
{
    if (!touchesChange(probe.all(), unseen))
        return false;
    return std::any_of(probe.pieces().begin(), probe.pieces().end(),
                       [&](const QRectF &piece) { return touchesChange(piece, unseen); });
}

bool DiagramLabelCache::touchesChange(const QRectF &tested, const Unseen &unseen) const
{
    if (tested.isEmpty())
        return false;
    // A pixel more: the tests of a place count a line on its border as crossing it.
    const QRectF area = tested.adjusted(-1, -1, 1, 1);
    const auto meets = [&](const QRectF &r) { return r.intersects(area); };
    return std::any_of(m_changedRects.begin(), m_changedRects.end(), meets)
           || std::any_of(m_changedSegments.begin(), m_changedSegments.end(), [&](const Segment &s) {
                  return diagramSegmentMeetsBox(s.a, s.b, area) && !unseen(s.line);
              });
}

std::optional<QRectF> DiagramLabelCache::reuse(qsizetype index, const Key &key, const LineFilter &unseen) const
{
    if (index < 0 || index >= m_entries.size())
        return std::nullopt;
    const Entry &entry = m_entries[index];
    if (!entry.valid || !(entry.key == key))
        return std::nullopt;
    // Asked only of the changed lines that meet the tested area, each once.
    QVarLengthArray<signed char, 8> known(unseen ? m_changedLines.size() : 0, -1);
    const Unseen skip = [&](qsizetype i) {
        if (!unseen)
            return false;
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
    if (entry.valid && entry.rect != rect)
        m_changedRects << entry.rect << rect;
    entry = Entry{std::move(key), std::move(probe), rect, true};
}
