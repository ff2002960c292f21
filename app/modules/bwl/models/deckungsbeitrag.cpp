/*
 * Sets contribution-margin exercises, marks the answers and prints the expected results. generate
 * draws price, costs and quantity, passes them to solve for the full chain of figures, and chooses
 * the shown and asked rows by difficulty. check parses the text for each asked row and compares it
 * with DeckungsbeitragSolution::valueOf. The DbRowX functions supply names, operators and units
 * from the row table, and isIntegerRow separates exact rows from cent amounts. Parsing and
 * formatting of money are shared with HandelsKalkulationGenerator.
 */
#include "deckungsbeitrag.h"

#include "handels_kalkulation.h"
#include "utils/seeded_random.h"
#include "utils/typed_number.h"

#include <QStringList>

namespace {

// op is the sign shown before the row in the calculation; a null QChar means the row has none.
struct RowInfo {
    const char *name;
    const char *label;
    QChar op;
};

// The typographic minus sign U+2212, used for the operator column only; formatEuro writes negative
// amounts with an ASCII hyphen.
constexpr char16_t kMinus = u'\u2212';

// Indexed by the DbRow value, and fromName turns an index back into a row, so entries must keep
// the enum's order.
const RowInfo kRows[] = {
    {"verkaufspreis", "p", QChar()},
    {"variableStueckkosten", "kv", QChar(kMinus)},
    {"stueckdeckungsbeitrag", "db", u'='},
    {"menge", "x", QChar()},
    {"umsatzerloese", "Umsatz", QChar()},
    {"variableKostenGesamt", "Kv", QChar(kMinus)},
    {"deckungsbeitragI", "DB I", u'='},
    {"fixeKostenGesamt", "Fix", QChar(kMinus)},
    {"erzeugnisfixeKosten", "Erz.-Fix", QChar(kMinus)},
    {"deckungsbeitragIi", "DB II", u'='},
    {"unternehmensfixeKosten", "Unt.-Fix", QChar(kMinus)},
    {"betriebsergebnis", "BE", u'='},
    {"breakEvenMenge", "Break-even", u'='},
    {"dbQuotePercent", "Quote", u'='},
};

} // namespace

QString DbRowX::name(DbRow row) { return QString::fromLatin1(kRows[int(row)].name); }
QString DbRowX::summaryLabel(DbRow row) { return QString::fromLatin1(kRows[int(row)].label); }
// The null check matters: a QString built from a null QChar would hold one invisible character
// instead of being empty.
QString DbRowX::operatorLabel(DbRow row) { return kRows[int(row)].op.isNull() ? QString() : QString(kRows[int(row)].op); }
bool DbRowX::isIntegerRow(DbRow row) { return row == DbRow::menge || row == DbRow::breakEvenMenge || row == DbRow::dbQuotePercent; }

// The ratio is an integer row as well, so it must be caught before the rest of those rows are
// given the piece unit.
QString DbRowX::unit(DbRow row)
{
    if (row == DbRow::dbQuotePercent)
        return QStringLiteral("%");
    return isIntegerRow(row) ? QStringLiteral("Stk.") : QStringLiteral("\u20ac");
}

std::optional<DbRow> DbRowX::fromName(const QString &name)
{
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        if (name == QLatin1String(kRows[i].name))
            return DbRow(i);
    }
    return std::nullopt;
}

qint64 DeckungsbeitragSolution::valueOf(DbRow row) const
{
    switch (row) {
    case DbRow::verkaufspreis: return verkaufspreis;
    case DbRow::variableStueckkosten: return variableStueckkosten;
    case DbRow::stueckdeckungsbeitrag: return stueckdeckungsbeitrag;
    case DbRow::menge: return menge;
    case DbRow::umsatzerloese: return umsatzerloese;
    case DbRow::variableKostenGesamt: return variableKostenGesamt;
    case DbRow::deckungsbeitragI: return deckungsbeitragI;
    // The solution has no field for this row. Summing both parts gives the right total whether
    // solve received the fixed costs split or all as companyFixed.
    case DbRow::fixeKostenGesamt: return erzeugnisfixeKosten + unternehmensfixeKosten;
    case DbRow::erzeugnisfixeKosten: return erzeugnisfixeKosten;
    case DbRow::deckungsbeitragIi: return deckungsbeitragIi;
    case DbRow::unternehmensfixeKosten: return unternehmensfixeKosten;
    case DbRow::betriebsergebnis: return betriebsergebnis;
    case DbRow::breakEvenMenge: return breakEvenMenge;
    case DbRow::dbQuotePercent: return dbQuotePercent;
    }
    return 0;
}

