/*
 * Keeps one list of friends and open friend requests for the signed-in user, fed by two live
 * queries on `friend_requests`: one for requests that target the user, one for requests the user
 * sent. Each snapshot is stored in a member, and once both sides are there rebuild() merges them
 * into one entry per pair of users, publishes the list and caches it in the preferences under the
 * uid. A change of the auth state drops listeners and list and loads again. The operations write
 * to the cloud; where they also patch the list, that holds only until the next rebuild. Code after
 * a co_await has to expect that list, user or listeners have changed.
 */
#include "services/social/friend_list.h"

#include "services/accounts/nickname_format.h"
#include "services/cloud/cloud_auth.h"
#include "services/preferences.h"
#include "services/social/notification_inbox.h"
#include "services/social/notification_records.h"
#include "services/social/social_common.h"
#include "utils/debug_log.h"
#include "utils/run_detached.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <nlohmann/json.hpp>

// GCC 12 flags coroutine frames that hold file-local types; a frame never leaves this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"

using social::SocialError;

namespace {

const QString kRequests = QStringLiteral("friend_requests");

QString requestPath(const QString &id)
{
    return kRequests + QLatin1Char('/') + id;
}

QString userPath(const QString &uid)
{
    return QStringLiteral("users/") + uid;
}

QString shortUserName(const QString &uid)
{
    return QStringLiteral("User_") + uid.left(8);
}

// The other party of an entry seen from uid; none when uid is neither side.
std::optional<QString> otherUid(const Friend &f, const QString &uid)
{
    if (f.requesterId == uid)
        return f.targetId;
    if (f.targetId == uid)
        return f.requesterId;
    return std::nullopt;
}

// A request stored without a status counts as pending, so addFriend() and rebuild() treat it as
// open.
QString statusOf(const cloud::Map &doc)
{
    return social::text(doc, "status", QStringLiteral("pending"));
}

// Indexed by the numeric value of FriendStatus in both directions, so the order here must match
// the enum. A further status needs its name here and a higher loop bound in friendFromJson(). The
// names are also what the cache stores, so renaming one changes how existing entries are read.
const char *const kStatusNames[] = {"pending", "sent", "accepted", "rejected"};

// Tells absent from malformed: a missing key or a JSON null gives none, any other non-string value
// throws, which makes loadLocalFriends() drop the whole entry.
std::optional<QString> jsonText(const nlohmann::ordered_json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw std::invalid_argument(std::string("Friend: ") + key + " is not a text");
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

QString friendStatusName(FriendStatus status)
{
    return QString::fromLatin1(kStatusNames[int(status)]);
}

QString friendStatusText(FriendStatus status)
{
    return QStringLiteral("FriendStatus.") + friendStatusName(status);
}

// Cache format of one entry, read back by friendFromJson(). A missing note is written as null and
// not as "", so that no note and an empty note stay distinct after a round trip.
nlohmann::ordered_json friendToJson(const Friend &f)
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["id"] = f.id.toStdString();
    j["nickname"] = f.nickname.toStdString();
    j["localNote"] = f.localNote ? nlohmann::ordered_json(f.localNote->toStdString()) : nlohmann::ordered_json();
    j["status"] = friendStatusName(f.status).toStdString();
    j["requesterId"] = f.requesterId.toStdString();
    j["targetId"] = f.targetId.toStdString();
    return j;
}

// Lenient about missing fields, strict about types: absent texts become empty, but a non-object or
// a text field of another type throws.
Friend friendFromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw std::invalid_argument("Friend: not an object");
    Friend f;
    f.id = jsonText(json, "id").value_or(QString());
    f.nickname = jsonText(json, "nickname").value_or(QString());
    f.localNote = jsonText(json, "localNote");
    f.requesterId = jsonText(json, "requesterId").value_or(QString());
    f.targetId = jsonText(json, "targetId").value_or(QString());
    // This default stays when the status is missing, is not a string or matches none of the four
    // names.
    f.status = FriendStatus::accepted;
    const auto it = json.find("status");
    if (it != json.end() && it->is_string()) {
        const QString name = QString::fromStdString(it->get<std::string>());
        for (int i = 0; i < 4; ++i) {
            if (name == QLatin1String(kStatusNames[i]))
                f.status = FriendStatus(i);
        }
    }
    return f;
}

// --- lifecycle ----------------------------------------------------------------------------

