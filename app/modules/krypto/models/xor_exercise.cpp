#include "modules/krypto/models/xor_exercise.h"

#include "exam/partial_digit_score.h"

#include <algorithm>

namespace {

bool allZero(const QList<int> &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](int b) { return b == 0; });
}

QList<int> drawBytes(SeededRandom &random, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out.append(int(random.nextInt(256)));
    return out;
}

QList<int> randomBytes(SeededRandom &random, int count)
{
    QList<int> out = drawBytes(random, count);
    while (allZero(out))
        out = drawBytes(random, count);
    return out;
}

QList<int> xorOf(const QList<int> &x, const QList<int> &y)
{
    QList<int> out;
    for (qsizetype i = 0; i < x.size(); ++i)
        out.append(x.at(i) ^ y.at(i));
    return out;
}

} // namespace

QString XorQuestion::aHex() const { return XorExerciseGenerator::bytesToHex(a); }
QString XorQuestion::bHex() const { return XorExerciseGenerator::bytesToHex(b); }
QString XorQuestion::resultHex() const { return XorExerciseGenerator::bytesToHex(result); }

QString XorExerciseGenerator::bytesToHex(const QList<int> &bytes)
{
    QString out;
    for (int b : bytes)
        out += QStringLiteral("%1").arg(b & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

QList<int> XorExerciseGenerator::hexToBytes(const QString &text)
{
    const QString digits = PartialDigitScore::normalize(text);
    if (digits.size() % 2 != 0)
        return {};
    QList<int> out;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        bool ok = false;
        const int b = digits.mid(i, 2).toInt(&ok, 16);
        if (!ok)
            return {};
        out.append(b);
    }
    return out;
}

XorQuestion XorExerciseGenerator::generate(SeededRandom &random)
{
    XorQuestion q;
    q.ask = random.nextBool() ? XorAsk::compute : XorAsk::recover;
    const int n = int(random.nextInt(2)) + 2;
    // The fixed operand first (a, or the plaintext), then a key until the third is not all
    // zero: the same loop for both kinds.
    const QList<int> first = randomBytes(random, n);
    QList<int> key;
    QList<int> third;
    do {
        key = randomBytes(random, n);
        third = xorOf(first, key);
    } while (allZero(third));
    q.b = key;
    if (q.ask == XorAsk::compute) {
        q.a = first;
        q.result = third;
    } else {
        q.result = first;
        q.a = third;
    }
    return q;
}

XorCheckResult XorExerciseGenerator::check(const XorQuestion &question, const QString &answer)
{
    XorCheckResult r;
    r.expected = question.resultHex();
    const auto [matching, total] = PartialDigitScore::compare(r.expected, answer);
    r.totalParts = total;
    // Padding with "0" would credit a blank answer with the zero digits of the result, and
    // cutting would credit a byte too many in full: an answer of another byte count earns
    // nothing. A single missing digit still counts as the same bytes.
    const qsizetype digits = PartialDigitScore::normalize(answer).size();
    r.correctParts = (digits + 1) / 2 == question.result.size() ? matching : 0;
    r.ok = hexToBytes(answer) == question.result;
    return r;
}
