#include "modules/diagramme/services/diagram_auto_layout.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace {

constexpr double kRunPerRise = 6;

// Removes each link that leads back to an element still open in a depth-first walk (from the
// elements without predecessor, then the rest, in id order), so what stays has no cycle.
void dropBackLinks(QList<QList<int>> &successors, QList<int> &inDegree)
{
    const auto n = successors.size();
    enum : char { fresh, open, done };
    QList<char> state(n, fresh);
    QList<int> roots;
    for (int i = 0; i < n; ++i)
        if (inDegree[i] == 0)
            roots.append(i);
    for (int i = 0; i < n; ++i)
        roots.append(i);
    // Iterative, so a long chain cannot exhaust the stack.
    QList<std::pair<int, qsizetype>> stack;
    for (const int root : std::as_const(roots)) {
        if (state[root] != fresh)
            continue;
        state[root] = open;
        stack.append({root, 0});
        while (!stack.isEmpty()) {
            auto &[node, next] = stack.last();
            QList<int> &out = successors[node];
            if (next == out.size()) {
                state[node] = done;
                stack.removeLast();
                continue;
            }
            const int succ = out[next];
            if (state[succ] == open) {
                out.removeAt(next);
                --inDegree[succ];
                continue;
            }
            ++next;
            if (state[succ] == fresh) {
                state[succ] = open;
                stack.append({succ, 0});
            }
        }
    }
}

// The elements each element's links come from, each once.
QList<QList<int>> predecessorsOf(const QList<QList<int>> &successors)
{
    QList<QList<int>> out(successors.size());
    for (int i = 0; i < successors.size(); ++i)
        for (const int succ : successors[i])
            if (!out[succ].contains(i))
                out[succ].append(i);
    return out;
}

// Orders each row by where its elements' neighbours in the rows before (then, sweeping back up,
// after) sit, so that links between rows cross as little as they can; ties keep the order.
void orderRows(QList<QList<int>> &rows, const QList<QList<int>> &successors)
{
    const auto n = successors.size();
    const QList<QList<int>> predecessors = predecessorsOf(successors);
    // Each element's place across its row, centred, as the layout will draw it.
    QList<double> x(n, 0);
    const auto place = [&](const QList<int> &row) {
        for (qsizetype m = 0; m < row.size(); ++m)
            x[row[m]] = double(m) - double(row.size() - 1) / 2;
    };
    for (const QList<int> &row : std::as_const(rows))
        place(row);
    const auto sortRow = [&](QList<int> &row, const QList<QList<int>> &neighbours) {
        QHash<int, double> key;
        for (const int e : std::as_const(row)) {
            const QList<int> &near = neighbours[e];
            double sum = 0;
            for (const int o : near)
                sum += x[o];
            key.insert(e, near.isEmpty() ? x[e] : sum / double(near.size()));
        }
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return key[a] < key[b]; });
        place(row);
    };
    for (int sweep = 0; sweep < 4; ++sweep) {
        for (qsizetype r = 1; r < rows.size(); ++r)
            sortRow(rows[r], predecessors);
        for (qsizetype r = rows.size() - 2; r >= 0; --r)
            sortRow(rows[r], successors);
    }
    for (qsizetype r = 1; r < rows.size(); ++r)
        sortRow(rows[r], predecessors);
}

// The places across a row nearest to `wanted`, in the row's order and each at least `gaps[i]`
// after the one before: the least squares fit (pooling neighbours that would come too close).
QList<double> fitInOrder(const QList<double> &wanted, const QList<double> &gaps)
{
    // Less each one's offset from the first, the places only have to rise.
    const auto n = wanted.size();
    QList<double> offset(n, 0);
    for (qsizetype i = 1; i < n; ++i)
        offset[i] = offset[i - 1] + gaps[i];
    struct Pool {
        double sum;
        qsizetype count;
    };
    QList<Pool> pools;
    for (qsizetype i = 0; i < n; ++i) {
        pools.append({wanted[i] - offset[i], 1});
        while (pools.size() > 1 && pools[pools.size() - 2].sum / double(pools[pools.size() - 2].count)
                                       > pools.last().sum / double(pools.last().count)) {
            const Pool last = pools.takeLast();
            pools.last().sum += last.sum;
            pools.last().count += last.count;
        }
    }
    QList<double> out;
    for (const Pool &pool : std::as_const(pools))
        for (qsizetype k = 0; k < pool.count; ++k)
            out.append(pool.sum / double(pool.count) + offset[out.size()]);
    return out;
}

