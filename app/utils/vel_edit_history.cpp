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
    m_stacks.push(cloneSnapshot(doc));
}

std::optional<nlohmann::ordered_json> VelEditHistory::undo(const nlohmann::ordered_json &current)
{
    if (m_stacks.undoCount() == 0)
        return std::nullopt;
    return m_stacks.undo(cloneSnapshot(current));
}

std::optional<nlohmann::ordered_json> VelEditHistory::redo(const nlohmann::ordered_json &current)
{
    if (m_stacks.redoCount() == 0)
        return std::nullopt;
    return m_stacks.redo(cloneSnapshot(current));
}

void VelEditHistory::clear()
{
    m_stacks.clear();
}
