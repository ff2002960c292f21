#pragma once

#include "services/cloud/cloud_store.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <vector>

// The inbox's work on the signed-in user's notifications and open duel challenges.
namespace NotificationInbox {

inline constexpr int kDeletesPerBatch = 450;

// The user's notifications, and the duels waiting for the user.
cloud::Query notificationsQuery(const QString &uid);
cloud::Query openChallengesQuery(const QString &uid);

// Shown and counted: everything except "pvp_challenge" and a "pvp_result" still "pending".
bool isVisible(const cloud::Map &notification);
std::vector<cloud::DocSnapshot> visible(const std::vector<cloud::DocSnapshot> &notifications);

// The deletes of these documents in batches of at most kDeletesPerBatch, in order.
std::vector<cloud::Batch> deleteBatches(const QStringList &paths);

// Deletes every notification of the user (hidden ones too) and every open challenge, batch by
// batch; a failing batch stops the run, earlier ones stay done. Nothing when signed out.
QCoro::Task<void> clearAll();

// The friend request behind a "friend_request" notification is answered, then the
// notification deleted. Accepting fails with "Keine offene Anfrage gefunden" when the request
// is no longer pending; rejecting then only deletes the notification.
QCoro::Task<void> acceptFriendRequest(QString notificationId, QString senderId);
QCoro::Task<void> rejectFriendRequest(QString notificationId, QString senderId);

QCoro::Task<void> deleteNotification(QString notificationId);
QCoro::Task<void> declineChallenge(QString challengeId);

// Imports the duel results of the user's notifications into the local history.
QCoro::Task<void> syncPvpResultsFromNotifications();

} // namespace NotificationInbox