// Forwards to the list's own cloud half; the list outlives it.
class FriendList::CloudHalf final : public FriendListBackend {
public:
    explicit CloudHalf(FriendList &list) : m_list(list) {}
    // The argument is ignored because this half is bound to one list at construction; FriendList
    // passes itself here anyway.
    QCoro::Task<void> loadFriends(FriendList &) override { return m_list.loadFromCloud(); }
    QCoro::Task<void> refreshFriendsForCurrentUser(FriendList &) override { return m_list.reloadFromCloud(); }
    QCoro::Task<std::optional<QString>> readCloudNickname() override { return m_list.readCloudNickname(); }
    // Ends the subscriptions held by the list itself, since this object has none of its own.
    void dispose() override { m_list.stopCloud(); }

private:
    FriendList &m_list;
};

// Reads just the locally stored nickname, so that one is available before any cloud access.
// Friends are not loaded until a backend is set.
FriendList::FriendList(QObject *parent) : QObject(parent)
{
    const std::optional<QString> stored = Preferences::instance().getString(QLatin1String(kNicknameKey));
    // A stored nickname that fails the current format counts as none, but the preference itself is
    // left as it is.
    m_nickname = stored && isCurrentNicknameFormat(*stored) ? stored : std::nullopt;
}

FriendList::~FriendList()
{
    // The backend may be another implementation that knows nothing of this list's subscriptions,
    // so stopCloud() runs as well. After a CloudHalf it runs twice, which does no harm: resetting
    // an empty member changes nothing.
    if (m_backend)
        m_backend->dispose();
    stopCloud();
}

FriendList *FriendList::instance()
{
    return &AppSingleton<FriendList>::instance();
}

// Attaches the shared instance on the first call and does nothing afterwards. The flag is set
// before attach(), so a nested call made from there returns at once.
void FriendList::ensureInstalled()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    instance()->attach();
}

void FriendList::attach()
{
    // The backend goes in before the auth subscription, because a state change reaches the cloud
    // through m_backend; without one, refreshFriendsForCurrentUser() would just clear the list.
    setBackend(std::make_shared<CloudHalf>(*this));
    // The callback can be invoked after the list is destroyed, so it holds a QPointer and not
    // `this`.
    QPointer<FriendList> self(this);
    m_authSub = CloudAuth::instance().onStateChanged([self](const std::optional<cloud::User> &) {
        if (self)
            runDetached(self->refreshFriendsForCurrentUser(), QStringLiteral("FriendList"));
    });
}

// Leaves m_loadedUid and the entries alone. A later loadFromCloud() for the same user still starts
// new listeners, because it also checks that both subscriptions exist.
void FriendList::stopCloud()
{
    m_authSub.reset();
    stopListeners();
}

void FriendList::dispose()
{
    if (m_backend)
        m_backend->dispose();
    // With a null receiver and a null slot this drops each existing connection to changed(),
    // whoever made it.
    disconnect(this, &FriendList::changed, nullptr, nullptr);
}

// --- nickname and entries -------------------------------------------------------------------

QCoro::Task<void> FriendList::loadNickname()
{
    std::optional<QString> cloudNickname;
    // The local shared_ptr keeps the backend alive during the await, even if setBackend() replaces
    // m_backend meanwhile.
    if (const std::shared_ptr<FriendListBackend> backend = m_backend) {
        QPointer<FriendList> self(this);
        try {
            cloudNickname = co_await backend->readCloudNickname();
        } catch (const std::exception &) {
            // A failed cloud read falls back to the local preference.
        }
        // The list may have been destroyed during the await; from here on members are used, so
        // this check has to come first.
        if (!self)
            co_return;
    }
    // The cloud value wins, and the preference is read only when the cloud gave none. The format
    // check comes after that choice: a cloud nickname in another format ends as no nickname and
    // does not fall back to the local one.
    const std::optional<QString> nickname =
        cloudNickname ? cloudNickname : Preferences::instance().getString(QLatin1String(kNicknameKey));
    m_nickname = nickname && isCurrentNicknameFormat(*nickname) ? nickname : std::nullopt;
    Q_EMIT changed();
}

// Writes memory and preferences but not the user document, so the next loadNickname() again
// prefers whatever nickname the cloud holds.
void FriendList::setNickname(const QString &nickname)
{
    m_nickname = nickname;
    Preferences::instance().setString(QLatin1String(kNicknameKey), nickname);
    Q_EMIT changed();
}

QList<Friend> FriendList::acceptedFriends() const
{
    QList<Friend> out;
    for (const Friend &f : m_friends) {
        if (f.status == FriendStatus::accepted)
            out.append(f);
    }
    return out;
}

