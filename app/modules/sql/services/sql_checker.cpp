/*
 * Decides whether a statement solves a task by comparing result tables, not SQL text. check() gets
 * both tables from resultOf(), the reference first, and hands them to compare(), whose first
 * difference becomes the message. Exceptions from either run end in a failed result instead of
 * leaving check().
 */
#include "services/sql_checker.h"

#include "services/sql_runner.h"
#include "services/sql_schema_locale.h"

#include <algorithm>

namespace {

// With a verifySql the statement's own result is dropped and the table read afterwards counts, so
// an UPDATE is judged by the rows it leaves behind.
SqlTableResult resultOf(const SqlTask &task, const QString &statement, const QString &languageCode,
                        const SqlUiMessages &messages, bool localizeSql)
{
    auto db = SqlRunner::openSchoolDb(languageCode);
    // Only the reference is translated to the schema's language; the learner's text runs as typed.
    const QString sql = localizeSql ? SqlSchemaLocale::schoolSql(statement, languageCode) : statement;
    if (task.verifySql) {
        SqlRunner::run(*db, sql, task.chapter, messages);
        return SqlRunner::select(*db, SqlSchemaLocale::schoolSql(*task.verifySql, languageCode), messages);
    }
    auto table = SqlRunner::run(*db, sql, task.chapter, messages);
    if (!table)
        throw SqlRunException(messages.selectExpected);
    return *table;
}

// Sorted keys compare rows as a multiset: a, a, b differs from a, b, b although both have three
// rows.
QStringList rowKeys(const SqlTableResult &table)
{
    QStringList keys;
    keys.reserve(table.rows.size());
    for (const QStringList &row : table.rows)
        keys << row.join(QChar(0x1F));
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

namespace SqlChecker {

// The column count is tested first because the name loop indexes both lists. Names match by
// position, ignoring case.
std::optional<QString> compare(const SqlTableResult &expected, const SqlTableResult &actual, bool orderMatters,
                               const SqlUiMessages &messages)
{
    if (expected.columns.size() != actual.columns.size())
        return messages.columnCount(expected.columns.size(), actual.columns.size());
    for (qsizetype i = 0; i < expected.columns.size(); ++i) {
        if (expected.columns.at(i).toLower() != actual.columns.at(i).toLower())
            return messages.columnsMismatch(expected.columns.join(QStringLiteral(", ")));
    }
    if (expected.rows.size() != actual.rows.size())
        return messages.rowCount(expected.rows.size(), actual.rows.size());
    if (orderMatters) {
        if (expected.rows != actual.rows)
            return messages.orderWrong;
    } else if (rowKeys(expected) != rowKeys(actual)) {
        return messages.rowsMismatch;
    }
    return std::nullopt;
}

SqlCheckResult check(const QString &languageCode, const SqlUiMessages &messages, const SqlTask &task,
                     const QString &statement)
{
    try {
        const SqlTableResult expected = resultOf(task, task.solutionSql, languageCode, messages, true);
        SqlTableResult actual = resultOf(task, statement, languageCode, messages, false);
        // For ddl the difference would describe the verifying query's table, so a general message
        // replaces it.
        if (auto difference = compare(expected, actual, task.orderMatters, messages))
            return {false, task.chapter == SqlChapter::ddl ? messages.definitionMismatch : *difference, std::move(actual)};
        return {true, messages.correct, std::move(actual)};
    } catch (const SqlRunException &error) {
        return {false, error.message(), std::nullopt};
    } catch (const std::exception &error) {
        return {false, messages.checkFailed(QString::fromUtf8(error.what())), std::nullopt};
    }
}

std::optional<SqlTableResult> expectedPreview(const SqlTask &task, const QString &languageCode,
                                              const SqlUiMessages &messages)
{
    try {
        return resultOf(task, task.solutionSql, languageCode, messages, true);
    } catch (...) {
        // A failing reference just means there is no preview.
        return std::nullopt;
    }
}

} // namespace SqlChecker
