#pragma once

#include "services/achievements/achievement_catalog.h"
#include "services/toast_presenter.h"

#include <QList>

// Newly unlocked achievements as toasts at the bottom of the current page, 400 ms apart.
class AchievementToast {
public:
    static constexpr int kSpacingMs = 400;

    static void showMany(const QList<AchievementDef> &defs);
    // The toast of one badge (the same in every language).
    static ToastRequest requestFor(const AchievementDef &def);
};
