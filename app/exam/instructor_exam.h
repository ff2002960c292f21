#pragma once

#include "exam/instructor_exam_part.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <utility>

// The protocol between an exercise screen embedded in an exam page and the page around it.

// The one answer collector of a task page; a newer registration replaces the earlier one.
class InstructorExamController : public QObject {
    Q_OBJECT
public:
    using Collector = std::function<std::optional<QString>()>;

    explicit InstructorExamController(QObject *parent = nullptr) : QObject(parent) {}

    // `owner` names the registration, so that a screen going away can drop its own collector
    // and leave one that a newer screen put in its place.
    void setCollector(Collector collector, const void *owner = nullptr)
    {
        m_collector = std::move(collector);
        m_owner = owner;
        Q_EMIT collectorChanged();
    }
    // Drops the collector only while it is still the one `owner` registered.
    void clearCollector(const void *owner)
    {
        if (!m_collector || m_owner != owner)
            return;
        m_collector = nullptr;
        m_owner = nullptr;
        Q_EMIT collectorChanged();
    }
    bool hasCollector() const { return bool(m_collector); }
    // The screen's current answer text; empty when no collector is set or it gives nothing.
    QString take() const;

    // The answer saved earlier for this task, set by the exam page before the screen is built:
    // a screen that can take it back shows it instead of a fresh task (a reopened attempt).
    void setResumeAnswer(const QString &answer) { m_resumeAnswer = answer; }
    const QString &resumeAnswer() const { return m_resumeAnswer; }
    // The resume answer's "givenState" object, none when there is none or it is unreadable.
    std::optional<nlohmann::ordered_json> resumeState() const;

    // What the task stored as its start (a start board, pre-filled fields, a shuffled order),
    // set by the exam page before the screen is built: the screen starts from it instead of
    // its own drawing, so that it shows the start the task is scored from. An object's JSON
    // text; empty for none.
    void setStartState(const QString &json) { m_startState = json; }
    std::optional<nlohmann::ordered_json> startState() const;

Q_SIGNALS:
    void collectorChanged();

private:
    Collector m_collector;
    const void *m_owner = nullptr;
    QString m_resumeAnswer;
    QString m_startState;
};

// The context of an embedded screen: placed above it in the object tree, so that every object
// below finds it. Its fields are fixed at creation.
class InstructorExamScope : public QObject {
    Q_OBJECT
public:
    InstructorExamScope(InstructorExamController *controller, int seed, bool reviewMode, QObject *parent = nullptr);

    InstructorExamController *controller() const { return m_controller; }
    int seed() const { return m_seed; }
    bool reviewMode() const { return m_reviewMode; }

    // The scope at the context or nearest above it (visual parents first, and the owner of
    // each object on the way, since a page shown in an exam is owned by its scope), or null.
    // Looking it up does not tie the caller to later changes of the scope.
    static InstructorExamScope *maybeOf(const QObject *context);
    static bool isExam(const QObject *context);
    static bool isReview(const QObject *context);

    // Whether the screens below must be rebuilt for this scope in place of the old one.
    bool updateShouldNotify(const InstructorExamScope &old) const;

private:
    QPointer<InstructorExamController> m_controller;
    int m_seed;
    bool m_reviewMode;
};

// Part counts (right, all) counted from what a task's page started with: the parts the start
// already had right are taken off both counts, so that they earn nothing, and a part lost since
// then stays against the answer. A start that had no part or every part right leaves the
// counts as they are.
std::pair<qint64, qint64> instructorPartsFromStart(qint64 correct, qint64 total, qint64 startCorrect);

// The answer text of a generated exercise: compact JSON with "ok", "given", "exerciseKind",
// "givenState" and, when given, "correctParts" and "totalParts". An empty given is written as
// the em dash.
QString instructorExamState(const QString &kind, const QString &given, const nlohmann::ordered_json &givenState,
                            bool ok, std::optional<int> correctParts = std::nullopt,
                            std::optional<int> totalParts = std::nullopt);
// The answer text of a diagram editor.
QString instructorExamParts(const QList<InstructorExamPart> &parts, const QString &diagramKind,
                            const nlohmann::ordered_json &givenDoc);
// The answer of a diagram editor without a document: {"ok":false}.
QString instructorExamOk();

// Readers of stored answers; malformed text gives none.
std::optional<QString> instructorParseExerciseKind(const QString &raw);
std::optional<nlohmann::ordered_json> instructorParseGivenState(const QString &raw);
