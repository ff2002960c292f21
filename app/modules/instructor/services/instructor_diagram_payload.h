#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The one text form in which a diagram answer or solution travels through error rows, review
// rows and reports: compact JSON {"__diagram":true,"kind":…,"doc":{…},"summary":…}.
struct InstructorDiagramPayload {
    QString kind;                // never empty
    nlohmann::ordered_json doc;  // an object, empty in a shrunk envelope
    std::optional<QString> summary;

    // "summary" is written only when it is not blank, and then as given.
    static QString encode(const nlohmann::ordered_json &doc, const QString &kind, const QString &summary);
    // None for anything but an object whose "__diagram" is the boolean true, with a non-empty
    // "kind" and an object as "doc". Never throws.
    static std::optional<InstructorDiagramPayload> tryParse(const QString &text);
};
