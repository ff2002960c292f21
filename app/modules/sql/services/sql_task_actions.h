#pragma once

#include "models/sql_task.h"
#include "services/sql_checker.h"
#include "services/sql_ui_messages.h"

#include <QList>
#include <QPair>

#include <optional>

// What the task screen does with the SQL engine, as plain calls that need no screen: each
// opens its own fresh school database, so a call may run on any thread.
namespace SqlTaskActions {

// The editor's text when a task opens.
QString startText(const SqlTask &task);

struct RunOutcome {
    // False: an unexpected failure; the screen stays as it was.
    bool handled = false;
    std::optional<SqlTableResult> table;
    std::optional<QString> error;
};

// Runs the learner's statement under the chapter's guards; a task with a verification query
// shows that query's table afterwards, so the learner sees the changed data.
RunOutcome run(const SqlTask &task, const QString &statement, const QString &languageCode,
               const SqlUiMessages &messages);

struct Material {
    std::optional<SqlTableResult> expected;
    // Every table of the school database in order; empty when the preview failed.
    QList<QPair<QString, SqlTableResult>> preview;
};

Material load(const SqlTask &task, const QString &languageCode, const SqlUiMessages &messages);

} // namespace SqlTaskActions
