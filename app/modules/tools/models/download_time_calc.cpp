/*
 * Calculates how long a download takes, reads and formats the numbers around it, and builds
 * exercises from the same calculation. The generator draws a size and a speed from fixed tables,
 * and build runs them through DownloadTimeCalc::compute and rejects times that don't suit the
 * difficulty. A rejected draw is repeated a limited number of times before a fixed question takes
 * its place. Checking compares the entered parts with those stored in the question. The random
 * source is shared across the attempts, so the number and order of draws decide which question a
 * seed gives.
 */
#include "modules/tools/models/download_time_calc.h"

#include "utils/seeded_random.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Multiplies in integers, so the result is exact before it becomes a double. The exponent limits
// in compute keep it in range: 1024^5 is 2^50 and 1000^6 is 10^18, both below 2^63.
double power(qint64 base, int exp)
{
    qint64 p = 1;
    for (int i = 0; i < exp; ++i)
        p *= base;
    return double(p);
}

} // namespace

// Turns the size into bits, divides by bits per second and rounds up to minutes, while seconds
// keeps the unrounded time. 700 GiB at 300 Mbit/s take about 20043.2 s, or 334.05 minutes, which
// become 335 and so 5 h 35 min.
std::optional<DownloadTime> DownloadTimeCalc::compute(int sizeExp, int speedExp, double size, double speed)
{
    // The negated comparisons also reject NaN, which size < 0 would let through.
    if (!(size >= 0) || !(speed > 0) || sizeExp < 0 || speedExp < 0 || sizeExp > 5 || speedExp > 6)
        return std::nullopt;
    if (size == 0)
        return DownloadTime{};
    const double seconds = size * power(1024, sizeExp) * 8 / (speed * power(1000, speedExp));
    // A tiny size or an enormous speed can bring the quotient down to zero.
    if (seconds == 0)
        return DownloadTime{};
    // Catches an infinite size, an overflow and infinity divided by infinity.
    if (!std::isfinite(seconds))
        return std::nullopt;
    const double minutesUp = std::ceil(seconds / 60);
    // Converting a double beyond the range of qint64 is undefined, so values from 9.2e18 on, just
    // below 2^63, are set to the maximum.
    const qint64 whole = minutesUp >= 9.2e18 ? std::numeric_limits<qint64>::max() : qint64(minutesUp);
    return DownloadTime{whole / 60, int(whole % 60), seconds};
}

