#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <utility>

// A map from element id to a value that remembers the order in which ids were first placed.
template <class V>
class DiagramOrderedMap {
public:
    void set(const QString &id, const V &value)
    {
        if (!m_values.contains(id))
            m_order.append(id);
        m_values.insert(id, value);
    }
    bool contains(const QString &id) const { return m_values.contains(id); }
    V value(const QString &id, const V &def = V()) const { return m_values.value(id, def); }
    const QStringList &keys() const { return m_order; }
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }

private:
    QStringList m_order;
    QHash<QString, V> m_values;
};

using DiagramPositions = DiagramOrderedMap<QPointF>;
using DiagramLink = std::pair<QString, QString>; // (from id, to id)

// Positions for the elements of any diagram kind, from ids, links and spacing alone. Pure and
// deterministic: the id order decides every tie, and every given id gets a position.
class DiagramAutoLayout {
public:
    static constexpr double kDefaultWidth = 150;
    static constexpr double kDefaultHeight = 52;
    // The vertical layout keeps every element at least this far from the board's left edge.
    static constexpr double kMinLeft = 40;
    // Neighbours in a row of the vertical layout keep at least this much between their edges.
    static constexpr double kMinGap = 50;

    static DiagramPositions grid(const QStringList &ids, double rowStep, double columnStep, int columns = 3,
                                 QPointF origin = QPointF(72, 96));
    // Layers from left to right.
    static DiagramPositions layered(const QList<DiagramLink> &links, const QStringList &ids, QPointF origin,
                                    double layerStep, double nodeStep);
    // Layers from top to bottom (links back up a loop leave the layering), each element over the
    // middle of the ones it links to in the rows next to it, neighbours in a row `nodeStep` apart
    // (wide ones kMinGap between their edges); the drawing centred on x = 280, moved right when it
    // would start left of kMinLeft. Elements without a size count as 150 x 52.
    // A board whose every link carries a label asks for wider steps, so the labels find room
    // between the rows and beside the lines.
    static DiagramPositions layeredVertical(const QList<DiagramLink> &links, const QStringList &ids,
                                            const QHash<QString, QSizeF> &sizes = {}, double layerStep = 108,
                                            double nodeStep = 200);
    // Lifeline x positions of a sequence diagram.
    static DiagramOrderedMap<double> sequenceXs(const QStringList &ids);

private:
    static DiagramPositions layeredCore(const QList<DiagramLink> &links, const QStringList &ids, QPointF origin,
                                        bool vertical, double layerStep, double nodeStep,
                                        const QHash<QString, QSizeF> &sizes);
};
