/*
 * Computes a trade price from list price down to cost price and up to the selling price, and sets,
 * marks and prints exercises on it. generate draws the inputs and solve derives each step from the
 * one before; check and expectedSummary then walk HandelsRowX::all, so cells and text follow the
 * table order. A percentage row has two values, its rate and its amount in cents, which can be
 * asked separately. The BwlMath helpers and the euro and percent functions here also serve the
 * depreciation and contribution-margin exercises.
 */
#include "handels_kalkulation.h"

#include "utils/seeded_random.h"
#include "utils/typed_number.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

constexpr char16_t kMinus = u'\u2212';

// percent marks the rows that have a rate beside their amount; it should agree with the cases in
// percentOf.
struct RowInfo {
    HandelsRow row;
    const char *name;
    const char *abbreviation;
    QChar op;
    bool percent;
};

// Position must equal the HandelsRow value, because info indexes by it. The order is also that of
// the calculation and becomes the order of all().
const RowInfo kRows[] = {
    {HandelsRow::liefereinkaufspreis, "liefereinkaufspreis", "LEP", QChar(), false},
    {HandelsRow::lieferrabatt, "lieferrabatt", "Rabatt", QChar(kMinus), true},
    {HandelsRow::zieleinkaufspreis, "zieleinkaufspreis", "ZEP", u'=', false},
    {HandelsRow::lieferskonto, "lieferskonto", "Skonto", QChar(kMinus), true},
    {HandelsRow::bareinkaufspreis, "bareinkaufspreis", "BEP", u'=', false},
    {HandelsRow::bezugskosten, "bezugskosten", "Bezug", u'+', false},
    {HandelsRow::einstandspreis, "einstandspreis", "Einstand", u'=', false},
    {HandelsRow::handlungskosten, "handlungskosten", "HK", u'+', true},
    {HandelsRow::selbstkosten, "selbstkosten", "SK", u'=', false},
    {HandelsRow::gewinn, "gewinn", "Gewinn", u'+', true},
    {HandelsRow::barverkaufspreis, "barverkaufspreis", "BVP", u'=', false},
    {HandelsRow::kundenskonto, "kundenskonto", "KS", u'+', true},
    {HandelsRow::zielverkaufspreis, "zielverkaufspreis", "ZVP", u'=', false},
};

const RowInfo &info(HandelsRow row) { return kRows[int(row)]; }

// Rounds half away from zero and returns nullopt for NaN, infinity or a result outside the range,
// since casting such a double to qint64 would be undefined. The lower bound itself is accepted,
// because -2^63 fits while 2^63 does not.
std::optional<qint64> roundToInt64(double v)
{
    const double r = std::round(v);
    // Beyond 2^63 the cents do not fit: unreadable.
    if (!std::isfinite(r) || r >= 9.2233720368547758e18 || r < -9.2233720368547758e18)
        return std::nullopt;
    return qint64(r);
}


} // namespace

// Built from kRows on first use and kept for the life of the program, so the returned reference
// stays valid.
const QList<HandelsRow> &HandelsRowX::all()
{
    static const QList<HandelsRow> rows = [] {
        QList<HandelsRow> r;
        for (const RowInfo &i : kRows)
            r << i.row;
        return r;
    }();
    return rows;
}

bool HandelsRowX::isPercentRow(HandelsRow row) { return info(row).percent; }
// A row without an operator gives an empty string; converting the null QChar would give a string
// of length one.
QString HandelsRowX::operatorLabel(HandelsRow row) { return info(row).op.isNull() ? QString() : QString(info(row).op); }
QString HandelsRowX::abbreviation(HandelsRow row) { return QString::fromLatin1(info(row).abbreviation); }
QString HandelsRowX::name(HandelsRow row) { return QString::fromLatin1(info(row).name); }

