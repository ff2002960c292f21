#pragma once

#include <QCoro/QCoroTask>

// Counts the diagram elements the user has placed, the basis of a later request to rate the
// program. The diagram editors call it right after adding an element, without waiting.
class StoreRatingPrompt {
public:
    static constexpr const char *kDisabledKey = "ratingDisabled";
    static constexpr const char *kCountKey = "ratingDiagramElementCount";

    // Adds one to the stored count unless counting is disabled. Preference failures are not
    // caught: a failed write only loses that count.
    static QCoro::Task<void> noteDiagramElementAdded();

private:
    // The rating request itself: this build shows none.
    static QCoro::Task<void> maybeRequestRating();
};
