#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class SeededRandom;

// Three single-choice exercises of economics and social studies: the legal form of a company
// case, the legal capacity of a person's act and the statutory notice period. Every question
// has four option texts and the index of the right one; texts are German in every language.

enum class WisoRechtsform { einzelunternehmen, ohg, kg, gmbh, ug, ag };
enum class WisoGfVerdict { nichtig, schwebendUnwirksam, wirksam };
enum class WisoKuendiger { arbeitnehmer, arbeitgeber };
enum class WisoChoiceDifficulty { easy, medium, hard };
// The three exercises' scales are alike.
using WisoRfDifficulty = WisoChoiceDifficulty;
using WisoGfDifficulty = WisoChoiceDifficulty;
using WisoKuendigungDifficulty = WisoChoiceDifficulty;

struct WisoChoiceCheckResult {
    bool ok = false;
    int correctParts = 0;
    int totalParts = 1;
};

struct WisoRfQuestion {
    WisoRechtsform form = WisoRechtsform::gmbh;
    QString scenario;
    QStringList options;
    int correctIndex = 0;
};

struct WisoGfQuestion {
    int age = 0;
    QString act;
    WisoGfVerdict verdict = WisoGfVerdict::nichtig;
    QStringList options;
    int correctIndex = 0;
    QString scenario() const;
};

struct WisoKuendigungQuestion {
    WisoKuendiger kuendiger = WisoKuendiger::arbeitnehmer;
    int years = 0;
    bool probation = false;
    QString correct;
    QStringList options;
    int correctIndex = 0;
    QString scenario() const;
};

// Right exactly when an index is given and equals the right one.
WisoChoiceCheckResult wisoCheckChoice(int correctIndex, std::optional<int> chosen);

namespace WisoRfGenerator {
QString label(WisoRechtsform form);
WisoRfQuestion generate(SeededRandom &random, WisoChoiceDifficulty difficulty, std::optional<qint64> seed = std::nullopt);
inline WisoChoiceCheckResult check(const WisoRfQuestion &q, std::optional<int> chosen) { return wisoCheckChoice(q.correctIndex, chosen); }
inline QString expectedSummary(const WisoRfQuestion &q) { return label(q.form); }
} // namespace WisoRfGenerator

namespace WisoGfGenerator {
QString label(WisoGfVerdict verdict);
WisoGfQuestion generate(SeededRandom &random, WisoChoiceDifficulty difficulty, std::optional<qint64> seed = std::nullopt);
inline WisoChoiceCheckResult check(const WisoGfQuestion &q, std::optional<int> chosen) { return wisoCheckChoice(q.correctIndex, chosen); }
inline QString expectedSummary(const WisoGfQuestion &q) { return label(q.verdict); }
} // namespace WisoGfGenerator

namespace WisoKuendigungGenerator {
// The eleven option texts, in draw order.
const QStringList &optionPool();
QString correctFor(bool probation, int years, WisoKuendiger who);
WisoKuendigungQuestion generate(SeededRandom &random, WisoChoiceDifficulty difficulty,
                                std::optional<qint64> seed = std::nullopt);
inline WisoChoiceCheckResult check(const WisoKuendigungQuestion &q, std::optional<int> chosen) { return wisoCheckChoice(q.correctIndex, chosen); }
inline QString expectedSummary(const WisoKuendigungQuestion &q) { return q.correct; }
} // namespace WisoKuendigungGenerator
