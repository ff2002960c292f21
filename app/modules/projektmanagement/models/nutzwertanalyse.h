#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class SeededRandom;

// The weighted-scoring (utility analysis) question. Texts are German in every language.

enum class NutzwertDifficulty { easy, medium, hard };
enum class NutzwertScale { points1to10, schoolGrades, binary };

namespace NutzwertScaleX {
int maxScore(NutzwertScale scale);
bool lowerIsBetter(NutzwertScale scale);
// The best rating earns the most points on the lower-is-better scales.
int effectivePoints(NutzwertScale scale, int raw);
} // namespace NutzwertScaleX

struct NutzwertCriterion {
    QString name;
    // Percent.
    int weight = 0;
    bool operator==(const NutzwertCriterion &) const = default;
};

struct NutzwertCell {
    int alternative = 0;
    int criterion = 0;
    bool operator==(const NutzwertCell &) const = default;
};

struct NutzwertQuestion {
    NutzwertScale scale = NutzwertScale::points1to10;
    QString topicTitle;
    QString scenario;
    QStringList alternatives;
    QList<NutzwertCriterion> criteria;
    // [criterion][alternative]
    QList<QList<int>> scores;
    QList<QList<int>> nutzwerte;
    QList<int> totals;
    int bestIndex = 0;
    // Insertion-ordered, without repeats.
    QList<NutzwertCell> scoreCells;
    QList<NutzwertCell> nutzwertCells;
    bool askTotals = false;
    bool askBest = false;
};

class NutzwertanalyseGenerator {
public:
    // A pure function of (seed, difficulty): without a seed one is drawn from the source
    // (below 2^30) and the question built from a fresh source of that seed. The draws are frozen.
    static NutzwertQuestion generate(SeededRandom &random, NutzwertDifficulty difficulty,
                                     std::optional<qint64> seed = std::nullopt);
    static QString topicIntro(const QString &topicTitle, const QStringList &alternatives);
    static QString scenarioFromScores(const NutzwertQuestion &question, const QList<NutzwertCell> &cells);
    static QString narrativeScore(NutzwertScale scale, const QString &alternative, const QString &criterion, int raw);
};

struct NutzwertCellResult {
    QString key;
    bool ok = false;
    QString expected;
};

struct NutzwertCheckResult {
    bool allCorrect = false;
    int correct = 0;
    int total = 0;
    QList<NutzwertCellResult> cells;
    QString summary;

    std::optional<bool> verdictOf(const QString &key) const;
};

namespace NutzwertKeys {
QString score(int criterion, int alternative);
QString nutzwert(int criterion, int alternative);
QString total(int alternative);
// A whole number as typed (TypedNumber::readWhole): digits, German groups of thousands, an
// optional sign and blanks around it; a fraction never is.
std::optional<int> parseWhole(const QString &text);
} // namespace NutzwertKeys

class NutzwertChecker {
public:
    // Judges the asked scores, weighted values, totals and the best choice, in this order;
    // missing keys count as empty fields, keys that are not asked are ignored. Never throws.
    static NutzwertCheckResult check(const NutzwertQuestion &question, std::optional<int> best,
                                     const QHash<QString, QString> &nutzwertTexts, const QHash<QString, QString> &scoreTexts,
                                     const QHash<QString, QString> &totalTexts);
};
