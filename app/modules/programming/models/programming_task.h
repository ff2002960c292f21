#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

enum class ProgrammingTrack { ae, fisi };
enum class ProgrammingDifficulty { easy, medium, hard };
enum class CodeLanguage { csharp, php, java, pseudocode };

// Value names as stored in exam answers.
QString programmingTrackName(ProgrammingTrack track);
QString programmingDifficultyName(ProgrammingDifficulty difficulty);
QString codeLanguageName(CodeLanguage language);
std::optional<CodeLanguage> codeLanguageFromName(const QString &name);
std::optional<ProgrammingDifficulty> programmingDifficultyFromName(const QString &name);

struct ProgrammingApiMethod {
    QString signature;
    QString description;
    bool operator==(const ProgrammingApiMethod &) const = default;
};

// `input` and `expected` hold an int/qint64, a double, a bool, a QString or a QVariantList of these.
struct UnitTestCase {
    QString label;
    QVariant input;
    QVariant expected;
};

struct LanguageStarter {
    QString code;
    QString functionName;
};

struct ProgrammingTask {
    QString id;
    QString title;
    QString description;
    std::optional<QString> methodsIntro;
    QList<ProgrammingApiMethod> methods;
    QString exampleOutput;
    ProgrammingTrack track = ProgrammingTrack::ae;
    ProgrammingDifficulty difficulty = ProgrammingDifficulty::easy;
    QList<UnitTestCase> unitTests;
    // C#, PHP and Java; never pseudocode.
    QHash<CodeLanguage, LanguageStarter> starters;
    QStringList pseudocodeSolution;
    QHash<QString, QString> pseudocodeBlocks;

    bool isFixTask() const { return id.contains(QLatin1String("_fix_")); }
    // The blocks of the solution order, one per line; missing or empty blocks are skipped.
    QString pseudocodeSolutionText() const;
    // Pseudocode only: the starters carry no code solutions.
    std::optional<QString> solutionCodeFor(CodeLanguage language) const;
};

inline size_t qHash(CodeLanguage language, size_t seed = 0) { return ::qHash(int(language), seed); }
