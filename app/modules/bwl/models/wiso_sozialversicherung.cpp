/*
 * Builds payroll questions from a random gross pay and rate set, computes the expected amounts and
 * checks typed answers against them. A question stores only the gross, the rates and the asked
 * fields; the shares and the net are worked out on each call, so check and expectedSummary draw on
 * the same figures. Amounts stay in whole cents and rates in basis points until they are
 * formatted.
 */
#include "wiso_sozialversicherung.h"

#include "handels_kalkulation.h"
#include "utils/seeded_random.h"

#include <QStringList>

namespace {

// Indexed by WisoSvField, so the order must match the enum. Both name and fromName read this
// table, which keeps them inverse to each other.
constexpr const char *kFieldNames[] = {"anteilAnCents", "anteilAgCents", "nettoCents"};

} // namespace

QString WisoSvFieldX::name(WisoSvField field) { return QString::fromLatin1(kFieldNames[int(field)]); }

// The match is exact, including case; an unknown name gives none.
std::optional<WisoSvField> WisoSvFieldX::fromName(const QString &name)
{
    for (int i = 0; i < 3; ++i) {
        if (name == QLatin1String(kFieldNames[i]))
            return WisoSvField(i);
    }
    return std::nullopt;
}

LocalizedText WisoSvFieldX::title(WisoSvField field)
{
    switch (field) {
    case WisoSvField::anteilAnCents:
        return {"Arbeitnehmeranteil gesamt", "Total employee contribution", "Cuota total del trabajador"};
    case WisoSvField::anteilAgCents:
        return {"Arbeitgeberanteil gesamt", "Total employer contribution", "Cuota total del empleador"};
    // The net title follows the switch, so every path returns a value.
    case WisoSvField::nettoCents: break;
    }
    return {"Netto (vereinfacht)", "Net (simplified)", "Neto (simplificado)"};
}

// The rates are added first and the result is rounded once. With 1.850,00 € and rates summing to
// 1975 basis points, 185000 * 1975 / 10000 = 36537.5, which becomes 36538 cents; the net is then
// 148462.
qint64 WisoSvQuestion::anteilAnCents() const
{
    return BwlMath::roundDiv(bruttoCents * rates.sumBp(), 10000);
}

qint64 WisoSvQuestion::valueOf(WisoSvField field) const
{
    switch (field) {
    case WisoSvField::anteilAnCents: return anteilAnCents();
    case WisoSvField::anteilAgCents: return anteilAgCents();
    case WisoSvField::nettoCents: break;
    }
    return nettoCents();
}

namespace WisoSvGenerator {

const QList<WisoSvRates> &rateSets()
{
    static const QList<WisoSvRates> sets{{730, 930, 130, 170}, {730, 930, 130, 185}, {745, 930, 130, 170}};
    return sets;
}

WisoSvQuestion generate(SeededRandom &random, WisoSvDifficulty difficulty, std::optional<qint64> seed)
{
    SeededRandom r = BwlMath::questionRandom(random, seed);
    WisoSvQuestion q;
    // Whole steps of 50 € from 1.800 € to 3.850 €: the draw is 0 to 41, and the last factor turns
    // euros into cents.
    q.bruttoCents = (r.nextInt(42) * 50 + 1800) * 100;
    // The bound must equal the number of rate sets.
    q.rates = rateSets().at(int(r.nextInt(3)));
    using F = WisoSvField;
    switch (difficulty) {
    case WisoSvDifficulty::easy: q.asked = {F::nettoCents}; break;
    case WisoSvDifficulty::medium: q.asked = {F::anteilAnCents, F::nettoCents}; break;
    case WisoSvDifficulty::hard: q.asked = {F::anteilAnCents, F::anteilAgCents, F::nettoCents}; break;
    }
    return q;
}

// Each asked field must match to the cent, without tolerance. A field missing from `answers` is
// read as empty text, which does not parse and so counts as wrong. Answers to fields that were not
// asked are ignored.
WisoSvCheckResult check(const WisoSvQuestion &question, const QMap<WisoSvField, QString> &answers)
{
    WisoSvCheckResult result;
    for (WisoSvField field : question.asked) {
        // Money typed anywhere in the app reads by one rule.
        const std::optional<qint64> v = HandelsKalkulationGenerator::parseEuroToCents(answers.value(field));
        const bool ok = v && *v == question.valueOf(field);
        result.byField.append({field, ok});
        result.correct += ok ? 1 : 0;
    }
    result.total = int(question.asked.size());
    result.ok = result.correct == result.total;
    return result;
}

// Uses the stored field names rather than the titles, for example "anteilAnCents=365,38 € ·
// nettoCents=1484,62 €".
QString expectedSummary(const WisoSvQuestion &question)
{
    QStringList parts;
    for (WisoSvField field : question.asked)
        parts << WisoSvFieldX::name(field) + u'=' + formatEuro(question.valueOf(field));
    return parts.join(QStringLiteral(" \u00b7 "));
}

QString promptSummary(const WisoSvQuestion &question)
{
    const WisoSvRates &r = question.rates;
    return QStringLiteral("Brutto ") + formatEuro(question.bruttoCents) + QStringLiteral(". AN-Sätze (hälftig): KV ")
           + formatPercentBp(r.kvBp) + QStringLiteral(", RV ") + formatPercentBp(r.rvBp) + QStringLiteral(", AV ")
           + formatPercentBp(r.avBp) + QStringLiteral(", PV ") + formatPercentBp(r.pvBp)
           + QStringLiteral(". AG zahlt dieselben Sätze (ohne Unfallversicherung). Berechne die geforderten "
                            "Beträge (auf Cent runden).");
}

QString formatEuro(qint64 cents)
{
    // The magnitude as unsigned, so the most negative amount does not overflow.
    const quint64 abs = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    // The cents are padded to two digits, so 200605 reads "2006,05 €". The sign is written
    // separately, which keeps it when the euro part is zero: -5 gives "-0,05 €".
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(abs / 100) + u','
           + QStringLiteral("%1").arg(abs % 100, 2, 10, QChar(u'0')) + QStringLiteral(" \u20ac");
}

// Expects a non-negative rate, since the quotient and the remainder are printed separately: 730
// gives 7 and 30.
QString formatPercentBp(int basisPoints)
{
    return QString::number(basisPoints / 100) + u',' + QStringLiteral("%1").arg(basisPoints % 100, 2, 10, QChar(u'0'))
           + QStringLiteral(" %");
}

} // namespace WisoSvGenerator
