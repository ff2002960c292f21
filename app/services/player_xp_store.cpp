/*
 * Keeps the experience total, the time each activity was last done, a short log of awards and the
 * counters of one day. award() waits until the store is loaded and the cloud idle, values the
 * award with preview(), updates and writes m_state, remembers a level-up for takeLevelUp() and
 * starts a push. Merging takes the larger total and the later time per activity and joins the logs
 * by event key. The day's counters are not sent to the cloud; they can be counted again from the
 * log.
 */
#include "services/player_xp_store.h"

#include "services/store_clock.h"
#include "utils/json_util.h"

#include <QSet>

#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

const QString kTotalKey = QStringLiteral("player_xp_total");
const QString kEventsKey = QStringLiteral("player_xp_events");

QString lastKey(XpActivity a)
{
    return QStringLiteral("player_xp_last_") + XpActivityX::nameOf(a);
}

QString todayCountKey(XpActivity a, const QString &day)
{
    return QStringLiteral("player_xp_today_") + XpActivityX::nameOf(a) + QLatin1Char('_') + day;
}

QString dayOf(qint64 ms)
{
    // The day is taken in local time, because the counters roll over at local midnight.
    return StoreClock::dayKey(QDateTime::fromMSecsSinceEpoch(ms).toLocalTime());
}

void pruneEvents(QList<XpEvent> &events, qint64 nowMs)
{
    // The log spans eight days, enough for the seven that varietyFactor() looks at; an event
    // exactly eight days old stays.
    const qint64 oldest = nowMs - XpMath::kLogSpanMs;
    events.removeIf([oldest](const XpEvent &e) { return e.atMs < oldest; });
}

// The counters of today, counted from the log.
void rebuildToday(XpData &d, const QDateTime &now)
{
    d.day = StoreClock::dayKey(now);
    d.today.clear();
    for (const XpEvent &e : d.events) {
        if (dayOf(e.atMs) == d.day)
            ++d.today[e.activity];
    }
}

void appendMissing(QList<XpEvent> &into, const QList<XpEvent> &from, bool *added = nullptr)
{
    // Keys are added while reading, so a duplicate within `from` is also taken once. Two awards of
    // one activity in the same millisecond share a key and count as one. New events go to the end,
    // so the joined log need not be in time order. `added` is only ever set to true, which keeps
    // what the caller noted before.
    QSet<QString> keys;
    for (const XpEvent &e : into)
        keys.insert(e.key());
    for (const XpEvent &e : from) {
        if (!keys.contains(e.key())) {
            keys.insert(e.key());
            into.append(e);
            if (added)
                *added = true;
        }
    }
}

// Cloud numbers: an integer as it is, any other number rounded; anything else is missing.
std::optional<qint64> cloudInt(const cloud::Value &v)
{
    if (v.isInt())
        return v.toInt();
    if (v.isDouble() && std::isfinite(v.toDouble()))
        return qint64(std::llround(v.toDouble()));
    return std::nullopt;
}

struct CloudXp {
    qint64 total = 0;
    QMap<XpActivity, qint64> lastDone;
    QList<XpEvent> events;
};

CloudXp readCloud(const cloud::Value &field)
{
    CloudXp c;
    c.total = cloudInt(field[QStringLiteral("total")]).value_or(0);
    for (const auto &[name, value] : field[QStringLiteral("lastDone")].toMap()) {
        const auto activity = XpActivityX::fromName(name);
        const auto ms = cloudInt(value);
        // An entry with an unknown activity or without a numeric time is left out and does not
        // fail the whole read.
        if (activity && ms)
            c.lastDone.insert(*activity, *ms);
    }
    for (const cloud::Value &e : field[QStringLiteral("events")].toArray()) {
        const auto activity = XpActivityX::fromName(e[QStringLiteral("k")].toString());
        const auto ms = cloudInt(e[QStringLiteral("t")]);
        if (activity && ms)
            c.events.append(XpEvent{*activity, *ms});
    }
    return c;
}

ordered_json eventsJson(const QList<XpEvent> &events)
{
    ordered_json list = ordered_json::array();
    // Activities are stored by name, not by enumeration value; eventsFromJson() expects the same
    // two keys.
    for (const XpEvent &e : events)
        list.push_back(ordered_json{{"k", json::toStdString(XpActivityX::nameOf(e.activity))}, {"t", e.atMs}});
    return list;
}

// Entries with an unknown activity or without "k" or "t" are skipped; an entry that is no
// object ends the reading, keeping what was read.
QList<XpEvent> eventsFromJson(const ordered_json &list)
{
    QList<XpEvent> events;
    if (!list.is_array())
        return events;
    for (const ordered_json &e : list) {
        if (!e.is_object())
            break;
        const auto k = e.find("k");
        const auto t = e.find("t");
        if (k == e.end() || t == e.end() || !k->is_string() || !t->is_number())
            continue;
        const auto activity = XpActivityX::fromName(json::toQString(k->get<std::string>()));
        const double ms = t->get<double>();
        if (!activity || !std::isfinite(ms))
            continue;
        // An integer is taken as it is, a fraction is rounded: 1500.6 becomes 1501.
        events.append(XpEvent{*activity, t->is_number_integer() ? t->get<qint64>() : qint64(std::llround(ms))});
    }
    return events;
}

} // namespace