// Replaces the whole list and emits changed() on each call, even when nothing differs. It does not
// touch the cache: callers that want the list kept call saveFriends() afterwards.
void FriendList::setFriends(const QList<Friend> &friends)
{
    m_friends = friends;
    Q_EMIT changed();
}

void FriendList::clearFriends()
{
    m_friends.clear();
    Q_EMIT changed();
}

QCoro::Task<void> FriendList::loadFriends()
{
    if (const std::shared_ptr<FriendListBackend> backend = m_backend)
        co_await backend->loadFriends(*this);
    else
        clearFriends();  // nobody can be signed in without the cloud half
}

QCoro::Task<void> FriendList::refreshFriendsForCurrentUser()
{
    if (const std::shared_ptr<FriendListBackend> backend = m_backend)
        co_await backend->refreshFriendsForCurrentUser(*this);
    else
        clearFriends();
}

// Installs a backend and starts the nickname and friends loads side by side, without waiting for
// either. A null backend just removes the current one and leaves the entries as they are.
void FriendList::setBackend(std::shared_ptr<FriendListBackend> backend)
{
    // The old backend is disposed before the new loads start: CloudHalf::dispose() stops this
    // list's listeners and would otherwise end the new ones. Passing the installed backend again
    // skips the disposal and only repeats the loads.
    if (m_backend && m_backend != backend)
        m_backend->dispose();
    m_backend = std::move(backend);
    if (!m_backend)
        return;
    runDetached(loadNickname(), QStringLiteral("FriendList: nickname"));
    runDetached(loadFriends(), QStringLiteral("FriendList: friends"));
}

// Puts the smaller uid first, so both directions give the same id: ("u2", "u1") and ("u1", "u2")
// both become "u1_u2". It serves as the document id of new requests and as the key that merges
// duplicates in rebuild().
QString FriendList::friendshipDocId(const QString &a, const QString &b)
{
    return a < b ? a + QLatin1Char('_') + b : b + QLatin1Char('_') + a;
}

QString FriendList::prefsKey(const QString &uid)
{
    return QStringLiteral("friends_") + uid;
}

// Caches the list under the uid signed in at this moment, so the entries in memory must already
// belong to that user. Does nothing when signed out.
void FriendList::saveFriends()
{
    const std::optional<QString> uid = social::currentUid();
    if (!uid)
        return;
    QStringList entries;
    for (const Friend &f : friends())
        entries << QString::fromStdString(friendToJson(f).dump());
    Preferences::instance().setStringList(prefsKey(*uid), entries);
}

// Shows the entries cached for this uid until the listeners deliver. Nothing is written back.
void FriendList::loadLocalFriends(const QString &uid)
{
    Preferences &prefs = Preferences::instance();
    // An entry under the bare key names no user, so it cannot be assigned to an account and is
    // removed unread.
    if (prefs.contains(QStringLiteral("friends")))
        prefs.remove(QStringLiteral("friends"));
    QList<Friend> list;
    for (const QString &entry : prefs.getStringList(prefsKey(uid)).value_or(QStringList())) {
        // An unreadable entry is dropped; the next snapshot rebuilds the list anyway.
        try {
            list << friendFromJson(nlohmann::ordered_json::parse(entry.toStdString()));
        } catch (const std::exception &e) {
            logComponent(QStringLiteral("FriendList"), QStringLiteral("cache entry skipped: ") + QString::fromUtf8(e.what()));
        }
    }
    setFriends(list);
}

// Starts one listener per direction. Each snapshot replaces that side's documents as a whole and
// triggers a rebuild; the error handler does nothing, so the last documents stay in place. The
// pointer to member lets one lambda fill either m_incoming or m_outgoing.
void FriendList::startListeners(const QString &uid)
{
    QPointer<FriendList> self(this);
    // One side of the requests: the field that names this user, and where its documents go.
    auto listenTo = [&](const char *field, std::optional<std::vector<cloud::DocSnapshot>> FriendList::*docs) {
        return CloudStore::instance().listen(
            cloud::Query::of(kRequests).whereEqual(QString::fromLatin1(field), uid),
            [self, docs](const cloud::QuerySnapshot &s) {
                if (!self)
                    return;
                (self.data()->*docs) = s.docs;
                runDetached(self->rebuild(), QStringLiteral("FriendList"));
            },
            [](const cloud::CloudError &) {});
    };
    m_incomingSub = listenTo("targetId", &FriendList::m_incoming);
    m_outgoingSub = listenTo("requesterId", &FriendList::m_outgoing);
}

