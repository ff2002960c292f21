/*
 * Calculates the size of an uncompressed image, solves two electrical formulas, and generates and
 * checks image size exercises. The exercise generator draws dimensions, resolution, depth and
 * sometimes the unit, has ImageSizeCalc round the size up, and keeps the question only if that
 * size lies in the range for its difficulty. After too many misses it returns a fixed question.
 * The answer is stored in the question, so checking only reads the typed number and compares it.
 */
#include "modules/tools/models/image_size_calc.h"

#include "utils/seeded_random.h"
#include "utils/typed_number.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

// Multiplies area, dots per area and bits per dot, then divides by the bits in the unit. 10 x 8 cm
// at 96 dpi and 8 bits give 5898240 / (6.4516 * 1024 * 8), about 111.6 KiB. Zero lengths or dpi
// are allowed and give 0; the depth must be positive.
std::optional<double> ImageSizeCalc::exact(int bits, int unitExp, double dpi, double lengthCm, double widthCm)
{
    // Written as negations so that NaN is rejected. The limit of 6 keeps 1024^6 = 2^60 within
    // qint64.
    if (!(lengthCm >= 0) || !(widthCm >= 0) || !(dpi >= 0) || bits <= 0 || unitExp < 0 || unitExp > 6)
        return std::nullopt;
    const double numerator = lengthCm * widthCm * dpi * dpi * bits;
    qint64 unit = 1;
    for (int i = 0; i < unitExp; ++i)
        unit *= 1024;
    // 6.4516 is 2.54 squared, the square centimetres in a square inch. The 8 turns bits into
    // bytes.
    return numerator / (6.4516 * double(unit) * 8);
}

std::optional<ImageSize> ImageSizeCalc::compute(int bits, int unitExp, double dpi, double lengthCm, double widthCm)
{
    const auto e = exact(bits, unitExp, dpi, lengthCm, widthCm);
    if (!e || !std::isfinite(*e))
        return std::nullopt;
    const double up = std::ceil(*e);
    // From 9.2e18 on the rounded value is held at the maximum, as the conversion would otherwise
    // leave the range of qint64.
    return ImageSize{*e, up >= 9.2e18 ? std::numeric_limits<qint64>::max() : qint64(up)};
}

