#pragma once

#include "l10n/localized_text.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class SeededRandom;

// The forward trade calculation from the list purchase price to the target sales price, and
// the money helpers every business exercise shares. Money is whole cents throughout.

enum class HandelsRow {
    liefereinkaufspreis,
    lieferrabatt,
    zieleinkaufspreis,
    lieferskonto,
    bareinkaufspreis,
    bezugskosten,
    einstandspreis,
    handlungskosten,
    selbstkosten,
    gewinn,
    barverkaufspreis,
    kundenskonto,
    zielverkaufspreis,
};

namespace HandelsRowX {
// All 13 rows in table order.
const QList<HandelsRow> &all();
bool isPercentRow(HandelsRow row);
inline bool isSumRow(HandelsRow row) { return !isPercentRow(row); }
QString operatorLabel(HandelsRow row);
QString abbreviation(HandelsRow row);
// The value name, as exam answer states store it.
QString name(HandelsRow row);
// The row's German title, as its exercise table shows it.
QString germanTitle(HandelsRow row);
std::optional<HandelsRow> fromName(const QString &name);
} // namespace HandelsRowX

enum class HandelsKalkulationDifficulty { easy, medium, hard };

struct HandelsKalkulationSolution {
    qint64 liefereinkaufspreisCents = 0;
    qint64 lieferrabattPercent = 0;
    qint64 lieferrabattCents = 0;
    qint64 zieleinkaufspreisCents = 0;
    qint64 lieferskontoPercent = 0;
    qint64 lieferskontoCents = 0;
    qint64 bareinkaufspreisCents = 0;
    qint64 bezugskostenCents = 0;
    qint64 einstandspreisCents = 0;
    qint64 handlungskostenPercent = 0;
    qint64 handlungskostenCents = 0;
    qint64 selbstkostenCents = 0;
    qint64 gewinnPercent = 0;
    qint64 gewinnCents = 0;
    qint64 barverkaufspreisCents = 0;
    qint64 kundenskontoPercent = 0;
    qint64 kundenskontoCents = 0;
    qint64 zielverkaufspreisCents = 0;

    qint64 amountOf(HandelsRow row) const;
    std::optional<qint64> percentOf(HandelsRow row) const;
};

struct HandelsKalkulationQuestion {
    HandelsKalkulationSolution solution;
    QList<HandelsRow> askedAmounts;   // insertion-ordered, no duplicates
    QList<HandelsRow> askedPercents;
};

struct HandelsCellResult {
    HandelsRow row;
    bool amountOk = true;
    bool percentOk = true;
};

struct HandelsCheckResult {
    bool ok = false;
    int correct = 0;
    int total = 0;
    QList<HandelsCellResult> cells;
    QString summary;
};

using HandelsAnswers = QMap<HandelsRow, QString>;

namespace HandelsKalkulationGenerator {

HandelsKalkulationQuestion generate(SeededRandom &random, HandelsKalkulationDifficulty difficulty,
                                    std::optional<qint64> seed = std::nullopt);
// The solution from the start values and the five percentages.
HandelsKalkulationSolution solve(qint64 listPriceCents, qint64 discountPercent, qint64 cashDiscountPercent,
                                 qint64 freightCents, qint64 overheadPercent, qint64 profitPercent,
                                 qint64 customerDiscountPercent);
HandelsCheckResult check(const HandelsKalkulationQuestion &question, const HandelsAnswers &amounts,
                         const HandelsAnswers &percents);
QString expectedSummary(const HandelsKalkulationQuestion &question);

// "1.234,56 €", "-0,05 €".
QString formatEuro(qint64 cents);
// A typed amount (TypedNumber::read) that may carry "€"; none when the text is empty,
// unreadable or does not fit. A point before three digits groups thousands, so "1.234" is
// 1.234,00 € as a German trainee means it.
std::optional<qint64> parseEuroToCents(const QString &text);
// A whole percent, decimals rounded half away from zero; "%" allowed.
std::optional<qint64> parsePercent(const QString &text);

} // namespace HandelsKalkulationGenerator

namespace BwlMath {
// x / d in double precision, rounded half away from zero (x formed exactly by the caller).
qint64 roundDiv(qint64 x, qint64 d);
// The question's own random source: the given seed, else one draw below 2^30 of `random`.
SeededRandom questionRandom(SeededRandom &random, std::optional<qint64> seed);
// A typed decimal number (TypedNumber::read, in `unit`) times `scale`, rounded half away
// from zero; none when it does not read or does not fit.
std::optional<qint64> scaledDecimal(const QString &text, double scale, const QString &unit);
// "Alle Felder richtig" or "<correct>/<total><tail>".
QString summary(bool ok, int correct, int total, const QString &tail);
// The parts of an expected summary joined with " · ", or "—" when there are none.
QString joinParts(const QStringList &parts);
} // namespace BwlMath
