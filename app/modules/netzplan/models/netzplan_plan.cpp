/*
 * Turns a list of activities with predecessors into a solved network plan and places its boxes on
 * a canvas. fromActivities checks the input, drops links that a longer chain already implies,
 * computes the times and then picks a critical path from them; the order matters, because the
 * later steps read what the earlier ones produced. generate draws a random list and sends it down
 * the same path, and autoLayout reads the earliest starts of a finished plan. The helpers work on
 * list indexes, so the caller's activity order carries through to the time table and the layout.
 */
#include "netzplan_plan.h"

#include "utils/seeded_random.h"
#include "utils/typed_number.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <stdexcept>

// The order of the entries is a contract: fromTexts pairs the i-th text with the i-th entry. The
// member pointers let callers loop over the six times with t.*field instead of naming each one.
const QList<NodeUserTimes::Named> &NodeUserTimes::fields()
{
    static const QList<Named> list{{QStringLiteral("faz"), &NodeUserTimes::faz}, {QStringLiteral("fez"), &NodeUserTimes::fez},
                                   {QStringLiteral("saz"), &NodeUserTimes::saz}, {QStringLiteral("sez"), &NodeUserTimes::sez},
                                   {QStringLiteral("gp"), &NodeUserTimes::gp},   {QStringLiteral("fp"), &NodeUserTimes::fp}};
    return list;
}

NodeUserTimes NodeUserTimes::fromTexts(const QStringList &texts)
{
    NodeUserTimes t;
    for (qsizetype i = 0; i < fields().size(); ++i) {
        // value() yields an empty text past the end of the list, so a short list leaves the
        // remaining times absent.
        const std::optional<qint64> v = TypedNumber::readWhole(texts.value(i));
        // The number is read as 64 bits and dropped when it does not fit an int. 3000000000
        // therefore leaves the field absent, where a bare cast would store a different number.
        if (v && *v >= std::numeric_limits<int>::min() && *v <= std::numeric_limits<int>::max())
            t.*(fields().at(i).field) = int(*v);
    }
    return t;
}

QStringList NetzplanPlan::ids() const
{
    QStringList out;
    out.reserve(m_activities.size());
    for (const NetzplanActivity &a : m_activities)
        out.append(a.id);
    return out;
}

qsizetype NetzplanPlan::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_activities.size(); ++i)
        if (m_activities.at(i).id == id)
            return i;
    return -1;
}

const NetzplanActivity &NetzplanPlan::activity(const QString &id) const
{
    // indexOf answers -1 for an unknown id, which must not reach at().
    const qsizetype i = indexOf(id);
    if (i < 0)
        throw std::out_of_range("no such activity: " + id.toStdString());
    return m_activities.at(i);
}

const CpmValues *NetzplanPlan::findValues(const QString &id) const
{
    // The binding has to stay a reference: the returned pointer aims into m_cpm itself, and with a
    // copy it would dangle as soon as the loop moved on. It holds only as long as this plan and
    // its table do.
    for (const auto &[key, values] : m_cpm)
        if (key == id)
            return &values;
    return nullptr;
}

const CpmValues &NetzplanPlan::values(const QString &id) const
{
    if (const CpmValues *v = findValues(id))
        return *v;
    throw std::out_of_range("no such activity: " + id.toStdString());
}

int NetzplanPlan::projectEnd() const
{
    // Starting at 0 makes a plan without entries end at 0.
    int end = 0;
    for (const auto &entry : m_cpm)
        end = std::max(end, entry.second.fez);
    return end;
}

std::optional<QPointF> netzplanPosition(const NetzplanLayout &layout, const QString &id)
{
    for (const auto &[key, point] : layout)
        if (key == id)
            return point;
    return std::nullopt;
}

namespace {

// Successor lists in activity order, by activity index.
QList<QList<qsizetype>> successorLists(const QList<NetzplanActivity> &activities)
{
    // Looking ids up here once spares a search through the list for each predecessor. With
    // repeated ids the last one would win, so callers should pass unique ids.
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < activities.size(); ++i)
        index.insert(activities.at(i).id, i);
    QList<QList<qsizetype>> succ(activities.size());
    // The outer loop runs over the successors, which is what puts each list in activity order.
    // Predecessor ids that no activity carries are skipped.
    for (qsizetype i = 0; i < activities.size(); ++i)
        for (const QString &p : activities.at(i).predecessors)
            if (const auto it = index.constFind(p); it != index.constEnd())
                succ[*it].append(i);
    return succ;
}

