/*
 * Lays out a grid of boxes, links random pairs of them and keeps one routed polyline per link for
 * the layer that draws them. Once QML has set the properties, the board is built and routed; each
 * moveBox() then shifts one box and routes all the links again. Links, routes and named lines
 * share one index, so they are always rebuilt together. routesChanged() tells the layer to make
 * its lines anew.
 */
#include "board_bench_model.h"

#include "utils/seeded_random.h"


BoardBenchModel *BoardBenchModel::current = nullptr;

BoardBenchModel::BoardBenchModel(QObject *parent) : QObject(parent)
{
    current = this;
}

// Built here and not in the constructor, where the properties would still have their defaults.
void BoardBenchModel::componentComplete()
{
    build();
    emit boxesChanged();
}

void BoardBenchModel::build()
{
    m_boxes.clear();
    m_links.clear();
    for (int i = 0; i < m_boxCount; ++i)
        m_boxes.append(QRectF(48 + (i % m_columns) * m_spacing.width(), 48 + (i / m_columns) * m_spacing.height(), 120, 60));
    SeededRandom r(m_linkSeed);
    for (int i = 0; i < m_linkCount; ++i) {
        const auto [a, b] = boardBenchLinkEnds(r, m_boxCount);
        m_links.append({a, b});
    }
    route();
}

BoardBenchModel::~BoardBenchModel()
{
    // A newer board may have taken `current` over; that one must stay.
    if (current == this)
        current = nullptr;
}

QVariantList BoardBenchModel::boxes() const
{
    QVariantList list;
    for (const QRectF &b : m_boxes)
        list.append(b);
    return list;
}

QRectF BoardBenchModel::extent() const
{
    return diagramBoardExtent(m_boxes);
}

void BoardBenchModel::route()
{
    m_routes.clear();
    m_lines.clear();
    for (int i = 0; i < m_links.size(); ++i) {
        const QRectF a = m_boxes[m_links[i].first], b = m_boxes[m_links[i].second];
        const DiagramNesw sa = facingDiagramNesw(a, b.center()), sb = facingDiagramNesw(b, a.center());
        const QPointF pa = diagramNeswPort(a, sa), pb = diagramNeswPort(b, sb);
        // With the default of -1 no index matches, so every link goes at right angles.
        const bool straight = m_links[i].first == m_straightBox || m_links[i].second == m_straightBox;
        const QList<QPointF> points = straight ? QList<QPointF>{pa, pb} : diagramOrthogonalPoints(pa, pb, sa, sb);
        m_routes.append(points);
        m_lines.add(QString::number(i), points);
    }
    emit routesChanged();
}

void BoardBenchModel::moveBox(int index, QPointF delta)
{
    m_boxes[index].translate(delta);
    route();
    // Sent after route(), so a handler already finds the new routes.
    emit boxMoved(index, m_boxes[index].x(), m_boxes[index].y());
}

void BoardBenchLinks::setModel(BoardBenchModel *model)
{
    m_model = model;
    if (model)
        connect(model, &BoardBenchModel::routesChanged, this, &BoardBenchLinks::refresh);
    // Outside the `if`, so that setting a null model empties the layer.
    refresh();
}

void BoardBenchLinks::refresh()
{
    QList<LineDrawing> lines;
    if (m_model) {
        const QList<QList<QPointF>> &routes = m_model->routes();
        for (qsizetype i = 0; i < routes.size(); ++i)
            lines.append({QString::number(i),
                          {LineShape::stroke(QPolygonF(routes[i]), QColor(0x42, 0x42, 0x42), 1.5, Qt::SquareCap)}});
    }
    setLines(std::move(lines));
}