// The centre of each element across its row: each sits over the middle of its neighbours in the
// row before (then, sweeping back up, after), as near as the row's order allows with neighbours
// `step` apart, and wide ones `gap` between their edges.
QList<double> rowCentres(const QList<QList<int>> &rows, const QList<QList<int>> &successors,
                         const QList<double> &widths, double step, double gap)
{
    const auto n = successors.size();
    QList<qsizetype> rowOf(n, 0);
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (const int e : rows[r])
            rowOf[e] = r;
    // Only the neighbours in the rows next to it place an element where it has some: a link
    // past rows between would pull it off the line to what lies right above or below.
    const auto adjacent = [&](QList<QList<int>> near, int distance) {
        for (qsizetype i = 0; i < n; ++i) {
            QList<int> next;
            for (const int o : std::as_const(near[i]))
                if (rowOf[o] - rowOf[i] == distance)
                    next.append(o);
            if (!next.isEmpty())
                near[i] = next;
        }
        return near;
    };
    const QList<QList<int>> predecessors = adjacent(predecessorsOf(successors), -1);
    QList<QList<int>> following(n);
    for (qsizetype i = 0; i < n; ++i)
        for (const int succ : successors[i])
            if (!following[i].contains(succ))
                following[i].append(succ);
    following = adjacent(following, 1);
    QList<double> x(n, 0);
    const auto fit = [&](const QList<int> &row, const QList<QList<int>> *neighbours) {
        QList<double> wanted, gaps;
        for (qsizetype m = 0; m < row.size(); ++m) {
            const int e = row[m];
            gaps.append(m == 0 ? 0 : std::max(step, (widths[row[m - 1]] + widths[e]) / 2 + gap));
            const QList<int> near = neighbours ? (*neighbours)[e] : QList<int>();
            double sum = 0;
            for (const int o : near)
                sum += x[o];
            wanted.append(near.isEmpty() ? x[e] : sum / double(near.size()));
        }
        const QList<double> placed = fitInOrder(wanted, gaps);
        for (qsizetype m = 0; m < row.size(); ++m)
            x[row[m]] = placed[m];
    };
    // Each row packed and centred first.
    for (const QList<int> &row : rows) {
        fit(row, nullptr);
        const double middle = row.isEmpty() ? 0 : (x[row.first()] + x[row.last()]) / 2;
        for (const int e : row)
            x[e] -= middle;
    }
    for (int sweep = 0; sweep < 4; ++sweep) {
        for (qsizetype r = 1; r < rows.size(); ++r)
            fit(rows[r], &predecessors);
        for (qsizetype r = rows.size() - 2; r >= 0; --r)
            fit(rows[r], &following);
    }
    // The last sweep goes up, so each sits over the middle of what follows it: rows fitted last to
    // the narrower rows above them would pack tight and reach the wider rows below by long,
    // nearly level lines that crowd each other's labels.
    return x;
}

} // namespace

DiagramPositions DiagramAutoLayout::grid(const QStringList &ids, double rowStep, double columnStep, int columns,
                                         QPointF origin)
{
    const int c = qMax(1, columns);
    DiagramPositions out;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const auto column = static_cast<double>(i % c);
        const auto row = static_cast<double>(i / c);
        out.set(ids[i], QPointF(origin.x() + column * columnStep, origin.y() + row * rowStep));
    }
    return out;
}

DiagramPositions DiagramAutoLayout::layered(const QList<DiagramLink> &links, const QStringList &ids, QPointF origin,
                                            double layerStep, double nodeStep)
{
    return layeredCore(links, ids, origin, false, layerStep, nodeStep, {});
}

DiagramPositions DiagramAutoLayout::layeredVertical(const QList<DiagramLink> &links, const QStringList &ids,
                                                    const QHash<QString, QSizeF> &sizes, double layerStep,
                                                    double nodeStep)
{
    return layeredCore(links, ids, QPointF(280, 40), true, layerStep, nodeStep, sizes);
}

DiagramOrderedMap<double> DiagramAutoLayout::sequenceXs(const QStringList &ids)
{
    DiagramOrderedMap<double> out;
    for (qsizetype i = 0; i < ids.size(); ++i)
        out.set(ids[i], 80.0 + 150.0 * static_cast<double>(i));
    return out;
}

