/*
 * Adds one to a count kept in the preferences, unless the disabled flag is set; a missing flag
 * reads as false, a missing count as 0.
 */
#include "services/store_rating_prompt.h"

#include "services/preferences.h"

QCoro::Task<void> StoreRatingPrompt::noteDiagramElementAdded()
{
    Preferences &prefs = Preferences::instance();
    if (prefs.getBool(QString::fromLatin1(kDisabledKey)).value_or(false))
        co_return;
    const QString countKey = QString::fromLatin1(kCountKey);
    prefs.setInt(countKey, prefs.getInt(countKey).value_or(0) + 1);
    co_await maybeRequestRating();
}

QCoro::Task<void> StoreRatingPrompt::maybeRequestRating()
{
    co_return;
}
