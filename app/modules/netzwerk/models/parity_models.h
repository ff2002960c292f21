#pragma once

#include "utils/seeded_random.h"

#include <QList>
#include <QString>

#include <optional>

// A list of bits, each 0 or 1.
using ParityBits = QList<int>;

// The generator picks by position, so the order is fixed.
enum class ParityAsk { xorParity, xorMissing, evenBit, oddBit };

struct ParityAskX {
    static QString name(ParityAsk ask);
    static bool isXor(ParityAsk ask) { return ask == ParityAsk::xorParity || ask == ParityAsk::xorMissing; }
};

// The functions on bit lists the questions and the screen share.
struct ParityBitsX {
    static int countOnes(const ParityBits &bits);
    // The bit that makes the number of ones, itself included, even.
    static int evenParityBit(const ParityBits &bits) { return countOnes(bits) % 2; }
    static int oddParityBit(const ParityBits &bits) { return 1 - evenParityBit(bits); }
    // Column by column over every row; as long as the first row, empty for no rows.
    static ParityBits xorBitRows(const QList<ParityBits> &rows);
    static QString bitsToString(const ParityBits &bits);
};

// A RAID stripe (2 or 3 data rows of 8 bits) for the XOR asks, or a data word of 7 or 8 bits
// for the parity-bit asks.
struct ParityQuestion {
    ParityAsk ask = ParityAsk::xorParity;
    QList<ParityBits> rows;
    // The row to rebuild; drawn for both XOR asks, used by xorMissing only.
    int missingIndex = 0;
    ParityBits bits;

    ParityBits parityRow() const { return ParityBitsX::xorBitRows(rows); }
    ParityBits expectedBits() const;
    QString expectedLabel() const { return ParityBitsX::bitsToString(expectedBits()); }
    bool operator==(const ParityQuestion &) const = default;
};

struct ParityCheckResult {
    bool ok = false;
    QString expected;
};

// Draw order and bounds are frozen: exams regenerate questions from stored seeds.
class ParityExerciseGenerator {
public:
    static ParityQuestion generate(SeededRandom &random);
    // No answer (no parity bit chosen), a shorter or a longer one is wrong.
    static ParityCheckResult check(const ParityQuestion &question, const std::optional<ParityBits> &answer);
};
