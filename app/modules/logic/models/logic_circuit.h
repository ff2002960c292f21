#pragma once

#include "utils/seeded_random.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// Small combinational circuits of two-input gates over three to five inputs, for truth-table
// exercises. A circuit is never stored: an exam keeps its seed and difficulty and regenerates
// it, so the generator's draws are frozen.

enum class LogicGateKind { and_, or_, xor_ };
enum class LogicDifficulty { easy, medium, hard };
enum class LogicCircuitShape {
    easyLeft,
    easyRight,
    mediumLeft,
    mediumRight,
    mediumBalanced,
    hardLeft,
    hardRight,
    hardBalanced,
    hardSplit,
};

namespace LogicGateKindX {
QString symbol(LogicGateKind kind); // "∧", "∨", "⊕"
QString word(LogicGateKind kind);   // "UND", "ODER", "XOR"
bool apply(LogicGateKind kind, bool x, bool y);
} // namespace LogicGateKindX

QString logicEnumText(LogicCircuitShape shape); // "LogicCircuitShape.hardSplit"
QString logicEnumText(LogicGateKind kind);      // "LogicGateKind.and"
QString logicEnumText(LogicDifficulty difficulty);

struct LogicTruthRow {
    QList<bool> inputs; // a first
    bool output = false;

    bool operator==(const LogicTruthRow &) const = default;
};

struct LogicCircuit {
    LogicCircuitShape shape = LogicCircuitShape::easyLeft;
    QList<LogicGateKind> gates; // slots g0, g1, ...: 2, 3 or 4 of them

    bool operator==(const LogicCircuit &) const = default;

    int inputCount() const;
    int rowCount() const { return 1 << inputCount(); }
    QStringList inputNames() const;
    bool isHard() const;
    // The output for inputs in order; values beyond inputCount are ignored.
    bool evaluate(const QList<bool> &inputs) const;
    // Row i sets input j when bit (inputCount - 1 - j) of i is set: a is the highest bit.
    QList<LogicTruthRow> truthTable() const;

    // "(a ∧ b) ∨ c": the formula the circuit card shows.
    QString expression() const;
    // "Zuerst a ∧ (UND) b, dann mit c ∨ (ODER)": the order of the gates, German always.
    QString description() const;
};

class LogicCircuitGenerator {
public:
    // easy: a bool for the shape, then g0, g1; medium: the shape (0..2), then three gates;
    // hard: the shape (0..3), then four gates. Each gate is a draw in 0..2.
    static LogicCircuit generate(LogicDifficulty difficulty, SeededRandom &random);
};

struct LogicCheckResult {
    bool ok = false;
    QList<bool> rows;
    int correctRows = 0;
    int totalRows = 0;

    bool operator==(const LogicCheckResult &) const = default;
};

class LogicCircuitChecker {
public:
    // Each row against the circuit's output; an unset or missing answer is wrong and answers
    // beyond the table are ignored.
    static LogicCheckResult check(const LogicCircuit &circuit, const QList<std::optional<bool>> &answers);
};

// A stored answer list read back: null is unset, a bool itself, a number true unless 0, a
// text "true"/"1" or "false"/"0" (case ignored), anything else unset. `current` gives the rows
// the stored list does not reach; a value that is not a list changes nothing.
QList<std::optional<bool>> logicReviewAnswers(const nlohmann::ordered_json &stored,
                                              QList<std::optional<bool>> current);
// The exam answer: "given" one character a row ("1", "0", "?"), "givenState" {"answers"}.
// Without a circuit: not ok, "—", an empty state and no part counts.
QString logicExamAnswer(const std::optional<LogicCircuit> &circuit, const QList<std::optional<bool>> &answers);
