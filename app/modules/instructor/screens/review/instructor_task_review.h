#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/instructor/models/instructor_models.h"

#include <QString>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <optional>

// What the review of one task shows, resolved once from the stored answer, the review row's
// texts and the task itself.
struct InstructorReviewPayloads {
    std::optional<nlohmann::ordered_json> studentState;  // an object
    std::optional<QString> exerciseKind;
    std::optional<nlohmann::ordered_json> givenDoc;      // an object
    std::optional<nlohmann::ordered_json> expectedDoc;   // an object
    std::optional<QString> diagramKind;
    std::optional<DiagramDiffHighlight> diff;
};

// The exercise screen a review pane replays: registered screen name, its properties, the
// exam scope's seed and the key of its subtree.
struct InstructorReviewExercise {
    QString screen;
    QVariantMap properties;
    int seed = 0;
    QString key;
};

// The review of one task of a submitted exam, student answer beside the model solution: which
// tasks have one, how a review row finds its task, the resolution of the stored answer and the
// page route.
class InstructorTaskReview {
public:
    // The screen name the page is pushed under.
    static const QString kRoute;

    static bool canOpen(const InstructorTaskRef &task);
    // By identifier, then by title (also without a trailing "(…)"), then by title prefix.
    static std::optional<InstructorTaskRef> resolveTask(const QString &taskId, const QString &taskTitle,
                                                        const InstructorTest &test);
    // Pushes the review page; false when there is no navigator. Empty optional texts are absent.
    static bool open(const InstructorTaskRef &task, const QString &given, const QString &expected,
                     const QString &rawAnswer, const QString &studentName, const QString &resultSummary = {},
                     const QString &pointsLabel = {}, const QString &prompt = {});
    // The page's properties for the same inputs (the task as its stored map).
    static QVariantMap routeProperties(const InstructorTaskRef &task, const QString &given, const QString &expected,
                                       const QString &rawAnswer, const QString &studentName,
                                       const QString &resultSummary, const QString &pointsLabel,
                                       const QString &prompt);

    // Plain-text answers of older submissions as exercise states; none when the text is not one.
    static std::optional<nlohmann::ordered_json> parseLegacyArp(const QString &text);
    static std::optional<nlohmann::ordered_json> parseLegacyFirewall(const QString &text);
    static std::optional<nlohmann::ordered_json> parseLegacyDnsChain(const QString &text);

    // The stored answer the review reads: the raw answer trimmed, else the given text trimmed.
    static QString rawOf(const QString &given, const QString &rawAnswer);
    // Every JSON decoding is guarded; a regeneration of a diagram task's solution included.
    static InstructorReviewPayloads resolvePayloads(const InstructorTaskRef &task, const QString &given,
                                                    const QString &expected, const QString &rawAnswer);

    static bool isDiagram(const InstructorTaskRef &task, const InstructorReviewPayloads &p);
    static bool isDeskCheck(const InstructorTaskRef &task, const InstructorReviewPayloads &p);
    static bool isProgramming(const InstructorTaskRef &task);
    static bool isStatefulExercise(const InstructorTaskRef &task, const InstructorReviewPayloads &p);

    // The student's answer as one line: a program's language and source (cut at 120
    // characters), else the answer's "given", else the given text.
    static QString givenDisplayText(const QString &raw, const QString &given);
    // The state the student's exercise is replayed with; a plain answer like "42" becomes
    // {"answer", "given", "value"}.
    static std::optional<nlohmann::ordered_json> effectiveStudentState(const InstructorReviewPayloads &p,
                                                                       const QString &raw, const QString &given);
    static bool looksLikeSimpleAnswer(const QString &text);
    // A correct answer stored without a state or document (written without a blank).
    static bool saysCorrect(const QString &raw);

    // The screen that replays the task's exercise; none when the catalogue or the app has no
    // screen for it.
    static std::optional<InstructorReviewExercise> exercise(const InstructorTaskRef &task,
                                                            const InstructorReviewPayloads &p, const QString &key,
                                                            bool reveal,
                                                            const std::optional<nlohmann::ordered_json> &state);

    // A task from a route property: its stored map (or that map's JSON text); none when it
    // cannot be read.
    static std::optional<InstructorTaskRef> readTask(const QVariant &value);
};
