/*
 * Holds the unlocked badge ids and the statistics, saves them under two keys per scope and merges
 * them with guest and cloud data. Changes made through unlockMany, updateStats and record take one
 * path: wait for loading and for the cloud to be idle, edit m_state, then let saveAndPush write,
 * signal and start the push. The merges only add badges and never remove one. The current streak
 * is the exception to the larger-value rule: merges with the cloud keep the local one.
 */
#include "services/achievements/achievement_store.h"

#include "utils/json_util.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

const QString kUnlocked = QString::fromLatin1(AchievementStore::kUnlockedKey);
const QString kStats = QString::fromLatin1(AchievementStore::kStatsKey);

// QSet iterates in no fixed order. Sorting gives equal sets the same list, which mergeFromCloud
// needs for its comparison.
QStringList sortedIds(const QSet<QString> &ids)
{
    QStringList list(ids.begin(), ids.end());
    std::sort(list.begin(), list.end());
    return list;
}

// Empty for a value that is no map and for a map that fromJson rejects; the callers then keep the
// statistics they have.
std::optional<AchievementStats> statsFromCloud(const cloud::Value &value)
{
    if (!value.isMap())
        return std::nullopt;
    return AchievementStats::fromJson(SyncedStoreBase::jsonFromCloud(value));
}

// The cloud's unlocked ids as texts; throws for a value that is not a list.
QStringList idsFromCloud(const cloud::Value &value, bool strict)
{
    QStringList ids;
    if (value.isNull())
        return ids;
    if (!value.isArray()) {
        // Only mergeFromCloud asks for strict reading; mergeWithCloud gets an empty list instead.
        // A null counts as an empty list in both cases.
        if (strict)
            throw cloud::CloudError(cloud::CloudError::Code::InvalidArgument, QStringLiteral("unlocked is no list"));
        return ids;
    }
    for (const cloud::Value &v : value.toArray())
        ids.append(SyncedStoreBase::cloudText(v));
    return ids;
}

} // namespace

AchievementStore::AchievementStore() : SyncedStore(Mode::InMemory, QStringLiteral("achievements"), QStringLiteral("guest"))
{
}

AchievementStore &AchievementStore::instance()
{
    return AppSingleton<AchievementStore>::instance();
}

void AchievementStore::resetState()
{
    resetStore();
}

void AchievementStore::resetForTests()
{
    AppSingleton<AchievementStore>::reset();
}

// A plain maximum would bring in a higher streak from the other side. With 0 here and 12 there,
// the current streak stays 0, while bestStreak still takes the larger value. The argument order
// therefore matters: the side whose streak counts comes first.
AchievementStats AchievementStore::mergeKeepingStreak(const AchievementStats &local, const AchievementStats &other)
{
    AchievementStats merged = AchievementStats::mergePreferMax(local, other);
    merged.currentStreak = local.currentStreak;
    return merged;
}

AchievementData AchievementStore::readScope(const QString &scope) const
{
    AchievementData data;
    // A missing list reads as no badges, and duplicate ids collapse in the set.
    for (const QString &id : readStringList(kUnlocked, scope).value_or(QStringList()))
        data.unlocked.insert(id);
    // A corrupt statistics text loads as fresh statistics; the unlocked ids are unaffected.
    const QString text = readString(kStats, scope, true).value_or(QString());
    if (!text.isEmpty()) {
        if (const auto parsed = json::parse(text.toUtf8())) {
            if (auto stats = AchievementStats::fromJson(*parsed))
                data.stats = std::move(*stats);
        }
    }
    return data;
}

void AchievementStore::writeScope(const QString &scope, const AchievementData &values)
{
    writeStringList(kUnlocked, scope, sortedIds(values.unlocked));
    writeString(kStats, scope, QString::fromUtf8(values.stats.encoded()));
}

// Uses the plain maximum, so here the guest's current streak can win: 3 for the user and 8 for the
// guest give 8.
AchievementData AchievementStore::mergeGuest(const AchievementData &user, const AchievementData &guest) const
{
    AchievementData merged = user;
    merged.unlocked.unite(guest.unlocked);
    merged.stats = AchievementStats::mergePreferMax(user.stats, guest.stats);
    return merged;
}

// The first result value tells whether local changed, the second whether the cloud's copy differs
// from the merged local data. A field that is no map changes nothing locally but counts as
// different.
CloudMergeOutcome AchievementStore::mergeFromCloud(AchievementData &local, const cloud::Value &field,
                                                   const QString &) const
{
    if (!field.isMap())
        return {false, true};
    // Both parts are decoded before local is touched, so the exception for a bad list leaves it as
    // it was.
    const QStringList cloudIds = idsFromCloud(field[QStringLiteral("unlocked")], true);
    const std::optional<AchievementStats> cloudStats = statsFromCloud(field[QStringLiteral("stats")]);

    bool changed = false;
    for (const QString &id : cloudIds) {
        if (!local.unlocked.contains(id)) {
            local.unlocked.insert(id);
            changed = true;
        }
    }
    if (cloudStats) {
        AchievementStats merged = mergeKeepingStreak(local.stats, *cloudStats);
        if (merged != local.stats) {
            local.stats = std::move(merged);
            changed = true;
        }
    }
    QStringList cloudSorted = cloudIds;
    std::sort(cloudSorted.begin(), cloudSorted.end());
    // Unreadable cloud statistics count as a difference, and so does the streak alone: with 0
    // here, 12 in the cloud and all else equal, local is unchanged and the result is {false,
    // true}.
    const bool same = !changed && cloudSorted == sortedIds(local.unlocked) && cloudStats
                      && *cloudStats == local.stats;
    return {changed, !same};
}

