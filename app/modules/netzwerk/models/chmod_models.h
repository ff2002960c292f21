#pragma once

#include "utils/seeded_random.h"

#include <QString>

#include <optional>

// The generator picks by position, so the order is fixed.
enum class ChmodAsk { rwx, octal, words };

struct ChmodAskX {
    static QString name(ChmodAsk ask);
};

// Owner, group and others, each a digit 0 to 7 of read (4), write (2) and execute (1).
struct ChmodMode {
    int owner = 0;
    int group = 0;
    int others = 0;

    // "r-x" for 5.
    static QString symbolicDigit(int digit);
    // "rwxr-xr-x" for 755.
    QString symbolic() const;
    // "755", "007".
    QString octal() const;
    // The listing form of a plain file, "-rw-r-----".
    QString ls() const { return u'-' + symbolic(); }
    bool operator==(const ChmodMode &) const = default;
};

struct ChmodQuestion {
    ChmodMode mode;
    ChmodAsk ask = ChmodAsk::rwx;
    bool operator==(const ChmodQuestion &) const = default;
};

struct ChmodCheckResult {
    bool ownerOk = false;
    bool groupOk = false;
    bool othersOk = false;
    bool allOk = false;
    QString expectedOctal;
    QString expectedSymbolic;

    int correctParts() const { return int(ownerOk) + int(groupOk) + int(othersOk); }
};

// Draw order and bounds are frozen: exams regenerate questions from stored seeds.
class ChmodExerciseGenerator {
public:
    static ChmodQuestion generate(SeededRandom &random);
    // "755", " 7 5 5 ", "chmod 755", "CHMOD 0644" (as 644); none for anything else.
    static std::optional<QString> parseOctal(const QString &text);
    // The rwx ask is judged on the three digits, the others on the typed text.
    static ChmodCheckResult check(const ChmodQuestion &question, int owner, int group, int others, const QString &octal);
};
