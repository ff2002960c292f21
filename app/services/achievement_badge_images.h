#pragma once

#include <QString>

// The file names of the badge images below the asset folder's "achievements/", one per badge
// number. A fixed table rather than names built from titles, whose characters (":", "/", "?")
// do not belong in a path.
namespace AchievementBadgeImages {

inline constexpr const char *kFolder = "achievements/";

// The file name of the badge; empty for a number without a badge.
QString fileName(int nr);
// The path below the asset folder ("achievements/09_maske_sitzt.png"); empty likewise.
QString assetPath(int nr);

} // namespace AchievementBadgeImages
