#pragma once

#include "utils/seeded_random.h"

#include <QString>

enum class CaesarAsk { encrypt, decrypt };

struct CaesarQuestion {
    CaesarAsk ask = CaesarAsk::encrypt;
    // Upper-case A-Z and blanks only.
    QString plain;
    // `plain` shifted forward by `shift`.
    QString cipher;
    int shift = 1;

    // The text the learner starts from and the one asked for.
    const QString &given() const { return ask == CaesarAsk::encrypt ? plain : cipher; }
    const QString &solution() const { return ask == CaesarAsk::encrypt ? cipher : plain; }
    bool operator==(const CaesarQuestion &) const = default;
};

struct CaesarCheckResult {
    bool ok = false;
    // Upper case, A-Z and blanks.
    QString expected;
    int correctParts = 0;
    int totalParts = 1;
};

// Caesar tasks on German IT terms. The exam scoring rebuilds a task from its seed, so the
// draws of generate() are fixed: the word, the shift, then the direction.
class CaesarExerciseGenerator {
public:
    static CaesarQuestion generate(SeededRandom &random);
    // Any shift; a negative one counts backwards. Only A-Z (after the umlaut expansion and
    // upper-casing) and blanks stay.
    static QString shiftText(const QString &text, int shift);
    // Blanks and case do not matter; letters beyond the expected ones cost a part each.
    static CaesarCheckResult check(const CaesarQuestion &question, const QString &answer);
    // Umlauts expanded, upper case, only A-Z and blanks kept.
    static QString normalizeAnswer(const QString &text);
};