// Kahn's procedure: the activity indexes in the order they leave the queue.
QList<qsizetype> kahnOrder(const QList<NetzplanActivity> &activities)
{
    QList<int> inDegree;
    QList<qsizetype> queue;
    for (qsizetype i = 0; i < activities.size(); ++i) {
        // Counts the listed entries, known or not. An id that no activity carries is never taken
        // off again, which keeps its activity, and those that depend on it, out of the order.
        inDegree.append(int(activities.at(i).predecessors.size()));
        if (inDegree.last() == 0)
            queue.append(i);
    }
    QList<qsizetype> order;
    // The queue grows while it is being walked, so its size is read anew on each round. Nothing is
    // removed from the front; head just moves on.
    for (qsizetype head = 0; head < queue.size(); ++head) {
        // Copied rather than referenced, since the append further down may move the queue's
        // storage.
        const qsizetype taken = queue.at(head);
        order.append(taken);
        const QString &id = activities.at(taken).id;
        // Scanning in list order makes ties predictable: activities that become free through the
        // same predecessor queue up in the order they were given.
        for (qsizetype i = 0; i < activities.size(); ++i) {
            // Once per taken id, even when it is listed twice.
            if (activities.at(i).predecessors.contains(id) && --inDegree[i] == 0)
                queue.append(i);
        }
    }
    return order;
}

} // namespace

QList<NetzplanActivity> NetzplanGenerator::topoSort(const QList<NetzplanActivity> &activities)
{
    const QList<qsizetype> order = kahnOrder(activities);
    // A shorter order means that some activities never became free, and sorting just the rest
    // would lose them.
    if (order.size() != activities.size())
        return activities;
    QList<NetzplanActivity> out;
    out.reserve(order.size());
    for (qsizetype i : order)
        out.append(activities.at(i));
    return out;
}

bool NetzplanGenerator::isAcyclic(const QList<NetzplanActivity> &activities)
{
    return kahnOrder(activities).size() == activities.size();
}

// Two passes over the topological order. With A lasting 3, B (2) and C (4) after A, and D (1)
// after both, the forward pass gives A 0-3, B 3-5, C 3-7, D 7-8 and an end of 8. The backward pass
// gives D 7-8, C 3-7, B 5-7, A 0-3. B therefore has a total float of 5 - 3 = 2 and a free float of
// 7 - 5 = 2; the others have none.
CpmTable NetzplanGenerator::computeCpm(const QList<NetzplanActivity> &activities)
{
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < activities.size(); ++i)
        index.insert(activities.at(i).id, i);
    const QList<QList<qsizetype>> succ = successorLists(activities);
    QList<qsizetype> order = kahnOrder(activities);
    // When the sort leaves activities out, the given order stands in, so that the result still has
    // one entry per activity.
    if (order.size() != activities.size()) {
        order.clear();
        for (qsizetype i = 0; i < activities.size(); ++i)
            order.append(i);
    }

    const qsizetype n = activities.size();
    QList<CpmValues> v(n);
    // Forward pass: the order guarantees that the fez of each predecessor is final before it is
    // read here. An activity without predecessors starts at 0.
    for (qsizetype i : order) {
        int faz = 0;
        for (const QString &p : activities.at(i).predecessors)
            if (const auto it = index.constFind(p); it != index.constEnd())
                faz = std::max(faz, v.at(*it).fez);
        v[i].faz = faz;
        v[i].fez = faz + activities.at(i).duration;
    }
    // The project end has to be known before the backward pass, which starts from it.
    int end = 0;
    for (const CpmValues &c : v)
        end = std::max(end, c.fez);
    // Backward pass: in reverse order the saz of each successor is final before it is read.
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        const qsizetype i = *it;
        // An activity that nothing depends on may finish as late as the project itself, even if
        // its own fez is earlier.
        int sez = end;
        if (!succ.at(i).isEmpty()) {
            // The largest int is just the neutral start for the minimum; the list is not empty
            // here, so a real value replaces it.
            sez = std::numeric_limits<int>::max();
            for (qsizetype s : succ.at(i))
                sez = std::min(sez, v.at(s).saz);
        }
        v[i].sez = sez;
        v[i].saz = sez - activities.at(i).duration;
    }
    CpmTable out;
    out.reserve(n);
    // Runs over the indexes and not over order, because the table promises activity order.
    for (qsizetype i = 0; i < n; ++i) {
        CpmValues &c = v[i];
        c.gp = c.saz - c.faz;
        // Free float is the delay that moves no successor's earliest start. Without a successor it
        // is measured against the project end and so equals the total float.
        if (succ.at(i).isEmpty()) {
            c.fp = end - c.fez;
        } else {
            int next = std::numeric_limits<int>::max();
            for (qsizetype s : succ.at(i))
                next = std::min(next, v.at(s).faz);
            c.fp = next - c.fez;
        }
        out.append({activities.at(i).id, c});
    }
    return out;
}

