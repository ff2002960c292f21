#pragma once

#include "models/sql_result.h"
#include "services/sql_guard.h"
#include "services/sql_ui_messages.h"

#include <QList>
#include <QPair>

#include <memory>
#include <optional>

// Runs learner SQL of the course on a fresh school database, under the chapter's guards and
// the connection's time and row budget.
namespace SqlRunner {

// The bounds every course connection gets; tests shorten the budget.
SqlGuardOptions &courseOptions();

std::unique_ptr<GuardedSqlite> openSchoolDb(const QString &languageCode);
QString normalizeSingleStatement(const QString &statement, const SqlUiMessages &messages);
void assertAllowed(const QString &statement, SqlChapter chapter, const SqlUiMessages &messages);
// A table for a query, none for any other allowed statement.
std::optional<SqlTableResult> run(GuardedSqlite &db, const QString &statement, SqlChapter chapter,
                                  const SqlUiMessages &messages);
// A query without guards (reference and verification queries, the preview).
SqlTableResult select(GuardedSqlite &db, const QString &query, const SqlUiMessages &messages);
QList<QPair<QString, SqlTableResult>> previewSchoolTables(const QString &languageCode, const SqlUiMessages &messages);

} // namespace SqlRunner
