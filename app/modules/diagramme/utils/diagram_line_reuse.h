#pragma once

#include "modules/diagramme/utils/diagram_drawing_memo.h"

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
        return m_memo.get(id, std::tuple<Inputs...>(std::move(inputs)...), [&] {
            ++m_drawnAnew;
            return draw();
        });
    }
    // Ends a pass: the lines it asked for are what the next one compares with.
    void finish()
    {
        m_memo.endPass();
        m_memo.beginPass();
        m_lastDrawnAnew = std::exchange(m_drawnAnew, 0);
    }
    // How many drawings the last finished pass made anew.
    int drawnAnew() const { return m_lastDrawnAnew; }

private:
    DiagramLineMemo<std::tuple<Inputs...>, LineDrawing> m_memo;
    int m_drawnAnew = 0;
    int m_lastDrawnAnew = 0;
};