// Looks for a chain of critical activities from the first to the last activity of the list and
// keeps the one with the most activities; on a tie the first one found stays. The list order thus
// decides what counts as start and target. If no such chain exists, all critical ids are returned
// in table order, and these need not form one chain.
QStringList NetzplanGenerator::pickCriticalPath(const QList<NetzplanActivity> &activities, const CpmTable &cpm)
{
    const auto valuesOf = [&](qsizetype i) -> const CpmValues * {
        for (const auto &[id, values] : cpm)
            if (id == activities.at(i).id)
                return &values;
        return nullptr;
    };
    QStringList recorded;
    bool haveRecord = false;
    if (!activities.isEmpty()) {
        const QList<QList<qsizetype>> succ = successorLists(activities);
        const qsizetype target = activities.size() - 1;
        const CpmValues *start = valuesOf(0);
        if (start && start->isCritical()) {
            // The braces create a list holding the index 0, the start activity; parentheses would
            // create an empty list.
            QList<qsizetype> path{0};
            // Every chain is enumerated; plans are small enough.
            const auto search = [&](const auto &self, qsizetype node) -> void {
                const CpmValues *nv = valuesOf(node);
                QList<qsizetype> candidates;
                for (qsizetype s : succ.at(node)) {
                    const CpmValues *sv = valuesOf(s);
                    // Being critical is not enough; the successor must also start right when this
                    // activity finishes. If A ends at 2, B runs 2-5 and D starts at 5 after both,
                    // the link A-D is passed over and the chain goes A-B-D.
                    if (sv && nv && sv->isCritical() && sv->faz == nv->fez)
                        candidates.append(s);
                }
                if (candidates.isEmpty()) {
                    // A chain that runs dry anywhere but at the target is dropped.
                    if (node == target && (!haveRecord || path.size() > recorded.size())) {
                        recorded.clear();
                        for (qsizetype i : path)
                            recorded.append(activities.at(i).id);
                        haveRecord = true;
                    }
                    return;
                }
                for (qsizetype c : candidates) {
                    path.append(c);
                    // The lambda receives itself as an argument, because it cannot name itself
                    // while its type is still being deduced.
                    self(self, c);
                    // Restores the path for the next candidate; search expects it to end at the
                    // current node.
                    path.removeLast();
                }
            };
            search(search, 0);
        }
    }
    if (haveRecord)
        return recorded;
    QStringList all;
    for (const auto &[id, values] : cpm)
        if (values.isCritical())
            all.append(id);
    return all;
}

