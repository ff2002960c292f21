#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/services/instructor_generated.h"
#include "exam/instructor_exam.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QQuickItem;

// The registered exercise screen that answers a task kind, and the properties it starts with.
struct InstructorExamScreen {
    QString name;
    QVariantMap properties;
};

// Builds the real exercise screen of an exam task, seeded and in exam mode, below its own
// exam scope.
class InstructorExamPages {
public:
    struct Options {
        std::optional<QVariantMap> reviewState;
        bool reviewRevealSolution = false;
        std::optional<QString> scenarioTitle;
        std::optional<int> targetPoints;
        QString hsTemplate;
        std::optional<QVariantMap> frozenQuestion;
    };
    // None for a kind without a screen of its own in this app.
    static std::optional<InstructorExamScreen> forKind(InstructorGeneratedKind kind, InstructorDifficulty difficulty,
                                                       int seed, const Options &options);

    // The screen of a generated or diagram task as its snapshot holds it (seed, difficulty,
    // scenario title, points, template, the stored action step); none for a task not launched
    // by kind or whose screen is missing. `storedOnly` (every page that shows a sat or planned
    // task again) also gives none when the screen would not show the stored task itself: an
    // action step whose stored task cannot be read, or a task its seed no longer gives.
    static std::optional<InstructorExamScreen> taskScreen(const InstructorTaskRef &task, bool storedOnly,
                                                          std::optional<QVariantMap> reviewState = std::nullopt,
                                                          bool reviewRevealSolution = false);

    // The scope (object name: the page key) holding the task's screen as its child; none for a
    // task that is not launched or whose screen is missing. The caller shows the page item.
    struct Page {
        std::unique_ptr<InstructorExamScope> scope;
        QQuickItem *item = nullptr;
    };
    static std::optional<Page> generatedPage(QQmlEngine &engine, const InstructorTaskRef &task,
                                             InstructorExamController *controller, bool reviewMode = false,
                                             bool reviewRevealSolution = false);
    // Any registered screen built the same way below a new scope named `key`.
    static std::optional<Page> embed(QQmlEngine &engine, const InstructorExamScreen &screen,
                                     InstructorExamController *controller, int seed, bool reviewMode, const QString &key);

    // The same page built for `host`, the item it will be shown in: compiled on the loader
    // thread and created on a later turn of the event loop, never inside the host's own
    // creation. `done` gets the page, or none when the screen is missing or fails; it is not
    // called once the build is dropped.
    class Build {
    public:
        virtual ~Build() = default;
    };
    static std::unique_ptr<Build> embedLater(QQuickItem &host, const InstructorExamScreen &screen,
                                             InstructorExamController *controller, int seed, bool reviewMode,
                                             const QString &key, std::function<void(std::optional<Page>)> done);
};
