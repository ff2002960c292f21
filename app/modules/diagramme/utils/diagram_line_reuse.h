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
        // Kept in place: a pass only marks what it asked for, so a step with few changes makes
        // no new entries.
        auto kept = m_kept.find(id);
        if (kept != m_kept.end() && kept->key == key) {
            kept->pass = m_pass;
            return kept->drawing;
        }
        ++m_drawnAnew;
        LineDrawing drawing = draw();
        if (kept == m_kept.end())
            m_kept.insert(id, Entry{std::move(key), drawing, m_pass});
        else
            *kept = Entry{std::move(key), drawing, m_pass};
        return drawing;
    }
    // Ends a pass: the lines it asked for are what the next one compares with.
    void finish()
    {
        m_kept.removeIf([this](const auto &entry) { return entry.value().pass != m_pass; });
        ++m_pass;
        m_lastDrawnAnew = std::exchange(m_drawnAnew, 0);
    }
    // How many drawings the last finished pass made anew.
    int drawnAnew() const { return m_lastDrawnAnew; }

private:
    struct Entry {
        std::tuple<Inputs...> key;
        LineDrawing drawing;
        // The pass that last asked for it.
        quint64 pass;
    };
    QHash<QString, Entry> m_kept;
    quint64 m_pass = 0;
    int m_drawnAnew = 0;
    int m_lastDrawnAnew = 0;
};
