#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The difference between an expected and a given diagram for any kind, by its key: the exam
// answers' diagram tag ("umlClass") or the practice kind's name ("class").
namespace DiagramDiffHighlightX {

// Nothing for an absent document, a kind without a difference function (state, BPMN, EPK and
// every unknown key, compared exactly) or a document that cannot be read. Never throws.
std::optional<DiagramDiffHighlight> compute(const std::optional<nlohmann::ordered_json> &expected,
                                            const std::optional<nlohmann::ordered_json> &given, const QString &kind);

} // namespace DiagramDiffHighlightX
