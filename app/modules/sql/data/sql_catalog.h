#pragma once

#include "models/sql_task.h"

#include <QList>

#include <optional>

// The 49 tasks of the SQL course in eight chapters, German texts.
namespace SqlCatalog {
const QList<SqlTask> &all();
QList<SqlTask> tasksFor(SqlChapter chapter);
std::optional<SqlTask> byId(const QString &id);
} // namespace SqlCatalog
