#include "modules/diagramme/models/er_layout.h"

#include "modules/diagramme/services/diagram_auto_layout.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Diamonds of one gap stand this far apart, centre to centre.
constexpr double kDiamondStep = ErRelation::kDiamondHeight + 16;
// A line passes an oval at least this far off, up or down and across.
constexpr double kOvalClearance = 4;
// Room a steep line takes between two diamonds, at most; beyond, its gap widens.
constexpr double kMostDiamondStep = 4 * kDiamondStep;
// A line passes another diamond of its gap at least this far from its centre, across.
constexpr double kDiamondClearance = ErRelation::kDiamondWidth / 2 + 8;

// The values in their order as near as they can stay to `wanted` (least squares) while value
// i + 1 lies at least gaps[i] beyond value i (the last gap standing for any further one).
QList<double> spreadApart(const QList<double> &wanted, const QList<double> &gaps)
{
    // With z_i = y_i - (the gaps before i) the values only have to rise: pooled neighbours
    // that fall take their mean.
    struct Pool {
        double sum;
        qsizetype count;
        double mean() const { return sum / double(count); }
    };
    QList<double> before{0};
    for (qsizetype i = 1; i < wanted.size(); ++i)
        before << before.last() + gaps.value(i - 1, gaps.isEmpty() ? 0 : gaps.last());
    QList<Pool> pools;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        pools.append({wanted[i] - before[i], 1});
        while (pools.size() > 1 && pools[pools.size() - 2].mean() > pools.last().mean()) {
            const Pool last = pools.takeLast();
            pools.last().sum += last.sum;
            pools.last().count += last.count;
        }
    }
    QList<double> out;
    out.reserve(wanted.size());
    for (const Pool &pool : std::as_const(pools))
        for (qsizetype k = 0; k < pool.count; ++k)
            out << pool.mean() + before[out.size()];
    return out;
}

// Sorts `items` by their wanted value (the order kept on a tie) and spreads them `gap` apart.
template <class Item>
QList<double> sortAndSpread(QList<Item> &items, const QList<double> &wanted, double gap)
{
    QList<qsizetype> order(items.size());
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype p, qsizetype q) { return wanted[p] < wanted[q]; });
    QList<Item> sorted;
    QList<double> values;
    for (const qsizetype i : std::as_const(order)) {
        sorted << items[i];
        values << wanted[i];
    }
    items = sorted;
    return spreadApart(values, {gap});
}

} // namespace

