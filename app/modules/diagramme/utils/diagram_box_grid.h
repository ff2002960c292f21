#pragma once

#include <QList>
#include <QRectF>

#include <algorithm>
#include <vector>

// Boxes filed by the cells of a square grid they reach, so that a search asks only about the
// boxes near a place instead of walking all of them. Kept between passes: a pass that gives the
// same number of boxes refiles only those that moved to other cells, so a drag step touches the
// moved element's few boxes.
class DiagramBoxGrid {
public:
    static constexpr double kCell = 256;

    // The boxes of this pass, each known by its index from now on.
    void update(const QList<QRectF> &boxes);
    // Calls visit(index) once for every box whose cells meet those of `area`: each box that
    // meets `area` and some near it, in no fixed order.
    template <class Visit>
    void visit(const QRectF &area, Visit visit) const
    {
        if (++m_stamp == 0) {
            std::fill(m_seen.begin(), m_seen.end(), 0u);
            m_stamp = 1;
        }
        const auto once = [&](int index) {
            if (m_seen[index] != m_stamp) {
                m_seen[index] = m_stamp;
                visit(index);
            }
        };
        for (const int index : m_everywhere)
            once(index);
        if (m_cols == 0)
            return;
        const Span span = spanOf(area);
        if (span.everywhere) {
            for (int index = 0; index < int(m_spans.size()); ++index)
                once(index);
            return;
        }
        for (int row = span.top; row <= span.bottom; ++row)
            for (int col = span.left; col <= span.right; ++col)
                for (const int index : m_cells[row * m_cols + col])
                    once(index);
    }
    // How often the grid was laid out anew, not refiled.
    int layouts() const { return m_layouts; }

private:
    // The cells a box reaches, clamped to the grid: a box beyond its edge is filed in the edge
    // cells, where a search beyond the edge looks too. A box with an edge at no finite place
    // counts as everywhere.
    struct Span {
        int left = 0, top = 0, right = -1, bottom = -1;
        bool everywhere = false;
        bool operator==(const Span &) const = default;
    };
    Span spanOf(const QRectF &box) const;
    // Whether the box lies beyond the grid's edge, so that it would be filed in edge cells.
    bool outside(const QRectF &box) const;
    void layOut(const QList<QRectF> &boxes);
    void file(int index, const Span &span);
    void unfile(int index, const Span &span);

    double m_left = 0, m_top = 0;
    int m_cols = 0, m_rows = 0;
    std::vector<std::vector<int>> m_cells;
    std::vector<Span> m_spans;
    QList<QRectF> m_boxes;
    std::vector<int> m_everywhere;
    mutable std::vector<unsigned> m_seen;
    mutable unsigned m_stamp = 0;
    int m_layouts = 0;
};
