#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class SeededRandom;

// A network plan in activity-on-node form, solved by the critical-path method. Every
// computation here compares ids exactly (case-sensitive, untrimmed); the builder and the
// draft reader clean ids before they get here.

struct NetzplanActivity {
    QString id;
    QString label;
    int duration = 0;
    // Kept in the given order.
    QStringList predecessors;

    NetzplanActivity copyWith(const QStringList &newPredecessors) const
    {
        return {id, label, duration, newPredecessors};
    }
    bool operator==(const NetzplanActivity &) const = default;
};

// Earliest/latest start and finish, total and free float; the project starts at 0.
struct CpmValues {
    int faz = 0;
    int fez = 0;
    int saz = 0;
    int sez = 0;
    int gp = 0;
    int fp = 0;

    bool isCritical() const { return gp == 0; }
    bool operator==(const CpmValues &) const = default;
};

// Id → values in activity order (plans are small: a list beats a hash here and keeps the order).
using CpmTable = QList<std::pair<QString, CpmValues>>;

// The six times as a learner typed them; absent means the field is empty.
struct NodeUserTimes {
    std::optional<int> faz;
    std::optional<int> fez;
    std::optional<int> saz;
    std::optional<int> sez;
    std::optional<int> gp;
    std::optional<int> fp;

    using Field = std::optional<int> NodeUserTimes::*;
    struct Named {
        QString key;  // "faz" … "fp", the stored form's keys
        Field field;
    };
    // In the stored order FAZ, FEZ, SAZ, SEZ, GP, FP.
    static const QList<Named> &fields();
    // Six texts in the stored order; an empty or unreadable text leaves its value absent.
    static NodeUserTimes fromTexts(const QStringList &texts);

    static NodeUserTimes of(const CpmValues &v) { return {v.faz, v.fez, v.saz, v.sez, v.gp, v.fp}; }
    bool isEmpty() const { return !faz && !fez && !saz && !sez && !gp && !fp; }
    bool operator==(const NodeUserTimes &) const = default;
};

// A valid, solved plan. Only NetzplanGenerator::fromActivities makes one.
class NetzplanPlan {
public:
    const QList<NetzplanActivity> &activities() const { return m_activities; }
    const CpmTable &cpm() const { return m_cpm; }
    const QStringList &criticalPath() const { return m_criticalPath; }

    QStringList ids() const;
    bool contains(const QString &id) const { return indexOf(id) >= 0; }
    // The activity of an id of the plan; an unknown id throws std::out_of_range.
    const NetzplanActivity &activity(const QString &id) const;
    // The values of an id of the plan; an unknown id throws std::out_of_range.
    const CpmValues &values(const QString &id) const;
    const CpmValues *findValues(const QString &id) const;
    int projectEnd() const;

private:
    friend class NetzplanGenerator;
    qsizetype indexOf(const QString &id) const;

    QList<NetzplanActivity> m_activities;
    CpmTable m_cpm;
    QStringList m_criticalPath;
};

struct NetzplanEdge {
    QString from;
    QString to;
    bool operator==(const NetzplanEdge &) const = default;
};

// Id → top-left corner of the node box, in activity order.
using NetzplanLayout = QList<std::pair<QString, QPointF>>;
std::optional<QPointF> netzplanPosition(const NetzplanLayout &layout, const QString &id);

class NetzplanGenerator {
public:
    static constexpr double kColGap = 224;
    static constexpr double kRowGap = 146;

    // A random practice plan of count activities (clamped to 3..10). The draws are frozen:
    // exams regenerate the plan from their seed.
    static NetzplanPlan generate(int count, SeededRandom &random);
    // None when the list is empty, an id is blank or repeated, a duration negative, a
    // predecessor unknown or the activity itself, or the links form a cycle.
    static std::optional<NetzplanPlan> fromActivities(const QList<NetzplanActivity> &activities);
    // Columns by earliest start, rows by the mean row of the laid-out predecessors (or of the
    // preferred links' sources, when given).
    static NetzplanLayout autoLayout(const NetzplanPlan &plan, double colGap = kColGap, double rowGap = kRowGap,
                                     const QList<NetzplanEdge> &preferEdges = {});

    // Requires unique ids, known predecessors and no cycle.
    static CpmTable computeCpm(const QList<NetzplanActivity> &activities);
    static QStringList pickCriticalPath(const QList<NetzplanActivity> &activities, const CpmTable &cpm);
    // An activity listing one predecessor twice never becomes free, so that counts as a cycle.
    static bool isAcyclic(const QList<NetzplanActivity> &activities);
    static QList<NetzplanActivity> withoutTransitivePredecessors(const QList<NetzplanActivity> &activities);
    // The input unchanged when there is a cycle.
    static QList<NetzplanActivity> topoSort(const QList<NetzplanActivity> &activities);
};