// Drops a predecessor that is also an ancestor of another predecessor in the same list. If B
// follows A and C lists both A and B, C keeps just B, since waiting for B already means waiting
// for A. Ancestry is looked up in the input list, not in the one being built, so the result does
// not depend on the order of processing.
QList<NetzplanActivity> NetzplanGenerator::withoutTransitivePredecessors(const QList<NetzplanActivity> &activities)
{
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < activities.size(); ++i)
        if (!index.contains(activities.at(i).id))
            index.insert(activities.at(i).id, i);
    // Walks backwards from b through its predecessors, depth first, and reports whether a turns
    // up. An unknown b has no ancestors.
    const auto isAncestor = [&](const QString &a, const QString &b) {
        const auto bi = index.constFind(b);
        if (bi == index.constEnd())
            return false;
        QStringList stack = activities.at(*bi).predecessors;
        QSet<QString> visited;
        while (!stack.isEmpty()) {
            const QString id = stack.takeLast();
            // Besides saving work, this ends the walk when the links run in a circle.
            if (visited.contains(id))
                continue;
            visited.insert(id);
            if (id == a)
                return true;
            if (const auto it = index.constFind(id); it != index.constEnd())
                stack.append(activities.at(*it).predecessors);
        }
        return false;
    };
    QList<NetzplanActivity> out;
    out.reserve(activities.size());
    for (const NetzplanActivity &activity : activities) {
        const QStringList &preds = activity.predecessors;
        // With fewer than two predecessors there is nothing to compare, and the activity passes
        // unchanged.
        if (preds.size() < 2) {
            out.append(activity);
            continue;
        }
        QStringList kept;
        for (const QString &p : preds) {
            bool redundant = false;
            for (const QString &q : preds)
                if (q != p && isAncestor(p, q)) {
                    redundant = true;
                    break;
                }
            if (!redundant)
                kept.append(p);
        }
        // Lists that went through the reduction come out sorted by id, whatever order they were
        // given in.
        std::sort(kept.begin(), kept.end());
        out.append(activity.copyWith(kept));
    }
    return out;
}

std::optional<NetzplanPlan> NetzplanGenerator::fromActivities(const QList<NetzplanActivity> &activities)
{
    if (activities.isEmpty())
        return std::nullopt;
    // The ids are gathered completely first, because a predecessor may stand later in the list
    // than the activity that names it.
    QSet<QString> ids;
    for (const NetzplanActivity &a : activities) {
        if (ids.contains(a.id))
            return std::nullopt;
        ids.insert(a.id);
    }
    for (const NetzplanActivity &a : activities) {
        // Trimming serves the blank test alone; the ids themselves are compared and stored as
        // given.
        if (a.id.trimmed().isEmpty() || a.duration < 0)
            return std::nullopt;
        for (const QString &p : a.predecessors)
            if (p == a.id || !ids.contains(p))
                return std::nullopt;
    }
    const QList<NetzplanActivity> reduced = withoutTransitivePredecessors(activities);
    if (!isAcyclic(reduced))
        return std::nullopt;
    NetzplanPlan plan;
    // The reduced links are what the plan shows, so the times and the path are computed from the
    // same list.
    plan.m_activities = reduced;
    plan.m_cpm = computeCpm(reduced);
    plan.m_criticalPath = pickCriticalPath(reduced, plan.m_cpm);
    return plan;
}

// The sequence of draws is part of the result: labels are shuffled first, then each activity draws
// its duration, its number of predecessors and a shuffle of the earlier ids. Adding, dropping or
// moving a draw changes the plan that a seed yields.
NetzplanPlan NetzplanGenerator::generate(int count, SeededRandom &random)
{
    const int n = std::clamp(count, 3, 10);
    QStringList labels{QStringLiteral("Planung"),  QStringLiteral("Einkauf"),   QStringLiteral("Montage"),
                       QStringLiteral("Test"),     QStringLiteral("Konfigur."), QStringLiteral("Doku."),
                       QStringLiteral("Schulung"), QStringLiteral("Abnahme"),   QStringLiteral("Lieferung"),
                       QStringLiteral("Install."), QStringLiteral("Analyse"),   QStringLiteral("Entwurf")};
    random.shuffle(labels);

    QList<NetzplanActivity> list;
    for (int i = 0; i < n; ++i) {
        NetzplanActivity a;
        a.id = QString(QChar(u'A' + i));
        a.duration = 2 + int(random.nextInt(9));
        if (i >= 1) {
            int k = 1;
            // The short circuit decides how many draws are used up: none for the second activity,
            // and the nextDouble call only after a nonzero nextInt. Reordering the conditions
            // would shift all later draws.
            if (i >= 2 && random.nextInt(2) != 0 && random.nextDouble() < 0.35)
                k = 2;
            QStringList earlier;
            // Predecessors come from earlier activities alone, which rules out cycles.
            for (int j = 0; j < i; ++j)
                earlier.append(list.at(j).id);
            random.shuffle(earlier);
            QStringList preds = earlier.mid(0, k);
            std::sort(preds.begin(), preds.end());
            a.predecessors = preds;
        }
        a.label = labels.at(i);
        list.append(a);
    }
    // The last activity becomes the only end.
    QSet<QString> listed;
    for (const NetzplanActivity &a : list)
        for (const QString &p : a.predecessors)
            listed.insert(p);
    // Activities that no one lists would be further ends, so they are hung onto the last one. If B
    // and C both follow A and D drew just C, B is unlisted and D ends up with B and C.
    QStringList lastPreds = list.last().predecessors;
    for (int i = 0; i < n - 1; ++i)
        if (!listed.contains(list.at(i).id) && !lastPreds.contains(list.at(i).id))
            lastPreds.append(list.at(i).id);
    std::sort(lastPreds.begin(), lastPreds.end());
    list.last().predecessors = lastPreds;
    // A generated list is always valid.
    return *fromActivities(list);
}

