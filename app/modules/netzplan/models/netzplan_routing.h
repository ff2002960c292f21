#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>

// Right-angled arrows between node boxes that try to pass around the other boxes. Canvas
// units, y downwards. Nothing is cached: boards route every arrow on every repaint.
namespace NetzplanRouting {

constexpr double kBoxWidth = 176;
constexpr double kBoxHeight = 118;

QPointF anchorRight(QPointF boxPosition);
QPointF anchorLeft(QPointF boxPosition);
QRectF boxRect(QPointF boxPosition);

// From start to end, at least two points.
QList<QPointF> orthogonalPoints(QPointF start, QPointF end, const QList<QRectF> &obstacles);

QList<QPointF> midElbow(QPointF start, QPointF end, double x);
QList<QPointF> aroundY(QPointF start, QPointF end, double x, double y);
bool pathHits(const QList<QPointF> &route, const QList<QRectF> &rects);
// The segment is shortened by 4 at both ends first, so touching the end boxes is no hit.
bool segmentHitsRect(QPointF a, QPointF b, const QRectF &rect);

// The two strokes of the arrowhead at the route's end (length 9, ±0.4 rad).
QList<QLineF> arrowHead(const QList<QPointF> &route);
// Dashes of 8 with gaps of 5 along one segment.
QList<QLineF> dashes(QPointF a, QPointF b);
// Distance from a point to the nearest segment of a route.
double distanceToRoute(QPointF point, const QList<QPointF> &route);

} // namespace NetzplanRouting
