#pragma once

// The rules that every activity, EPK and BPMN catalogue document keeps, checked in one place.

#include "modules/diagramme/models/activity_diagram_exercise.h"
#include "modules/diagramme/models/diagram_label_norm.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace activitytest {

// Whether a generated board is its catalogue document as drawn: the same nodes, flows and texts,
// all nodes moved by one offset, the flows on sides and their guards at places of their own.
inline bool sameBoardMoved(ActivityDocument generated, ActivityDocument catalogue)
{
    if (generated.nodes.size() != catalogue.nodes.size() || generated.flows.size() != catalogue.flows.size())
        return false;
    const QPointF offset =
        generated.nodes.isEmpty() ? QPointF() : generated.nodes.first().position - catalogue.nodes.first().position;
    for (qsizetype i = 0; i < generated.nodes.size(); ++i) {
        if (generated.nodes[i].position - catalogue.nodes[i].position != offset)
            return false;
        generated.nodes[i].position = catalogue.nodes[i].position;
    }
    for (qsizetype i = 0; i < generated.flows.size(); ++i) {
        const ActivityFlow &own = catalogue.flows[i];
        ActivityFlow &f = generated.flows[i];
        f.fromSide = own.fromSide;
        f.toSide = own.toSide;
        f.fromT = own.fromT;
        f.toT = own.toT;
        f.labelT = own.labelT;
        f.labelSide = own.labelSide;
    }
    return generated.toJson() == catalogue.toJson();
}

// Every fault found in doc, as readable lines; empty when the document keeps the rules: node ids
// "n1", "n2", ... in list order with a merge as "nMerge" (or "nMergeRej") outside the count, flow
// ids "f1", ... in order, "n1" the one start at (220, 10), default sizes, existing flow ends,
// every node reachable from the start, unique names, guards exactly on the two flows leaving
// each decision, and the degrees: actions 1/1, decisions 1/2, merges 2/1, forks 1/2, joins 2/1,
// ends reached by 1 to maxEndIncoming flows. The checker passes the document against a copy.
inline QStringList catalogueFaults(const ActivityDocument &doc, int maxEndIncoming)
{
    QStringList faults;
    const auto fault = [&](const QString &what) { faults.append(doc.title + QStringLiteral(": ") + what); };
    int number = 0, starts = 0;
    QSet<QString> names;
    QHash<QString, int> in, out;
    for (const ActivityFlow &f : doc.flows) {
        ++out[f.fromId];
        ++in[f.toId];
    }
    for (const ActivityNode &n : doc.nodes) {
        const bool merge = n.kind == ActivityNodeKind::merge;
        if (merge ? n.id != QLatin1String("nMerge") && n.id != QLatin1String("nMergeRej")
                  : n.id != QStringLiteral("n%1").arg(++number))
            fault(QStringLiteral("node id ") + n.id);
        if (n.size != ActivityNodeKindX::defaultSize(n.kind))
            fault(QStringLiteral("size of ") + n.id);
        if (!n.name.isEmpty() && names.contains(n.name))
            fault(QStringLiteral("name twice: ") + n.name);
        names.insert(n.name);
        if (n.kind == ActivityNodeKind::initial)
            ++starts;
        const int i = in.value(n.id), o = out.value(n.id);
        bool degreeOk = true;
        switch (n.kind) {
        case ActivityNodeKind::initial:
            degreeOk = i == 0 && o == 1;
            break;
        case ActivityNodeKind::final_:
            degreeOk = i >= 1 && i <= maxEndIncoming && o == 0;
            break;
        case ActivityNodeKind::action:
            degreeOk = i == 1 && o == 1;
            break;
        case ActivityNodeKind::decision:
        case ActivityNodeKind::fork:
            degreeOk = i == 1 && o == 2;
            break;
        case ActivityNodeKind::merge:
        case ActivityNodeKind::join:
            degreeOk = i == 2 && o == 1;
            break;
        }
        if (!degreeOk)
            fault(QStringLiteral("%1 has %2 in, %3 out").arg(n.id).arg(i).arg(o));
    }
    if (starts != 1 || doc.nodes.isEmpty() || doc.nodes[0].id != QLatin1String("n1") ||
        doc.nodes[0].kind != ActivityNodeKind::initial || doc.nodes[0].position != QPointF(220, 10))
        fault(QStringLiteral("the start is not n1 at (220, 10)"));
    for (qsizetype k = 0; k < doc.flows.size(); ++k) {
        const ActivityFlow &f = doc.flows[k];
        if (f.id != QStringLiteral("f%1").arg(k + 1))
            fault(QStringLiteral("flow id ") + f.id);
        const ActivityNode *from = doc.nodeById(f.fromId);
        if (!from || !doc.nodeById(f.toId))
            fault(QStringLiteral("dangling ") + f.id);
        const bool fromDecision = from && from->kind == ActivityNodeKind::decision;
        if (fromDecision == f.guard.trimmed().isEmpty())
            fault(QStringLiteral("guard of ") + f.id);
        if (!f.label.isEmpty() || f.fromSide || f.toSide || f.fromT != 0.5 || f.toT != 0.5 || f.labelT != 0.5 ||
            f.labelSide != -1)
            fault(QStringLiteral("flow extras on ") + f.id);
    }
    QSet<QString> seen{QStringLiteral("n1")};
    QStringList todo{QStringLiteral("n1")};
    while (!todo.isEmpty()) {
        const QString id = todo.takeLast();
        for (const ActivityFlow &f : doc.flows) {
            if (f.fromId == id && !seen.contains(f.toId)) {
                seen.insert(f.toId);
                todo.append(f.toId);
            }
        }
    }
    if (seen.size() != doc.nodes.size())
        fault(QStringLiteral("unreachable nodes"));
    const ActivityDocument copy = ActivityDocument::fromJson(doc.toJson());
    if (ActivityDiagramExerciseChecker::check(doc, copy).correct != 3)
        fault(QStringLiteral("fails against itself"));
    return faults;
}

