#pragma once

#include "modules/instructor/models/instructor_models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// Rebuilds the expected documents of diagram tasks stored without one: from the expected
// documents the answers carry, else by regenerating the exercise from seed and scenario title.
class InstructorDiagramRecovery {
public:
    // A diagram task whose "expectedJson" is missing, not an object or empty.
    static bool needsFreeze(const InstructorTaskRef &task);
    // "title", else "systemName", unless they only name the diagram type; then a generic
    // title rather than none.
    static std::optional<QString> usefulTitle(const nlohmann::ordered_json &doc);
    // The same list (shared, not copied) when no task was repaired.
    static QList<InstructorTaskRef> repairTasks(const QList<QStringList> &answersPerSubmission,
                                                const QList<InstructorTaskRef> &tasks);
};
