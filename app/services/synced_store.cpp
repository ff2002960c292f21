/*
 * Holds the parts of a synced store that do not depend on its value type: scoped preference reads
 * and writes, conversions between JSON and cloud values, and the start and counting of background
 * tasks. The template in the header drives them: a change is stored through the write helpers,
 * then launch runs the push, which waits in awaitCloudIdle before it touches the cloud. Both sides
 * share m_scope, the two counters and m_generation; pushes and synchronisations compare the
 * generation they started with to the current one and stop when it differs.
 */
#include "services/synced_store.h"

#include "services/preferences.h"
#include "utils/json_util.h"
#include "utils/number_text.h"
#include "utils/run_detached.h"
#include <nlohmann/json.hpp>

namespace {

Preferences &prefs()
{
    return Preferences::instance();
}

// Counts the task as pending until it ends, also when it fails.
QCoro::Task<void> counted(QCoro::Task<void> task, int *pending)
{
    struct Pending {
        int *count;
        explicit Pending(int *c) : count(c) { ++*count; }
        ~Pending() { --*count; }
    } guard(pending);
    co_await std::move(task);
}

} // namespace

// m_scope copies the member, not the moved-from parameter, so m_guestScope has to stay declared
// before m_scope in the class.
SyncedStoreBase::SyncedStoreBase(Mode mode, QString cloudField, QString guestScope)
    : m_mode(mode), m_field(std::move(cloudField)), m_guestScope(std::move(guestScope)), m_scope(m_guestScope)
{
}

SyncedStoreBase::~SyncedStoreBase() = default;

QString SyncedStoreBase::scopedKey(const QString &base, const QString &scope)
{
    return base + QStringLiteral("__") + scope;
}

std::optional<QString> SyncedStoreBase::uidOrNull()
{
    try {
        return CloudAuth::instance().uid();
    } catch (...) {
        return std::nullopt;
    }
}

QString SyncedStoreBase::userPath(const QString &uid)
{
    return QStringLiteral("users/") + uid;
}

QCoro::Task<void> SyncedStoreBase::awaitCloudIdle()
{
    // Advisory: after the last wait the caller goes on; the transaction guards the cloud side.
    std::function<bool()> idle = [this] { return m_busy == 0; };
    // Tests m_busy and not m_pending: a launched push waits here while it is itself pending, so it
    // would wait for itself. The constants allow 80 waits of 40 ms, about 3.2 seconds.
    co_await boundedWait(std::move(idle), kIdleWaitMs, kIdleWaitTimes);
}

// Being defined here, the template is instantiated only for the types of the wrappers below; a
// further type needs its wrapper in this file.
template <class T>
std::optional<T> SyncedStoreBase::readWithFallback(std::optional<T> (Preferences::*get)(const QString &) const,
                                                   const QString &base, const QString &scope) const
{
    if (auto v = (prefs().*get)(scopedKey(base, scope)))
        return v;
    if (scope == m_guestScope)
        return (prefs().*get)(base);
    return std::nullopt;
}

std::optional<QStringList> SyncedStoreBase::readStringList(const QString &base, const QString &scope) const
{
    return readWithFallback(&Preferences::getStringList, base, scope);
}

std::optional<double> SyncedStoreBase::readDouble(const QString &base, const QString &scope) const
{
    return readWithFallback(&Preferences::getDouble, base, scope);
}

std::optional<qint64> SyncedStoreBase::readInt(const QString &base, const QString &scope) const
{
    return readWithFallback(&Preferences::getInt, base, scope);
}

std::optional<QString> SyncedStoreBase::readString(const QString &base, const QString &scope, bool emptyFallsBack) const
{
    std::optional<QString> v = prefs().getString(scopedKey(base, scope));
    // With emptyFallsBack, an empty guest text gives way to the bare key even when that is absent,
    // so the result can be none instead of "". A user scope gets its empty text back unchanged.
    const bool absent = !v || (emptyFallsBack && v->isEmpty());
    if (absent && scope == m_guestScope)
        return prefs().getString(base);
    return v;
}

// A write is skipped when reading the key (with the guest's fallback) gives the value already.
void SyncedStoreBase::writeStringList(const QString &base, const QString &scope, const QStringList &value) const
{
    // An absent key differs from any list, so an empty list is stored the first time. A guest list
    // equal to the bare key's is not copied to the scoped key.
    if (readStringList(base, scope) != value)
        prefs().setStringList(scopedKey(base, scope), value);
}

