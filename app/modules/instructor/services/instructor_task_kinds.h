#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/services/instructor_generated.h"

#include <optional>

// Which exercise a task of an exam stands for, as its snapshot record resolves it.
class InstructorExamLauncher {
public:
    // "gk", then "diagramKind", then the id prefix, then keywords of the title.
    static std::optional<InstructorGeneratedKind> kindOf(const InstructorTaskRef &task);
    // The snapshot's "difficulty" when it names one, else the task's own.
    static InstructorDifficulty difficultyOf(const InstructorTaskRef &task);
    static bool isDiagramKind(InstructorGeneratedKind kind);
    static bool isDiagramTask(const InstructorTaskRef &task);
    // "exam_", kind name, "_", seed and the review mode as "true"/"false": exam_raid_7false.
    static QString pageKey(InstructorGeneratedKind kind, int seed, bool reviewMode);
};
