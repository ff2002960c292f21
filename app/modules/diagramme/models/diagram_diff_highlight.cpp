/*
 * Computes the difference highlight of two diagram documents whose type is known only as a string.
 * compute() looks up a function for the kind, and that function parses both JSON values into the
 * matching document type and hands them to its checker. No state is kept between calls, and an
 * empty optional stands for every case in which no highlight could be computed.
 */
#include "modules/diagramme/models/diagram_diff_highlight.h"

#include "modules/diagramme/models/activity_diagram_exercise.h"
#include "modules/diagramme/models/class_check.h"
#include "modules/diagramme/models/class_models.h"
#include "modules/diagramme/models/er_check.h"
#include "modules/diagramme/models/rel_check.h"
#include "modules/diagramme/models/seq_check.h"
#include "modules/diagramme/models/use_case_check.h"

#include <functional>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;
using DiffFunction = std::function<DiagramDiffHighlight(const Json &expected, const Json &given)>;

// The given document is read before the expected one.
template <class Document, class Checker>
DiffFunction diffOf()
{
    return [](const Json &expected, const Json &given) {
        const Document g = Document::fromJson(given);
        const Document e = Document::fromJson(expected);
        // The checker takes the expected document first, the reverse of the reading order. Both
        // have the same type, so the compiler would not notice a swap.
        return Checker::diffHighlight(e, g);
    };
}

// Each kind with a difference function adds its two keys here.
std::optional<DiffFunction> functionFor(const QString &kind)
{
    // Either spelling selects the same pair of document and checker; the comparison is exact,
    // including case.
    if (kind == QLatin1String("umlClass") || kind == QLatin1String("class"))
        return diffOf<ClassDiagramDocument, ClassDiagramExerciseChecker>();
    if (kind == QLatin1String("umlActivity") || kind == QLatin1String("activity"))
        return diffOf<ActivityDocument, ActivityDiagramExerciseChecker>();
    if (kind == QLatin1String("erDiagram") || kind == QLatin1String("er"))
        return diffOf<ErDiagramDocument, ErDiagramExerciseChecker>();
    if (kind == QLatin1String("relModel") || kind == QLatin1String("rel"))
        return diffOf<RelModelDocument, RelModelExerciseChecker>();
    if (kind == QLatin1String("umlSequence") || kind == QLatin1String("sequence"))
        return diffOf<SeqDocument, SeqDiagramExerciseChecker>();
    if (kind == QLatin1String("umlUseCase") || kind == QLatin1String("useCase"))
        return diffOf<UcDocument, UseCaseDiagramExerciseChecker>();
    return std::nullopt;
}

} // namespace

namespace DiagramDiffHighlightX {

std::optional<DiagramDiffHighlight> compute(const std::optional<Json> &expected, const std::optional<Json> &given,
                                            const QString &kind)
{
    // Only an absent optional stops here; a JSON null counts as present and goes on to fromJson.
    if (!expected || !given)
        return std::nullopt;
    const auto function = functionFor(kind);
    if (!function)
        return std::nullopt;
    // Covers the parsing of both documents as well as the comparison, so a std::exception from
    // either gives no highlight instead of reaching the caller.
    try {
        return (*function)(*expected, *given);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace DiagramDiffHighlightX
