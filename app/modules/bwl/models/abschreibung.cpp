/*
 * Builds depreciation exercises, marks the typed answers and prints the expected ones. generate
 * draws the figures, has linear, degressiv or leistung fill an AbschreibungSolution, and picks
 * which rows to show and which to ask. check reads the answer for each asked row with parseValue
 * and compares it with valueOf, which maps a row to its stored number. The AfaRowX functions sort
 * rows into money, integer and method rows, and that sorting steers parsing, tolerance, unit and
 * format alike. No mutable state outlives a call: the caller holds the question and passes it back
 * in.
 */
#include "abschreibung.h"

#include "handels_kalkulation.h"
#include "utils/seeded_random.h"
#include "utils/typed_number.h"

#include <QStringList>

#include <algorithm>

namespace {

// Both strings are read back as Latin-1, so they stay plain ASCII here; titles with umlauts sit in
// germanTitle as QStringLiteral.
struct RowInfo {
    const char *name;
    const char *label;
};

// The order must match AfaRow entry for entry: name and summaryLabel index this table with the
// enum value, and fromName casts an index back to a row.
const RowInfo kRows[] = {
    {"methode", "Methode"},
    {"anschaffungskosten", "AK"},
    {"nutzungsdauer", "n"},
    {"restwert", "Restwert"},
    {"afaSatzPercent", "Satz"},
    {"jahresbetrag", "Jahresbetrag"},
    {"betrachtungsjahr", "Jahr"},
    {"afaImJahr", "AfA"},
    {"kumulierteAfa", "kumul. AfA"},
    {"buchwert", "BW"},
    {"gesamtleistung", "Gesamtleistung"},
    {"leistungImJahr", "Leistung/Jahr"},
};

QString methodName(AfaMethod m)
{
    switch (m) {
    case AfaMethod::linear: return QStringLiteral("linear");
    case AfaMethod::degressiv: return QStringLiteral("degressiv");
    case AfaMethod::leistung: return QStringLiteral("Leistung");
    }
    return {};
}

} // namespace

QString AfaRowX::name(AfaRow row) { return QString::fromLatin1(kRows[int(row)].name); }
QString AfaRowX::summaryLabel(AfaRow row) { return QString::fromLatin1(kRows[int(row)].label); }

// Compares the exact, case-sensitive name, not the label: "buchwert" matches at index 9 and
// becomes AfaRow(9), while "BW" gives nullopt.
std::optional<AfaRow> AfaRowX::fromName(const QString &name)
{
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        if (name == QLatin1String(kRows[i].name))
            return AfaRow(i);
    }
    return std::nullopt;
}

// Rows listed here are marked by exact comparison and carry no cents. The rate belongs here too,
// as a whole percentage.
bool AfaRowX::isIntegerRow(AfaRow row)
{
    return row == AfaRow::nutzungsdauer || row == AfaRow::betrachtungsjahr || row == AfaRow::gesamtleistung
           || row == AfaRow::leistungImJahr || row == AfaRow::afaSatzPercent;
}

// Money is whatever remains, so a new AfaRow counts as cents until isIntegerRow names it.
bool AfaRowX::isMoneyRow(AfaRow row) { return row != AfaRow::methode && !isIntegerRow(row); }

QString AfaRowX::unit(AfaRow row)
{
    if (row == AfaRow::afaSatzPercent)
        return QStringLiteral("%");
    if (row == AfaRow::nutzungsdauer)
        return QStringLiteral("J.");
    return isMoneyRow(row) ? QStringLiteral("\u20ac") : QString();
}

