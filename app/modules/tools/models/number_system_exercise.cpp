/*
 * Draws number conversion questions from a seeded random source, shows their values in four bases
 * and marks typed answers. generate() picks a pair of bases and a value range by difficulty;
 * check() parses the answer back to a number and compares values, so layout does not decide
 * correctness. Every draw moves the shared SeededRandom on, so adding, dropping or reordering one
 * changes what a stored seed yields.
 */
#include "modules/tools/models/number_system_exercise.h"

#include "exam/partial_digit_score.h"
#include "modules/tools/models/number_system.h"
#include "utils/seeded_random.h"
#include "utils/typed_number.h"

#include <QRegularExpression>

#include <limits>

namespace {

// Octal is left out, so hard questions never use it and drawPair() cannot pair octal with itself.
constexpr NumSysBase kThree[] = {NumSysBase::decimal, NumSysBase::binary, NumSysBase::hex};

// Clamps to the qint64 range. A magnitude of 2^63 with a minus sign also takes the first branch,
// where min() is its exact value; below that, -v cannot overflow.
std::optional<qint64> saturated(const BigUInt &magnitude, bool negative)
{
    constexpr quint64 kMax = quint64(std::numeric_limits<qint64>::max());
    if (!magnitude.fitsIn64() || magnitude.low64() > kMax)
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    const qint64 v = qint64(magnitude.low64());
    return negative ? -v : v;
}

std::optional<qint64> saturated(const std::optional<BigUInt> &value)
{
    return value ? saturated(*value, false) : std::nullopt;
}

// Cuts a fixed two characters, so `prefix` must be two long.
QString withoutPrefix(const QString &text, QLatin1StringView prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive) ? text.mid(2) : text;
}

std::pair<NumSysBase, NumSysBase> drawPair(SeededRandom &random, bool medium)
{
    // One draw picks the pair by threshold: below 30 binary/decimal, below 55 hex/decimal, then
    // binary/hex up to 70 (medium) or 85 (easy), and octal for the rest. A second draw in either()
    // sets the direction.
    const qint64 r = random.nextInt(100);
    const auto either = [&random](NumSysBase a, NumSysBase b) {
        return random.nextBool() ? std::pair{a, b} : std::pair{b, a};
    };
    if (r < 30)
        return either(NumSysBase::binary, NumSysBase::decimal);
    if (r < 55)
        return either(NumSysBase::hex, NumSysBase::decimal);
    if (r < (medium ? 70 : 85))
        return either(NumSysBase::binary, NumSysBase::hex);
    const NumSysBase partner = kThree[random.nextInt(3)];
    return either(NumSysBase::octal, partner);
}

} // namespace

QString NumSysBaseX::format(NumSysBase base, qint64 value)
{
    switch (base) {
    case NumSysBase::decimal: return QString::number(value);
    case NumSysBase::binary: {
        QString bits = QString::number(value, 2);
        // Rounds the length up to a multiple of four: 5 is "101", (3 + 3) / 4 * 4 = 4, so "0101".
        bits = bits.rightJustified((bits.size() + 3) / 4 * 4, u'0');
        return NumberSystem::group(bits, 4, u' ');
    }
    case NumSysBase::octal: return QString::number(value, 8);
    case NumSysBase::hex: return QString::number(value, 16).toUpper();
    }
    return {};
}

QString NumSysBaseX::subscript(NumSysBase base)
{
    switch (base) {
    case NumSysBase::decimal: return QStringLiteral("\u2081\u2080");
    case NumSysBase::binary: return QStringLiteral("\u2082");
    case NumSysBase::octal: return QStringLiteral("\u2088");
    case NumSysBase::hex: return QStringLiteral("\u2081\u2086");
    }
    return {};
}

std::optional<qint64> NumSysBaseX::parse(NumSysBase base, const QString &text)
{
    QString t = text.trimmed();
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    if (t.isEmpty())
        return std::nullopt;
    switch (base) {
    case NumSysBase::decimal: {
        // Points or blanks group thousands ("12.345", "12 345"); "1.00" is no whole number and
        // reads as none.
        if (const std::optional<qint64> v = TypedNumber::readWhole(text))
            return v;
        // parseDecimal() drops dots and blanks wherever they stand and would read "1.00" as 100,
        // so text with separators that readWhole() refused must end here.
        if (t != text.trimmed() || t.contains(u'.') || t.contains(u','))
            return std::nullopt;
        // Plain digits beyond 64 bits saturate.
        const std::optional<BigInt> v = NumberSystem::parseDecimal(t);
        return v ? saturated(v->magnitude, v->negative) : std::nullopt;
    }
    case NumSysBase::binary: return saturated(NumberSystem::parseBinary(withoutPrefix(t, QLatin1StringView("0b"))));
    case NumSysBase::hex: return saturated(NumberSystem::parseHex(withoutPrefix(t, QLatin1StringView("0x"))));
    case NumSysBase::octal: {
        // toLongLong() would accept a sign too; the pattern lets only octal digits through.
        static const QRegularExpression digits(QStringLiteral("^[0-7]+$"));
        const QString d = withoutPrefix(t, QLatin1StringView("0o"));
        if (!digits.match(d).hasMatch())
            return std::nullopt;
        bool ok = false;
        const qint64 v = d.toLongLong(&ok, 8);
        return ok ? std::optional(v) : std::nullopt;
    }
    }
    return std::nullopt;
}

NumSysQuestion NumSysExerciseGenerator::generate(SeededRandom &random, NumSysDifficulty difficulty)
{
    NumSysQuestion q;
    if (difficulty == NumSysDifficulty::hard) {
        q.fromBase = kThree[random.nextInt(3)];
        // Redraws until the bases differ, so the number of draws varies with the seed.
        do {
            q.toBase = kThree[random.nextInt(3)];
        } while (q.toBase == q.fromBase);
        // Gives 8192 to 100000, which is 14 to 17 binary digits; medium below gives 64 to 8191, or
        // 7 to 13.
        q.value = random.nextInt(91809) + 8192;
        return q;
    }
    std::tie(q.fromBase, q.toBase) = drawPair(random, difficulty == NumSysDifficulty::medium);
    if (difficulty == NumSysDifficulty::medium) {
        q.value = random.nextInt(8128) + 64;
        return q;
    }
    const auto involves = [&q](NumSysBase b) { return q.fromBase == b || q.toBase == b; };
    qint64 bound = 255;
    // Binary is tested first, so a binary/hex pair takes this branch. Decimal/octal keeps 255
    // without a further draw. The + 1 below keeps zero out.
    if (involves(NumSysBase::binary))
        bound = random.nextBool() ? 15 : 255;
    else if (involves(NumSysBase::hex))
        bound = random.nextInt(100) < 20 ? 1023 : 255;
    q.value = random.nextInt(bound) + 1;
    return q;
}

NumSysCheckResult NumSysExerciseGenerator::check(const NumSysQuestion &question, const QString &answer)
{
    NumSysCheckResult r;
    r.expected = question.expectedDisplay();
    // An unreadable answer parses to nullopt, which never equals a value. A saturated one cannot
    // match a generated question, whose values end at 100000.
    r.correct = NumSysBaseX::parse(question.toBase, answer) == question.value;
    const auto [matched, total] = PartialDigitScore::compare(r.expected, answer);
    // The digit comparison sees the text as typed, so a correct answer is given the full count
    // whatever its layout.
    r.matched = r.correct ? total : matched;
    r.total = total;
    return r;
}
