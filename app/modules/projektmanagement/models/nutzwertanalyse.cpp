/*
 * Generates weighted scoring exercises and marks the learner's answers. The generator draws a
 * topic, weights and raw scores from one seeded source, changes scores to break a tie for first
 * place, and only then derives the weighted values, totals and winner. The difficulty decides
 * which cells are asked and how much of the scores the scenario tells in words. The checker walks
 * the same cell lists and looks up each typed answer by a key built from criterion and
 * alternative. Score tables are indexed by criterion first, then by alternative.
 */
#include "nutzwertanalyse.h"

#include "utils/seeded_random.h"
#include "utils/typed_number.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QRegularExpression>

namespace NutzwertScaleX {

int maxScore(NutzwertScale scale)
{
    switch (scale) {
    case NutzwertScale::points1to10: return 10;
    case NutzwertScale::schoolGrades: return 6;
    case NutzwertScale::binary: return 2;
    }
    return 10;
}

bool lowerIsBetter(NutzwertScale scale)
{
    return scale != NutzwertScale::binary;
}

// Mirrors scales on which 1 is best, so that a higher result is better on every scale. Grade 2 of
// 6 becomes 6 + 1 - 2 = 5 and grade 6 becomes 1; binary values pass unchanged.
int effectivePoints(NutzwertScale scale, int raw)
{
    return lowerIsBetter(scale) ? maxScore(scale) + 1 - raw : raw;
}

} // namespace NutzwertScaleX