QString ImageSizeCalc::unitLabel(int unitExp)
{
    static const char *labels[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    return unitExp >= 0 && unitExp < 5 ? QString::fromLatin1(labels[unitExp]) : QString();
}

// Whole values lose their decimals and others get exactly one: 10 gives "10", 29.7 gives "29.7" or
// "29,7".
QString ImageSizeCalc::formatDim(bool comma, double value)
{
    QString s = value == std::floor(value) && std::fabs(value) < 9e15 ? QString::number(qint64(value))
                                                                     : QString::number(value, 'f', 1);
    if (comma)
        s.replace(u'.', u',');
    return s;
}

QString ImageSizeCalc::groupThousands(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Works from the right so that earlier insertions don't move the places still to come: 1234567
    // becomes "1234.567", then "1.234.567". The sign is added afterwards, so it can't be counted
    // as a digit.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return value < 0 ? u'-' + digits : digits;
}

QString ImageSizeCalc::formatExact(double value)
{
    const int decimals = value >= 1000 ? 2 : value >= 1 ? 4 : 6;
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

// Needs exactly two values and reports in computed which one was worked out. u = 12 and r = 4 give
// i = 3. A zero divisor gives none, even when the voltage is zero as well.
std::optional<UriPuiResult> UriPuiMath::solveUri(std::optional<double> i, std::optional<double> r, std::optional<double> u)
{
    if (int(i.has_value()) + int(r.has_value()) + int(u.has_value()) != 2)
        return std::nullopt;
    if (!u)
        return UriPuiResult{*i, *r, *r * *i, 'u'};
    if (!i) {
        if (*r == 0)
            return std::nullopt;
        return UriPuiResult{*u / *r, *r, *u, 'i'};
    }
    if (*i == 0)
        return std::nullopt;
    return UriPuiResult{*i, *u / *i, *u, 'r'};
}

// The same pattern as solveUri, but here rOrP carries the power.
std::optional<UriPuiResult> UriPuiMath::solvePui(std::optional<double> i, std::optional<double> p, std::optional<double> u)
{
    if (int(i.has_value()) + int(p.has_value()) + int(u.has_value()) != 2)
        return std::nullopt;
    if (!p)
        return UriPuiResult{*i, *u * *i, *u, 'p'};
    if (!u) {
        if (*i == 0)
            return std::nullopt;
        return UriPuiResult{*i, *p, *p / *i, 'u'};
    }
    if (*u == 0)
        return std::nullopt;
    return UriPuiResult{*p / *u, *p, *u, 'i'};
}

// Uses four significant decimals with an exponent from 100000 on and below 0.001, otherwise fixed
// decimals chosen by magnitude. Zero is handled first, or it would fall under the small limit and
// be shown with an exponent.
QString UriPuiMath::format(double x)
{
    if (!std::isfinite(x))
        return QStringLiteral("—");
    if (x == 0)
        return QStringLiteral("0");
    const double a = std::fabs(x);
    QString s;
    if (a >= 100000 || a < 0.001) {
        s = QString::number(x, 'e', 4);
        // The exponent without leading zeros: 1.2346e+5.
        static const QRegularExpression exp(QStringLiteral("e([+-])0*(\\d)"));
        s.replace(exp, QStringLiteral("e\\1\\2"));
    } else {
        s = QString::number(x, 'f', a >= 1000 ? 2 : a >= 1 ? 4 : 6);
        // Takes the point along with the zeros: "2.5000" becomes "2.5" and "12.0000" becomes "12".
        static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
        if (s.contains(u'.'))
            s.remove(trailing);
    }
    return s.replace(u'.', u',');
}

namespace {

struct ImageSizeTables {
    QList<double> lengths;
    QList<double> widths;
    QList<double> dpis;
    QList<int> depths;
};

// Repeated depths act as weights: 8 fills two of the four easy places and 24 three of the six
// medium ones. Removing a duplicate changes both the odds and the questions of existing seeds.
const ImageSizeTables &tablesOf(ImageSizeDifficulty difficulty)
{
    static const ImageSizeTables easy{{6.0, 8.0, 9.7, 10.0, 12.0, 15.0}, {5.0, 6.0, 7.4, 8.0, 9.7, 10.0, 12.0}, {72, 96, 150}, {8, 8, 16, 24}};
    static const ImageSizeTables medium{{8.0, 9.7, 10.0, 12.0, 15.0, 17.9, 20.0, 21.0, 24.0, 25.0, 29.7},
                                        {5.0, 7.4, 8.0, 9.7, 10.0, 12.0, 15.0, 16.0, 18.0, 21.0},
                                        {150, 200, 300},
                                        {8, 16, 24, 24, 24, 32}};
    static const ImageSizeTables hard{{21.0, 24.0, 25.0, 29.7, 30.0, 35.0, 40.0, 42.0, 50.0},
                                      {21.0, 24.0, 25.0, 29.7, 30.0, 35.0, 40.0, 42.0},
                                      {300, 400, 600},
                                      {24, 24, 32, 32}};
    switch (difficulty) {
    case ImageSizeDifficulty::easy: return easy;
    case ImageSizeDifficulty::medium: return medium;
    case ImageSizeDifficulty::hard: break;
    }
    return hard;
}

// The rounded-up sizes an attempt may have, by difficulty and unit.
bool inRange(ImageSizeDifficulty difficulty, int unitExp, qint64 size)
{
    const auto within = [size](qint64 low, qint64 high) { return size >= low && size <= high; };
    switch (difficulty) {
    case ImageSizeDifficulty::easy: return within(5, 120);
    case ImageSizeDifficulty::medium: return unitExp == 1 ? within(10, 500) : within(3, 200);
    case ImageSizeDifficulty::hard: return unitExp == 2 ? within(50, 4000) : within(1, 40);
    }
    return false;
}

ImageSizeQuestion fixedQuestion(ImageSizeDifficulty difficulty)
{
    switch (difficulty) {
    case ImageSizeDifficulty::easy: return {10.0, 8.0, 96, 8, 1, 112, difficulty};
    case ImageSizeDifficulty::medium: return {17.9, 9.7, 300, 24, 2, 7, difficulty};
    case ImageSizeDifficulty::hard: break;
    }
    return {42.0, 29.7, 600, 32, 2, 266, difficulty};
}

} // namespace

ImageSizeQuestion ImageSizeExerciseGenerator::generate(SeededRandom &random, ImageSizeDifficulty difficulty)
{
    const ImageSizeTables &t = tablesOf(difficulty);
    for (int attempt = 0; attempt < 160; ++attempt) {
        ImageSizeQuestion q;
        q.difficulty = difficulty;
        q.lengthCm = t.lengths.at(random.nextInt(t.lengths.size()));
        q.widthCm = t.widths.at(random.nextInt(t.widths.size()));
        q.dpi = t.dpis.at(random.nextInt(t.dpis.size()));
        q.bitDepth = t.depths.at(random.nextInt(t.depths.size()));
        // Easy makes no draw here and keeps the default unit, KiB. The others use a fifth draw:
        // medium prefers MiB to KiB and hard prefers MiB to GiB.
        if (difficulty == ImageSizeDifficulty::medium)
            q.unitExp = random.nextDouble() < 0.8 ? 2 : 1;
        else if (difficulty == ImageSizeDifficulty::hard)
            q.unitExp = random.nextDouble() < 0.7 ? 2 : 3;
        const std::optional<ImageSize> size = ImageSizeCalc::compute(q.bitDepth, q.unitExp, q.dpi, q.lengthCm, q.widthCm);
        // A miss starts over with fresh draws for every value, not only for the one that made the
        // size unsuitable.
        if (size && inRange(difficulty, q.unitExp, size->roundedUp)) {
            q.answer = size->roundedUp;
            return q;
        }
    }
    return fixedQuestion(difficulty);
}

ImageSizeCheckResult ImageSizeExerciseGenerator::check(const ImageSizeQuestion &question, const QString &text)
{
    // The asked unit may follow; a decimal answer is no whole number.
    const std::optional<qint64> value = TypedNumber::readWhole(text, std::nullopt, question.unit());
    // Text that can't be read leaves value empty, which never equals the answer, so it counts as
    // wrong without a separate test.
    return {value == question.answer, question.answer};
}
