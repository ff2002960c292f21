#pragma once

#include "l10n/localized_text.h"
#include "utils/seeded_random.h"
#include "utils/typed_number.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The generator picks by fraction in this order.
enum class BackupAsk { incremental, differential, generations };

struct BackupAskX {
    static QString name(BackupAsk ask);
    static bool isDayByDay(BackupAsk ask) { return ask != BackupAsk::generations; }
};

// A full backup, a daily change and a strategy; every backup named is kept, so every figure
// is a plain sum. Sizes in whole GB.
struct BackupQuestion {
    BackupAsk ask = BackupAsk::incremental;
    int fullGb = 0;
    int changeGb = 0;
    // The change as a share of the full size; only for questions from the fixed records.
    std::optional<int> changePercent;
    // Days after the full backup: 3 to 6, 5 or 6 for the generation scheme.
    int days = 0;
    int grandfathers = 0;
    int fathers = 0;
    // Always the same as days.
    int sons = 0;

    qint64 expectedGb() const;
    // Day 0 is the full backup; day `days` holds expectedGb.
    qint64 cumulativeGb(int day) const;
    QList<qint64> cumulativeSeries() const;
    // The worked calculation, "400 + 5 × 20 = 500".
    QString formula() const;
    bool operator==(const BackupQuestion &) const = default;
};

struct BackupCheckResult {
    bool ok = false;
    QString expected;
    // Days 1 to `days` in order for the day-by-day check; empty for the single total.
    QList<bool> dayOk;
};

// Draw order and bounds are frozen: exams regenerate questions from stored seeds.
class BackupExerciseGenerator {
public:
    static BackupQuestion generate(SeededRandom &random);
    // One amount as a learner types it (TypedNumber): "520", "520 GB", "1.500", "520,004";
    // none unless it is within 0.01 of a whole number.
    static std::optional<qint64> parseGb(const QString &text);
    // Why such a text is no amount at all (TypedNumber::problem); empty when it reads.
    static LocalizedText numberProblem(const QString &text);
    // The text as its field holds it: in GB, up to far beyond any storage figure.
    static TypedNumberText typed(const QString &text);
    // The total against expectedGb.
    static BackupCheckResult check(const BackupQuestion &question, const QString &text);
    // The stand after each day 1 to `days`; a missing day counts as empty.
    static BackupCheckResult checkDays(const BackupQuestion &question, const QMap<int, QString> &days);
};
