#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>


class SeededRandom;

enum class RegexDifficulty { easy, medium, hard };

struct RegexTheme {
    QString title;
    QString prompt;
    QString solution;
    QStringList positives;
    QStringList negatives;
    // easy, then the two medium starters.
    QString easyStarter;
    QString mediumFirst;
    QString mediumSecond;
};

struct RegexQuestion {
    int themeIndex = 0;
    QString starter;
    QString solution;
    // Three shown samples of each list.
    QStringList positives;
    QStringList negatives;

    const RegexTheme &theme() const;
    bool operator==(const RegexQuestion &) const = default;
};

struct RegexCheckResult {
    bool ok = false;
    // "empty", "compile", "should_match", "should_not", or "timeout" for a pattern that did
    // not finish; empty when ok.
    QString reason;
    QString sample;
};

// Learner patterns in ECMAScript's dialect, run on the engine at hand: the few places where
// the two differ are rewritten before compiling.
class EcmaRegex {
public:
    // None when ECMAScript rejects the pattern (or the engine cannot compile the rewrite).
    static std::optional<QRegularExpression> compile(const QString &pattern);
    // Whether the leftmost match is the whole sample.
    static bool matchesWhole(const QRegularExpression &regex, const QString &sample);
};

// Draws and tables are frozen: exams regenerate questions from stored seeds.
class RegexExerciseGenerator {
public:
    static const QList<RegexTheme> &themes();
    static RegexQuestion generate(SeededRandom &random, RegexDifficulty difficulty);
    // Every sample of the theme, positives first. The matching runs off the calling thread
    // and is given up after `limitMs`: a pattern that backtracks without end counts as wrong.
    static RegexCheckResult check(const RegexQuestion &question, const QString &answer, int limitMs = 1000);
    static RegexCheckResult checkSamples(const QString &answer, const QStringList &positives, const QStringList &negatives,
                                         int limitMs = 1000);
};