// The documents go back to none and not to an empty list: rebuild() reads none as "not delivered
// yet", so a rebuild suspended in its await gives up, and a new one waits for fresh snapshots of
// both sides.
void FriendList::stopListeners()
{
    m_incomingSub.reset();
    m_outgoingSub.reset();
    m_incoming.reset();
    m_outgoing.reset();
}

// Brings list and listeners in line with the signed-in user: signed out clears everything, the
// same user with both listeners running changes nothing, any other case starts afresh.
QCoro::Task<void> FriendList::loadFromCloud()
{
    const std::optional<QString> uid = social::currentUid();
    if (!uid) {
        stopListeners();
        m_loadedUid.reset();
        setFriends({});
        co_return;
    }
    if (m_loadedUid == uid && m_incomingSub && m_outgoingSub)
        co_return;
    stopListeners();
    // The cache goes in before the listeners start. That way it cannot overwrite entries built
    // from a snapshot, and rebuild() finds the cached aliases in the list when the user document
    // lacks them.
    loadLocalFriends(*uid);
    m_loadedUid = uid;
    startListeners(*uid);
}

// Empties the list before anything else, so one user's friends are not shown to the next. Clearing
// m_loadedUid keeps loadFromCloud() from treating the user as already loaded. The cached entries
// stay in the preferences.
QCoro::Task<void> FriendList::reloadFromCloud()
{
    stopListeners();
    m_loadedUid.reset();
    setFriends({});
    if (social::currentUid())
        co_await loadFromCloud();
}

// None when signed out, when no cloud store is installed or when the document has no nickname. A
// failed read throws, and loadNickname() catches it.
QCoro::Task<std::optional<QString>> FriendList::readCloudNickname()
{
    const std::optional<QString> uid = social::currentUid();
    if (!uid || !CloudStore::isInstalled())
        co_return std::nullopt;
    const cloud::DocSnapshot doc = co_await CloudStore::instance().get(userPath(*uid));
    co_return social::optionalText(doc.data, "nickname");
}

// The name that goes into requests and notifications for others to see. A failed read or an empty
// nickname falls back to the shortened uid, so a missing profile does not stop the operation that
// needs a name.
QCoro::Task<QString> FriendList::currentNickname()
{
    const std::optional<QString> uid = social::currentUid();
    if (!uid)
        co_return QStringLiteral("Unknown");
    try {
        const cloud::DocSnapshot doc = co_await CloudStore::instance().get(userPath(*uid));
        const QString nickname = social::text(doc.data, "nickname");
        if (!nickname.isEmpty())
            co_return nickname;
    } catch (const std::exception &) {
    }
    co_return shortUserName(*uid);
}

// One query covers one direction only, so both are asked and joined, a to b first. The ids are
// taken by value because the coroutine still needs them after its first suspension.
QCoro::Task<std::vector<cloud::DocSnapshot>> FriendList::findRequestsBetween(QString a, QString b)
{
    CloudStore &store = CloudStore::instance();
    const cloud::QuerySnapshot first = co_await store.query(
        cloud::Query::of(kRequests).whereEqual(QStringLiteral("requesterId"), a).whereEqual(QStringLiteral("targetId"), b));
    const cloud::QuerySnapshot second = co_await store.query(
        cloud::Query::of(kRequests).whereEqual(QStringLiteral("requesterId"), b).whereEqual(QStringLiteral("targetId"), a));
    std::vector<cloud::DocSnapshot> out;
    // The same document can match both queries only when a equals b; the set keeps it from being
    // listed twice.
    QSet<QString> seen;
    for (const auto *list : {&first.docs, &second.docs}) {
        for (const cloud::DocSnapshot &d : *list) {
            if (!seen.contains(d.id)) {
                seen.insert(d.id);
                out.push_back(d);
            }
        }
    }
    co_return out;
}

// --- rebuild from the cloud ------------------------------------------------------------------