namespace DeckungsbeitragGenerator {

using BwlMath::roundDiv;

// Works down from the unit margin: price 800 and variable cost 320 leave 480, which for 50 units
// makes 24000; product-fixed costs of 20000 leave 4000, and company-fixed costs of 30000 bring the
// result to -26000. Losses stay negative. Mind the parameter order: five values of one type, so
// the compiler won't notice a swap.
DeckungsbeitragSolution solve(qint64 productFixed, qint64 unitVariable, qint64 quantity, qint64 price, qint64 companyFixed)
{
    DeckungsbeitragSolution s;
    const qint64 db = price - unitVariable;
    s.stueckdeckungsbeitrag = db;
    s.umsatzerloese = quantity * price;
    s.variableKostenGesamt = unitVariable * quantity;
    s.deckungsbeitragI = db * quantity;
    s.deckungsbeitragIi = s.deckungsbeitragI - productFixed;
    s.betriebsergebnis = s.deckungsbeitragIi - companyFixed;
    // With a margin of zero or less no quantity covers the fixed costs, and 0 stands for "none";
    // this also avoids dividing by zero.
    s.breakEvenMenge = db > 0 ? roundDiv(productFixed + companyFixed, db) : 0;
    // Share of the price in whole percent: 480 of 800 gives 60. A price of 0 yields 0 rather than
    // a division by zero.
    s.dbQuotePercent = price != 0 ? roundDiv(db * 100, price) : 0;
    s.verkaufspreis = price;
    s.variableStueckkosten = unitVariable;
    s.menge = quantity;
    s.erzeugnisfixeKosten = productFixed;
    s.unternehmensfixeKosten = companyFixed;
    return s;
}

// The five figures are drawn before difficulty is looked at, so one seed gives the same price,
// costs and quantity at each level. Changing the order of draws changes the questions of existing
// seeds.
DeckungsbeitragQuestion generate(SeededRandom &random, DeckungsbeitragDifficulty difficulty, std::optional<qint64> seed)
{
    SeededRandom r = BwlMath::questionRandom(random, seed);
    // From 800 to 9300 cents in steps of 500.
    const qint64 p = 800 + 500 * r.nextInt(18);
    // Variable cost is 40 to 75 percent of the price, so the unit margin is positive in generated
    // questions and a break-even quantity exists.
    const qint64 kv = roundDiv((40 + r.nextInt(36)) * p, 100);
    const qint64 x = 50 + 25 * r.nextInt(20);
    const qint64 e = 20000 + 5000 * r.nextInt(40);
    const qint64 f = 30000 + 5000 * r.nextInt(50);
    using R = DbRow;
    DeckungsbeitragQuestion q;
    if (difficulty == DeckungsbeitragDifficulty::easy) {
        // The single-level form: all fixed costs go in as companyFixed, which makes both margins
        // equal and lets the fixeKostenGesamt row show e + f.
        q.solution = solve(0, kv, x, p, e + f);
        q.rows = {R::verkaufspreis, R::variableStueckkosten, R::stueckdeckungsbeitrag, R::menge, R::deckungsbeitragI,
                  R::fixeKostenGesamt, R::betriebsergebnis};
        q.asked = {R::stueckdeckungsbeitrag, R::deckungsbeitragI, R::betriebsergebnis};
        return q;
    }
    q.solution = solve(e, kv, x, p, f);
    q.rows = {R::verkaufspreis, R::variableStueckkosten, R::stueckdeckungsbeitrag, R::menge, R::umsatzerloese,
              R::variableKostenGesamt, R::deckungsbeitragI, R::erzeugnisfixeKosten, R::deckungsbeitragIi,
              R::unternehmensfixeKosten, R::betriebsergebnis};
    q.asked = {R::stueckdeckungsbeitrag, R::umsatzerloese, R::variableKostenGesamt, R::deckungsbeitragI,
               R::deckungsbeitragIi, R::betriebsergebnis};
    // The hard level keeps the medium table and adds both ratios at its end, as shown and as asked
    // rows.
    if (difficulty == DeckungsbeitragDifficulty::hard) {
        q.rows << R::breakEvenMenge << R::dbQuotePercent;
        q.asked << R::breakEvenMenge << R::dbQuotePercent;
    }
    return q;
}

// Must sort rows as isIntegerRow does: check compares the result exactly for those rows and with a
// cent of tolerance for the others, so a mismatch would mix units.
std::optional<qint64> parseValue(DbRow row, const QString &text)
{
    if (row == DbRow::dbQuotePercent)
        return HandelsKalkulationGenerator::parsePercent(text);
    if (row == DbRow::menge || row == DbRow::breakEvenMenge)
        return TypedNumber::readWhole(text, std::nullopt, DbRowX::unit(row));
    return HandelsKalkulationGenerator::parseEuroToCents(text);
}

DbCheckResult check(const DeckungsbeitragQuestion &question, const QMap<DbRow, QString> &answers)
{
    DbCheckResult result;
    for (DbRow row : question.asked) {
        // A row the caller left out reads as an empty QString and goes through the same parsing as
        // typed text.
        const std::optional<qint64> v = parseValue(row, answers.value(row));
        const qint64 expected = question.solution.valueOf(row);
        // An unreadable answer is wrong, and the test on v keeps it from being dereferenced. Cent
        // amounts may differ by 1; pieces and percent may not.
        const bool ok = v && (DbRowX::isIntegerRow(row) ? *v == expected : std::llabs(*v - expected) <= 1);
        result.cells << DbCellResult{row, ok};
        result.correct += ok ? 1 : 0;
    }
    result.total = int(question.asked.size());
    // Requires at least one asked row, so an empty question is not reported as solved.
    result.ok = result.total > 0 && result.correct == result.total;
    result.summary = BwlMath::summary(result.ok, result.correct, result.total, QStringLiteral(" richtig"));
    return result;
}

// Takes the bare number, so the row alone decides how it is read: 60 is "60 %" for the ratio but
// 0,60 € for a money row.
QString formatValue(DbRow row, qint64 value)
{
    if (row == DbRow::dbQuotePercent)
        return QString::number(value) + QStringLiteral(" %");
    if (row == DbRow::menge || row == DbRow::breakEvenMenge)
        return QString::number(value) + QStringLiteral(" Stk.");
    return HandelsKalkulationGenerator::formatEuro(value);
}

QString expectedSummary(const DeckungsbeitragQuestion &question)
{
    QStringList parts;
    // Goes through rows to keep the table's order; a row that is asked but not shown would be left
    // out.
    for (DbRow row : question.rows) {
        if (question.asked.contains(row))
            parts << DbRowX::summaryLabel(row) + u' ' + formatValue(row, question.solution.valueOf(row));
    }
    return BwlMath::joinParts(parts);
}

} // namespace DeckungsbeitragGenerator

