/*
 * Generates backup storage exercises, computes their solutions and marks typed answers.
 * Incremental and differential questions follow the storage used day by day through
 * cumulativeGb(), while generations questions count whole sets in expectedGb(). The formula text
 * and both checks take their total from expectedGb(), so a changed rule reaches all of them.
 */
#include "modules/netzwerk/models/backup_models.h"

#include "utils/typed_number.h"

#include <cmath>

namespace {

// Far beyond any storage figure.
constexpr double kLargestGb = 1e15;

// percent is changeGb as a share of fullGb and is stored, not computed: 10 of 200 is 5. A new row
// must keep the three in agreement.
struct FixedRecord {
    int changeGb;
    int fullGb;
    int percent;
};

constexpr FixedRecord kRecords[] = {{10, 200, 5},  {20, 200, 10}, {20, 400, 5},   {40, 400, 10}, {50, 500, 10},
                                    {40, 800, 5},  {50, 1000, 5}, {100, 1000, 10}, {60, 1200, 5}};
constexpr int kFullSizes[] = {200, 250, 400, 500, 800, 1000, 1200};
constexpr int kChanges[] = {10, 20, 25, 40, 50};
constexpr int kGrandfathers[] = {3, 4, 12};

// The sum 1 + 2 + ... + n: 15 for n = 5, and 0 for n = 0.
qint64 triangle(qint64 n)
{
    return n * (n + 1) / 2;
}

} // namespace

QString BackupAskX::name(BackupAsk ask)
{
    switch (ask) {
    case BackupAsk::incremental: return QStringLiteral("incremental");
    case BackupAsk::differential: return QStringLiteral("differential");
    case BackupAsk::generations: return QStringLiteral("generations");
    }
    return {};
}

qint64 BackupQuestion::expectedGb() const
{
    // With 3 grandfathers, 4 fathers, 5 sons, 500 GB full and 50 GB change: (3 + 4) * 500 + 5 * 50
    // = 3750.
    if (ask == BackupAsk::generations)
        return qint64(grandfathers + fathers) * fullGb + qint64(sons) * changeGb;
    return cumulativeGb(days);
}

qint64 BackupQuestion::cumulativeGb(int day) const
{
    // A differential backup holds all changes since the full one, so day n adds n times the
    // change. After 5 days with 500 and 50 GB that makes 500 + 50 * 15 = 1250, against 500 + 5 *
    // 50 = 750 for incremental.
    if (ask == BackupAsk::differential)
        return fullGb + changeGb * triangle(day);
    return fullGb + qint64(day) * changeGb;
}

QList<qint64> BackupQuestion::cumulativeSeries() const
{
    QList<qint64> series;
    // Starts at day 0 with the full backup alone, so the series has days + 1 entries.
    for (int day = 0; day <= days; ++day)
        series.append(cumulativeGb(day));
    return series;
}

QString BackupQuestion::formula() const
{
    const QString times = QStringLiteral(" \u00D7 ");
    switch (ask) {
    case BackupAsk::incremental:
        return QStringLiteral("%1 + %2%3%4 = %5").arg(fullGb).arg(days).arg(times).arg(changeGb).arg(expectedGb());
    case BackupAsk::differential:
        return QStringLiteral("%1 + %2%3%4 = %5").arg(fullGb).arg(changeGb).arg(times).arg(triangle(days)).arg(expectedGb());
    case BackupAsk::generations:
        return QStringLiteral("(%1 + %2)%3%4 + %5%3%6 = %7")
            .arg(grandfathers)
            .arg(fathers)
            .arg(times)
            .arg(fullGb)
            .arg(sons)
            .arg(changeGb)
            .arg(expectedGb());
    }
    return {};
}

// The same seed gives the same question only while the draws keep their order and bounds.
// Grandfathers and fathers are drawn for every kind of question, even where the solution ignores
// them.
BackupQuestion BackupExerciseGenerator::generate(SeededRandom &random)
{
    BackupQuestion q;
    const double pick = random.nextDouble();
    q.ask = pick < 0.4 ? BackupAsk::incremental : pick < 0.8 ? BackupAsk::differential : BackupAsk::generations;
    if (random.nextBool()) {
        const FixedRecord &record = kRecords[random.nextInt(std::size(kRecords))];
        q.changeGb = record.changeGb;
        q.fullGb = record.fullGb;
        q.changePercent = record.percent;
    } else {
        q.fullGb = kFullSizes[random.nextInt(std::size(kFullSizes))];
        QList<int> changes;
        for (int change : kChanges) {
            // Limits the change to a tenth of the full size: 250 GB allows 10, 20 and 25. The
            // floor of 10 keeps at least one entry.
            if (change <= std::max(10, q.fullGb / 10))
                changes.append(change);
        }
        q.changeGb = changes.isEmpty() ? 10 : changes.at(int(random.nextInt(changes.size())));
    }
    q.days = q.ask == BackupAsk::generations ? (random.nextBool() ? 6 : 5) : int(random.nextInt(4)) + 3;
    q.grandfathers = kGrandfathers[random.nextInt(std::size(kGrandfathers))];
    q.fathers = random.nextBool() ? 4 : 3;
    q.sons = q.days;
    return q;
}

std::optional<qint64> BackupExerciseGenerator::parseGb(const QString &text)
{
    const std::optional<qint64> gb = TypedNumber::readWhole(text, 0.01, QStringLiteral("GB"));
    // The cap applies to the absolute value, so large negative numbers are refused as well.
    if (!gb || double(std::llabs(*gb)) > kLargestGb)
        return std::nullopt;
    return gb;
}

LocalizedText BackupExerciseGenerator::numberProblem(const QString &text)
{
    return TypedNumber::problem(text, QStringLiteral("GB"), kLargestGb);
}

// Carries the same unit and cap as parseGb() and numberProblem(); the three must change together.
TypedNumberText BackupExerciseGenerator::typed(const QString &text)
{
    return {text, QStringLiteral("GB"), kLargestGb};
}

BackupCheckResult BackupExerciseGenerator::check(const BackupQuestion &question, const QString &text)
{
    const std::optional<qint64> value = parseGb(text);
    return {value && *value == question.expectedGb(), QString::number(question.expectedGb()), {}};
}

BackupCheckResult BackupExerciseGenerator::checkDays(const BackupQuestion &question, const QMap<int, QString> &days)
{
    BackupCheckResult result{true, QString::number(question.expectedGb()), {}};
    // Runs through every day without stopping at the first mistake, so dayOk gets one entry per
    // day, with day 1 at index 0. A day missing from the map is read as empty text.
    for (int day = 1; day <= question.days; ++day) {
        const std::optional<qint64> value = parseGb(days.value(day));
        const bool ok = value && *value == question.cumulativeGb(day);
        result.dayOk.append(ok);
        result.ok = result.ok && ok;
    }
    return result;
}