namespace {

struct Topic {
    const char16_t *title;
    QList<const char16_t *> alternatives;
    QList<const char16_t *> criteria;
};

// The order is part of what a seed means, because generate() picks a topic by its index. The bound
// of that draw is written there as a number, so it must change along with the length of this list.
const QList<Topic> &topics()
{
    static const QList<Topic> list{
        {u"Lieferantenauswahl", {u"Anbieter A", u"Anbieter B", u"Anbieter C"},
         {u"Preis", u"Qualität", u"Lieferzuverlässigkeit", u"Service"}},
        {u"Software-Auswahl", {u"Anbieter A", u"Anbieter B", u"Anbieter C"},
         {u"Kosten", u"Funktionen", u"Bedienbarkeit", u"Support"}},
        {u"Standortwahl", {u"Standort Nord", u"Standort Süd", u"Standort West"},
         {u"Miete", u"Erreichbarkeit", u"Fläche", u"Erweiterung"}},
        {u"Projektmethode", {u"Wasserfall", u"Scrum", u"Kanban"},
         {u"Flexibilität", u"Planbarkeit", u"Dokumentation", u"Teamfit"}},
        {u"Hardware-Beschaffung", {u"Anbieter A", u"Anbieter B"}, {u"Preis", u"Leistung", u"Garantie", u"Lieferzeit"}},
        {u"Cloud-Provider", {u"Anbieter A", u"Anbieter B", u"Anbieter C"},
         {u"Preis", u"Verfügbarkeit", u"Datenschutz", u"Support"}},
        {u"Schulungsanbieter", {u"Anbieter A", u"Anbieter B"},
         {u"Preis", u"Fachliche Qualität", u"Praxisanteil", u"Flexibilität"}},
    };
    return list;
}

// Each criterion needs a row in scores with at least this many alternatives, because at() doesn't
// accept an index out of range. Weights 60 and 40 with effective points 5 and 3 give 300 + 120 =
// 420.
QList<int> totalsOf(const QList<QList<int>> &scores, const QList<NutzwertCriterion> &criteria, NutzwertScale scale,
                    int alternatives)
{
    QList<int> totals(alternatives, 0);
    for (qsizetype i = 0; i < criteria.size(); ++i)
        for (int j = 0; j < alternatives; ++j)
            totals[j] += criteria.at(i).weight * NutzwertScaleX::effectivePoints(scale, scores.at(i).at(j));
    return totals;
}

QString quoted(const QString &text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

} // namespace

QString NutzwertanalyseGenerator::topicIntro(const QString &topicTitle, const QStringList &alternatives)
{
    QString list;
    // Zero or one name needs no "und", and this branch also keeps last() from being called on an
    // empty list. Three names read "A, B und C".
    if (alternatives.size() <= 1)
        list = alternatives.join(QString());
    else
        list = alternatives.mid(0, alternatives.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ")
               + alternatives.last();
    return QStringLiteral("Für die Entscheidung ") + quoted(topicTitle) + QStringLiteral(" stehen ") + list
           + QStringLiteral(" zur Auswahl. Bewerte die Alternativen anhand der Kriterien und ermittle den höchsten Nutzwert.");
}

// Turns a raw score into a sentence, so on the two scales where 1 is best a higher n must sound
// worse. The points and grades sentences also state the number itself, so the learner can read the
// exact score from the text.
QString NutzwertanalyseGenerator::narrativeScore(NutzwertScale scale, const QString &alt, const QString &crit, int n)
{
    const QString bei = QStringLiteral("Bei ") + alt;
    const auto war = [&](const QString &rest) -> QString { return bei + QStringLiteral(" war ") + quoted(crit) + u' ' + rest; };
    const auto kam = [&]() -> QString { return bei + QStringLiteral(" kam es bei ") + quoted(crit) + QStringLiteral(" einige Male zu Mängeln"); };
    switch (scale) {
    case NutzwertScale::points1to10: {
        QString phrase;
        if (n <= 2)
            phrase = war(QStringLiteral("tadellos und durchgehend überzeugend"));
        else if (n <= 4)
            phrase = war(QStringLiteral("weitgehend in Ordnung, mit nur kleinen Beanstandungen"));
        else if (n <= 6)
            phrase = war(QStringLiteral("durchwachsen, ohne große Auffälligkeiten"));
        else if (n <= 8)
            phrase = kam();
        else
            phrase = bei + QStringLiteral(" gab es bei ") + quoted(crit) + QStringLiteral(" gravierende Mängel und wiederholte Ausfälle");
        return phrase + QStringLiteral(" (Bewertung ") + QString::number(n) + QStringLiteral(" von 10, 1 = sehr gut).");
    }
    case NutzwertScale::schoolGrades: {
        QString phrase;
        switch (n) {
        case 1: phrase = war(QStringLiteral("vorbildlich und tadellos")); break;
        case 2: phrase = war(QStringLiteral("gut, mit kaum Beanstandungen")); break;
        case 3: phrase = war(QStringLiteral("insgesamt zufriedenstellend")); break;
        case 4: phrase = kam(); break;
        case 5: phrase = bei + QStringLiteral(" gab es bei ") + quoted(crit) + QStringLiteral(" häufigere Mängel"); break;
        // Takes grade 6 and also any number outside 1 to 6.
        default: phrase = war(QStringLiteral("mangelhaft und unbrauchbar")); break;
        }
        return phrase + QStringLiteral(" (Note ") + QString::number(n) + QStringLiteral(").");
    }
    case NutzwertScale::binary:
        return n < 2 ? war(QStringLiteral("klar im Nachteil (Stufe 1)."))
                     : war(QStringLiteral("klar im Vorteil (Stufe 2)."));
    }
    return {};
}

QString NutzwertanalyseGenerator::scenarioFromScores(const NutzwertQuestion &q, const QList<NutzwertCell> &cells)
{
    QStringList paragraphs;
    for (qsizetype i = 0; i < q.criteria.size(); ++i) {
        QStringList sentences;
        // Walks the grid and not the list of cells, so the text keeps the order of the table even
        // when the cells were shuffled. A criterion without a listed cell gets no paragraph.
        for (qsizetype j = 0; j < q.alternatives.size(); ++j)
            if (cells.contains(NutzwertCell{int(j), int(i)}))
                sentences.append(narrativeScore(q.scale, q.alternatives.at(j), q.criteria.at(i).name, q.scores.at(i).at(j)));
        if (!sentences.isEmpty())
            paragraphs.append(QStringLiteral("Zum Kriterium ") + quoted(q.criteria.at(i).name) + QStringLiteral(": ")
                              + sentences.join(u' '));
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

NutzwertQuestion NutzwertanalyseGenerator::generate(SeededRandom &random, NutzwertDifficulty difficulty,
                                                    std::optional<qint64> seed)
{
    // A given seed leaves the caller's source untouched; otherwise a single draw from it becomes
    // the seed. All later draws come from r, so seed and difficulty alone fix the question, and
    // adding or moving a draw changes the tasks of existing seeds.
    const qint64 useSeed = seed ? *seed : random.nextInt(1073741824);
    SeededRandom r(useSeed);
    const Topic &topic = topics().at(int(r.nextInt(7)));

    int a = difficulty == NutzwertDifficulty::easy ? 2 : difficulty == NutzwertDifficulty::medium ? 2 + int(r.nextInt(2)) : 3;
    // Some topics have only two alternatives, so even a hard task may have two instead of three.
    a = std::min(a, int(topic.alternatives.size()));
    int c = difficulty == NutzwertDifficulty::easy ? 3 : difficulty == NutzwertDifficulty::medium ? 3 + int(r.nextInt(2)) : 4;
    c = std::min(c, int(topic.criteria.size()));

    NutzwertQuestion q;
    q.scale = r.nextBool() ? NutzwertScale::schoolGrades : NutzwertScale::points1to10;
    q.topicTitle = QString::fromUtf16(topic.title);
    for (int j = 0; j < a; ++j)
        q.alternatives.append(QString::fromUtf16(topic.alternatives.at(j)));
    QStringList names;
    for (const char16_t *name : topic.criteria)
        names.append(QString::fromUtf16(name));
    // All names are shuffled, although only the first c are used, so which criteria appear varies
    // as well as their order.
    r.shuffle(names);

    // Each criterion starts with one unit and the other 10 - c are dealt out at random. The
    // weights therefore add up to 100 and none is below 10: with c = 3, units of 4, 1 and 5 give
    // 40, 10 and 50.
    QList<int> units(c, 1);
    for (int k = 0; k < 10 - c; ++k)
        ++units[int(r.nextInt(c))];
    for (int i = 0; i < c; ++i)
        q.criteria.append({names.at(i), units.at(i) * 10});

    const int max = NutzwertScaleX::maxScore(q.scale);
    for (int i = 0; i < c; ++i) {
        QList<int> row;
        for (int j = 0; j < a; ++j)
            row.append(int(r.nextInt(max)) + 1);
        q.scores.append(row);
    }

    // Looks for a single winner by changing one raw score of the first leading alternative per
    // round. On a scale where 1 is best, going from 3 to 2 at weight 30 adds 30 to its total and
    // breaks the tie. A score already at 1 stays, and the next round draws another criterion. The
    // limit ends the search even if a tie remains.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const QList<int> totals = totalsOf(q.scores, q.criteria, q.scale, a);
        if (a < 2)
            break;
        QList<int> sorted = totals;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        if (sorted.at(0) > sorted.at(1))
            break;
        const int k = int(r.nextInt(c));
        const int b = int(totals.indexOf(sorted.at(0)));
        int &score = q.scores[k][b];
        if (NutzwertScaleX::lowerIsBetter(q.scale)) {
            if (score > 1)
                --score;
        } else if (score < max) {
            ++score;
        } else if (score > 1) {
            --score;
        }
    }

    // Must follow the tie-breaking, which may still have changed raw scores; values computed
    // earlier would no longer match them.
    for (int i = 0; i < c; ++i) {
        QList<int> row;
        for (int j = 0; j < a; ++j)
            row.append(q.criteria.at(i).weight * NutzwertScaleX::effectivePoints(q.scale, q.scores.at(i).at(j)));
        q.nutzwerte.append(row);
    }
    q.totals = totalsOf(q.scores, q.criteria, q.scale, a);
    // Takes the first maximum, so in a remaining tie the alternative listed first is the expected
    // answer.
    q.bestIndex = int(std::max_element(q.totals.cbegin(), q.totals.cend()) - q.totals.cbegin());

    QList<NutzwertCell> all;
    for (int i = 0; i < c; ++i)
        for (int j = 0; j < a; ++j)
            all.append({j, i});
    const QString intro = topicIntro(q.topicTitle, q.alternatives);
    switch (difficulty) {
    case NutzwertDifficulty::hard:
        q.scoreCells = all;
        q.nutzwertCells = all;
        q.scenario = intro + QStringLiteral("\n\n") + scenarioFromScores(q, q.scoreCells);
        break;
    case NutzwertDifficulty::medium: {
        r.shuffle(all);
        // Asks for about 40 percent of the scores, but at least two: 6 cells give 2.4, rounded to
        // 2, and 12 cells give 4.8, rounded to 5. The shuffle before makes the first k cells a
        // random choice.
        const int k = std::max(2, int(std::lround(0.4 * all.size())));
        q.scoreCells = all.mid(0, k);
        q.nutzwertCells = all;
        q.scenario = intro + QStringLiteral("\n\n") + scenarioFromScores(q, q.scoreCells);
        break;
    }
    case NutzwertDifficulty::easy:
        q.nutzwertCells = all;
        q.scenario = intro;
        break;
    }
    q.askTotals = true;
    q.askBest = true;
    return q;
}

// An empty result means that no cell with this key was judged, which callers must keep apart from
// false, a wrong answer.
std::optional<bool> NutzwertCheckResult::verdictOf(const QString &key) const
{
    for (const NutzwertCellResult &c : cells)
        if (c.key == key)
            return c.ok;
    return std::nullopt;
}

namespace NutzwertKeys {

// The criterion comes first, so "s_2_0" is the third criterion and the first alternative. The
// input texts must be stored under these same keys, or check() finds no answer for the cell.
QString score(int criterion, int alternative)
{
    return QStringLiteral("s_%1_%2").arg(criterion).arg(alternative);
}

QString nutzwert(int criterion, int alternative)
{
    return QStringLiteral("n_%1_%2").arg(criterion).arg(alternative);
}

QString total(int alternative)
{
    return QStringLiteral("t_%1").arg(alternative);
}

std::optional<int> parseWhole(const QString &text)
{
    const std::optional<qint64> v = TypedNumber::readWhole(text);
    // The range is tested before narrowing, since a larger number would otherwise turn into a
    // different int and could match by accident.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*v);
}

} // namespace NutzwertKeys

NutzwertCheckResult NutzwertChecker::check(const NutzwertQuestion &q, std::optional<int> best,
                                           const QHash<QString, QString> &nutzwertTexts,
                                           const QHash<QString, QString> &scoreTexts, const QHash<QString, QString> &totalTexts)
{
    NutzwertCheckResult r;
    // Text that can't be read as a whole number counts as a wrong answer, not as a skipped one.
    // The expected value is recorded for right answers too.
    const auto judge = [&r](const QString &key, const QString &text, int expected) {
        const std::optional<int> v = NutzwertKeys::parseWhole(text);
        const bool ok = v && *v == expected;
        ++r.total;
        r.correct += ok ? 1 : 0;
        r.cells.append({key, ok, QString::number(expected)});
    };
    for (const NutzwertCell &c : q.scoreCells) {
        const QString key = NutzwertKeys::score(c.criterion, c.alternative);
        judge(key, scoreTexts.value(key), q.scores.value(c.criterion).value(c.alternative));
    }
    for (const NutzwertCell &c : q.nutzwertCells) {
        const QString key = NutzwertKeys::nutzwert(c.criterion, c.alternative);
        judge(key, nutzwertTexts.value(key), q.nutzwerte.value(c.criterion).value(c.alternative));
    }
    if (q.askTotals)
        for (int a = 0; a < q.totals.size(); ++a)
            judge(NutzwertKeys::total(a), totalTexts.value(NutzwertKeys::total(a)), q.totals.at(a));
    // No choice counts as wrong. The expected value recorded here is the name of the alternative,
    // not its index.
    if (q.askBest) {
        const bool ok = best && *best == q.bestIndex;
        ++r.total;
        r.correct += ok ? 1 : 0;
        r.cells.append({QStringLiteral("best"), ok, q.alternatives.value(q.bestIndex)});
    }
    // Without the first test, a question that asks for nothing would count as fully correct,
    // because 0 equals 0.
    r.allCorrect = r.total > 0 && r.correct == r.total;
    r.summary = r.allCorrect ? QStringLiteral("Alles richtig")
                             : QString::number(r.correct) + QStringLiteral(" / ") + QString::number(r.total)
                                   + QStringLiteral(" Felder richtig");
    return r;
}
