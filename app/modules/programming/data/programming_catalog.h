#pragma once

#include "models/programming_task.h"

#include <QVariantMap>

// The fixed catalogue of programming tasks, in display order.
namespace ProgrammingCatalog {

const QList<ProgrammingTask> &tasks();
const ProgrammingTask *byId(const QString &id);
// The tasks of one track and difficulty, in catalogue order.
QList<ProgrammingTask> filter(ProgrammingTrack track, ProgrammingDifficulty difficulty);
// The task of an instructor task reference: its "catalogId" parameter, else the identifier
// itself, else the catalogue id that the identifier extends with "_" and a suffix.
std::optional<ProgrammingTask> byTaskId(const QString &taskId, const QVariantMap &parameters = {});

} // namespace ProgrammingCatalog

namespace ProgrammingSolutions {

// The complete model program of a task in C#, PHP or Java; nothing for pseudocode.
std::optional<QString> code(const QString &taskId, CodeLanguage language);
// The text shown when the solution is revealed: the model program, else the pseudocode, else
// the starter with the pseudocode as a comment block in place of its placeholder line.
QString modelSolution(const ProgrammingTask &task, CodeLanguage language);

} // namespace ProgrammingSolutions
