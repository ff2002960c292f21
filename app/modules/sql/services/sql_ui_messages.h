#pragma once

#include <QString>

#include <functional>

class AppLocalizations;

// The user-facing messages of the course runner and checker in one language.
struct SqlUiMessages {
    QString emptyQuery;
    QString oneStatementOnly;
    std::function<QString(const QString &word)> commandBanned;
    QString modificationNotAllowed;
    QString unknownStatement;
    QString selectExpected;
    std::function<QString(const QString &error)> checkFailed;
    QString correct;
    std::function<QString(qint64 expected, qint64 actual)> columnCount;
    std::function<QString(const QString &expectedColumns)> columnsMismatch;
    std::function<QString(qint64 expected, qint64 actual)> rowCount;
    QString orderWrong;
    QString rowsMismatch;
    // A created table whose columns, types or constraints differ from the task.
    QString definitionMismatch;
    // The statement ran out of its time budget, or returned more rows than a result may hold.
    QString interrupted;
    QString tooManyRows;
    // A function or pragma the connection does not allow (named), a statement that needs too much memory.
    std::function<QString(const QString &what)> refused;
    QString tooMuchMemory;

    // Spanish for "es", English for "en", German otherwise.
    static SqlUiMessages fromL10n(const AppLocalizations &l10n);
    static SqlUiMessages forLanguage(const QString &languageCode);
};
