#pragma once

#include "modules/netzwerk/models/routing_models.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>

// Where the network plan of a routing task puts its parts, for an area of a given size. The
// painter only draws what this lays out, in this order: the links (branch lines first, then
// the lines between branches) with their badges and labels, the uplink with the cloud, then
// the site boxes on top of the line ends.

struct RoutingPlanText {
    QPointF centre;
    QString text;
};

struct RoutingPlanLine {
    QPointF from;
    QPointF to;
    // A line between two branches, drawn in the accent colour.
    bool accent = false;
    RoutingPlanText label;
    QList<RoutingPlanText> badges;
};

struct RoutingPlanSite {
    QPointF centre;
    QString title;
    QString details;
    bool wide = false;
};

struct RoutingPlan {
    QList<RoutingPlanLine> lines;
    RoutingPlanLine uplink;
    QPointF cloud;
    RoutingPlanSite hq;
    QList<RoutingPlanSite> branches;
};

struct RoutingPlanTexts {
    std::function<QString(RoutingCityId)> cityName;
    QString hqTitle;
    QString branchTitle;
};

RoutingPlan layoutRoutingPlan(const RoutingQuestion &question, QSizeF size, const RoutingPlanTexts &texts);
