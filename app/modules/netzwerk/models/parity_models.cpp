/*
 * Draws parity exercises and checks the answers. ParityExerciseGenerator::generate fills either
 * the rows of a stripe or a single data word, and check compares the answer with what expectedBits
 * derives from the question, so no solution is stored. All randomness comes from the SeededRandom
 * passed in, and each draw shifts those after it.
 */
#include "modules/netzwerk/models/parity_models.h"

#include <algorithm>

namespace {

// The draw in generate indexes this array, so its order and length must stay in step with the
// bound 4 there.
constexpr ParityAsk kAsks[] = {ParityAsk::xorParity, ParityAsk::xorMissing, ParityAsk::evenBit, ParityAsk::oddBit};

// n coin-sized draws; an all-zero draw gets one more pick for the position set to 1, so no row
// or data word is all zeros.
ParityBits randomBits(SeededRandom &random, int n)
{
    ParityBits bits;
    bits.reserve(n);
    for (int i = 0; i < n; ++i)
        bits.append(int(random.nextInt(2)));
    // This draw happens only for an all-zero list, so the number of draws depends on the values.
    if (!bits.contains(1))
        bits[int(random.nextInt(n))] = 1;
    return bits;
}

} // namespace

QString ParityAskX::name(ParityAsk ask)
{
    switch (ask) {
    case ParityAsk::xorParity: return QStringLiteral("xorParity");
    case ParityAsk::xorMissing: return QStringLiteral("xorMissing");
    case ParityAsk::evenBit: return QStringLiteral("evenBit");
    case ParityAsk::oddBit: return QStringLiteral("oddBit");
    }
    return {};
}

int ParityBitsX::countOnes(const ParityBits &bits)
{
    return int(std::count(bits.cbegin(), bits.cend(), 1));
}

ParityBits ParityBitsX::xorBitRows(const QList<ParityBits> &rows)
{
    if (rows.isEmpty())
        return {};
    ParityBits out(rows.first().size(), 0);
    for (const ParityBits &row : rows) {
        // A shorter row leaves the remaining columns unchanged, and bits beyond the first row's
        // length are ignored. 1100 and 1010 give 0110.
        for (qsizetype i = 0; i < out.size() && i < row.size(); ++i)
            out[i] ^= row.at(i);
    }
    return out;
}

QString ParityBitsX::bitsToString(const ParityBits &bits)
{
    QString out;
    for (int bit : bits)
        out.append(QString::number(bit));
    return out;
}

ParityBits ParityQuestion::expectedBits() const
{
    switch (ask) {
    case ParityAsk::xorParity: return parityRow();
    // XOR of the parity row and the other rows gives this same row: with 1100 and 1010, 0110 XOR
    // 1010 is 1100. An index out of range yields an empty list.
    case ParityAsk::xorMissing: return rows.value(missingIndex);
    // The braces make a list of one bit. For 1011 with three ones the even bit is 1 and the odd
    // bit 0.
    case ParityAsk::evenBit: return {ParityBitsX::evenParityBit(bits)};
    case ParityAsk::oddBit: return {ParityBitsX::oddParityBit(bits)};
    }
    return {};
}

ParityQuestion ParityExerciseGenerator::generate(SeededRandom &random)
{
    ParityQuestion q;
    q.ask = kAsks[random.nextInt(4)];
    if (!ParityAskX::isXor(q.ask)) {
        const int length = random.nextBool() ? 7 : 8;
        q.bits = randomBits(random, length);
        return q;
    }
    // 30 of the 100 values, 70 to 99, give three rows.
    const int rowCount = random.nextInt(100) >= 70 ? 3 : 2;
    for (int r = 0; r < rowCount; ++r)
        q.rows.append(randomBits(random, 8));
    q.missingIndex = int(random.nextInt(rowCount));
    return q;
}

ParityCheckResult ParityExerciseGenerator::check(const ParityQuestion &question, const std::optional<ParityBits> &answer)
{
    const ParityBits expected = question.expectedBits();
    // The expected bits are returned for right answers too.
    return {answer.has_value() && *answer == expected, ParityBitsX::bitsToString(expected)};
}
