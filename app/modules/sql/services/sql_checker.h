#pragma once

#include "models/sql_task.h"
#include "services/sql_ui_messages.h"

#include <optional>

struct SqlCheckResult {
    bool ok = false;
    QString message;
    std::optional<SqlTableResult> actual;
};

// Judges a learner's statement by running it and the task's reference on two fresh school
// databases and comparing the results; never throws.
namespace SqlChecker {

SqlCheckResult check(const QString &languageCode, const SqlUiMessages &messages, const SqlTask &task,
                     const QString &statement);
std::optional<SqlTableResult> expectedPreview(const SqlTask &task, const QString &languageCode,
                                              const SqlUiMessages &messages);
// The first difference's message, or none when the tables are equal.
std::optional<QString> compare(const SqlTableResult &expected, const SqlTableResult &actual, bool orderMatters,
                               const SqlUiMessages &messages);

} // namespace SqlChecker