NetzplanLayout NetzplanGenerator::autoLayout(const NetzplanPlan &plan, double colGap, double rowGap,
                                             const QList<NetzplanEdge> &preferEdges)
{
    const QList<NetzplanActivity> &activities = plan.activities();
    // One column per distinct earliest start, left to right. Starts of 0, 3 and 7 give three
    // columns, however far apart the times are.
    QList<int> fazValues;
    for (const NetzplanActivity &a : activities) {
        const int faz = plan.values(a.id).faz;
        if (!fazValues.contains(faz))
            fazValues.append(faz);
    }
    std::sort(fazValues.begin(), fazValues.end());

    QHash<QString, QStringList> ordering;
    // Preferred links replace the plan's own predecessors for the ordering altogether; the two are
    // not mixed. The columns still follow the plan.
    if (!preferEdges.isEmpty()) {
        for (const NetzplanEdge &e : preferEdges)
            ordering[e.to].append(e.from);
    } else {
        for (const NetzplanActivity &a : activities)
            ordering.insert(a.id, a.predecessors);
    }

    QHash<QString, int> rows;
    QHash<QString, int> columns;
    for (qsizetype col = 0; col < fazValues.size(); ++col) {
        QStringList column;
        for (const NetzplanActivity &a : activities)
            if (plan.values(a.id).faz == fazValues.at(col))
                column.append(a.id);
        if (col == 0) {
            std::sort(column.begin(), column.end());
        } else {
            // rows holds just the columns already placed, so sources in this or a later column do
            // not count towards the mean. An activity with sources in rows 0 and 1 gets 0.5. One
            // without any placed source gets 0 and moves towards the top.
            QHash<QString, double> mean;
            for (const QString &id : column) {
                double sum = 0;
                int count = 0;
                for (const QString &p : ordering.value(id))
                    if (const auto it = rows.constFind(p); it != rows.constEnd()) {
                        sum += *it;
                        ++count;
                    }
                mean.insert(id, count ? sum / count : 0.0);
            }
            std::sort(column.begin(), column.end(), [&](const QString &a, const QString &b) {
                const double ma = mean.value(a), mb = mean.value(b);
                // The id breaks ties, which keeps the layout the same from run to run.
                return ma != mb ? ma < mb : a < b;
            });
        }
        // Entered after the sort, since the next column's means read these final rows.
        for (qsizetype row = 0; row < column.size(); ++row) {
            rows.insert(column.at(row), int(row));
            columns.insert(column.at(row), int(col));
        }
    }
    NetzplanLayout out;
    // 24 is the margin at the left and top. With the default gaps, column 1 and row 2 land at x =
    // 224 + 24 = 248 and y = 292 + 24 = 316.
    for (const NetzplanActivity &a : activities)
        out.append({a.id, QPointF(columns.value(a.id) * colGap + 24, rows.value(a.id) * rowGap + 24)});
    return out;
}
