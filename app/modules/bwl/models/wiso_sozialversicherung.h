#pragma once

#include "l10n/localized_text.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class SeededRandom;

// Social-insurance contributions on a monthly gross pay with simplified textbook rates: the
// employee share, the employer share (the same rates) and the net pay (gross minus employee
// share). Money in cents, rates in basis points.

struct WisoSvRates {
    int kvBp = 0;
    int rvBp = 0;
    int avBp = 0;
    int pvBp = 0;
    int sumBp() const { return kvBp + rvBp + avBp + pvBp; }
};

enum class WisoSvField { anteilAnCents, anteilAgCents, nettoCents };
enum class WisoSvDifficulty { easy, medium, hard };

namespace WisoSvFieldX {
QString name(WisoSvField field);
std::optional<WisoSvField> fromName(const QString &name);
// The field's title as the exercise shows it: "Netto (vereinfacht)".
LocalizedText title(WisoSvField field);
} // namespace WisoSvFieldX

struct WisoSvQuestion {
    qint64 bruttoCents = 0;
    WisoSvRates rates;
    QList<WisoSvField> asked;

    qint64 anteilAnCents() const;
    qint64 anteilAgCents() const { return anteilAnCents(); }
    qint64 nettoCents() const { return bruttoCents - anteilAnCents(); }
    qint64 valueOf(WisoSvField field) const;
};

struct WisoSvCheckResult {
    bool ok = false;
    int correct = 0;
    int total = 0;
    QList<std::pair<WisoSvField, bool>> byField;  // in the order of `asked`
};

namespace WisoSvGenerator {

// The three rate sets, in draw order.
const QList<WisoSvRates> &rateSets();
WisoSvQuestion generate(SeededRandom &random, WisoSvDifficulty difficulty, std::optional<qint64> seed = std::nullopt);
WisoSvCheckResult check(const WisoSvQuestion &question, const QMap<WisoSvField, QString> &answers);
QString expectedSummary(const WisoSvQuestion &question);
QString promptSummary(const WisoSvQuestion &question);
// "2006,25 €": no thousands separators.
QString formatEuro(qint64 cents);
// "7,30 %".
QString formatPercentBp(int basisPoints);

} // namespace WisoSvGenerator