// Works on a copy of the snapshot and tolerates malformed parts, which simply add nothing.
AchievementData AchievementStore::mergeWithCloud(const AchievementData &snapshot, const cloud::Value &field) const
{
    AchievementData merged = snapshot;
    if (!field.isMap())
        return merged;
    for (const QString &id : idsFromCloud(field[QStringLiteral("unlocked")], false))
        merged.unlocked.insert(id);
    if (const auto cloudStats = statsFromCloud(field[QStringLiteral("stats")]))
        merged.stats = mergeKeepingStreak(snapshot.stats, *cloudStats);
    return merged;
}

cloud::Map AchievementStore::toCloud(const AchievementData &values) const
{
    return cloud::Map{
        {QStringLiteral("unlocked"), cloud::Value::fromStringList(sortedIds(values.unlocked))},
        {QStringLiteral("stats"), cloudFromJson(values.stats.toJson())},
    };
}

bool AchievementStore::takeMerged(AchievementData &local, const AchievementData &merged) const
{
    AchievementData combined = local;
    combined.unlocked.unite(merged.unlocked);
    combined.stats = mergeKeepingStreak(local.stats, merged.stats);
    // The union can only grow, so an equal size means an equal set.
    if (combined.unlocked.size() == local.unlocked.size() && combined.stats == local.stats)
        return false;
    local = std::move(combined);
    return true;
}

// Edits m_state without waiting, saving or signalling: callers must have loaded the store first
// and call saveAndPush afterwards. Returns only the badges that are new.
QList<AchievementDef> AchievementStore::unlockLoaded(const QList<int> &nrs)
{
    QList<AchievementDef> fresh;
    for (int nr : nrs) {
        const std::optional<AchievementDef> def = AchievementCatalog::byNr(nr);
        if (!def || m_state.unlocked.contains(def->id()))
            continue;
        // Inserted at once, so a number listed twice in nrs is reported once.
        m_state.unlocked.insert(def->id());
        fresh.append(*def);
    }
    return fresh;
}

// Writes before signalling, so a directly connected slot that reads the stored values finds the
// new ones.
void AchievementStore::saveAndPush()
{
    writeScope(m_scope, m_state);
    Q_EMIT changed();
    startPush();
}

// Empty both for an unknown number and for a badge unlocked earlier.
QCoro::Task<std::optional<AchievementDef>> AchievementStore::unlock(int nr)
{
    QList<int> nrs;
    nrs.append(nr);
    const QList<AchievementDef> fresh = co_await unlockMany(std::move(nrs));
    if (fresh.isEmpty())
        co_return std::nullopt;
    co_return fresh.first();
}

// nrs is taken by value because the coroutine can suspend before using it; a reference might
// outlive the caller's list.
QCoro::Task<QList<AchievementDef>> AchievementStore::unlockMany(QList<int> nrs)
{
    co_await ensureLoaded();
    co_await awaitCloudIdle();
    // Nothing is awaited between this edit and the save, so no other coroutine on the same thread
    // can slip in between.
    const QList<AchievementDef> fresh = unlockLoaded(nrs);
    if (!fresh.isEmpty())
        saveAndPush();
    co_return fresh;
}

QCoro::Task<void> AchievementStore::updateStats(std::function<AchievementStats(AchievementStats)> update)
{
    co_await ensureLoaded();
    co_await awaitCloudIdle();
    // Replaces the statistics without checking for new badges, and saves even when nothing
    // changed.
    m_state.stats = update(m_state.stats);
    saveAndPush();
}

QCoro::Task<QList<AchievementDef>> AchievementStore::record(std::function<bool(AchievementStats &)> change,
                                                            Evaluator evaluate)
{
    co_await ensureLoaded();
    co_await awaitCloudIdle();
    // change edits the statistics in place, and its result decides whether badges are evaluated.
    // evaluate then sees the updated counters, and an empty one is skipped.
    const bool evaluateNow = change(m_state.stats);
    QList<AchievementDef> fresh;
    if (evaluateNow && evaluate)
        fresh = unlockLoaded(evaluate(m_state.stats, m_state.unlocked));
    // Saves even without a new badge, since the counters may have moved; counters and badges go
    // out together.
    saveAndPush();
    co_return fresh;
}