PlayerXpStore::PlayerXpStore() : SyncedStore(Mode::InMemory, QStringLiteral("xp"), QStringLiteral("_guest"))
{
}

PlayerXpStore &PlayerXpStore::instance()
{
    return AppSingleton<PlayerXpStore>::instance();
}

void PlayerXpStore::resetState()
{
    resetStore();
    m_pendingLevelUp.reset();
}

void PlayerXpStore::resetForTests()
{
    AppSingleton<PlayerXpStore>::reset();
}

XpData PlayerXpStore::readScope(const QString &scope) const
{
    const QDateTime now = StoreClock::now();
    XpData d;
    d.total = readInt(kTotalKey, scope).value_or(0);
    d.day = StoreClock::dayKey(now);
    for (XpActivity a : XpActivityX::all()) {
        if (const auto ms = readInt(lastKey(a), scope))
            d.lastDoneMs.insert(a, *ms);
        // The day is part of the key, so the counters of earlier days lapse simply by not being
        // read.
        if (const auto count = readInt(todayCountKey(a, d.day), scope); count && *count != 0)
            d.today.insert(a, int(*count));
    }
    if (const auto text = readString(kEventsKey, scope, true)) {
        // Text that does not parse leaves the log empty, while total, times and counters are kept.
        if (const auto parsed = json::parse(text->toUtf8()))
            d.events = eventsFromJson(*parsed);
    }
    pruneEvents(d.events, now.toMSecsSinceEpoch());
    return d;
}

void PlayerXpStore::writeScope(const QString &scope, const XpData &d)
{
    writeInt(kTotalKey, scope, d.total);
    for (XpActivity a : XpActivityX::all()) {
        if (d.lastDoneMs.contains(a))
            writeInt(lastKey(a), scope, d.lastDoneMs.value(a));
        // A missing counter reads as 0, so a zero is written only over another value.
        const QString countKey = todayCountKey(a, d.day);
        if (readInt(countKey, scope).value_or(0) != d.today.value(a, 0))
            writeInt(countKey, scope, d.today.value(a, 0));
    }
    writeString(kEventsKey, scope, QString::fromUtf8(json::dumpCompact(eventsJson(d.events))));
}

XpData PlayerXpStore::mergeGuest(const XpData &user, const XpData &guest) const
{
    const QDateTime now = StoreClock::now();
    XpData merged = user;
    // The larger total, not the sum: 300 and 120 give 300, so merging the same guest twice adds
    // nothing.
    merged.total = std::max(user.total, guest.total);
    for (auto it = guest.lastDoneMs.cbegin(); it != guest.lastDoneMs.cend(); ++it) {
        if (!merged.lastDoneMs.contains(it.key()) || merged.lastDoneMs.value(it.key()) < it.value())
            merged.lastDoneMs.insert(it.key(), it.value());
    }
    appendMissing(merged.events, guest.events);
    pruneEvents(merged.events, now.toMSecsSinceEpoch());
    // The joined log can hold awards of today from both sides, so neither side's counters fit any
    // more: two in one log and one other in the other make three.
    rebuildToday(merged, now);
    return merged;
}

CloudMergeOutcome PlayerXpStore::mergeFromCloud(XpData &local, const cloud::Value &field, const QString &) const
{
    // Without a usable cloud field nothing changes locally, and the second value reports that the
    // two sides differ.
    if (!field.isMap())
        return {false, true};
    const QDateTime now = StoreClock::now();
    const CloudXp cloudXp = readCloud(field);
    // Compared before local.total is raised at the end; afterwards a larger cloud total could no
    // longer be noticed.
    bool changed = cloudXp.total > local.total;
    for (auto it = cloudXp.lastDone.cbegin(); it != cloudXp.lastDone.cend(); ++it) {
        if (!local.lastDoneMs.contains(it.key()) || local.lastDoneMs.value(it.key()) < it.value()) {
            local.lastDoneMs.insert(it.key(), it.value());
            changed = true;
        }
    }
    appendMissing(local.events, cloudXp.events, &changed);
    pruneEvents(local.events, now.toMSecsSinceEpoch());
    if (changed)
        rebuildToday(local, now);
    local.total = std::max(local.total, cloudXp.total);
    // local.total is the larger one by now, so the totals differ here only when the local side was
    // ahead. Cloud 500 and local 300 give {true, true}; cloud 300 and local 500 with equal times
    // and logs give {false, true}.
    return {changed, cloudXp.total != local.total || changed};
}

