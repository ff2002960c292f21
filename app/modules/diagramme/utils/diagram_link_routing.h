#pragma once

#include "modules/diagramme/utils/diagram_geometry.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <utility>

// Lines between boxes that cut no box: the drawn path of a link from its two ports, and the
// sides an automatic layout gives each link so that lines neither cut boxes nor run along or
// across each other. Pure and deterministic.

// The path from a (on box `from`, leaving through side sa) to b (on box `to`, entering through
// sb): the straight line when it leaves and enters outwards and touches none of `others`; else
// the first clear one of the orthogonal path and the detours past the boxes on the right, the
// left, below and above (shortest first); the straight line when none is clear. With
// `rightAngled` the path never takes the straight line (unless a and b are level) and falls
// back on the orthogonal one. Consecutive points on one line are merged, so a path has two
// points or more.
QList<QPointF> diagramRouteLink(QPointF a, DiagramNesw sa, const QRectF &from, QPointF b, DiagramNesw sb,
                                const QRectF &to, const QList<QRectF> &others, bool rightAngled = false);

// The number of boxes the path cuts: each of `others` it touches, and its own two boxes where
// it runs inside them.
int diagramPathCuts(const QList<QPointF> &path, const QRectF &from, const QRectF &to, const QList<QRectF> &others);
// Whether two paths run along each other for more than a few units.
bool diagramPathsOverlap(const QList<QPointF> &p, const QList<QPointF> &q);
// The number of places where two paths cross (touching ends do not count).
int diagramPathCrossings(const QList<QPointF> &p, const QList<QPointF> &q);
// The segment of a path that carries its label: the longest one.
std::pair<QPointF, QPointF> diagramPathLabelSegment(const QList<QPointF> &path);

// One link between two of the boxes (indices); self links are left as they are.
struct DiagramSideLink {
    int from = 0;
    int to = 0;
};

// Side pairs for the links, in link order: each link takes the pair whose routed path cuts the
// fewest boxes, then runs along the fewest other paths, then crosses the fewest; the facing
// pair wins a tie, else the shortest path. Ports sit at the middle of a side.
QList<std::pair<DiagramNesw, DiagramNesw>> diagramChooseLinkSides(const QList<QRectF> &boxes,
                                                                  const QList<DiagramSideLink> &links);
