/*
 * Runs a learner's statement and gathers a task's display material, turning exceptions into values
 * the screen can show. Each run gets a new school database, so changes made by one attempt never
 * reach the next.
 */
#include "services/sql_task_actions.h"

#include "services/sql_runner.h"
#include "services/sql_schema_locale.h"

namespace SqlTaskActions {

QString startText(const SqlTask &task)
{
    if (task.chapter == SqlChapter::ddl)
        return QStringLiteral("CREATE ");
    if (task.chapter == SqlChapter::dml || task.verifySql)
        return {};
    return QStringLiteral("SELECT ");
}

RunOutcome run(const SqlTask &task, const QString &statement, const QString &languageCode,
               const SqlUiMessages &messages)
{
    try {
        auto db = SqlRunner::openSchoolDb(languageCode);
        // The learner's own text is never rewritten; only the program's verification query is.
        std::optional<SqlTableResult> table = SqlRunner::run(*db, statement, task.chapter, messages);
        // Replaces the learner's own result, on the same connection so that the query sees the
        // changes just made.
        if (task.verifySql)
            table = SqlRunner::select(*db, SqlSchemaLocale::schoolSql(*task.verifySql, languageCode), messages);
        // A statement without rows to show still yields an empty table, which tells success apart
        // from an error.
        return {true, table.value_or(SqlTableResult{}), std::nullopt};
    } catch (const SqlRunException &error) {
        return {true, std::nullopt, error.message()};
    } catch (...) {
        return {};
    }
}

Material load(const SqlTask &task, const QString &languageCode, const SqlUiMessages &messages)
{
    Material material;
    // Stands outside the try block, so an exception from here reaches the caller, while a failed
    // preview only leaves the list empty.
    material.expected = SqlChecker::expectedPreview(task, languageCode, messages);
    try {
        material.preview = SqlRunner::previewSchoolTables(languageCode, messages);
    } catch (...) {
        material.preview.clear();
    }
    return material;
}

} // namespace SqlTaskActions
