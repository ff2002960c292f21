/*
 * Files boxes by index into square cells and keeps that filing up to date from one pass to the
 * next. An update compares each box with the last pass and moves only indexes whose span of cells
 * changed; a new number of boxes, or a box leaving a grid that can still grow, rebuilds
 * everything. Spans, cell lists and the list for non-finite boxes must agree, because removal
 * looks an index up through its stored span.
 */
#include "modules/diagramme/utils/diagram_box_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells kept around the boxes when the grid is laid out, so that a drag beyond the edge lays it
// out again only every few cells.
constexpr int kGridMargin = 4;
// At most this many cells a side: a box far off the others does not make the grid huge; boxes
// beyond a grid of this size share its edge cells.
constexpr int kGridMaxCells = 128;

// Exactly the same box (QRectF's == allows a fuzzy difference, which may cross a cell edge).
bool sameBox(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

bool finiteBox(const QRectF &box)
{
    return std::isfinite(box.left()) && std::isfinite(box.top()) && std::isfinite(box.right())
           && std::isfinite(box.bottom());
}

} // namespace

DiagramBoxGrid::Span DiagramBoxGrid::spanOf(const QRectF &box) const
{
    if (!finiteBox(box))
        return {0, 0, -1, -1, true};
    const auto cell = [](double at, double origin, int count) {
        // Clamped as a double before the cast, since a far-off coordinate may not fit an int. With
        // the origin at -1024, a box from 0 to 256 takes columns 4 and 5: a right edge on a cell
        // border counts for the next cell too.
        return int(std::clamp(std::floor((at - origin) / kCell), 0.0, double(count - 1)));
    };
    const QRectF r = box.normalized();
    return {cell(r.left(), m_left, m_cols), cell(r.top(), m_top, m_rows), cell(r.right(), m_left, m_cols),
            cell(r.bottom(), m_top, m_rows)};
}

bool DiagramBoxGrid::outside(const QRectF &box) const
{
    if (!finiteBox(box))
        return false;
    // A side already at the cell limit cannot grow, so leaving it is no reason for a new layout;
    // the box goes to the edge cells.
    const bool wide = m_cols < kGridMaxCells, tall = m_rows < kGridMaxCells;
    const QRectF r = box.normalized();
    return (wide && (r.left() < m_left || r.right() >= m_left + m_cols * kCell))
           || (tall && (r.top() < m_top || r.bottom() >= m_top + m_rows * kCell));
}

void DiagramBoxGrid::layOut(const QList<QRectF> &boxes)
{
    ++m_layouts;
    QRectF bounds;
    // The extra 1 gives a box without width or height some area, as uniting rectangles would
    // ignore a null one.
    for (const QRectF &box : boxes)
        if (finiteBox(box))
            bounds |= box.normalized().adjusted(0, 0, 1, 1);
    // Rounded down to whole cells. A single box from 0 to 100 puts the origin at -1024 and gives
    // ceil(101 / 256) + 8 = 9 columns, so the grid reaches up to 1280.
    m_left = std::floor(bounds.left() / kCell - kGridMargin) * kCell;
    m_top = std::floor(bounds.top() / kCell - kGridMargin) * kCell;
    const auto count = [](double extent) {
        return int(std::clamp(std::ceil(extent / kCell) + 2 * kGridMargin, 1.0, double(kGridMaxCells)));
    };
    m_cols = count(bounds.width());
    m_rows = count(bounds.height());
    m_cells.assign(size_t(m_cols) * m_rows, {});
    m_everywhere.clear();
    m_spans.assign(boxes.size(), Span{});
    // Zero marks a box as not yet visited; visit raises the stamp before using it, so the first
    // search after a layout runs with 1.
    m_seen.assign(boxes.size(), 0u);
    m_stamp = 0;
    for (int i = 0; i < int(boxes.size()); ++i) {
        m_spans[i] = spanOf(boxes[i]);
        file(i, m_spans[i]);
    }
    m_boxes = boxes;
}

void DiagramBoxGrid::file(int index, const Span &span)
{
    if (span.everywhere) {
        m_everywhere.push_back(index);
        return;
    }
    for (int row = span.top; row <= span.bottom; ++row)
        for (int col = span.left; col <= span.right; ++col)
            m_cells[row * m_cols + col].push_back(index);
}

void DiagramBoxGrid::unfile(int index, const Span &span)
{
    const auto drop = [index](std::vector<int> &list) {
        const auto it = std::find(list.begin(), list.end(), index);
        // The last entry fills the gap, which avoids shifting the rest but changes the order
        // within a cell.
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    };
    if (span.everywhere) {
        drop(m_everywhere);
        return;
    }
    for (int row = span.top; row <= span.bottom; ++row)
        for (int col = span.left; col <= span.right; ++col)
            drop(m_cells[row * m_cols + col]);
}

void DiagramBoxGrid::update(const QList<QRectF> &boxes)
{
    if (m_cols == 0 || boxes.size() != m_boxes.size()) {
        layOut(boxes);
        return;
    }
    for (int i = 0; i < int(boxes.size()); ++i) {
        if (sameBox(boxes[i], m_boxes[i]))
            continue;
        // Indexes refiled earlier in this loop need no undoing, as the layout rebuilds all cells
        // and spans from the new boxes.
        if (outside(boxes[i])) {
            layOut(boxes);
            return;
        }
        const Span span = spanOf(boxes[i]);
        // A move within the same cells ends here without touching any list, and so does a box that
        // stays non-finite.
        if (!(span == m_spans[i])) {
            unfile(i, m_spans[i]);
            file(i, span);
            m_spans[i] = span;
        }
    }
    m_boxes = boxes;
}