QString HandelsRowX::germanTitle(HandelsRow row)
{
    switch (row) {
    case HandelsRow::liefereinkaufspreis: return QStringLiteral("Liefereinkaufspreis netto");
    case HandelsRow::lieferrabatt: return QStringLiteral("Lieferrabatt");
    case HandelsRow::zieleinkaufspreis: return QStringLiteral("Zieleinkaufspreis");
    case HandelsRow::lieferskonto: return QStringLiteral("Lieferskonto");
    case HandelsRow::bareinkaufspreis: return QStringLiteral("Bareinkaufspreis");
    case HandelsRow::bezugskosten: return QStringLiteral("Bezugskosten");
    case HandelsRow::einstandspreis: return QStringLiteral("Einstandspreis (Bezugspreis)");
    case HandelsRow::handlungskosten: return QStringLiteral("Handlungskosten");
    case HandelsRow::selbstkosten: return QStringLiteral("Selbstkosten");
    case HandelsRow::gewinn: return QStringLiteral("Gewinn");
    case HandelsRow::barverkaufspreis: return QStringLiteral("Barverkaufspreis");
    case HandelsRow::kundenskonto: return QStringLiteral("Kundenskonto");
    case HandelsRow::zielverkaufspreis: return QStringLiteral("Zielverkaufspreis");
    }
    return {};
}

std::optional<HandelsRow> HandelsRowX::fromName(const QString &name)
{
    for (const RowInfo &i : kRows) {
        if (name == QLatin1String(i.name))
            return i.row;
    }
    return std::nullopt;
}

// For percentage rows this is the amount in cents that the rate works out to, not the rate;
// percentOf returns that.
qint64 HandelsKalkulationSolution::amountOf(HandelsRow row) const
{
    switch (row) {
    case HandelsRow::liefereinkaufspreis: return liefereinkaufspreisCents;
    case HandelsRow::lieferrabatt: return lieferrabattCents;
    case HandelsRow::zieleinkaufspreis: return zieleinkaufspreisCents;
    case HandelsRow::lieferskonto: return lieferskontoCents;
    case HandelsRow::bareinkaufspreis: return bareinkaufspreisCents;
    case HandelsRow::bezugskosten: return bezugskostenCents;
    case HandelsRow::einstandspreis: return einstandspreisCents;
    case HandelsRow::handlungskosten: return handlungskostenCents;
    case HandelsRow::selbstkosten: return selbstkostenCents;
    case HandelsRow::gewinn: return gewinnCents;
    case HandelsRow::barverkaufspreis: return barverkaufspreisCents;
    case HandelsRow::kundenskonto: return kundenskontoCents;
    case HandelsRow::zielverkaufspreis: return zielverkaufspreisCents;
    }
    return 0;
}

// nullopt marks a row that has no rate, which differs from a rate of 0.
std::optional<qint64> HandelsKalkulationSolution::percentOf(HandelsRow row) const
{
    switch (row) {
    case HandelsRow::lieferrabatt: return lieferrabattPercent;
    case HandelsRow::lieferskonto: return lieferskontoPercent;
    case HandelsRow::handlungskosten: return handlungskostenPercent;
    case HandelsRow::gewinn: return gewinnPercent;
    case HandelsRow::kundenskonto: return kundenskontoPercent;
    default: return std::nullopt;
    }
}

qint64 BwlMath::roundDiv(qint64 x, qint64 d)
{
    return qint64(std::llround(double(x) / double(d)));
}

// Rounding after scaling is what keeps cents right: 19.99 * 100 comes out just below 1999 in
// binary, and cutting it off would lose a cent. Text that TypedNumber cannot read, or a result too
// large for qint64, gives nullopt.
std::optional<qint64> BwlMath::scaledDecimal(const QString &text, double scale, const QString &unit)
{
    const std::optional<double> v = TypedNumber::read(text, unit);
    return v ? roundToInt64(*v * scale) : std::nullopt;
}

// Gives each question a generator of its own. With a seed the shared one is left untouched;
// without a seed exactly one draw is taken from it, however many figures the question needs.
SeededRandom BwlMath::questionRandom(SeededRandom &random, std::optional<qint64> seed)
{
    return SeededRandom(seed ? *seed : random.nextInt(qint64(1) << 30));
}

// tail is used only when something is wrong and brings its own leading space, as in "3/5 richtig".
// It is appended after arg, so a percent sign in it is not taken for a placeholder.
QString BwlMath::summary(bool ok, int correct, int total, const QString &tail)
{
    if (ok)
        return QStringLiteral("Alle Felder richtig");
    return QStringLiteral("%1/%2").arg(correct).arg(total) + tail;
}

