/*
 * Computes the positions and captions of a routing task's network plan as plain data, without
 * drawing. The head office sits on the left with the cloud above it, and the branches are stacked
 * on the right. Branch positions are worked out first, because both the lines and the site boxes
 * refer to them by site index minus one.
 */
#include "modules/netzwerk/models/routing_plan.h"

namespace {

QPointF along(QPointF from, QPointF to, double t) { return from + (to - from) * t; }

QString details(const RoutingSite &site)
{
    return site.lanNetwork + u'/' + QString::number(site.lanPrefix) + u'\n' + site.lanIface;
}

} // namespace

RoutingPlan layoutRoutingPlan(const RoutingQuestion &q, QSizeF size, const RoutingPlanTexts &texts)
{
    const double w = size.width();
    const double h = size.height();
    RoutingPlan plan;
    const QPointF hq(0.28 * w, 0.52 * h);
    plan.cloud = QPointF(0.18 * w, 0.16 * h);

    const int m = int(q.sites.size()) - 1;
    QList<QPointF> branchAt;
    for (int k = 0; k < m; ++k) {
        // Spreads the branches from 0.22 to 0.77 of the height: three land at 0.22, 0.495 and
        // 0.77. A single branch gets 0.52, level with the head office, which also avoids dividing
        // by zero.
        const double t = m == 1 ? 0.3 : k * 0.55 / (m - 1);
        branchAt.append(QPointF(0.72 * w, (t + 0.22) * h));
    }

    for (int k = 0; k < m; ++k) {
        const int site = k + 1;
        RoutingPlanLine line{hq, branchAt.at(k), false, {}, {}};
        for (const RoutingLink &l : q.links) {
            if (!l.joins(0, site))
                continue;
            // Either end of a link may be the head office; its own port must get the badge near
            // it.
            const bool hqIsA = l.aIndex == 0;
            line.badges.append({along(hq, line.to, 0.28), hqIsA ? l.aIface : l.bIface});
            line.badges.append({along(hq, line.to, 0.72), hqIsA ? l.bIface : l.aIface});
            line.label = {along(hq, line.to, 0.5) + QPointF(0, 10), l.network + QStringLiteral("/30")};
            break;
        }
        plan.lines.append(line);
    }

    for (const RoutingLink &l : q.links) {
        // Head office links are drawn above, and an index beyond the branches would read past
        // branchAt.
        if (l.aIndex == 0 || l.bIndex == 0 || l.aIndex > m || l.bIndex > m)
            continue;
        const QPointF a = branchAt.at(l.aIndex - 1);
        const QPointF b = branchAt.at(l.bIndex - 1);
        plan.lines.append({a, b, true, {along(a, b, 0.5) - QPointF(0, 8), l.network + QStringLiteral("/30")},
                           {{along(a, b, 0.25), l.aIface}, {along(a, b, 0.75), l.bIface}}});
    }

    // The label sits at the midpoint between head office and cloud, shifted by 8 and 10.
    plan.uplink = {hq, plan.cloud, false, {QPointF(0.23 * w + 8, 0.34 * h + 10), q.ispNetwork + QStringLiteral("/30")}, {}};
    if (!q.uplinkIface.isEmpty())
        plan.uplink.badges.append({along(hq, plan.cloud, 0.32), q.uplinkIface});

    const RoutingSite &z = q.zentrale();
    plan.hq = {hq, texts.hqTitle + u'\n' + texts.cityName(z.city), details(z), true};
    for (int k = 0; k < m; ++k) {
        const RoutingSite &s = q.sites.at(k + 1);
        plan.branches.append({branchAt.at(k), texts.branchTitle + u'\n' + texts.cityName(s.city), details(s), false});
    }
    return plan;
}