QCoro::Task<void> FriendList::rebuild()
{
    const std::optional<QString> uid = social::currentUid();
    // With one side alone, the entries of the other would vanish from the list, so the first
    // snapshot after a start waits for its counterpart.
    if (!uid || !m_incoming || !m_outgoing)
        co_return;
    // A later snapshot starts a newer rebuild; an older one that finishes after it must not
    // put back the older list.
    const quint64 generation = ++m_rebuildGeneration;
    QPointer<FriendList> self(this);
    try {
        // Aliases by the other user's uid. If the user document cannot be read, the rebuild goes
        // on with the aliases already in the list.
        QHash<QString, QString> aliases;
        try {
            const cloud::DocSnapshot user = co_await CloudStore::instance().get(userPath(*uid));
            const cloud::Value &notes = user.value(QStringLiteral("friendNotes"));
            if (notes.isMap()) {
                for (const auto &[other, alias] : notes.toMap()) {
                    if (alias.isString() && !alias.toString().trimmed().isEmpty())
                        aliases.insert(other, alias.toString().trimmed());
                }
            }
        } catch (const std::exception &) {
        }
        // Any of this can change during the await: list destroyed, newer rebuild started, user
        // switched, listeners stopped. `self` is tested first because the other tests read
        // members. There is no further co_await below, so the state checked here is the state
        // used.
        if (!self || generation != m_rebuildGeneration || social::currentUid() != uid || !m_incoming || !m_outgoing)
            co_return;

        // Aliases in the current list fill the gaps only; one from the user document wins. This
        // keeps an alias that has not reached the cloud.
        for (const Friend &f : friends()) {
            if (!f.hasAlias())
                continue;
            if (const std::optional<QString> other = otherUid(f, *uid); other && !aliases.contains(*other))
                aliases.insert(*other, f.localNote->trimmed());
        }

        QHash<QString, Friend> byPair;
        // Turns one document into an entry and merges it into byPair. Rejected requests and
        // documents lacking either uid are skipped. `iAmTarget` tells which query the document
        // came from, and with that which side is the other user.
        auto consider = [&](const cloud::DocSnapshot &doc, bool iAmTarget) {
            const QString status = statusOf(doc.data);
            if (status == QLatin1String("rejected"))
                return;
            const QString requesterId = social::text(doc.data, "requesterId");
            const QString targetId = social::text(doc.data, "targetId");
            if (requesterId.isEmpty() || targetId.isEmpty())
                return;
            const QString other = iAmTarget ? requesterId : targetId;
            QString name;
            if (iAmTarget)
                name = social::text(doc.data, "requesterName", QStringLiteral("Unbekannt"));
            else
                name = social::optionalText(doc.data, "targetName").value_or(shortUserName(targetId));
            Friend entry;
            entry.id = doc.id;
            entry.nickname = name;
            if (aliases.contains(other))
                entry.localNote = aliases.value(other);
            // The same open request reads differently on each side: for u1 to u2, u1 sees "sent"
            // and u2 sees "pending". Any status other than accepted or rejected counts as open.
            entry.status = status == QLatin1String("accepted") ? FriendStatus::accepted
                           : iAmTarget                         ? FriendStatus::pending
                                                               : FriendStatus::sent;
            entry.requesterId = requesterId;
            entry.targetId = targetId;

            // Two documents for the same pair share this key. An accepted one replaces an open
            // one; otherwise the first stays and at most takes over a missing note. Incoming
            // documents are considered first, so when u1 and u2 have asked each other, each sees
            // the request they can accept.
            const QString key = friendshipDocId(requesterId, targetId);
            auto it = byPair.find(key);
            if (it == byPair.end()) {
                byPair.insert(key, entry);
            } else if (entry.status == FriendStatus::accepted && it->status != FriendStatus::accepted) {
                if (it->localNote)
                    entry.localNote = it->localNote;
                *it = entry;
            } else if (!it->localNote && entry.localNote) {
                it->localNote = entry.localNote;
            }
        };
        for (const cloud::DocSnapshot &d : *m_incoming)
            consider(d, true);
        for (const cloud::DocSnapshot &d : *m_outgoing)
            consider(d, false);

        // A QHash yields its values in no fixed order, so the list is sorted by lower-cased
        // display name: "anna" comes before "Bernd", which a plain comparison would reverse.
        QList<Friend> list = byPair.values();
        std::stable_sort(list.begin(), list.end(), [](const Friend &a, const Friend &b) {
            return a.displayName().toLower() < b.displayName().toLower();
        });
        setFriends(list);
        saveFriends();
    } catch (const std::exception &) {
    }
}

// --- operations ---------------------------------------------------------------------------