QString DbRowX::germanTitle(DbRow row)
{
    switch (row) {
    case DbRow::verkaufspreis: return QStringLiteral("Verkaufspreis je Stück");
    case DbRow::variableStueckkosten: return QStringLiteral("Variable Stückkosten");
    case DbRow::stueckdeckungsbeitrag: return QStringLiteral("Stückdeckungsbeitrag");
    case DbRow::menge: return QStringLiteral("Absatzmenge");
    case DbRow::umsatzerloese: return QStringLiteral("Umsatzerlöse");
    case DbRow::variableKostenGesamt: return QStringLiteral("Variable Kosten gesamt");
    case DbRow::deckungsbeitragI: return QStringLiteral("Deckungsbeitrag I");
    case DbRow::fixeKostenGesamt: return QStringLiteral("Fixkosten gesamt");
    case DbRow::erzeugnisfixeKosten: return QStringLiteral("Erzeugnisfixe Kosten");
    case DbRow::deckungsbeitragIi: return QStringLiteral("Deckungsbeitrag II");
    case DbRow::unternehmensfixeKosten: return QStringLiteral("Unternehmensfixe Kosten");
    case DbRow::betriebsergebnis: return QStringLiteral("Betriebsergebnis");
    case DbRow::breakEvenMenge: return QStringLiteral("Break-even-Menge");
    case DbRow::dbQuotePercent: return QStringLiteral("DB-Quote");
    }
    return {};
}
