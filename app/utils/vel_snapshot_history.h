#pragma once

#include <deque>
#include <optional>
#include <utility>

// Undo and redo over whole-document snapshots held as values, at most `capacity` of them. A
// document built of implicitly shared Qt containers is copied in constant time and detaches only
// what a later edit writes, so recording it before a drag costs next to nothing, and undo hands
// back exactly the value recorded.
template <typename Snapshot>
class VelSnapshotHistory {
public:
    // Records the document's present state before a change; drops the oldest snapshot beyond
    // the capacity and forgets the redo stack.
    void push(Snapshot doc)
    {
        m_undo.push_back(std::move(doc));
        while (m_undo.size() > static_cast<size_t>(m_capacity))
            m_undo.pop_front();
        m_redo.clear();
    }
    // The snapshot to load, or nullopt when there is nothing to undo; `current` goes to redo.
    std::optional<Snapshot> undo(Snapshot current) { return step(m_undo, m_redo, std::move(current)); }
    // The mirror of undo.
    std::optional<Snapshot> redo(Snapshot current) { return step(m_redo, m_undo, std::move(current)); }
    void clear()
    {
        m_undo.clear();
        m_redo.clear();
    }

    int capacity() const { return m_capacity; }
    int undoCount() const { return static_cast<int>(m_undo.size()); }
    int redoCount() const { return static_cast<int>(m_redo.size()); }

private:
    static std::optional<Snapshot> step(std::deque<Snapshot> &from, std::deque<Snapshot> &to, Snapshot current)
    {
        if (from.empty())
            return std::nullopt;
        to.push_back(std::move(current));
        std::optional<Snapshot> snapshot(std::move(from.back()));
        from.pop_back();
        return snapshot;
    }

    int m_capacity = 60;
    std::deque<Snapshot> m_undo; // oldest first
    std::deque<Snapshot> m_redo; // oldest first
};
