/*
 * Converts the task enums to their stored names and back, and joins a task's pseudocode blocks
 * into its solution text. The reverse lookups try each listed value against the forward function,
 * so a name is spelled in one place only.
 */
#include "models/programming_task.h"

QString programmingTrackName(ProgrammingTrack track)
{
    return track == ProgrammingTrack::ae ? QStringLiteral("ae") : QStringLiteral("fisi");
}

QString programmingDifficultyName(ProgrammingDifficulty difficulty)
{
    switch (difficulty) {
    case ProgrammingDifficulty::easy: return QStringLiteral("easy");
    case ProgrammingDifficulty::medium: return QStringLiteral("medium");
    case ProgrammingDifficulty::hard: return QStringLiteral("hard");
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return {};
}

QString codeLanguageName(CodeLanguage language)
{
    switch (language) {
    case CodeLanguage::csharp: return QStringLiteral("csharp");
    case CodeLanguage::php: return QStringLiteral("php");
    case CodeLanguage::java: return QStringLiteral("java");
    case CodeLanguage::pseudocode: return QStringLiteral("pseudocode");
    }
    return {};
}

std::optional<CodeLanguage> codeLanguageFromName(const QString &name)
{
    // A new language must be added to this list as well, or its name will not be read back. The
    // comparison is exact, so "CSharp" gives nothing.
    for (CodeLanguage language : {CodeLanguage::csharp, CodeLanguage::php, CodeLanguage::java, CodeLanguage::pseudocode}) {
        if (codeLanguageName(language) == name)
            return language;
    }
    return std::nullopt;
}

std::optional<ProgrammingDifficulty> programmingDifficultyFromName(const QString &name)
{
    for (auto d : {ProgrammingDifficulty::easy, ProgrammingDifficulty::medium, ProgrammingDifficulty::hard}) {
        if (programmingDifficultyName(d) == name)
            return d;
    }
    return std::nullopt;
}

QString ProgrammingTask::pseudocodeSolutionText() const
{
    QString text;
    for (const QString &blockId : pseudocodeSolution) {
        const QString block = pseudocodeBlocks.value(blockId);
        if (!block.isEmpty())
            text += block + QLatin1Char('\n');
    }
    // Only the end is trimmed, which drops the last line break but keeps the indentation of the
    // first block.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

std::optional<QString> ProgrammingTask::solutionCodeFor(CodeLanguage language) const
{
    // The text may be empty but is still returned as a value, so callers have to test for blank
    // text too.
    if (language == CodeLanguage::pseudocode)
        return pseudocodeSolutionText();
    return std::nullopt;
}