QCoro::Task<void> FriendList::addFriend(QString nickname)
{
    // Sends a request to the owner of a nickname, or accepts that user's own open request if there
    // is one. Each refusal is a SocialError whose text is meant for the user.
    const std::optional<QString> uid = social::currentUid();
    if (!uid)
        throw SocialError(QStringLiteral("Nicht eingeloggt"));
    // Only a well-formed nickname may become a document id.
    const std::optional<QString> key = nicknameDocumentKey(nickname);
    if (!key)
        throw SocialError(QStringLiteral("Benutzer nicht gefunden"));
    const cloud::DocSnapshot entry = co_await CloudStore::instance().get(QStringLiteral("nicknames/") + *key);
    const QString otherId = social::text(entry.data, "uid");
    if (!entry.exists || otherId.isEmpty())
        throw SocialError(QStringLiteral("Benutzer nicht gefunden"));
    if (otherId == *uid)
        throw SocialError(QStringLiteral("Du kannst dich nicht selbst als Freund hinzufügen"));
    // The local list answers without a query in the common case. A rejected entry does not block,
    // so a new request after a rejection is possible.
    for (const Friend &f : friends()) {
        if (otherUid(f, *uid) == otherId && f.status != FriendStatus::rejected)
            throw SocialError(QStringLiteral("Freundschaft oder Anfrage existiert bereits"));
    }
    // The local list can lag behind the cloud, so stored requests in both directions are checked
    // too before anything is written.
    const std::vector<cloud::DocSnapshot> found = co_await findRequestsBetween(*uid, otherId);
    for (const cloud::DocSnapshot &d : found) {
        const QString status = statusOf(d.data);
        if (status == QLatin1String("accepted"))
            throw SocialError(QStringLiteral("Ihr seid bereits Freunde"));
        // An open request from the other side means both want the friendship: if u2 has already
        // asked u1 and u1 now adds u2, that request is accepted and no second one is created.
        if (status == QLatin1String("pending")) {
            if (social::text(d.data, "requesterId") == *uid)
                throw SocialError(QStringLiteral("Anfrage wurde bereits gesendet"));
            co_await acceptFriendRequest(d.id);
            co_return;
        }
    }
    const QString ownNickname = co_await currentNickname();
    cloud::Map request{{"requesterId", *uid},
                       {"targetId", otherId},
                       {"requesterName", ownNickname},
                       {"targetName", nickname},
                       {"status", "pending"},
                       {"timestamp", cloud::Value::serverTimestamp()}};
    // The pair id makes a request between the same two users land on the same document, whichever
    // side sends it.
    co_await CloudStore::instance().set(requestPath(friendshipDocId(*uid, otherId)), std::move(request));
    // Comes after the write, so the other user is not told of a request that was not stored.
    co_await NotificationRecords::add(NotificationRecords::friendRequest(otherId, *uid, ownNickname));
}