// "1 000,5" is read as 1000.5. "1,000.5" ends up with two points and gives none, so separators
// other than blanks are not accepted for grouping.
std::optional<double> DownloadTimeCalc::parseNumber(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (t.isEmpty() || !number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) {
        // Out of range for a double: only the infinite reading is left.
        return t.startsWith(u'-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return v;
}

QString DownloadTimeCalc::formatAmount(double value)
{
    // Below 9.0e15 a double holds every whole number exactly, so the conversion to qint64 loses
    // nothing.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// An exponent outside the table gives an empty label. compute accepts exponents beyond the ones
// named here.
QString DownloadTimeCalc::sizeUnitLabel(int exp)
{
    static const char *labels[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    return exp >= 0 && exp < 5 ? QString::fromLatin1(labels[exp]) : QString();
}

QString DownloadTimeCalc::speedUnitLabel(int exp)
{
    static const char *labels[] = {"bit/s", "kbit/s", "Mbit/s", "Gbit/s"};
    return exp >= 0 && exp < 4 ? QString::fromLatin1(labels[exp]) : QString();
}

// 1234567 becomes "1.235e+06", then "1.235e+6", and is shown as "1,235e+6". Below 100000 there is
// one decimal from 100 on and two under it.
QString DownloadTimeCalc::formatSeconds(double seconds)
{
    QString s;
    if (seconds >= 100000) {
        s = QString::number(seconds, 'e', 3);
        // Two-digit exponents as "e+12", never padded.
        static const QRegularExpression exp(QStringLiteral("e([+-])0*(\\d)"));
        s.replace(exp, QStringLiteral("e\\1\\2"));
    } else {
        s = QString::number(seconds, 'f', seconds >= 100 ? 1 : 2);
    }
    return s.replace(u'.', u',');
}

namespace {

// drawPick addresses these tables by index ranges, so inserting, removing or reordering a value
// changes the questions of existing seeds and can push a range past the end.
constexpr double kSizes[] = {8, 10, 12, 16, 20, 25, 32, 40, 50, 64, 80, 100, 128, 200, 250, 400, 500, 700, 800};
constexpr double kSpeeds[] = {8, 10, 16, 20, 25, 40, 50, 80, 100, 150, 200, 250, 300, 400, 500, 600, 800, 1000};
constexpr double kKilobits[] = {64, 128, 256, 320, 512, 768, 1024};
constexpr double kGigabits[] = {1, 2, 2.5, 5, 10};

struct Pick {
    double size;
    double speed;
    int sizeExp;
    int speedExp;
};

// One attempt's draws: the row, then the size, then the speed.
Pick drawPick(SeededRandom &random, DownloadTimeDifficulty difficulty)
{
    // Picks from a slice of the list: offset 4 with below 12 covers indexes 4 to 15, which in
    // kSizes is 20 to 400. offset + below must not exceed the length of the list.
    const auto at = [&random](const double *list, int offset, int below) { return list[offset + random.nextInt(below)]; };
    switch (difficulty) {
    case DownloadTimeDifficulty::easy: {
        const qint64 row = random.nextInt(5);
        // Two of the five row values lead here, so this combination is drawn twice as often as
        // each of the others: 20 to 400 MiB at 8 to 80 Mbit/s.
        if (row <= 1) {
            const double size = at(kSizes, 4, 12);
            return {size, at(kSpeeds, 0, 8), 2, 2};
        }
        if (row == 2) {
            const double size = at(kSizes, 8, 8);
            return {size, at(kSpeeds, 0, 6), 2, 2};
        }
        if (row == 3) {
            const double size = at(kSizes, 6, 10);
            // The only easy row in small units: 32 to 400 KiB at 64 to 512 kbit/s.
            return {size, at(kKilobits, 0, 5), 1, 1};
        }
        const double size = at(kSizes, 6, 10);
        return {size, at(kSpeeds, 1, 7), 2, 2};
    }
    case DownloadTimeDifficulty::medium: {
        const qint64 row = random.nextInt(10);
        // Six of ten rows use the full size and speed tables in GiB and Mbit/s; many of these
        // pairs fall outside the medium range and are left to build to reject.
        if (row <= 5) {
            const double size = at(kSizes, 0, 19);
            return {size, at(kSpeeds, 0, 18), 3, 2};
        }
        if (row <= 7) {
            const double size = at(kSizes, 0, 14);
            return {size, at(kKilobits, 0, 7), 2, 1};
        }
        if (row == 8) {
            const double size = at(kSizes, 6, 12);
            return {size, at(kSpeeds, 0, 8), 2, 2};
        }
        const double size = at(kSizes, 8, 10);
        return {size, at(kGigabits, 0, 5), 3, 3};
    }
    case DownloadTimeDifficulty::hard: break;
    }
    // Hard is handled after the switch, so the function returns on every path. Its four rows pair
    // large sizes with slow speeds, such as 8 to 40 TiB at 25 to 400 Mbit/s, to reach a day or
    // more.
    const qint64 row = random.nextInt(4);
    if (row == 0) {
        const double size = at(kSizes, 11, 8);
        return {size, at(kSpeeds, 0, 6), 3, 2};
    }
    if (row == 1) {
        const double size = at(kSizes, 0, 10);
        return {size, at(kKilobits, 0, 4), 3, 1};
    }
    if (row == 2) {
        const double size = at(kSizes, 0, 8);
        return {size, at(kSpeeds, 4, 10), 4, 2};
    }
    const double size = at(kSizes, 13, 6);
    return {size, at(kSpeeds, 0, 4), 3, 2};
}

} // namespace

QString DownloadTimeQuestion::sizeLabel() const
{
    return DownloadTimeCalc::formatAmount(sizeAmount) + u' ' + DownloadTimeCalc::sizeUnitLabel(sizeExp);
}

QString DownloadTimeQuestion::speedLabel() const
{
    return DownloadTimeCalc::formatAmount(speedAmount) + u' ' + DownloadTimeCalc::speedUnitLabel(speedExp);
}

std::optional<DownloadTimeQuestion> DownloadTimeExerciseGenerator::build(DownloadTimeDifficulty difficulty, int sizeExp,
                                                                         int speedExp, double size, double speed)
{
    const std::optional<DownloadTime> time = DownloadTimeCalc::compute(sizeExp, speedExp, size, speed);
    if (!time)
        return std::nullopt;
    DownloadTimeQuestion q{size, sizeExp, speed, speedExp, 0, 0, 0, 0, difficulty};
    // Easy works from the exact seconds, because the hours and minutes are already rounded up to a
    // whole minute. 50 MiB at 10 Mbit/s take 41.94 s, so the answer is 42.
    if (difficulty == DownloadTimeDifficulty::easy) {
        if (!(time->seconds > 0 && time->seconds < 60))
            return std::nullopt;
        q.seconds = int(std::ceil(time->seconds));
        // The upper limit matters after rounding: 59.5 s passes the test above but becomes 60.
        return q.seconds >= 3 && q.seconds <= 59 ? std::optional(q) : std::nullopt;
    }
    // Joins the rounded parts again so that days can be split off. 800 GiB at 8 Mbit/s give 14317
    // minutes: 9 days, 22 hours and 37 minutes.
    const qint64 minutes = time->hours * 60 + time->minutes;
    // Medium accepts 2 minutes to 23 h 59 min. Hard starts at one full day and ends at 30 days, 23
    // h 59 min, since the division drops the started day.
    if (difficulty == DownloadTimeDifficulty::medium ? minutes < 2 || minutes > 1439
                                                     : minutes < 1440 || minutes / 1440 > 30)
        return std::nullopt;
    q.days = int(minutes / 1440);
    q.hours = int(minutes % 1440 / 60);
    q.minutes = int(minutes % 60);
    return q;
}

DownloadTimeQuestion DownloadTimeExerciseGenerator::generate(SeededRandom &random, DownloadTimeDifficulty difficulty)
{
    // Each rejected attempt uses up its draws too, so changing a limit in build also shifts what
    // later calls get from the same random source.
    for (int attempt = 0; attempt < 120; ++attempt) {
        const Pick p = drawPick(random, difficulty);
        if (const auto q = build(difficulty, p.sizeExp, p.speedExp, p.size, p.speed))
            return *q;
    }
    // These fixed pairs are dereferenced without a test, so each must be accepted by build for its
    // difficulty. Check them again whenever the limits there change.
    switch (difficulty) {
    case DownloadTimeDifficulty::easy: return *build(difficulty, 2, 2, 50, 10);
    case DownloadTimeDifficulty::medium: return *build(difficulty, 3, 2, 700, 300);
    case DownloadTimeDifficulty::hard: break;
    }
    return *build(difficulty, 3, 2, 800, 8);
}

DownloadTimeCheckResult DownloadTimeExerciseGenerator::check(const DownloadTimeQuestion &q, std::optional<int> days,
                                                             std::optional<int> hours, std::optional<int> minutes,
                                                             std::optional<int> seconds)
{
    DownloadTimeCheckResult r;
    r.isHard = q.difficulty == DownloadTimeDifficulty::hard;
    r.isEasy = q.difficulty == DownloadTimeDifficulty::easy;
    // An empty optional never equals a number, so a missing entry counts as wrong. All parts are
    // compared at every difficulty; allCorrect picks the ones that count.
    r.daysOk = !r.isHard || days == q.days;
    r.hoursOk = hours == q.hours;
    r.minutesOk = minutes == q.minutes;
    r.secondsOk = seconds == q.seconds;
    r.expectedDays = q.days;
    r.expectedHours = q.hours;
    r.expectedMinutes = q.minutes;
    r.expectedSeconds = q.seconds;
    return r;
}
