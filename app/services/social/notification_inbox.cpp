/*
 * Works on the signed-in user's notifications, duel challenges and friend requests in the cloud
 * store. The query builders, the visibility filter and deleteBatches() only prepare data;
 * clearAll() joins the two queries and the batching into one sweep. Answering a friend request
 * goes through FriendList first and removes the notification last, so an exception on the way
 * leaves the notification in place. The coroutines take their texts by value because a reference
 * could dangle while they are suspended.
 */
#include "services/social/notification_inbox.h"

#include "services/pvp_result_import.h"
#include "services/social/duel_records.h"
#include "services/social/friend_list.h"
#include "services/social/notification_records.h"
#include "services/social/social_common.h"

namespace NotificationInbox {

namespace {

QString notificationPath(const QString &id)
{
    return QString::fromLatin1(NotificationRecords::kNotifications) + QLatin1Char('/') + id;
}

QCoro::Task<std::vector<cloud::DocSnapshot>> pendingRequestsFrom(QString senderId)
{
    const std::optional<QString> uid = social::currentUid();
    // Throwing here, rather than giving an empty list, matters to rejectFriendRequest(): it takes
    // an empty list as "no longer pending" and goes on to delete the notification.
    if (!uid)
        throw social::SocialError(QStringLiteral("Nicht eingeloggt"));
    // Direction counts: a request the user sent to this person has the two ids the other way round
    // and does not match.
    cloud::Query q = cloud::Query::of(QStringLiteral("friend_requests"))
                         .whereEqual(QStringLiteral("targetId"), *uid)
                         .whereEqual(QStringLiteral("requesterId"), senderId)
                         .whereEqual(QStringLiteral("status"), "pending");
    const cloud::QuerySnapshot s = co_await CloudStore::instance().query(std::move(q));
    co_return s.docs;
}

} // namespace

cloud::Query notificationsQuery(const QString &uid)
{
    return cloud::Query::of(QString::fromLatin1(NotificationRecords::kNotifications)).whereEqual(QStringLiteral("uid"), uid);
}

cloud::Query openChallengesQuery(const QString &uid)
{
    return cloud::Query::of(QString::fromLatin1(Duel::kCollection))
        .whereEqual(QStringLiteral("opponentUid"), uid)
        .whereEqual(QStringLiteral("status"), Duel::kWaitingForOpponent);
}

bool isVisible(const cloud::Map &n)
{
    const QString type = social::text(n, "type");
    if (type == QLatin1String("pvp_challenge"))
        return false;
    // A "result" that is missing or not a text reads as "", which differs from "pending", so such
    // an entry stays visible.
    return !(type == QLatin1String("pvp_result") && social::text(n, "result") == QLatin1String("pending"));
}

std::vector<cloud::DocSnapshot> visible(const std::vector<cloud::DocSnapshot> &notifications)
{
    std::vector<cloud::DocSnapshot> out;
    for (const cloud::DocSnapshot &d : notifications) {
        if (isVisible(d.data))
            out.push_back(d);
    }
    return out;
}

std::vector<cloud::Batch> deleteBatches(const QStringList &paths)
{
    std::vector<cloud::Batch> batches;
    cloud::Batch current;
    // Closes the current batch when it is full, or at the end with whatever is left: 1000 paths
    // give 450, 450 and 100. For 900 paths the forced call finds an empty batch and adds nothing.
    auto commitIfNeeded = [&](bool force) {
        if (current.size() >= kDeletesPerBatch || (force && !current.isEmpty())) {
            batches.push_back(std::move(current));
            // A moved-from batch is not relied on to be empty; a new one starts the next count at
            // zero.
            current = cloud::Batch();
        }
    };
    for (const QString &path : paths) {
        current.remove(path);
        commitIfNeeded(false);
    }
    commitIfNeeded(true);
    return batches;
}

QCoro::Task<void> clearAll()
{
    const std::optional<QString> uid = social::currentUid();
    if (!uid)
        co_return;
    CloudStore &store = CloudStore::instance();
    // Both queries finish before the first delete, so a read that throws leaves everything in
    // place.
    const cloud::QuerySnapshot notifications = co_await store.query(notificationsQuery(*uid));
    const cloud::QuerySnapshot challenges = co_await store.query(openChallengesQuery(*uid));
    QStringList paths;
    for (const cloud::DocSnapshot &d : notifications.docs)
        paths << d.path;
    for (const cloud::DocSnapshot &d : challenges.docs)
        paths << d.path;
    for (cloud::Batch &batch : deleteBatches(paths))
        co_await store.commit(std::move(batch));
}

QCoro::Task<void> acceptFriendRequest(QString notificationId, QString senderId)
{
    const std::vector<cloud::DocSnapshot> found = co_await pendingRequestsFrom(senderId);
    if (found.empty())
        throw social::SocialError(QStringLiteral("Keine offene Anfrage gefunden"));
    co_await FriendList::instance()->acceptFriendRequest(found.front().id);
    co_await deleteNotification(notificationId);
}

QCoro::Task<void> rejectFriendRequest(QString notificationId, QString senderId)
{
    const std::vector<cloud::DocSnapshot> found = co_await pendingRequestsFrom(senderId);
    if (!found.empty())
        co_await FriendList::instance()->rejectFriendRequest(found.front().id);
    co_await deleteNotification(notificationId);
}

QCoro::Task<void> deleteNotification(QString notificationId)
{
    co_await CloudStore::instance().remove(notificationPath(notificationId));
}

QCoro::Task<void> declineChallenge(QString challengeId)
{
    co_await CloudStore::instance().remove(QString::fromLatin1(Duel::kCollection) + QLatin1Char('/') + challengeId);
}

QCoro::Task<void> syncPvpResultsFromNotifications()
{
    co_await PvpResultImport::syncFromNotifications();
}

} // namespace NotificationInbox
