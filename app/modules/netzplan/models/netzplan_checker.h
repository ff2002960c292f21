#pragma once

#include "netzplan_plan.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The verdict on a learner's board: the six times of every box, the arrows and the typed
// critical path. The messages are German in every language.
struct NetzplanCheckResult {
    bool timesOk = false;
    bool edgesOk = false;
    bool criticalOk = false;
    // Id → message, in plan order.
    QList<std::pair<QString, QString>> nodeErrors;
    // Id → wrong or empty fields out of "FAZ" … "FP", in field order.
    QHash<QString, QStringList> wrongFields;
    // Edge keys ("FROM>TO"), insertion-ordered and unique.
    QStringList extraEdges;
    QStringList missingEdges;
    std::optional<QString> edgeMessage;
    std::optional<QString> criticalMessage;

    QString nodeError(const QString &id) const;
    bool nodeHasError(const QString &id) const;
    bool allOk() const { return timesOk && edgesOk && criticalOk; }
};

class NetzplanChecker {
public:
    static const QStringList &fieldNames();

    static NetzplanCheckResult check(const QSet<QString> &placedIds, const NetzplanPlan &plan,
                                     const QStringList &criticalPath, const QList<NetzplanEdge> &edges,
                                     const QHash<QString, NodeUserTimes> &times);
    // Splits at every run of characters other than letters (with umlauts) and digits, upper-
    // cases, and drops the words START, ANFANG, ENDE and ZIEL.
    static QStringList parseCriticalPath(const QString &text);
    // Trimmed, upper-cased ids joined by ">".
    static QString edgeKey(const QString &from, const QString &to);
    // "A → B" for "A>B"; a key without ">" unchanged.
    static QString edgeLabel(const QString &key);
    // Any chain of critical activities along the plan's links from its first to its last one.
    static bool isAlsoCriticalPath(const NetzplanPlan &plan, const QStringList &path);
};
