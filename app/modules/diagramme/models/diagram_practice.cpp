/*
 * Translates practice kinds, difficulties and check results into the values the practice loop
 * shows or reports. The kind functions all search one table, so a kind is defined in a single row.
 * The result view reads a finished check and builds a plain map from it, without changing any
 * state.
 */
#include "modules/diagramme/models/diagram_practice.h"

namespace {

// Ties a kind to its two spellings: the name column serves the conversions in both directions, the
// key column the reporting. A kind without a row gives an empty string.
struct KindRow {
    DiagramPracticeKind kind;
    const char *name;
    const char *key;
};

// The achievement tracker counts "usecase"; the practice kind is named "useCase".
constexpr KindRow kKinds[] = {
    {DiagramPracticeKind::classDiagram, "class", "class"},
    {DiagramPracticeKind::er, "er", "er"},
    {DiagramPracticeKind::rel, "rel", "rel"},
    {DiagramPracticeKind::sequence, "sequence", "sequence"},
    {DiagramPracticeKind::activity, "activity", "activity"},
    {DiagramPracticeKind::bpmn, "bpmn", "bpmn"},
    {DiagramPracticeKind::epk, "epk", "epk"},
    {DiagramPracticeKind::useCase, "useCase", "usecase"},
    {DiagramPracticeKind::state, "state", "state"},
};

} // namespace

QString diagramPracticeKindKey(DiagramPracticeKind kind)
{
    for (const auto &row : kKinds)
        if (row.kind == kind)
            return QString::fromLatin1(row.key);
    return {};
}

QString diagramActivityKindKey(bool bpmn, bool epk)
{
    // bpmn wins when both flags are set; with neither, the key is "activity".
    return diagramPracticeKindKey(bpmn ? DiagramPracticeKind::bpmn
                                       : epk ? DiagramPracticeKind::epk : DiagramPracticeKind::activity);
}

std::optional<DiagramPracticeKind> diagramPracticeKindFromName(const QString &name)
{
    // The comparison is case-sensitive and reads the name column: "useCase" is found, "usecase"
    // gives no kind.
    for (const auto &row : kKinds)
        if (name == QLatin1String(row.name))
            return row.kind;
    return std::nullopt;
}

QString diagramPracticeKindName(DiagramPracticeKind kind)
{
    for (const auto &row : kKinds)
        if (row.kind == kind)
            return QString::fromLatin1(row.name);
    return {};
}

std::optional<XpGrade> diagramPracticeGrade(std::optional<InstructorDifficulty> difficulty)
{
    if (!difficulty)
        return std::nullopt;
    // Without a default branch, compilers can warn when a new difficulty is not mapped; a value
    // outside the three falls through to no grade.
    switch (*difficulty) {
    case InstructorDifficulty::easy: return XpGrade::easy;
    case InstructorDifficulty::medium: return XpGrade::medium;
    case InstructorDifficulty::hard: return XpGrade::hard;
    }
    return std::nullopt;
}

QVariantMap diagramPracticeResultView(const DiagramExerciseCheckResult &result, const QString &language)
{
    const bool solved = result.solved();
    QString tone;
    LocalizedText verdict;
    // Solved is tested first, so the number of correct parts merely separates "none" from
    // "partial".
    if (solved) {
        tone = QStringLiteral("ok");
        verdict = {QStringLiteral("Richtig!"), QStringLiteral("Correct!"), QStringLiteral("¡Correcto!")};
    } else if (result.correct == 0) {
        tone = QStringLiteral("none");
        verdict = {QStringLiteral("Noch nicht — mit den erwarteten Teilen vergleichen."),
                   QStringLiteral("Not yet — compare with the expected parts."),
                   QStringLiteral("Aún no — compara con las partes esperadas.")};
    } else {
        tone = QStringLiteral("partial");
        verdict = {QStringLiteral("Teilweise richtig — weitermachen."), QStringLiteral("Partly correct — keep going."),
                   QStringLiteral("Parcialmente correcto — sigue.")};
    }
    QVariantList parts;
    for (const auto &p : result.parts) {
        const QString mark = p.ok ? QStringLiteral("✓") : QStringLiteral("✗");
        // An expected text of white space alone counts as none, so no "Erwartet: " line appears
        // without content.
        const bool showExpected = !p.ok && !p.expected.trimmed().isEmpty();
        // A wrong part reads "label: ✗ given". The explicit QString makes the joined text a real
        // string even where Qt's string builder gives + another type.
        parts.append(QVariantMap{
            {QStringLiteral("text"), QString(p.label + QStringLiteral(": ") + mark + QLatin1Char(' ') + p.given)},
            {QStringLiteral("ok"), p.ok},
            {QStringLiteral("expected"), showExpected ? QString(QStringLiteral("Erwartet: ") + p.expected) : QString()}});
    }
    return {{QStringLiteral("solved"), solved},
            {QStringLiteral("tone"), tone},
            {QStringLiteral("verdict"), verdict.in(language)},
            {QStringLiteral("parts"), parts}};
}