// For methode the result is the enum's number, not an amount; formatValue therefore handles that
// row before it calls this.
qint64 AbschreibungSolution::valueOf(AfaRow row) const
{
    switch (row) {
    case AfaRow::methode: return qint64(method);
    case AfaRow::anschaffungskosten: return anschaffungskosten;
    case AfaRow::nutzungsdauer: return nutzungsdauer;
    case AfaRow::restwert: return restwert;
    case AfaRow::afaSatzPercent: return afaSatzPercent;
    case AfaRow::jahresbetrag: return jahresbetrag;
    case AfaRow::betrachtungsjahr: return betrachtungsjahr;
    case AfaRow::afaImJahr: return afaImJahr;
    case AfaRow::kumulierteAfa: return kumulierteAfa;
    case AfaRow::buchwert: return buchwert;
    case AfaRow::gesamtleistung: return gesamtleistung;
    case AfaRow::leistungImJahr: return leistungImJahr;
    }
    return 0;
}

namespace AbschreibungGenerator {

using BwlMath::roundDiv;

// Needs life of at least 1, for the division and for the clamp on year, and a residual no greater
// than cost, since d is the upper bound of the clamps below.
AbschreibungSolution linear(qint64 cost, qint64 year, qint64 life, qint64 residual)
{
    AbschreibungSolution s;
    s.method = AfaMethod::linear;
    s.anschaffungskosten = cost;
    s.nutzungsdauer = life;
    s.restwert = residual;
    const qint64 d = cost - residual;
    s.jahresbetrag = roundDiv(d, life);
    // Whole percent: a life of 6 gives 17, a life of 8 gives 13. The yearly amount is computed
    // from d directly, so this rounding does not reach it.
    s.afaSatzPercent = roundDiv(100, life);
    s.betrachtungsjahr = std::clamp<qint64>(year, 1, life);
    if (year < life) {
        s.afaImJahr = s.jahresbetrag;
        // A yearly amount that was rounded up could add up to more than d: with d = 3 and life 5
        // it is 1, and four years would give 4, so the sum stops at 3.
        s.kumulierteAfa = std::clamp<qint64>(s.jahresbetrag * year, 0, d);
    } else {
        // The rounding remainder falls into the last year.
        s.kumulierteAfa = d;
        // With d = 500000 and life 6 the yearly amount is 83333, so the last year takes 500000 - 5
        // * 83333 = 83335 and the book value lands exactly on the residual.
        s.afaImJahr = std::clamp<qint64>(d - s.jahresbetrag * (life - 1), 0, d);
    }
    s.buchwert = cost - s.kumulierteAfa;
    return s;
}

// Each year's amount is a share of the remaining book value, so the result has to be stepped year
// by year. restwert keeps its default of 0. life must be at least 1.
AbschreibungSolution degressiv(qint64 cost, qint64 year, qint64 life)
{
    AbschreibungSolution s;
    s.method = AfaMethod::degressiv;
    s.anschaffungskosten = cost;
    s.nutzungsdauer = life;
    // Twice the rounded straight-line rate, capped at 25: a life of 10 gives 20, while a life of 8
    // gives 2 * 13 = 26 and is cut to 25.
    const qint64 rate = std::clamp<qint64>(2 * roundDiv(100, life), 1, 25);
    const qint64 years = std::clamp<qint64>(year, 1, life);
    qint64 book = cost;
    qint64 sum = 0;
    qint64 amount = 0;
    // At 20 percent on 500000, year 1 takes 100000 and leaves 400000; year 2 takes 80000, so the
    // sum is 180000 and the book value 320000. years is at least 1, so amount ends as that of the
    // year in question.
    for (qint64 y = 1; y <= years; ++y) {
        amount = std::min(roundDiv(rate * book, 100), book);
        sum += amount;
        book -= amount;
    }
    s.afaImJahr = amount;
    s.kumulierteAfa = sum;
    s.buchwert = book;
    s.betrachtungsjahr = years;
    s.afaSatzPercent = rate;
    // The straight-line amount, kept for information; generate does not list this row for the
    // declining method.
    s.jahresbetrag = roundDiv(cost, life);
    return s;
}

// Charges the year's share of total output on cost less residual: 2000 of 20000 units on 500000 -
// 20000 gives 48000, a rate of 10 and a book value of 452000.
AbschreibungSolution leistung(qint64 cost, qint64 totalOutput, qint64 outputThisYear, qint64 residual)
{
    AbschreibungSolution s;
    s.method = AfaMethod::leistung;
    s.anschaffungskosten = cost;
    s.restwert = residual;
    s.gesamtleistung = totalOutput;
    s.leistungImJahr = outputThisYear;
    // Without any total output there is nothing to divide by; the amount and rate stay 0 and the
    // book value equals cost.
    if (totalOutput > 0) {
        s.afaImJahr = roundDiv(outputThisYear * (cost - residual), totalOutput);
        s.afaSatzPercent = roundDiv(outputThisYear * 100, totalOutput);
    }
    // The calculation covers a single year, so yearly, current and accumulated amounts are the
    // same figure.
    s.jahresbetrag = s.afaImJahr;
    s.kumulierteAfa = s.afaImJahr;
    s.betrachtungsjahr = 1;
    s.nutzungsdauer = 0;
    s.buchwert = cost - s.afaImJahr;
    return s;
}

// Draws come from a local generator in a fixed order, so inserting or moving a draw changes the
// question a given seed produces. Cost, life and year are drawn before the difficulty matters and
// are shared by all levels.
AbschreibungQuestion generate(SeededRandom &random, AbschreibungDifficulty difficulty, std::optional<qint64> seed)
{
    SeededRandom r = BwlMath::questionRandom(random, seed);
    const qint64 cost = 500000 + 50000 * r.nextInt(40);
    static const qint64 lives[] = {4, 5, 6, 8, 10};
    const qint64 life = lives[r.nextInt(5)];
    // The shortest life is 4, so the year runs from 1 to 4 and lies within the useful life; only a
    // life of 4 can reach the final year.
    const qint64 year = r.nextInt(std::clamp<qint64>(life, 1, 4)) + 1;
    using R = AfaRow;
    AbschreibungQuestion q;
    // In each branch asked is a subset of rows; shown rows that are not asked are the given
    // figures. expectedSummary relies on this, because it walks rows.
    switch (difficulty) {
    case AbschreibungDifficulty::easy:
        q.solution = linear(cost, year, life, 0);
        q.rows = {R::methode, R::anschaffungskosten, R::nutzungsdauer, R::afaSatzPercent, R::jahresbetrag,
                  R::betrachtungsjahr, R::buchwert};
        q.asked = {R::afaSatzPercent, R::jahresbetrag, R::buchwert};
        break;
    case AbschreibungDifficulty::medium:
        // The residual is at most 100000 cents, well below the smallest cost of 500000, as linear
        // requires.
        q.solution = linear(cost, year, life, 20000 * r.nextInt(6));
        q.rows = {R::methode, R::anschaffungskosten, R::nutzungsdauer, R::restwert, R::afaSatzPercent,
                  R::jahresbetrag, R::betrachtungsjahr, R::afaImJahr, R::kumulierteAfa, R::buchwert};
        q.asked = {R::afaSatzPercent, R::jahresbetrag, R::afaImJahr, R::kumulierteAfa, R::buchwert};
        break;
    case AbschreibungDifficulty::hard:
        if (r.nextBool()) {
            q.solution = degressiv(cost, year, life);
            q.rows = {R::methode, R::anschaffungskosten, R::nutzungsdauer, R::afaSatzPercent, R::betrachtungsjahr,
                      R::afaImJahr, R::kumulierteAfa, R::buchwert};
            q.asked = {R::afaSatzPercent, R::afaImJahr, R::kumulierteAfa, R::buchwert};
        } else {
            const qint64 total = 20000 + 1000 * r.nextInt(40);
            const qint64 thisYear = 1000 + 500 * r.nextInt(8);
            const qint64 residual = 20000 * r.nextInt(5);
            q.solution = leistung(cost, total, thisYear, residual);
            q.rows = {R::methode, R::anschaffungskosten, R::restwert, R::gesamtleistung, R::leistungImJahr,
                      R::afaImJahr, R::buchwert};
            q.asked = {R::afaImJahr, R::buchwert};
        }
        break;
    }
    return q;
}

std::optional<qint64> parseValue(AfaRow row, const QString &text)
{
    if (row == AfaRow::methode)
        return std::nullopt;
    // Has to come before the integer test, which also covers the rate. parsePercent rounds, so a
    // value read as 12.5 becomes 13 and matches the rounded rate for a life of 8.
    if (row == AfaRow::afaSatzPercent)
        return HandelsKalkulationGenerator::parsePercent(text);
    if (AfaRowX::isIntegerRow(row))
        return TypedNumber::readWhole(text, std::nullopt, AfaRowX::unit(row));
    return HandelsKalkulationGenerator::parseEuroToCents(text);
}

AfaCheckResult check(const AbschreibungQuestion &question, const QMap<AfaRow, QString> &answers)
{
    AfaCheckResult result;
    for (AfaRow row : question.asked) {
        const std::optional<qint64> v = parseValue(row, answers.value(row));
        const qint64 expected = question.solution.valueOf(row);
        // Testing v first keeps an unreadable answer from being dereferenced. Money may be off by
        // one cent, to allow for a different rounding path; whole numbers must match.
        const bool ok = v && (AfaRowX::isMoneyRow(row) ? std::llabs(*v - expected) <= 1 : *v == expected);
        result.cells << AfaCellResult{row, ok};
        result.correct += ok ? 1 : 0;
    }
    result.total = int(question.asked.size());
    // A question that asks nothing does not count as solved.
    result.ok = result.total > 0 && result.correct == result.total;
    result.summary = BwlMath::summary(result.ok, result.correct, result.total, QStringLiteral(" richtig"));
    return result;
}

QString formatValue(AfaRow row, const AbschreibungSolution &solution)
{
    if (row == AfaRow::methode)
        return methodName(solution.method);
    const qint64 v = solution.valueOf(row);
    if (row == AfaRow::afaSatzPercent)
        return QString::number(v) + QStringLiteral(" %");
    if (AfaRowX::isIntegerRow(row))
        return QString::number(v);
    return HandelsKalkulationGenerator::formatEuro(v);
}

QString expectedSummary(const AbschreibungQuestion &question)
{
    QStringList parts;
    // Walking rows instead of asked puts the parts in table order.
    for (AfaRow row : question.rows) {
        if (question.asked.contains(row))
            parts << AfaRowX::summaryLabel(row) + u' ' + formatValue(row, question.solution);
    }
    return BwlMath::joinParts(parts);
}

} // namespace AbschreibungGenerator

QString AfaRowX::germanTitle(AfaRow row)
{
    switch (row) {
    case AfaRow::methode: return QStringLiteral("Verfahren");
    case AfaRow::anschaffungskosten: return QStringLiteral("Anschaffungskosten");
    case AfaRow::nutzungsdauer: return QStringLiteral("Nutzungsdauer");
    case AfaRow::restwert: return QStringLiteral("Restwert");
    case AfaRow::afaSatzPercent: return QStringLiteral("AfA-Satz");
    case AfaRow::jahresbetrag: return QStringLiteral("Jährlicher AfA-Betrag");
    case AfaRow::betrachtungsjahr: return QStringLiteral("Betrachtungsjahr");
    case AfaRow::afaImJahr: return QStringLiteral("AfA in diesem Jahr");
    case AfaRow::kumulierteAfa: return QStringLiteral("Kumulierte AfA");
    case AfaRow::buchwert: return QStringLiteral("Buchwert");
    case AfaRow::gesamtleistung: return QStringLiteral("Gesamtleistung");
    case AfaRow::leistungImJahr: return QStringLiteral("Leistung im Jahr");
    }
    return {};
}
