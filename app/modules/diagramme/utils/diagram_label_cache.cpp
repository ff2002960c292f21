#include "modules/diagramme/utils/diagram_label_cache.h"

#include <algorithm>

namespace {

// Whether the segment a-b meets the closed box r at all (clipped against its four sides). A
// segment that misses the box misses every place inside it.
bool segmentMeetsBox(QPointF a, QPointF b, const QRectF &r)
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

void addSegments(QList<std::pair<QPointF, QPointF>> &out, const QList<QPointF> &line)
{
    for (qsizetype i = 1; i < line.size(); ++i)
        out.append({line[i - 1], line[i]});
    if (line.size() == 1)
        out.append({line[0], line[0]});
}

} // namespace

void DiagramLabelCache::begin(const QStringList &ids, const QList<QRectF> &boxes, const QList<QList<QPointF>> &lines)
{
    m_changedRects.clear();
    m_changedSegments.clear();
    m_placedAnew = 0;
    if (ids != m_ids || boxes.size() != m_boxes.size() || lines.size() != m_lines.size()) {
        m_ids = ids;
        m_entries = QList<Entry>(ids.size());
    } else {
        for (qsizetype i = 0; i < boxes.size(); ++i)
            if (boxes[i] != m_boxes[i])
                m_changedRects << m_boxes[i] << boxes[i];
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i] != m_lines[i]) {
                addSegments(m_changedSegments, m_lines[i]);
                addSegments(m_changedSegments, lines[i]);
            }
        }
    }
    m_boxes = boxes;
    m_lines = lines;
}

bool DiagramLabelCache::touchesChange(const QRectF &probed) const
{
    if (probed.isEmpty())
        return false;
    // A pixel more: the tests of a place count a line on its border as crossing it.
    const QRectF area = probed.adjusted(-1, -1, 1, 1);
    return std::any_of(m_changedRects.begin(), m_changedRects.end(), [&](const QRectF &r) { return r.intersects(area); })
           || std::any_of(m_changedSegments.begin(), m_changedSegments.end(),
                          [&](const auto &s) { return segmentMeetsBox(s.first, s.second, area); });
}

std::optional<QRectF> DiagramLabelCache::reuse(qsizetype index, const Key &key) const
{
    if (index < 0 || index >= m_entries.size())
        return std::nullopt;
    const Entry &entry = m_entries[index];
    if (!entry.valid || !(entry.key == key) || touchesChange(entry.probed))
        return std::nullopt;
    return entry.rect;
}

void DiagramLabelCache::store(qsizetype index, Key key, const QRectF &probed, const QRectF &rect)
{
    if (index < 0 || index >= m_entries.size())
        return;
    ++m_placedAnew;
    Entry &entry = m_entries[index];
    // A label that moved changes what the labels after it find.
    if (entry.valid && entry.rect != rect)
        m_changedRects << entry.rect << rect;
    entry = Entry{std::move(key), probed, rect, true};
}