XpData PlayerXpStore::mergeWithCloud(const XpData &snapshot, const cloud::Value &field) const
{
    XpData merged = snapshot;
    if (!field.isMap())
        return merged;
    const CloudXp cloudXp = readCloud(field);
    merged.total = std::max(snapshot.total, cloudXp.total);
    // Starts from the cloud's times and log and adds those of the snapshot. The counters stay as
    // the snapshot had them, since toCloud() does not use them.
    merged.lastDoneMs = cloudXp.lastDone;
    for (auto it = snapshot.lastDoneMs.cbegin(); it != snapshot.lastDoneMs.cend(); ++it) {
        if (!merged.lastDoneMs.contains(it.key()) || merged.lastDoneMs.value(it.key()) < it.value())
            merged.lastDoneMs.insert(it.key(), it.value());
    }
    merged.events = cloudXp.events;
    appendMissing(merged.events, snapshot.events);
    pruneEvents(merged.events, StoreClock::nowMs());
    return merged;
}

cloud::Map PlayerXpStore::toCloud(const XpData &d) const
{
    cloud::Map lastDone;
    for (auto it = d.lastDoneMs.cbegin(); it != d.lastDoneMs.cend(); ++it)
        lastDone[XpActivityX::nameOf(it.key())] = cloud::Value(it.value());
    cloud::Array events;
    for (const XpEvent &e : d.events)
        events.push_back(cloud::Map{{QStringLiteral("k"), XpActivityX::nameOf(e.activity)}, {QStringLiteral("t"), e.atMs}});
    // Level and title are derived from the total for each upload; readCloud() ignores them, so the
    // total alone decides.
    const PlayerLevel level = levelFromXp(d.total);
    return cloud::Map{
        {QStringLiteral("total"), cloud::Value(d.total)},
        {QStringLiteral("lastDone"), cloud::Value(std::move(lastDone))},
        {QStringLiteral("events"), cloud::Value(std::move(events))},
        {QStringLiteral("level"), cloud::Value(level.level)},
        {QStringLiteral("title"), cloud::Value(level.title)},
    };
}

bool PlayerXpStore::takeMerged(XpData &local, const XpData &merged) const
{
    // A push hands back only a larger total; its joined times and log stay in the cloud.
    if (merged.total <= local.total)
        return false;
    local.total = merged.total;
    return true;
}

XpPreview PlayerXpStore::preview(XpActivity activity, std::optional<XpGrade> grade) const
{
    const QDateTime now = StoreClock::now();
    // Works on a copy because the method is const: a change of day is rebuilt for this calculation
    // only, and award() rolls the state itself over.
    XpData d = m_state;
    // The counters roll over at local midnight, also while the program runs.
    if (d.day != StoreClock::dayKey(now))
        rebuildToday(d, now);
    const std::optional<qint64> last =
        d.lastDoneMs.contains(activity) ? std::optional<qint64>(d.lastDoneMs.value(activity)) : std::nullopt;
    const double factor = XpMath::varietyFactor(activity, last, d.events, now.toMSecsSinceEpoch());
    return XpMath::compute(XpActivityX::xpFor(activity, grade), factor, d.today.value(activity, 0));
}

QCoro::Task<XpAward> PlayerXpStore::award(XpActivity activity, std::optional<XpGrade> grade)
{
    // Both waits come before the clock and the state are read. Nothing below suspends again, so
    // valuing, updating and writing all work on the same state.
    co_await ensureLoaded();
    co_await awaitCloudIdle();
    const QDateTime now = StoreClock::now();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // Has to happen before the counter is raised, or the award would be added to the count of an
    // earlier day.
    if (m_state.day != StoreClock::dayKey(now))
        rebuildToday(m_state, now);
    // Valued before the award enters the state: afterwards the last time would be now, which
    // removes the bonus for rest days, and the counter and the log would already include this
    // award.
    const XpPreview worth = preview(activity, grade);
    const PlayerLevel before = levelFromXp(m_state.total);

    m_state.total += worth.xp;
    m_state.today[activity] = m_state.today.value(activity, 0) + 1;
    m_state.lastDoneMs.insert(activity, nowMs);
    m_state.events.append(XpEvent{activity, nowMs});
    pruneEvents(m_state.events, nowMs);
    // Written before changed() and the push, so that both follow a stored state.
    writeScope(m_scope, m_state);

    const PlayerLevel after = levelFromXp(m_state.total);
    const XpAward result{before.level, after.level, after.title};
    // A new level-up replaces one that was not taken yet; an award without a level-up leaves the
    // waiting one alone. It is set before changed(), so that a listener can already take it.
    if (result.leveledUp())
        m_pendingLevelUp = result;
    Q_EMIT changed();
    startPush();
    co_return result;
}

std::optional<XpAward> PlayerXpStore::takeLevelUp()
{
    // Hands out a level-up once: the exchange clears it, and further calls give nullopt until an
    // award raises the level again.
    return std::exchange(m_pendingLevelUp, std::nullopt);
}
