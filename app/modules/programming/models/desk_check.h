#pragma once

#include "models/programming_task.h"

#include <QVariantMap>

// Desk checks: read a short program, answer questions about its run and fill a trace table.
// Nothing is executed; answers are compared with stored expected texts after normalisation.

enum class DeskCheckAnswerKind { choice, text };

struct DeskCheckItem {
    QString prompt;
    DeskCheckAnswerKind kind = DeskCheckAnswerKind::text;
    QString expected;
    QStringList choices;  // empty for text items
};

struct DeskCheckTraceTable {
    QStringList headers;  // column 0 labels the row
    QList<QStringList> rows;
    int prefilledRows = 0;

    // Column 0 and the first prefilledRows rows are given, the learner fills the rest.
    bool isLearnerCell(qsizetype row, qsizetype column) const { return column > 0 && row >= prefilledRows; }
};

struct DeskCheckTask {
    QString id;
    QString title;
    QString story;
    QString code;
    QString call;
    ProgrammingDifficulty difficulty = ProgrammingDifficulty::easy;
    QList<DeskCheckItem> items;
    std::optional<DeskCheckTraceTable> traceTable;
};

struct DeskCheckCheckResult {
    QList<bool> itemOk;
    QList<QList<bool>> cellOk;
    int correct = 0;
    int total = 0;
    bool allCorrect = false;
};

namespace DeskCheckCatalog {
const QList<DeskCheckTask> &tasks();
QList<DeskCheckTask> filter(ProgrammingDifficulty difficulty);
// The same three passes as the programming catalogue: "catalogId", the id, then a prefix.
std::optional<DeskCheckTask> byTaskId(const QString &taskId, const QVariantMap &snapshot = {});
// Five tasks once had ids of another subject; saved progress and stored exam tasks may still
// carry those. Gives the id the task has now (a former id with a "_" suffix keeps the suffix).
QString currentId(const QString &id);
} // namespace DeskCheckCatalog

namespace DeskCheckChecker {
QString normalize(const QString &text);
DeskCheckCheckResult check(const QStringList &answers, const QList<QStringList> &table, const DeskCheckTask &task);
} // namespace DeskCheckChecker
