#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

enum class AchievementRarity { normal, rare, epic, legendary, secret };

// Also the order of the sections of the achievements page.
enum class AchievementCategory { progress, network, code, diagrams, exam, quiz, community };

namespace AchievementRarityX {
// The colour that marks the rarity on toasts and tiles.
QColor color(AchievementRarity rarity);
// The German label of the tiles.
QString label(AchievementRarity rarity);
} // namespace AchievementRarityX

struct AchievementDef {
    int nr = 0;  // 1 to 51
    QString title;
    QString description;
    AchievementRarity rarity = AchievementRarity::normal;
    AchievementCategory category = AchievementCategory::progress;
    bool secret = false;

    // The stored form: the number padded to two digits ("07").
    QString id() const;
    friend bool operator==(const AchievementDef &a, const AchievementDef &b) { return a.nr == b.nr; }
};

namespace AchievementCatalog {

inline constexpr int kTotal = 51;

// The 51 badges in catalogue order (not numeric: 46 to 49 follow 17, 50 follows 28, 51 follows 30).
const QList<AchievementDef> &all();
std::optional<AchievementDef> byNr(int nr);
QList<AchievementDef> forCategory(AchievementCategory category);

} // namespace AchievementCatalog