// Accepts an incoming request: checks it against the stored document, merges the acceptance and
// removes duplicates in one commit, patches the local list, then sends the notices.
QCoro::Task<void> FriendList::acceptFriendRequest(QString requestId)
{
    const std::optional<QString> uid = social::currentUid();
    if (!uid)
        throw SocialError(QStringLiteral("Nicht eingeloggt"));
    const cloud::DocSnapshot request = co_await CloudStore::instance().get(requestPath(requestId));
    if (!request.exists)
        throw SocialError(QStringLiteral("Freundschaftsanfrage nicht gefunden"));
    const QString requesterId = social::text(request.data, "requesterId");
    const QString targetId = social::text(request.data, "targetId");
    if (requesterId.isEmpty() || targetId.isEmpty())
        throw SocialError(QStringLiteral("Ungültige Freundschaftsanfrage"));
    if (targetId != *uid)
        throw SocialError(QStringLiteral("Du kannst nur eingehende Anfragen annehmen"));

    const QString ownNickname = co_await currentNickname();
    const QString requesterName = social::text(request.data, "requesterName", QStringLiteral("Unbekannt"));
    const QString pairKey = friendshipDocId(requesterId, targetId);
    // Includes the request itself and any others between the two users, in either direction.
    const std::vector<cloud::DocSnapshot> found = co_await findRequestsBetween(requesterId, targetId);

    // The pair-key document takes the acceptance when it is this request or another request
    // in the same direction. Only its target may accept, and a target cannot create it, so a
    // request under an older id without such a document is accepted where it stands.
    const cloud::DocSnapshot *accepted = &request;
    // Example: request "old1" from u2 to u1 has pair key "u1_u2". If a document with that id
    // exists and u2 is its requester, it takes the acceptance and "old1" is removed below; if not,
    // "old1" itself is accepted.
    if (requestId != pairKey) {
        for (const cloud::DocSnapshot &d : found) {
            if (d.id == pairKey && social::text(d.data, "requesterId") == requesterId)
                accepted = &d;
        }
    }
    const QString acceptedId = accepted->id;
    QString targetName = social::text(accepted->data, "targetName");
    if (targetName.isEmpty())
        targetName = ownNickname;
    // The time of the request is kept; server time only fills in when none is stored.
    const cloud::Value &stamp = accepted->value(QStringLiteral("timestamp"));
    // The requester's name belongs to the requester: it is left as stored.
    cloud::Map fields{{"requesterId", requesterId},
                      {"targetId", targetId},
                      {"targetName", targetName},
                      {"status", "accepted"},
                      {"acceptedAt", cloud::Value::serverTimestamp()},
                      {"timestamp", stamp.isNull() ? cloud::Value::serverTimestamp() : stamp}};
    // The acceptance and the removal of the other documents go in one commit, so the pair is left
    // with a single document. A failure throws here, before the local list or any notice is
    // touched.
    cloud::Batch batch;
    batch.merge(requestPath(acceptedId), std::move(fields));
    for (const cloud::DocSnapshot &d : found) {
        if (d.id != acceptedId)
            batch.remove(requestPath(d.id));
    }
    co_await CloudStore::instance().commit(std::move(batch));

    // Patches the list at once so that it need not wait for the next snapshot. It is read here,
    // after the awaits, to build on the current entries.
    QList<Friend> list = friends();
    Friend entry{acceptedId, requesterName, std::nullopt, FriendStatus::accepted, requesterId, targetId};
    // The accepted document may have another id than the entry shown, so the uids are compared as
    // well; otherwise the friend could appear twice. The user's own note is carried over.
    auto it = std::find_if(list.begin(), list.end(), [&](const Friend &f) {
        return f.id == requestId || f.id == pairKey || friendshipDocId(f.requesterId, f.targetId) == pairKey;
    });
    if (it != list.end()) {
        entry.localNote = it->localNote;
        *it = entry;
    } else {
        list << entry;
    }
    setFriends(list);
    saveFriends();

    // The friendship stands once the batch is in: what follows tidies the inbox and tells the
    // requester.
    co_await dropRequestNotices(*uid, requesterId);
    // Failures are logged and not thrown, or the caller would report a failed acceptance that is
    // already stored. The push has its own try, so it is attempted even when this notification
    // fails.
    try {
        co_await NotificationRecords::add(NotificationRecords::friendAccepted(requesterId, *uid, ownNickname));
    } catch (const std::exception &e) {
        logComponent(QStringLiteral("FriendList"), QStringLiteral("friend_accepted notification failed: ")
                                                       + QString::fromUtf8(e.what()));
    }
    try {
        co_await NotificationRecords::addPush(NotificationRecords::friendAcceptedPush(*uid, requesterId, ownNickname));
    } catch (const std::exception &e) {
        logComponent(QStringLiteral("FriendList"), QStringLiteral("friend_accepted push request failed: ")
                                                       + QString::fromUtf8(e.what()));
    }
}

// Deletes the friend_request notices that requesterId caused in uid's inbox. Errors are only
// logged, because callers run this after their main write has succeeded.
QCoro::Task<void> FriendList::dropRequestNotices(QString uid, QString requesterId)
{
    try {
        cloud::Query q = NotificationInbox::notificationsQuery(uid)
                             .whereEqual(QStringLiteral("senderId"), requesterId)
                             .whereEqual(QStringLiteral("type"), "friend_request");
        const cloud::QuerySnapshot notices = co_await CloudStore::instance().query(std::move(q));
        if (notices.docs.empty())
            co_return;
        cloud::Batch batch;
        for (const cloud::DocSnapshot &d : notices.docs)
            batch.remove(d.path);
        co_await CloudStore::instance().commit(std::move(batch));
    } catch (const std::exception &e) {
        logComponent(QStringLiteral("FriendList"), QStringLiteral("friend_request notification not removed: ")
                                                       + QString::fromUtf8(e.what()));
    }
}

// Marks the request as rejected and keeps the document. rebuild() skips rejected documents, so the
// entry leaves the list with the next snapshot; nothing is patched here.
QCoro::Task<void> FriendList::rejectFriendRequest(QString requestId)
{
    const std::optional<QString> uid = social::currentUid();
    if (!uid)
        throw SocialError(QStringLiteral("Nicht eingeloggt"));
    const cloud::DocSnapshot request = co_await CloudStore::instance().get(requestPath(requestId));
    if (!request.exists)
        throw SocialError(QStringLiteral("Freundschaftsanfrage nicht gefunden"));
    const QString requesterId = social::text(request.data, "requesterId");
    if (requesterId.isEmpty())
        throw SocialError(QStringLiteral("Ungültige Freundschaftsanfrage"));
    if (social::text(request.data, "targetId") != *uid)
        throw SocialError(QStringLiteral("Du kannst nur eingehende Anfragen ablehnen"));
    cloud::Map rejected{{"status", "rejected"}};
    co_await CloudStore::instance().update(requestPath(requestId), std::move(rejected));
    co_await dropRequestNotices(*uid, requesterId);
    const QString ownNickname = co_await currentNickname();
    co_await NotificationRecords::add(NotificationRecords::friendRejected(requesterId, *uid, ownNickname));
}

