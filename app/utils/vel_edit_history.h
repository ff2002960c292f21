#pragma once

#include "utils/vel_snapshot_history.h"

#include <nlohmann/json.hpp>

#include <optional>

// Undo and redo over whole-document snapshots (JSON objects). Every stored snapshot is a
// deep copy whose text was checked by encoding it, so it shares nothing with the editor's
// live document.
class VelEditHistory {
public:
    VelEditHistory() = default;

    // Records the document's present state before a change; drops the oldest snapshot beyond
    // the capacity and forgets the redo stack.
    void push(const nlohmann::ordered_json &doc);
    // The snapshot to load, or nullopt when there is nothing to undo; `current` goes to redo.
    std::optional<nlohmann::ordered_json> undo(const nlohmann::ordered_json &current);
    // The mirror of undo.
    std::optional<nlohmann::ordered_json> redo(const nlohmann::ordered_json &current);
    void clear();

    int capacity() const { return m_stacks.capacity(); }
    int undoCount() const { return m_stacks.undoCount(); }
    int redoCount() const { return m_stacks.redoCount(); }

private:
    VelSnapshotHistory<nlohmann::ordered_json> m_stacks;
};
