#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"
#include "services/ihk_grade.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

#include <nlohmann/json_fwd.hpp>

class AppLocalizations;

// One scored attempt.
struct InstructorScoreResult {
    double percent = 0;  // the awarded points, clamped to 0..100
    IhkGrade grade = IhkGrade::fromPercent(0);
    QList<InstructorErrorRow> errors;      // one per task not fully right, in task order
    std::map<QString, qint64> taskPoints;  // awarded points by task id
};

// One task of one submission as the instructor reviews it. Built only by the scorer.
struct InstructorReviewRow {
    QString taskId;
    QString title;  // with " (note)" for a task scored partly
    QString prompt;
    QString given;
    QString expected;  // display text or a diagram answer envelope
    std::optional<QString> corrections;
    QString rawAnswer;  // empty for rows rebuilt from stored errors
    bool ok = false;
    qint64 points = 0;
    qint64 maxPoints = 0;
};

// Scoring of exam answers. Static, synchronous, no input or output.
//
// The all-or-nothing and partial-points rules live in services/; everything that needs the
// exercise checkers (score, review, prompts) is built in tasks/.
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

    // ---- tasks/ ----

    // The answers by task position (a missing one scores as the empty text). Points are
    // completed to 100 first.
    static InstructorScoreResult score(const QStringList &answers, const AppLocalizations &localizations,
                                       const QList<InstructorTaskRef> &tasks);
    static TaskScore scoreOne(const InstructorTaskRef &task, const QString &answer, const AppLocalizations &localizations);
    // A generated task's answer, re-checked against the question regenerated from its seed.
    static TaskScore generated(const InstructorTaskRef &task, const QString &answer);

    // Re-scores the answers; overrides (task id to points) replace the scored points.
    static QList<InstructorReviewRow> review(const QStringList &answers, const AppLocalizations &localizations,
                                             const std::optional<std::map<QString, qint64>> &taskPoints,
                                             const QList<InstructorTaskRef> &tasks);
    // Re-scores a submission with answers; without answers rebuilds the rows from its stored
    // error rows and point overrides.
    static QList<InstructorReviewRow> reviewFromSubmission(const AppLocalizations &localizations,
                                                           const InstructorSubmission &submission,
                                                           const InstructorTest &test);
    // The task text shown above an answer.
    static QString taskPrompt(const InstructorTaskRef &task);

    // The given text stored in an error row: "—" for a blank answer, the envelope of a diagram
    // answer, else the answer display's given text.
    static QString formatGiven(const InstructorTaskRef &task, const QString &answer);
    // Whether a stored exam answer shows that something was answered.
    static bool hasAnswerEvidence(const nlohmann::ordered_json &answer);
    // Whether an answer state holds any answer value.
    static bool stateHasContent(const nlohmann::ordered_json &state);
};
