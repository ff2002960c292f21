#include "modules/diagramme/services/diagram_auto_layout.h"

#include <QSet>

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

    // Rows are centred on origin.x; a wide row would reach past the board's left edge, so the
    // whole drawing moves right until its leftmost element keeps the top margin there too.
    double shift = 0;
    if (vertical) {
        double left = origin.x();
        for (const QList<int> &group : groups) {
            if (group.isEmpty())
                continue;
            const QString &id = ids[group.first()];
            const double width = sizes.value(id, QSizeF(kDefaultWidth, kDefaultHeight)).width();
            left = qMin(left, origin.x() - (static_cast<double>(group.size()) - 1) / 2 * nodeStep - width / 2);
        }
        shift = qMax(0.0, kMinLeft - left);
    }

    DiagramPositions out;
    for (int layer = 0; layer <= maxLayer; ++layer) {
        const QList<int> &group = groups[layer];
        const auto count = static_cast<double>(group.size());
        for (qsizetype m = 0; m < group.size(); ++m) {
            const QString &id = ids[group[m]];
            if (vertical) {
                const double width = sizes.value(id, QSizeF(kDefaultWidth, kDefaultHeight)).width();
                const double x = shift + origin.x() + (static_cast<double>(m) - (count - 1) / 2) * nodeStep - width / 2;
                out.set(id, QPointF(x, origin.y() + layer * layerStep));
            } else {
                out.set(id, QPointF(origin.x() + layer * layerStep, origin.y() + static_cast<double>(m) * nodeStep));
            }
        }
    }
    return out;
}
