#include "utils/vel_edit_history.h"

#include <stdexcept>
#include <nlohmann/json.hpp>

namespace {

// Throws (nlohmann's type_error for text that is not valid UTF-8, invalid_argument for a
// document that is not an object) before the caller has touched a stack.
nlohmann::ordered_json cloneSnapshot(const nlohmann::ordered_json &doc)
{
    if (!doc.is_object())
        throw std::invalid_argument("VelEditHistory: a snapshot must be a JSON object");
    // Encoding checks the text; the copy itself is deep already. Decoding the text again, as
    // before, doubled the cost of the first step of every drag on a large diagram.
    (void)doc.dump();
    return doc;
}

} // namespace

void VelEditHistory::push(const nlohmann::ordered_json &doc)
{
    m_undo.push_back(cloneSnapshot(doc));
    while (m_undo.size() > static_cast<size_t>(m_capacity))
        m_undo.pop_front();
    m_redo.clear();
}

std::optional<nlohmann::ordered_json> VelEditHistory::undo(const nlohmann::ordered_json &current)
{
    if (m_undo.empty())
        return std::nullopt;
    m_redo.push_back(cloneSnapshot(current));
    nlohmann::ordered_json snapshot = std::move(m_undo.back());
    m_undo.pop_back();
    return snapshot;
}

std::optional<nlohmann::ordered_json> VelEditHistory::redo(const nlohmann::ordered_json &current)
{
    if (m_redo.empty())
        return std::nullopt;
    m_undo.push_back(cloneSnapshot(current));
    nlohmann::ordered_json snapshot = std::move(m_redo.back());
    m_redo.pop_back();
    return snapshot;
}

void VelEditHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
}