// An em dash stands in for an empty list, so the text is not blank.
QString BwlMath::joinParts(const QStringList &parts)
{
    return parts.isEmpty() ? QStringLiteral("\u2014") : parts.join(QStringLiteral(" \u00b7 "));
}


namespace HandelsKalkulationGenerator {

// Traced with list price 20000, rates 10, 2, 10, 10, 2 and freight 2000: 18000 after discount,
// 17640 after cash discount, 19640 with freight, 21604 with overhead, 23764 with profit, and 24249
// as target price. customerDiscountPercent must stay below 100, as the last step divides by the
// remainder to 100.
HandelsKalkulationSolution solve(qint64 listPriceCents, qint64 discountPercent, qint64 cashDiscountPercent,
                                 qint64 freightCents, qint64 overheadPercent, qint64 profitPercent,
                                 qint64 customerDiscountPercent)
{
    using BwlMath::roundDiv;
    HandelsKalkulationSolution s;
    s.liefereinkaufspreisCents = listPriceCents;
    s.lieferrabattPercent = discountPercent;
    s.lieferskontoPercent = cashDiscountPercent;
    s.bezugskostenCents = freightCents;
    s.handlungskostenPercent = overheadPercent;
    s.gewinnPercent = profitPercent;
    s.kundenskontoPercent = customerDiscountPercent;
    // Each amount is rounded to whole cents before the next step uses it, as in a calculation on
    // paper. Rounding only at the end could shift later rows by a cent.
    s.lieferrabattCents = roundDiv(listPriceCents * discountPercent, 100);
    s.zieleinkaufspreisCents = listPriceCents - s.lieferrabattCents;
    s.lieferskontoCents = roundDiv(s.zieleinkaufspreisCents * cashDiscountPercent, 100);
    s.bareinkaufspreisCents = s.zieleinkaufspreisCents - s.lieferskontoCents;
    s.einstandspreisCents = s.bareinkaufspreisCents + freightCents;
    s.handlungskostenCents = roundDiv(s.einstandspreisCents * overheadPercent, 100);
    s.selbstkostenCents = s.einstandspreisCents + s.handlungskostenCents;
    s.gewinnCents = roundDiv(s.selbstkostenCents * profitPercent, 100);
    s.barverkaufspreisCents = s.selbstkostenCents + s.gewinnCents;
    // The customer's cash discount is a share of the target price, not of the cash price.
    s.zielverkaufspreisCents = roundDiv(s.barverkaufspreisCents * 100, 100 - customerDiscountPercent);
    // Taken as the difference, not from the rate, so that cash price plus discount gives the
    // target price to the cent: 24249 - 23764 = 485.
    s.kundenskontoCents = s.zielverkaufspreisCents - s.barverkaufspreisCents;
    return s;
}

// Draws run in a fixed order that decides which figures a seed gives. The extra draw for the hard
// level comes last, so the same seed yields the same calculation at each difficulty.
HandelsKalkulationQuestion generate(SeededRandom &random, HandelsKalkulationDifficulty difficulty, std::optional<qint64> seed)
{
    SeededRandom r = BwlMath::questionRandom(random, seed);
    // Whole euros from 200 to 4150 in steps of 50, then turned into cents.
    const qint64 list = (r.nextInt(80) * 50 + 200) * 100;
    static const qint64 discounts[] = {5, 8, 10, 12, 15, 20};
    static const qint64 cashDiscounts[] = {1, 2, 3};
    static const qint64 overheads[] = {8, 10, 12, 15, 18, 20, 25};
    static const qint64 profits[] = {5, 8, 10, 12, 15, 18};
    const qint64 discount = discounts[r.nextInt(6)];
    const qint64 cash = cashDiscounts[r.nextInt(3)];
    const qint64 freight = (r.nextInt(40) * 5 + 20) * 100;
    const qint64 overhead = overheads[r.nextInt(7)];
    const qint64 profit = profits[r.nextInt(6)];
    const qint64 customer = cashDiscounts[r.nextInt(3)];
    HandelsKalkulationQuestion q;
    q.solution = solve(list, discount, cash, freight, overhead, profit, customer);
    // All rows but the list price and the freight, which are the given amounts.
    q.askedAmounts = {HandelsRow::lieferrabatt, HandelsRow::zieleinkaufspreis, HandelsRow::lieferskonto,
                      HandelsRow::bareinkaufspreis, HandelsRow::einstandspreis, HandelsRow::handlungskosten,
                      HandelsRow::selbstkosten, HandelsRow::gewinn, HandelsRow::barverkaufspreis,
                      HandelsRow::kundenskonto, HandelsRow::zielverkaufspreis};
    if (difficulty == HandelsKalkulationDifficulty::hard) {
        static const HandelsRow asked[] = {HandelsRow::handlungskosten, HandelsRow::gewinn, HandelsRow::kundenskonto};
        // The amount of this row stays asked as well, so it counts twice in check.
        q.askedPercents = {asked[r.nextInt(3)]};
    }
    return q;
}

// Amounts and rates are typed into separate fields and arrive in separate maps. Rows where neither
// is asked get no cell.
HandelsCheckResult check(const HandelsKalkulationQuestion &question, const HandelsAnswers &amounts, const HandelsAnswers &percents)
{
    HandelsCheckResult result;
    for (HandelsRow row : HandelsRowX::all()) {
        const bool amountAsked = question.askedAmounts.contains(row);
        const bool percentAsked = question.askedPercents.contains(row);
        if (!amountAsked && !percentAsked)
            continue;
        // Both flags start as true so that a part which was not asked does not show up as wrong;
        // it adds nothing to total or correct either.
        HandelsCellResult cell{row, true, true};
        if (amountAsked) {
            const std::optional<qint64> v = parseEuroToCents(amounts.value(row));
            // One cent of leeway covers answers that were rounded differently along the chain.
            cell.amountOk = v && std::llabs(*v - question.solution.amountOf(row)) <= 1;
            ++result.total;
            result.correct += cell.amountOk ? 1 : 0;
        }
        if (percentAsked) {
            const std::optional<qint64> v = parsePercent(percents.value(row));
            // Compares two optionals; the leading test on v stops an unreadable answer from
            // equalling a row without a rate. parsePercent has already rounded to whole percent.
            cell.percentOk = v && v == question.solution.percentOf(row);
            ++result.total;
            result.correct += cell.percentOk ? 1 : 0;
        }
        result.cells << cell;
    }
    result.ok = result.total >= 1 && result.correct == result.total;
    result.summary = BwlMath::summary(result.ok, result.correct, result.total, QStringLiteral(" Felder richtig"));
    return result;
}

// A row asked for both values appears twice, the amount first and then the rate.
QString expectedSummary(const HandelsKalkulationQuestion &question)
{
    QStringList parts;
    for (HandelsRow row : HandelsRowX::all()) {
        if (question.askedAmounts.contains(row))
            parts << HandelsRowX::abbreviation(row) + u' ' + formatEuro(question.solution.amountOf(row));
        if (question.askedPercents.contains(row)) {
            if (const std::optional<qint64> p = question.solution.percentOf(row))
                parts << HandelsRowX::abbreviation(row) + u' ' + QString::number(*p) + u'%';
        }
    }
    return BwlMath::joinParts(parts);
}

QString formatEuro(qint64 cents)
{
    // The magnitude as unsigned, so the most negative amount does not overflow.
    const quint64 abs = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    QString euros = QString::number(abs / 100);
    // Inserts from the right, so earlier positions stay valid: 1234567 becomes 1234.567 and then
    // 1.234.567. The test i > 0 keeps a dot from landing in front of a three-digit number.
    for (qsizetype i = euros.size() - 3; i > 0; i -= 3)
        euros.insert(i, u'.');
    // Cents are padded to two digits, so 5 prints as 0,05 €. The sign is added here because abs no
    // longer has one.
    return (cents < 0 ? QStringLiteral("-") : QString()) + euros + u','
           + QStringLiteral("%1").arg(abs % 100, 2, 10, QChar(u'0')) + QStringLiteral(" \u20ac");
}

std::optional<qint64> parseEuroToCents(const QString &text)
{
    return BwlMath::scaledDecimal(text, 100.0, QStringLiteral("\u20ac"));
}

// Scale 1 still rounds: a value read as 16.67 counts as 17. The rates in these exercises are whole
// numbers, so callers can compare exactly.
std::optional<qint64> parsePercent(const QString &text)
{
    return BwlMath::scaledDecimal(text, 1.0, QStringLiteral("%"));
}

} // namespace HandelsKalkulationGenerator
