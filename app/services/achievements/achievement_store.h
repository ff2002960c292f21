#pragma once

#include "utils/app_singleton.h"

#include "services/achievements/achievement_catalog.h"
#include "services/achievements/achievement_stats.h"
#include "services/synced_store.h"

#include <QList>
#include <QSet>

#include <functional>
#include <optional>

// The unlocked badges and the statistics of the current scope.
struct AchievementData {
    QSet<QString> unlocked;  // badge ids ("01" ... "51")
    AchievementStats stats;

    friend bool operator==(const AchievementData &, const AchievementData &) = default;
};

// The unlocked achievements and their statistics per user scope, locally and in the cloud field
// "achievements" (union of the unlocked ids, statistics merged by their larger values).
class AchievementStore : public SyncedStore<AchievementData> {
    Q_OBJECT
public:
    static constexpr const char *kUnlockedKey = "achievements_unlocked_v1";
    static constexpr const char *kStatsKey = "achievements_stats_v1";

    static AchievementStore &instance();
    friend class AppSingleton<AchievementStore>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();
    static void resetForTests();

    // The definition when it was newly unlocked; none for a known or unknown number.
    QCoro::Task<std::optional<AchievementDef>> unlock(int nr);
    // The newly unlocked definitions in the order of the numbers.
    QCoro::Task<QList<AchievementDef>> unlockMany(QList<int> nrs);
    QCoro::Task<void> updateStats(std::function<AchievementStats(AchievementStats)> update);

    // One event: changes the statistics and, when change returns true, unlocks what evaluate
    // picks from the changed statistics and the unlocked ids. The store is made ready, saved
    // and pushed once for all of it. Gives the newly unlocked definitions in evaluate's order.
    using Evaluator = std::function<QList<int>(const AchievementStats &, const QSet<QString> &)>;
    QCoro::Task<QList<AchievementDef>> record(std::function<bool(AchievementStats &)> change, Evaluator evaluate);

    bool isUnlocked(const AchievementDef &def) const { return m_state.unlocked.contains(def.id()); }
    int unlockedCount() const { return int(m_state.unlocked.size()); }
    static int totalCount() { return AchievementCatalog::kTotal; }
    const AchievementStats &stats() const { return m_state.stats; }

    // The statistics of a cloud merge: the larger values, but the current streak stays this
    // device's own, so that a wrong answer breaks it although another copy holds more.
    static AchievementStats mergeKeepingStreak(const AchievementStats &local, const AchievementStats &other);

protected:
    VELTARO_SYNCED_STORE_PARTS(AchievementData)
    bool takeMerged(AchievementData &local, const AchievementData &merged) const override;
    bool syncWritesThroughTransaction() const override { return true; }

private:
    AchievementStore();
    QList<AchievementDef> unlockLoaded(const QList<int> &nrs);
    void saveAndPush();
};
