#pragma once

#include "utils/seeded_random.h"

#include <QList>
#include <QString>

enum class XorAsk { compute, recover };

struct XorQuestion {
    XorAsk ask = XorAsk::compute;
    // The first operand; the ciphertext of a recover task. 2 or 3 bytes.
    QList<int> a;
    // The second operand; the key of a recover task.
    QList<int> b;
    // a XOR b: the answer; the plaintext of a recover task.
    QList<int> result;

    QString aHex() const;
    QString bHex() const;
    QString resultHex() const;
    bool operator==(const XorQuestion &) const = default;
};

struct XorCheckResult {
    bool ok = false;
    QString expected;
    int correctParts = 0;
    int totalParts = 0;
};

// XOR on two or three bytes in hex. The exam scoring rebuilds a task from its seed, so the
// draws of generate() are fixed.
class XorExerciseGenerator {
public:
    static XorQuestion generate(SeededRandom &random);
    // Hex digits with optional blanks and colons; partial credit per digit aligned from the
    // right, none for an answer of another byte count.
    static XorCheckResult check(const XorQuestion &question, const QString &answer);

    // Two upper-case digits per byte, no separator.
    static QString bytesToHex(const QList<int> &bytes);
    // Blanks and colons dropped; an odd digit count (or a pair that is no hex number) gives
    // no bytes.
    static QList<int> hexToBytes(const QString &text);
};
