/*
 * Turns a list of activity maps into a calculated plan and reads that plan back as chart rows.
 * setActivities parses the list through fromVariant, has the generator build the plan and emits
 * changed, the notify signal of the rows and both sizes. toVariant writes the same four keys that
 * fromVariant reads, so the two must change together.
 */
#include "netzplan_gantt_screen.h"

// A missing key reads as an empty text, a duration of 0 or an empty list; no entry is dropped
// here.
QList<NetzplanActivity> NetzplanGanttScreenModel::fromVariant(const QVariantList &list)
{
    QList<NetzplanActivity> out;
    for (const QVariant &v : list) {
        const QVariantMap m = v.toMap();
        out.append({m.value(QStringLiteral("id")).toString(), m.value(QStringLiteral("label")).toString(),
                    m.value(QStringLiteral("duration")).toInt(), m.value(QStringLiteral("predecessors")).toStringList()});
    }
    return out;
}

QVariantList NetzplanGanttScreenModel::toVariant(const NetzplanPlan &plan)
{
    QVariantList out;
    for (const NetzplanActivity &a : plan.activities())
        out.append(QVariantMap{{QStringLiteral("id"), a.id},
                               {QStringLiteral("label"), a.label},
                               {QStringLiteral("duration"), a.duration},
                               {QStringLiteral("predecessors"), a.predecessors}});
    return out;
}

void NetzplanGanttScreenModel::setActivities(const QVariantList &activities)
{
    // An equal list emits nothing and keeps the plan, so handing over the same value again costs
    // no rebuild.
    if (activities == m_activities)
        return;
    m_activities = activities;
    m_plan = NetzplanGenerator::fromActivities(fromVariant(activities));
    Q_EMIT changed();
}

QVariantList NetzplanGanttScreenModel::rows() const
{
    QVariantList out;
    if (!m_plan)
        return out;
    QList<NetzplanActivity> sorted = m_plan->activities();
    // Ids compare as text on equal FAZ: A10 comes before A2.
    std::stable_sort(sorted.begin(), sorted.end(), [this](const NetzplanActivity &a, const NetzplanActivity &b) {
        const int fa = m_plan->values(a.id).faz, fb = m_plan->values(b.id).faz;
        return fa != fb ? fa < fb : a.id < b.id;
    });
    for (const NetzplanActivity &a : sorted) {
        const CpmValues &v = m_plan->values(a.id);
        out.append(QVariantMap{{QStringLiteral("id"), a.id},
                               {QStringLiteral("label"), a.label},
                               {QStringLiteral("duration"), a.duration},
                               {QStringLiteral("faz"), v.faz},
                               {QStringLiteral("fez"), v.fez},
                               {QStringLiteral("sez"), v.sez},
                               {QStringLiteral("critical"), m_plan->criticalPath().contains(a.id)}});
    }
    return out;
}
