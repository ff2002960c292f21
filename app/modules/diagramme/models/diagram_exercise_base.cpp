/*
 * Draws an exercise's difficulty, strips solution hints from task texts and finds free room for
 * new elements. The text functions run ordered lists of pattern replacements, built on the first
 * call and kept for later ones. scrubDiagramParenHints chains them: cardinalities, then the lists
 * its difficulty calls for, then tidyDiagramPrompt to close the gaps the removals leave.
 */
#include "modules/diagramme/models/diagram_exercise_base.h"

#include "modules/diagramme/models/diagram_text_patterns.h"

#include <algorithm>

namespace {

using diagram_patterns::ecma;

struct Rule {
    QRegularExpression pattern;
    QString replacement;
};

// Each rule works on the text the earlier rules left, so the order within a list matters.
QString applyAll(QString text, const QList<Rule> &rules)
{
    for (const Rule &r : rules)
        text.replace(r.pattern, r.replacement);
    return text;
}

} // namespace

InstructorDifficulty drawDiagramDifficulty(SeededRandom &random, std::optional<InstructorDifficulty> given)
{
    // Drawn before `given` is looked at: a conditional draw would shift every later number of the
    // same seed.
    const auto drawn = static_cast<std::size_t>(random.nextInt(3));
    return given ? *given : kInstructorDifficulties[drawn];
}

QString scrubDiagramCardinalities(const QString &text)
{
    // From the most specific to the most general. "1:n-Beziehung" becomes "Beziehung", where the
    // last rule alone would leave "-Beziehung"; "(1:n)" goes with its brackets, where the last
    // rule would leave "()".
    static const QList<Rule> rules = {
        {ecma(QStringLiteral("\\b(?:[1nNmM]|eins)\\s*(?:[:：]|zu)\\s*[1nNmM]\\s*-?\\s*Beziehung\\b"), true),
         QStringLiteral("Beziehung")},
        {ecma(QStringLiteral("\\s*\\(\\s*([1nNmM]|eins)\\s*(?:[:：]|zu)\\s*([1nNmM])\\s*\\)"), true), QString()},
        {ecma(QStringLiteral("\\b([1nNmM]|eins)\\s*(?:[:：]|zu)\\s*([1nNmM])\\b"), true), QString()},
    };
    return applyAll(text, rules);
}

QString scrubDiagramParenHints(const QString &text, InstructorDifficulty difficulty)
{
    // The rule for a named Zwischentabelle must precede the bare one: "die Zwischentabelle
    // Buchung" becomes "eine weitere Tabelle", while the reverse order would leave "die Tabelle
    // Buchung" and give the name away.
    static const QList<Rule> hints = {
        {ecma(QStringLiteral("\\s*\\(\\s*(?:PK|FK|SK|AK|NK|GK|Akteur|Actor|optional|Optional|include|extend|Include|"
                             "Extend|Primärschlüssel|Primary\\s*Key|Fremdschlüssel|Foreign\\s*Key)\\s*\\)"),
              true),
         QString()},
        {ecma(QStringLiteral("«\\s*(?:return|async|create|destroy|include|extend)\\s*»\\s*"), true), QString()},
        {ecma(QStringLiteral("^(?:Beim?\\s+[^.]+\\s+)?gibt es die Lebenslinien[^.]*\\.\\s*"), true, true), QString()},
        {ecma(QStringLiteral("\\bEs gibt die (?:Klassen|Entitäten|Tabellen|Akteure)[^.]*\\.\\s*"), true), QString()},
        {ecma(QStringLiteral("\\b(?:die\\s+)?Zwischentabelle\\s+\\w+\\b"), true), QStringLiteral("eine weitere Tabelle")},
        {ecma(QStringLiteral("\\bZwischentabelle\\b"), true), QStringLiteral("Tabelle")},
    };
    static const QList<Rule> keyWords = {
        {ecma(QStringLiteral("\\b(?:Primärschlüssel|Fremdschlüssel|zusammengesetzt(?:er|en)?\\s+Primärschlüssel)\\b"),
              true),
         QString()},
        {ecma(QStringLiteral("\\b(?:gemeinsam(?:er|en)?\\s+PK|jeweils\\s+FK)\\b"), true), QString()},
    };
    QString out = scrubDiagramCardinalities(text);
    // Hard passes this test as well as the next, so the levels add up. The bracketed hints go
    // first, since the key words alone would turn "(Primärschlüssel)" into "()".
    if (difficulty != InstructorDifficulty::easy)
        out = applyAll(out, hints);
    if (difficulty == InstructorDifficulty::hard)
        out = applyAll(out, keyWords);
    return tidyDiagramPrompt(out);
}

QString tidyDiagramPrompt(const QString &text)
{
    // Blanks at line ends go before the empty lines are counted: a line holding just blanks would
    // otherwise separate the line breaks and hide them from the last rule.
    static const QList<Rule> rules = {
        {ecma(QStringLiteral(" {2,}")), QStringLiteral(" ")},
        {ecma(QStringLiteral(" +([.,;:])")), QStringLiteral("\\1")},
        {ecma(QStringLiteral("[ \\t]+\\n")), QStringLiteral("\n")},
        {ecma(QStringLiteral("\\n{3,}")), QStringLiteral("\n\n")},
    };
    return applyAll(text, rules).trimmed();
}

QPointF diagramRoomForNewElements(const QList<QRectF> &taken, const QList<QRectF> &spots)
{
    constexpr double kGap = 12, kStep = 20, kFurthest = 400;
    // Moves the taken places and leaves the spots fixed, each widened by kGap on all sides.
    const auto covers = [&](QPointF by) {
        return std::any_of(taken.cbegin(), taken.cend(), [&](const QRectF &t) {
            const QRectF moved = t.translated(by);
            return std::any_of(spots.cbegin(), spots.cend(), [&](const QRectF &s) {
                return s.adjusted(-kGap, -kGap, kGap, kGap).intersects(moved);
            });
        });
    };
    // To the right first: the practice page's board is wider than high, and a board that grows
    // in height shows whole only at a smaller scale.
    for (const QPointF direction : {QPointF(1, 0), QPointF(0, 1)})
        for (double by = 0; by <= kFurthest; by += kStep) {
            // The first try is no move at all, so a clear board stays put. Example: a place from x
            // = 0 and a spot from 50 to 150 at the same height, widened to 162, still overlap at
            // 160 and are clear at 180, so the result is (180, 0).
            if (!covers(direction * by))
                return direction * by;
        }
    return {};
}
