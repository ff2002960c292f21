#pragma once

#include <QString>

#include <optional>

class SeededRandom;

// The generator and the stored answers rely on this order.
enum class NumSysBase { decimal, binary, octal, hex };
enum class NumSysDifficulty { easy, medium, hard };

struct NumSysBaseX {
    // 12345, "0001 0010", 22, FF.
    static QString format(NumSysBase base, qint64 value);
    // "₁₀", "₂", "₈", "₁₆".
    static QString subscript(NumSysBase base);
    // Blanks, the prefixes 0b, 0o, 0x and letter case do not matter; beyond 64 bits it
    // saturates.
    static std::optional<qint64> parse(NumSysBase base, const QString &text);
};

struct NumSysQuestion {
    qint64 value = 0;
    NumSysBase fromBase = NumSysBase::decimal;
    NumSysBase toBase = NumSysBase::binary;

    QString givenDisplay() const { return NumSysBaseX::format(fromBase, value); }
    QString expectedDisplay() const { return NumSysBaseX::format(toBase, value); }
    QString givenWithBase() const { return givenDisplay() + NumSysBaseX::subscript(fromBase); }
    bool operator==(const NumSysQuestion &) const = default;
};

struct NumSysCheckResult {
    bool correct = false;
    QString expected;
    // Matching digit positions of `total`; all of them when correct.
    int matched = 0;
    int total = 0;
};

// Draw order and bounds are frozen: exams regenerate questions from stored seeds.
class NumSysExerciseGenerator {
public:
    static NumSysQuestion generate(SeededRandom &random, NumSysDifficulty difficulty);
    static NumSysCheckResult check(const NumSysQuestion &question, const QString &answer);
};
