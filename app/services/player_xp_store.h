#pragma once

#include "utils/app_singleton.h"

#include "services/player_level.h"
#include "services/synced_store.h"

#include <QList>
#include <QMap>

#include <optional>

// The experience state of one scope.
struct XpData {
    qint64 total = 0;
    QMap<XpActivity, qint64> lastDoneMs;  // when each activity was last done
    QMap<XpActivity, int> today;          // awards per activity on `day`
    QString day;                          // "yyyy-MM-dd", local
    QList<XpEvent> events;                // the awards of the last eight days

    friend bool operator==(const XpData &, const XpData &) = default;
};

// Experience points, levels and level-ups per user scope, locally and in the cloud field "xp".
class PlayerXpStore : public SyncedStore<XpData> {
    Q_OBJECT
public:
    static PlayerXpStore &instance();
    friend class AppSingleton<PlayerXpStore>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();
    static void resetForTests();

    // Adds what the activity is worth now; a raised level becomes the pending level-up. Returns
    // once the award is stored locally; the cloud push runs on.
    QCoro::Task<XpAward> award(XpActivity activity, std::optional<XpGrade> grade = std::nullopt);
    // What an award would give now.
    XpPreview preview(XpActivity activity, std::optional<XpGrade> grade = std::nullopt) const;
    PlayerLevel snapshot() const { return levelFromXp(m_state.total); }
    qint64 total() const { return m_state.total; }
    // The pending level-up, once.
    std::optional<XpAward> takeLevelUp();

    const XpData &data() const { return m_state; }

protected:
    VELTARO_SYNCED_STORE_PARTS(XpData)
    bool takeMerged(XpData &local, const XpData &merged) const override;
    bool syncWritesThroughTransaction() const override { return true; }
    void scopeLoaded() override { m_pendingLevelUp.reset(); }

private:
    PlayerXpStore();
    std::optional<XpAward> m_pendingLevelUp;
};