void arrangeErColumns(ErDiagramDocument &document, QPointF origin, double columnGap, double rowGap)
{
    QList<ErEntity> &entities = document.entities;
    const auto n = int(entities.size());
    QHash<QString, int> index;
    for (int i = 0; i < n; ++i)
        if (!index.contains(entities[i].id))
            index.insert(entities[i].id, i);
    struct Join {
        qsizetype relation;
        int a, b;
    };
    QList<Join> joins;
    QList<QList<int>> neighbours(n);
    QList<bool> joined(n, false);
    for (qsizetype r = 0; r < document.relations.size(); ++r) {
        const int a = index.value(document.relations[r].fromEntityId, -1);
        const int b = index.value(document.relations[r].toEntityId, -1);
        if (a < 0 || b < 0)
            continue;
        joins.append({r, a, b});
        joined[a] = joined[b] = true;
        if (a != b) {
            neighbours[a] << b;
            neighbours[b] << a;
        }
    }

    // Columns by breadth-first distance: a relationship never spans more than one gap.
    QList<int> layer(n, -1);
    QList<QList<QList<int>>> groups;
    for (int start = 0; start < n; ++start) {
        if (!joined[start] || layer[start] >= 0)
            continue;
        layer[start] = 0;
        QList<QList<int>> columns{{start}};
        for (qsizetype k = 0; k < columns.size(); ++k) {
            QList<int> next;
            for (const int v : std::as_const(columns[k]))
                for (const int u : std::as_const(neighbours[v]))
                    if (layer[u] < 0) {
                        layer[u] = int(k) + 1;
                        next << u;
                    }
            if (!next.isEmpty())
                columns << next;
        }
        groups << columns;
    }

    // Each column level with what it joins in the column before, then after, a few times over;
    // one group below the other.
    QList<double> y;
    y.resize(n);
    double top = origin.y();
    qsizetype columnCount = 0;
    for (QList<QList<int>> &columns : groups) {
        for (const QList<int> &column : std::as_const(columns))
            for (qsizetype m = 0; m < column.size(); ++m)
                y[column[m]] = double(m) * rowGap;
        const auto place = [&](QList<int> &column, int beside) {
            QList<double> wanted;
            for (const int v : std::as_const(column)) {
                double sum = 0;
                int count = 0;
                // Entities of one column that are joined draw each other near.
                for (const int u : std::as_const(neighbours[v]))
                    if (layer[u] == beside || layer[u] == layer[v]) {
                        sum += y[u];
                        ++count;
                    }
                wanted << (count ? sum / count : y[v]);
            }
            const QList<double> placed = sortAndSpread(column, wanted, rowGap);
            for (qsizetype m = 0; m < column.size(); ++m)
                y[column[m]] = placed[m];
        };
        for (int pass = 0; pass < 4; ++pass) {
            for (qsizetype k = 1; k < columns.size(); ++k)
                place(columns[k], int(k) - 1);
            for (qsizetype k = columns.size() - 2; k >= 0; --k)
                place(columns[k], int(k) + 1);
        }
        double least = std::numeric_limits<double>::max(), most = std::numeric_limits<double>::lowest();
        for (const QList<int> &column : std::as_const(columns))
            for (const int v : column) {
                least = std::min(least, y[v]);
                most = std::max(most, y[v]);
            }
        for (const QList<int> &column : std::as_const(columns))
            for (const int v : column)
                y[v] += top - least;
        top += most - least + rowGap;
        columnCount = std::max(columnCount, columns.size());
    }

    // The diamonds of each gap one above the other, each as near to the middle of its two
    // entities as the others let it; the gap as wide as its steepest line needs to pass the
    // next diamond on its way clear of its tips.
    const auto centreY = [&](int v) { return y[v] + ErEntity::kHeight / 2; };
    QList<QList<int>> byLayer(columnCount);
    for (int v = 0; v < n; ++v)
        if (layer[v] >= 0)
            byLayer[layer[v]] << v;
    QList<QList<Join>> gaps(columnCount);
    for (const Join &join : std::as_const(joins))
        gaps[std::min(layer[join.a], layer[join.b])] << join;
    // A line from a diamond to its end passes the next diamond on its way clear of its tips
    // where the two stand further apart than the line rises over the half gap it crosses.
    const double baseHalf = (columnGap - ErEntity::kWidth) / 2;
    QList<double> half(columnCount, baseHalf);
    QList<QList<double>> diamondYs(columnCount);
    for (qsizetype k = 0; k < columnCount; ++k) {
        QList<Join> &gap = gaps[k];
        QList<double> wanted;
        for (const Join &join : std::as_const(gap))
            wanted << (centreY(join.a) + centreY(join.b)) / 2;
        QList<double> &at = diamondYs[k];
        at = sortAndSpread(gap, wanted, kDiamondStep);
        std::sort(wanted.begin(), wanted.end());
        // How far diamond m's lines rise to their ends: downwards, upwards.
        const auto rise = [&](qsizetype m, double sign) {
            return std::max({0.0, sign * (centreY(gap[m].a) - at[m]), sign * (centreY(gap[m].b) - at[m])});
        };
        // Steep lines first take room between the diamonds (a gap holds few for its height),
        // then whatever they still need across.
        for (int round = 0; round < 4 && at.size() > 1; ++round) {
            QList<double> steps;
            for (qsizetype m = 0; m + 1 < at.size(); ++m)
                steps << std::clamp(kDiamondClearance * std::max(rise(m, 1), rise(m + 1, -1)) / baseHalf, kDiamondStep,
                                    kMostDiamondStep);
            at = spreadApart(wanted, steps);
        }
        for (qsizetype m = 0; m + 1 < at.size(); ++m)
            half[k] = std::max(half[k], kDiamondClearance * std::max(rise(m, 1), rise(m + 1, -1)) / (at[m + 1] - at[m]));
        // Ovals of a wide fan reach past their box into the gap: a line passes below or above
        // each one its column holds on its way, where it has not risen to the oval's level
        // before it leaves the oval's reach. That takes twice the usual half gap at most;
        // beyond, the ovals a line still meets move aside (clearErAttributeOvals).
        for (qsizetype m = 0; m < at.size(); ++m)
            for (const int end : {gap[m].a, gap[m].b}) {
                const bool east = layer[end] == k;
                const double climb = at[m] - centreY(end);
                for (const int u : std::as_const(byLayer[layer[end]]))
                    for (const ErAttribute &attribute : entities[u].attributes) {
                        const double reach = east ? attribute.offset.x() + attribute.size().width() - ErEntity::kWidth
                                                  : -attribute.offset.x();
                        const double ovalTop = y[u] + attribute.offset.y();
                        const double level = climb > 0 ? ovalTop - centreY(end)
                                                       : centreY(end) - ovalTop - ErAttribute::kHeight;
                        if (reach > 0 && level > kOvalClearance && level < std::abs(climb))
                            half[k] = std::max(half[k], std::min(2 * baseHalf, (reach + kOvalClearance) * std::abs(climb)
                                                                                   / (level - kOvalClearance)));
                    }
            }
    }
    QList<double> x{origin.x()};
    for (qsizetype k = 0; k < columnCount; ++k)
        x << x.last() + ErEntity::kWidth + 2 * std::ceil(half[k]);
    for (int v = 0; v < n; ++v)
        if (layer[v] >= 0)
            entities[v].position = QPointF(x[layer[v]], y[v]);
    const QPointF halfDiamond(ErRelation::kDiamondWidth / 2, ErRelation::kDiamondHeight / 2);
    for (qsizetype k = 0; k < columnCount; ++k) {
        const double middle = x[k] + ErEntity::kWidth + std::ceil(half[k]);
        for (qsizetype m = 0; m < gaps[k].size(); ++m) {
            const Join &join = gaps[k][m];
            ErRelation &r = document.relations[join.relation];
            r.diamondPosition = QPointF(middle, diamondYs[k][m]) - halfDiamond;
            r.fromSide = layer[join.a] == k ? DiagramNesw::e : DiagramNesw::w;
            r.toSide = layer[join.b] == k ? DiagramNesw::e : DiagramNesw::w;
        }
    }

    QStringList lone;
    for (int v = 0; v < n; ++v)
        if (layer[v] < 0)
            lone << entities[v].id;
    const DiagramPositions rows = DiagramAutoLayout::grid(lone, rowGap, columnGap, 3, QPointF(origin.x(), top));
    for (int v = 0; v < n; ++v)
        if (layer[v] < 0 && rows.contains(entities[v].id))
            entities[v].position = rows.value(entities[v].id);
}
