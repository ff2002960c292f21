#pragma once

#include "utils/line_drawing.h"

#include <QHash>
#include <QString>

#include <tuple>
#include <utility>

// The drawings of a board's lines from its last pass, each with what it was drawn from. A drag
// step changes the inputs of few lines: those are drawn anew, every other one is taken as it
// was, sharing its data with the last pass (so the line layer's comparison finds it equal at
// once). A drawing must depend on its id and its inputs alone.
template <class... Inputs>
class DiagramLineReuse {
public:
    template <class Draw>
    LineDrawing draw(const QString &id, Inputs... inputs, Draw draw)
    {
        std::tuple<Inputs...> key(std::move(inputs)...);
        const auto last = m_last.constFind(id);
        if (last != m_last.constEnd() && last->first == key) {
            m_next.insert(id, *last);
            return last->second;
        }
        ++m_drawnAnew;
        LineDrawing drawing = draw();
        m_next.insert(id, {std::move(key), drawing});
        return drawing;
    }
    // Ends a pass: the lines it asked for are what the next one compares with.
    void finish()
    {
        m_last = std::move(m_next);
        m_next = {};
        m_next.reserve(m_last.size());
        m_lastDrawnAnew = std::exchange(m_drawnAnew, 0);
    }
    // How many drawings the last finished pass made anew.
    int drawnAnew() const { return m_lastDrawnAnew; }

private:
    QHash<QString, std::pair<std::tuple<Inputs...>, LineDrawing>> m_last, m_next;
    int m_drawnAnew = 0;
    int m_lastDrawnAnew = 0;
};