void SyncedStoreBase::writeDouble(const QString &base, const QString &scope, double value) const
{
    const QString key = scopedKey(base, scope);
    // An integer under the key reads as a double too; it is rewritten so the stored type is right.
    if (readDouble(base, scope) != value || prefs().getInt(key))
        prefs().setDouble(key, value);
}

void SyncedStoreBase::writeInt(const QString &base, const QString &scope, qint64 value) const
{
    if (readInt(base, scope) != value)
        prefs().setInt(scopedKey(base, scope), value);
}

void SyncedStoreBase::writeString(const QString &base, const QString &scope, const QString &value) const
{
    // Compares with the scoped key alone, without the fallback, so a guest text equal to the bare
    // one still gets its own copy.
    if (prefs().getString(scopedKey(base, scope)) != value)
        prefs().setString(scopedKey(base, scope), value);
}

void SyncedStoreBase::removeKey(const QString &base, const QString &scope) const
{
    // The bare key stays, so after a removal the guest scope reads the bare value again, if there
    // is one.
    const QString key = scopedKey(base, scope);
    if (prefs().contains(key))
        prefs().remove(key);
}

cloud::Map SyncedStoreBase::fieldWrite(const QString &field, cloud::Map data)
{
    // Set last, so it replaces an "updatedAt" the data may already hold.
    data[QStringLiteral("updatedAt")] = cloud::Value::serverTimestamp();
    cloud::Map write;
    write[field] = cloud::Value(std::move(data));
    return write;
}

// Lets identifiers of different cloud types meet as texts: the integer 7 and the text "7" both
// give "7".
QString SyncedStoreBase::cloudText(const cloud::Value &value)
{
    switch (value.type()) {
    case cloud::Value::Type::String:
        return value.toString();
    case cloud::Value::Type::Int:
        return QString::number(value.toInt());
    case cloud::Value::Type::Double:
        return numberText(value.toDouble());
    case cloud::Value::Type::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case cloud::Value::Type::Null:
        return QStringLiteral("null");
    default:
        return value.debugText();
    }
}

cloud::Value SyncedStoreBase::cloudFromJson(const nlohmann::ordered_json &j)
{
    if (j.is_boolean())
        return cloud::Value(j.get<bool>());
    // Integers are tested before floats to keep the two kinds apart: 3 becomes an Int, 3.0 a
    // Double.
    if (j.is_number_integer())
        return cloud::Value(qint64(j.get<qint64>()));
    if (j.is_number_float())
        return cloud::Value(j.get<double>());
    if (j.is_string())
        return cloud::Value(json::toQString(j.get<std::string>()));
    if (j.is_array()) {
        cloud::Array a;
        for (const auto &item : j)
            a.push_back(cloudFromJson(item));
        return cloud::Value(std::move(a));
    }
    if (j.is_object()) {
        cloud::Map m;
        for (auto it = j.begin(); it != j.end(); ++it)
            m[json::toQString(it.key())] = cloudFromJson(it.value());
        return cloud::Value(std::move(m));
    }
    return cloud::Value();
}

nlohmann::ordered_json SyncedStoreBase::jsonFromCloud(const cloud::Value &value)
{
    using T = cloud::Value::Type;
    switch (value.type()) {
    case T::Bool:
        return value.toBool();
    case T::Int:
        return value.toInt();
    case T::Double:
        return value.toDouble();
    case T::String:
        return json::toStdString(value.toString());
    case T::Timestamp:
        // One way only: cloudFromJson turns these milliseconds into an Int, not back into a time
        // stamp.
        return value.toTimestamp().toMillis();
    case T::Array: {
        // Created as an array explicitly, because a default JSON value is null and an empty list
        // would come out as null; the object below is made the same way.
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (const cloud::Value &item : value.toArray())
            a.push_back(jsonFromCloud(item));
        return a;
    }
    case T::Map: {
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        for (const auto &[key, item] : value.toMap())
            o[json::toStdString(key)] = jsonFromCloud(item);
        return o;
    }
    default:
        return nullptr;
    }
}

void SyncedStoreBase::launch(QCoro::Task<void> task)
{
    // The task holds a pointer to this store's counter, so the store has to outlive it.
    runDetached(counted(std::move(task), &m_pending), QStringLiteral("SyncedStore ") + m_field);
}

void SyncedStoreBase::resetBase()
{
    // m_busy and m_pending are left alone: tasks still running lower them when they end, and
    // zeroing them here would take them below 0.
    ++m_generation;
    m_authSubscription.reset();
    m_scope = m_guestScope;
    m_loaded = false;
    m_hooked = false;
    m_syncedScope.clear();
}