// Withdraws a request the user sent. It is looked up in the local list, and an unknown id or a
// signed-out user ends the call silently.
QCoro::Task<void> FriendList::cancelFriendRequest(QString requestId)
{
    const std::optional<QString> uid = social::currentUid();
    if (!uid)
        co_return;
    QList<Friend> list = friends();
    auto it = std::find_if(list.begin(), list.end(), [&](const Friend &f) { return f.id == requestId; });
    if (it == list.end())
        co_return;
    if (it->requesterId != *uid)
        throw SocialError(QStringLiteral("Du kannst nur gesendete Anfragen zurückziehen"));
    co_await CloudStore::instance().remove(requestPath(requestId));
    // Read again because a snapshot may have replaced the list during the await; writing back the
    // earlier copy would undo that change.
    list = friends();
    list.removeIf([&](const Friend &f) { return f.id == requestId; });
    setFriends(list);
    saveFriends();
}

// Takes the entry off the list at once and deletes the documents afterwards. Cloud errors are
// swallowed, so an entry whose documents could not be deleted returns with the next rebuild.
QCoro::Task<void> FriendList::removeFriend(QString entryId)
{
    QList<Friend> list = friends();
    std::optional<Friend> removed;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == entryId) {
            removed = list.takeAt(i);
            break;
        }
    }
    setFriends(list);
    QPointer<FriendList> self(this);
    // An id that is not in the list is still tried as a document id.
    if (!removed) {
        try {
            co_await CloudStore::instance().remove(requestPath(entryId));
        } catch (const std::exception &) {
        }
    } else {
        try {
            // Deletes each document between the two users, not just the one shown, since a
            // leftover would bring the entry back in rebuild(). Each deletion has its own try, so
            // one failure does not stop the rest.
            const std::vector<cloud::DocSnapshot> found = co_await findRequestsBetween(removed->requesterId, removed->targetId);
            for (const cloud::DocSnapshot &d : found) {
                try {
                    co_await CloudStore::instance().remove(requestPath(d.id));
                } catch (const std::exception &) {
                }
            }
        } catch (const std::exception &) {
        }
    }
    if (!self)
        co_return;
    // Saves the current list and not the copy from the start, as a rebuild may have run during the
    // awaits.
    saveFriends();
    setFriends(friends());
}

// Sets the user's private alias for a friend, first in list and cache, then in the user document.
// An unknown entry id changes nothing.
QCoro::Task<void> FriendList::updateFriendNote(QString entryId, QString note)
{
    QList<Friend> list = friends();
    auto it = std::find_if(list.begin(), list.end(), [&](const Friend &f) { return f.id == entryId; });
    if (it == list.end())
        co_return;
    it->localNote = note;
    const Friend entry = *it;
    setFriends(list);
    saveFriends();
    const std::optional<QString> uid = social::currentUid();
    if (!uid)
        co_return;
    const std::optional<QString> other = otherUid(entry, *uid);
    if (!other || other->isEmpty())
        co_return;
    try {
        // The cloud gets the trimmed text while the local entry keeps it as typed, until a rebuild
        // takes over the cloud's alias. A note of spaces only counts as empty and deletes the
        // stored alias.
        const QString trimmed = note.trimmed();
        if (!trimmed.isEmpty()) {
            cloud::Map notes{{*other, trimmed}};
            cloud::Map fields{{"friendNotes", cloud::Value(notes)}};
            co_await CloudStore::instance().merge(userPath(*uid), std::move(fields));
        } else {
            // The dotted path addresses one entry of the map, for example "friendNotes.u2", so the
            // aliases of other friends stay.
            cloud::Map fields{{QStringLiteral("friendNotes.") + *other, cloud::Value::fieldDelete()}};
            co_await CloudStore::instance().update(userPath(*uid), std::move(fields));
        }
    } catch (const std::exception &e) {
        logComponent(QStringLiteral("FriendList"), QStringLiteral("alias not stored: ") + QString::fromUtf8(e.what()));
    }
}

// Unlike clearFriends(), this also empties the signed-in user's cache. Cloud documents and
// listeners are untouched, so the next snapshot fills the list again.
void FriendList::clearFriendsList()
{
    setFriends({});
    saveFriends();
}

#pragma GCC diagnostic pop
