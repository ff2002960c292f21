#pragma once

#include "modules/netzplan/models/netzplan_plan.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A solved plan as a Gantt chart: bars from FAZ to FEZ, the total float up to SEZ as a light
// band, the listed critical path in red. Read-only.
class NetzplanGanttScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // [{id, label, duration, predecessors}], as the exercise and the builder hand over.
    Q_PROPERTY(QVariantList activities READ activities WRITE setActivities NOTIFY changed)
    // [{id, label, duration, faz, fez, sez, critical}] sorted by FAZ, then id.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int horizon READ horizon NOTIFY changed)
    Q_PROPERTY(int contentWidth READ contentWidth NOTIFY changed)

public:
    static constexpr int kUnit = 28;
    static constexpr int kLabelWidth = 128;

    explicit NetzplanGanttScreenModel(QObject *parent = nullptr) : QObject(parent) {}

    QVariantList activities() const { return m_activities; }
    void setActivities(const QVariantList &activities);
    QVariantList rows() const;
    int horizon() const { return m_plan ? m_plan->projectEnd() : 0; }
    int contentWidth() const { return std::max(280, horizon() * kUnit + 136); }

    static QVariantList toVariant(const NetzplanPlan &plan);
    static QList<NetzplanActivity> fromVariant(const QVariantList &list);

Q_SIGNALS:
    void changed();

private:
    QVariantList m_activities;
    std::optional<NetzplanPlan> m_plan;
};
