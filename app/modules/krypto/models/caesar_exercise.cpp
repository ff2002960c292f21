#include "modules/krypto/models/caesar_exercise.h"

#include "exam/partial_digit_score.h"
#include "utils/german_transliteration.h"

#include <array>

namespace {

// Drawn by index: the order is part of the exam contract.
constexpr std::array<const char *, 18> kWords{
    "PASSWORT",  "FIREWALL",  "ROUTER",     "SERVER",    "CLIENT",       "SCHLUESSEL",
    "ZERTIFIKAT", "NETZWERK", "BACKUP",     "DATENBANK", "PROTOKOLL",    "SICHERHEIT",
    "HASH WERT", "PRIVATER KEY", "OEFFENTLICHER KEY", "TLS HANDSHAKE", "SYMMETRISCH", "ASYMMETRISCH",
};

// Keeps A-Z and, when asked, the blank.
QString lettersOnly(const QString &upper, bool keepBlanks)
{
    QString out;
    out.reserve(upper.size());
    for (const QChar c : upper) {
        if ((c >= u'A' && c <= u'Z') || (keepBlanks && c == u' '))
            out.append(c);
    }
    return out;
}

} // namespace

QString CaesarExerciseGenerator::normalizeAnswer(const QString &text)
{
    return lettersOnly(expandGermanUmlautsUpper(text), true);
}

QString CaesarExerciseGenerator::shiftText(const QString &text, int shift)
{
    const int k = ((shift % 26) + 26) % 26;
    QString out = normalizeAnswer(text);
    for (QChar &c : out) {
        if (c != u' ')
            c = QChar(u'A' + (c.unicode() - u'A' + k) % 26);
    }
    return out;
}

CaesarQuestion CaesarExerciseGenerator::generate(SeededRandom &random)
{
    CaesarQuestion q;
    q.plain = expandGermanUmlautsUpper(QString::fromLatin1(kWords.at(std::size_t(random.nextInt(kWords.size())))));
    q.shift = int(random.nextInt(25)) + 1;
    q.cipher = shiftText(q.plain, q.shift);
    q.ask = random.nextBool() ? CaesarAsk::encrypt : CaesarAsk::decrypt;
    return q;
}

CaesarCheckResult CaesarExerciseGenerator::check(const CaesarQuestion &question, const QString &answer)
{
    const QString given = normalizeAnswer(answer);
    const QString expected = normalizeAnswer(question.solution());
    CaesarCheckResult r;
    r.expected = expected;
    const auto [matching, total] = PartialDigitScore::compare(expected, given);
    // The comparison keeps only the last letters of a longer answer: each extra letter costs
    // one part, so a wrong answer never earns full credit.
    const int extra = int(qMax<qsizetype>(0, lettersOnly(given, false).size() - lettersOnly(expected, false).size()));
    r.correctParts = qMax(0, matching - extra);
    r.totalParts = total;
    r.ok = PartialDigitScore::normalize(given) == PartialDigitScore::normalize(expected);
    return r;
}
