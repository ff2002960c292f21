#pragma once

#include "modules/instructor/models/instructor_models.h"

#include <QString>

#include <optional>

// Scoring of exam answers. Synchronous, no input or output.
class InstructorExamScorer {
public:
    // The score of one task. Points are whole numbers.
    struct TaskScore {
        qint64 points = 0;
        bool ok = false;
        QString expected;  // display text; a diagram answer envelope for diagram tasks
        std::optional<QString> note;   // "3/4 Teilpunkte", "2/5 Tests", "keine Antwort gespeichert"
        std::optional<QString> given;  // none: the rows format the stored answer themselves
    };

    // All of the task's points when the flag is set, else none.
    static TaskScore boolScore(const InstructorTaskRef &task, bool correct, const QString &expected);
    // The share of `points` for `correct` of `total` parts, rounded half away from zero. Full
    // points need every part: one part short of all gives at most points - 1.
    static qint64 partialPoints(qint64 correct, qint64 points, qint64 total);
};