inline int countOf(const ActivityDocument &doc, ActivityNodeKind kind);

// What the checker compares by name but the task text gives under none of the names it accepts:
// actions, decisions and merges beside another of their kind, and guards.
inline QStringList unnamedInStory(const QString &story, const ActivityDocument &doc)
{
    const auto named = [&](const QString &name, const QStringList &others) {
        const QStringList names = QStringList{name} + others;
        return std::any_of(names.cbegin(), names.cend(), [&](const QString &n) { return diagramTextNames(story, n); });
    };
    QStringList out;
    for (const ActivityNode &n : doc.nodes) {
        const bool compared = n.kind == ActivityNodeKind::action ||
                              ((n.kind == ActivityNodeKind::decision || n.kind == ActivityNodeKind::merge) &&
                               countOf(doc, n.kind) > 1 && !n.name.isEmpty());
        if (compared && !named(n.name, n.otherNames))
            out.append(n.name);
    }
    for (const ActivityFlow &f : doc.flows) {
        if (!f.guard.isEmpty() && !named(f.guard, f.otherGuards))
            out.append(QLatin1Char('[') + f.guard + QLatin1Char(']'));
    }
    return out;
}

inline int countOf(const ActivityDocument &doc, ActivityNodeKind kind)
{
    int n = 0;
    for (const ActivityNode &node : doc.nodes)
        n += node.kind == kind;
    return n;
}

// The distinct y values in ascending order.
inline QList<double> rows(const ActivityDocument &doc)
{
    QList<double> ys;
    for (const ActivityNode &n : doc.nodes) {
        if (!ys.contains(n.position.y()))
            ys.append(n.position.y());
    }
    std::sort(ys.begin(), ys.end());
    return ys;
}

} // namespace activitytest
