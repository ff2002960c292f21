#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/services/instructor_generated.h"

#include <QString>

#include <optional>

// What a generated task is made from besides its kind; every field may be left out.
struct InstructorGeneratedOptions {
    std::optional<InstructorDifficulty> difficulty;  // else the kind's default
    std::optional<int> seed;                          // else drawn below 2^30
    std::optional<QString> scenarioTitle;             // diagram kinds only
    std::optional<int> targetPoints;                  // stored when given
    QString hsTemplate;                               // action-step template name, stored when given
    QString firm;                                     // action-step firm of an exam's situation, stored when given
};

// Builds exam tasks of the generated kinds. A task stores only kind, difficulty and seed plus the
// frozen texts; the embedded exercise screen rebuilds the same question from the same seed.
class InstructorGeneratedTasks {
public:
    // Pure apart from the seed drawn when none is given. The diagram kinds read their scenario
    // catalogues from the quiz assets, so those must be set.
    static InstructorTaskRef create(InstructorGeneratedKind kind, const InstructorGeneratedOptions &options = {});
    // `create` for rebuilding a stored task while scoring or reviewing: none instead of a
    // failure when the exercise's catalogue cannot be read (no asset folder on a server).
    static std::optional<InstructorTaskRef> recreate(InstructorGeneratedKind kind, const InstructorGeneratedOptions &options);
    // The stored task built again from its kind, seed and options, only when that gives its
    // stored prompt and expected text again: none when it fails, when the task stored neither
    // text, or when another generator or catalogue would make another task of it.
    static std::optional<InstructorTaskRef> rebuild(const InstructorTaskRef &task);

    // What the task's page starts with ("startJson"): stored with the task, else, for a task
    // stored before its kind kept one, built again from its seed; none for a kind whose page
    // starts empty.
    static std::optional<veltaro::cloud::Map> startOf(const InstructorTaskRef &task);

    // The snapshot's text under the key; empty when absent or null, other values as text.
    static QString promptOf(const veltaro::cloud::Map &snapshot);
    static QString expectedOf(const veltaro::cloud::Map &snapshot);

    // The exclusive upper bound of drawn seeds.
    static constexpr int kSeedBound = 1 << 30;
};
