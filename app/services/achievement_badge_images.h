#pragma once

#include <QString>

// The file names of the badge images below the asset folder's "achievements/": "#", the
// two-digit badge number, a blank, the title and ".png" ("#07 Unfehlbar.png"). A title that
// holds "/" cannot name a file; such titles are mapped in one table.
namespace AchievementBadgeImages {

inline constexpr const char *kFolder = "achievements/";

// The file name of the badge; empty for a number without a badge.
QString fileName(int nr);
// The path below the asset folder ("achievements/#09 Maske sitzt.png"); empty likewise.
QString assetPath(int nr);

} // namespace AchievementBadgeImages
