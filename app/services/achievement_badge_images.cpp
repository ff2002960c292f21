#include "services/achievement_badge_images.h"

#include "services/achievements/achievement_catalog.h"

#include <array>

namespace AchievementBadgeImages {

namespace {

struct Mapped {
    int nr;
    const char16_t *file;
};

// The file of each title that holds "/" (the catalogue has none today).
constexpr std::array<Mapped, 0> kMapped{};

} // namespace

QString fileName(int nr)
{
    for (const Mapped &m : kMapped) {
        if (m.nr == nr)
            return QString::fromUtf16(m.file);
    }
    for (const AchievementDef &def : AchievementCatalog::all()) {
        if (def.nr != nr)
            continue;
        // A "/" missing from the table must still not leave the folder.
        QString title = def.title;
        title.replace(QLatin1Char('/'), QLatin1Char('-'));
        return QStringLiteral("#%1 ").arg(nr, 2, 10, QLatin1Char('0')) + title + QStringLiteral(".png");
    }
    return {};
}

QString assetPath(int nr)
{
    const QString file = fileName(nr);
    return file.isEmpty() ? QString() : QString::fromLatin1(kFolder) + file;
}

} // namespace AchievementBadgeImages
