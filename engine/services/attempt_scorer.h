#pragma once

// Scores a handed-in exam attempt for the attempt function of the embedded store and of the
// classroom server. Scoring needs the exercise logic, which lives in the application library:
// the library (or the server) installs its scorer here when it starts, and the functions in
// the host reach it through this registry instead of linking that logic themselves.
//
//   installAttemptScorer(std::make_shared<MyScorer>());
//   if (auto scorer = attemptScorer()) scored = scorer->score(exam, testId, storedTasks, answers, "de");

#include "engine/engine_export.h"
#include "engine/services/cloud_value.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace veltaro::cloud {

class AttemptScorer {
public:
    virtual ~AttemptScorer() = default;

    struct Scored {
        enum class Outcome { Scored, UnreadableTest, Failed };
        Outcome outcome = Outcome::Failed;
        Map fields;  // merged into the submission: percent, grade, gradeLabel, errors, taskPoints
        double percent = 0;
    };

    // exam is the test document with the id testId; storedTasks reads its task documents in
    // exam order, for a test that keeps its tasks apart (it may throw). language is "de", "en"
    // or "es". Never throws: a failure is the outcome.
    virtual Scored score(const Map &exam, const QString &testId, const std::function<std::vector<Map>()> &storedTasks,
                         const QStringList &answers, const QString &language) const = 0;
};

// Replaces the scorer of the process; nullptr removes it.
VELTARO_ENGINE_EXPORT void installAttemptScorer(std::shared_ptr<const AttemptScorer> scorer);
// The installed scorer, or nullptr when none is.
VELTARO_ENGINE_EXPORT std::shared_ptr<const AttemptScorer> attemptScorer();

} // namespace veltaro::cloud
