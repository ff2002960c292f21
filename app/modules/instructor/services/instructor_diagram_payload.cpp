/*
 * Packs a diagram into a one-line JSON envelope and unpacks it again, using the "__diagram" marker
 * to tell envelopes from ordinary answer texts.
 */
#include "modules/instructor/services/instructor_diagram_payload.h"
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

QString InstructorDiagramPayload::encode(const ordered_json &doc, const QString &kind, const QString &summary)
{
    ordered_json out = ordered_json::object();
    out["__diagram"] = true;
    out["kind"] = kind.toStdString();
    // tryParse refuses a "doc" that is not an object, so anything else is written as {}.
    out["doc"] = doc.is_object() ? doc : ordered_json::object();
    if (!summary.trimmed().isEmpty())
        out["summary"] = summary.toStdString();
    // Umlauts stay readable because ASCII escaping is off, and invalid UTF-8 is replaced instead
    // of making dump throw.
    return QString::fromStdString(out.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

namespace {

// A JSON value in its text form: texts as they are, anything else as its JSON.
QString textForm(const ordered_json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    return QString::fromStdString(value.dump());
}

} // namespace

std::optional<InstructorDiagramPayload> InstructorDiagramPayload::tryParse(const QString &text)
{
    try {
        // With exceptions off, broken JSON gives a discarded value, which the object check turns
        // away.
        const ordered_json j = ordered_json::parse(text.toStdString(), nullptr, false);
        if (!j.is_object())
            return std::nullopt;
        const auto marker = j.find("__diagram");
        if (marker == j.end() || !marker->is_boolean() || !marker->get<bool>())
            return std::nullopt;
        const auto kind = j.find("kind");
        const QString kindText = kind == j.end() ? QString() : textForm(*kind);
        // A missing, null or empty kind ends here; a number such as 3 passes as "3".
        if (kindText.isEmpty())
            return std::nullopt;
        const auto doc = j.find("doc");
        if (doc == j.end() || !doc->is_object())
            return std::nullopt;
        InstructorDiagramPayload payload{kindText, *doc, std::nullopt};
        const auto summary = j.find("summary");
        // A null summary gives an empty text, a missing one stays unset.
        if (summary != j.end())
            payload.summary = textForm(*summary);
        return payload;
    } catch (...) {
        return std::nullopt;
    }
}