// Kahn's sort, one layer at a time; when a cycle blocks every remaining element, the first of
// them (in id order) is taken next, so every element gets a layer and the loop always ends.
DiagramPositions DiagramAutoLayout::layeredCore(const QList<DiagramLink> &links, const QStringList &givenIds,
                                                QPointF origin, bool vertical, double layerStep, double nodeStep,
                                                const QHash<QString, QSizeF> &sizes)
{
    if (givenIds.isEmpty())
        return {};
    QStringList ids;
    QHash<QString, int> index;
    for (const QString &id : givenIds) {
        if (!index.contains(id)) {
            index.insert(id, static_cast<int>(ids.size()));
            ids.append(id);
        }
    }
    const int n = static_cast<int>(ids.size());
    QList<QList<int>> successors(n);
    QList<int> inDegree(n, 0);
    for (const DiagramLink &link : links) {
        const auto from = index.constFind(link.first);
        const auto to = index.constFind(link.second);
        if (from == index.constEnd() || to == index.constEnd() || *from == *to)
            continue;
        successors[*from].append(*to);
        ++inDegree[*to];
    }
    // A flow's loops would stack the rest of a flow in one column, one element a row: the links
    // back up a depth-first walk from the sources leave the layering.
    if (vertical)
        dropBackLinks(successors, inDegree);

    QList<int> current;
    for (int i = 0; i < n; ++i) {
        if (inDegree[i] == 0)
            current.append(i);
    }
    if (current.isEmpty())
        current.append(0);

    QList<bool> remaining(n, true);
    int remainingCount = n;
    QList<int> layerOf(n, 0);
    int k = 0;
    auto firstRemaining = [&]() {
        for (int i = 0; i < n; ++i) {
            if (remaining[i])
                return i;
        }
        return -1;
    };
    while (!current.isEmpty() && remainingCount > 0) {
        for (int id : current) {
            layerOf[id] = k;
            if (remaining[id]) {
                remaining[id] = false;
                --remainingCount;
            }
        }
        QList<int> next;
        QList<bool> queued(n, false);
        for (int id : current) {
            for (int succ : successors[id]) {
                if (!remaining[succ])
                    continue;
                if (--inDegree[succ] < 1 && !queued[succ]) {
                    queued[succ] = true;
                    next.append(succ);
                }
            }
        }
        if (next.isEmpty() && remainingCount > 0)
            next.append(firstRemaining());
        ++k;
        if (k > n + 2)
            break;
        current = next;
    }
    for (int i = 0; i < n; ++i) {
        if (remaining[i])
            layerOf[i] = k;
    }

    int maxLayer = 0;
    for (int l : layerOf)
        maxLayer = qMax(maxLayer, l);
    QList<QList<int>> groups(maxLayer + 1);
    for (int i = 0; i < n; ++i)
        groups[layerOf[i]].append(i);
    if (!vertical) {
        DiagramPositions out;
        for (int layer = 0; layer <= maxLayer; ++layer)
            for (qsizetype m = 0; m < groups[layer].size(); ++m)
                out.set(ids[groups[layer][m]],
                        QPointF(origin.x() + layer * layerStep, origin.y() + static_cast<double>(m) * nodeStep));
        return out;
    }
    orderRows(groups, successors);
    QList<double> widths(n);
    for (int i = 0; i < n; ++i)
        widths[i] = sizes.value(ids[i], QSizeF(kDefaultWidth, kDefaultHeight)).width();
    const QList<double> centres = rowCentres(groups, successors, widths, nodeStep, kMinGap);
    // The drawing is centred on origin.x; a wide one would reach past the board's left edge, so
    // it moves right until its leftmost element keeps the top margin there too.
    double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
    for (int i = 0; i < n; ++i) {
        left = std::min(left, centres[i] - widths[i] / 2);
        right = std::max(right, centres[i] + widths[i] / 2);
    }
    const double shift = origin.x() - (left + right) / 2 + std::max(0.0, kMinLeft - (origin.x() - (right - left) / 2));
    // A link to the next row rises at least one part in kRunPerRise: where it runs farther
    // across, the row below moves down (nearly level lines lie too close to tell apart, and to
    // give their labels a place of their own).
    QList<double> top(maxLayer + 1, origin.y());
    for (int layer = 1; layer <= maxLayer; ++layer) {
        double run = 0;
        for (const int e : std::as_const(groups[layer - 1]))
            for (const int succ : std::as_const(successors[e]))
                if (layerOf[succ] == layer)
                    run = std::max(run, std::abs(centres[succ] - centres[e]));
        double height = 0;
        for (const int e : std::as_const(groups[layer - 1]))
            height = std::max(height, sizes.value(ids[e], QSizeF(kDefaultWidth, kDefaultHeight)).height());
        top[layer] = top[layer - 1] + std::max(layerStep, height + run / kRunPerRise);
    }
    DiagramPositions out;
    for (int layer = 0; layer <= maxLayer; ++layer)
        for (const int e : std::as_const(groups[layer]))
            out.set(ids[e], QPointF(shift + centres[e] - widths[e] / 2, top[layer]));
    return out;
}
