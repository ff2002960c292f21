#pragma once

#include "modules/diagramme/utils/diagram_label_cache.h"
#include "utils/line_drawing.h"

#include <QHash>
#include <QList>
#include <QString>

#include <tuple>
#include <utility>

// The drawings of a board's lines from its last pass, each with what it was drawn from. A drag
// step changes the inputs of few lines: those are drawn anew, every other one is taken as it
// was, sharing its data with the last pass (so the line layer's comparison finds it equal at
// once). A drag step also asks for the same ids in the same order, so a drawing is found at its
// place in the last pass without a lookup, and by id once the order changed. Points and boxes
// compare to the bit (their == is fuzzy), lists and texts first by their data. A drawing must
// depend on its id and its inputs alone.
template <class... Inputs>
class DiagramLineReuse {
public:
    template <class Draw>
    LineDrawing draw(const QString &id, const Inputs &...inputs, Draw draw)
    {
        const qsizetype at = m_asked++;
        if (!m_reordered && at < m_kept.size() && !diagramSameText(m_kept[at].id, id)) {
            // The rest of the pass looks for its drawings among the last pass's by id.
            m_reordered = true;
            m_last = m_kept.mid(at);
            m_kept.resize(at);
        }
        if (!m_reordered) {
            if (at == m_kept.size()) {
                ++m_drawnAnew;
                m_kept.append(Kept{id, std::tuple<Inputs...>(inputs...), draw()});
            } else if (Kept &kept = m_kept[at]; !same(kept.inputs, std::tie(inputs...))) {
                ++m_drawnAnew;
                kept = Kept{id, std::tuple<Inputs...>(inputs...), draw()};
            }
            return m_kept[at].drawing;
        }
        const Kept *last = byId(id);
        if (last && same(last->inputs, std::tie(inputs...))) {
            m_kept.append(*last);
        } else {
            ++m_drawnAnew;
            m_kept.append(Kept{id, std::tuple<Inputs...>(inputs...), draw()});
        }
        return m_kept.last().drawing;
    }
    // Ends a pass: the lines it asked for are what the next one compares with.
    void finish()
    {
        m_kept.resize(m_asked);
        m_asked = 0;
        m_reordered = false;
        m_last.clear();
        m_byId.clear();
        m_lastDrawnAnew = std::exchange(m_drawnAnew, 0);
    }
    // How many drawings the last finished pass made anew.
    int drawnAnew() const { return m_lastDrawnAnew; }

private:
    struct Kept {
        QString id;
        std::tuple<Inputs...> inputs;
        LineDrawing drawing;
    };
    // The last pass's drawing of `id` (its first) among those not yet taken in order, by an
    // index made once a pass needs it.
    const Kept *byId(const QString &id)
    {
        if (m_byId.isEmpty())
            for (qsizetype i = m_last.size() - 1; i >= 0; --i)
                m_byId.insert(m_last[i].id, i);
        const auto it = m_byId.constFind(id);
        return it == m_byId.constEnd() ? nullptr : &m_last[*it];
    }
    static bool exactly(QPointF a, QPointF b) { return diagramSamePoint(a, b); }
    static bool exactly(const QRectF &a, const QRectF &b) { return diagramSameBox(a, b); }
    static bool exactly(const QString &a, const QString &b) { return diagramSameText(a, b); }
    static bool exactly(const QList<QPointF> &a, const QList<QPointF> &b)
    {
        return (a.constData() == b.constData() && a.size() == b.size()) || diagramSamePoints(a, b);
    }
    template <class T>
    static bool exactly(const T &a, const T &b)
    {
        return a == b;
    }
    template <class Tied>
    static bool same(const std::tuple<Inputs...> &kept, const Tied &now)
    {
        return std::apply([&](const auto &...k) {
            return std::apply([&](const auto &...n) { return (exactly(k, n) && ...); }, now);
        }, kept);
    }
    // This pass's drawings so far, then (until the order changes) the last pass's rest.
    QList<Kept> m_kept;
    // Once the order changed: the last pass's drawings from there on.
    QList<Kept> m_last;
    QHash<QString, qsizetype> m_byId;
    qsizetype m_asked = 0;
    bool m_reordered = false;
    int m_drawnAnew = 0;
    int m_lastDrawnAnew = 0;
};
