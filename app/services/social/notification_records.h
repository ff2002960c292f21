#pragma once

#include "services/cloud/cloud_store.h"

#include <QCoro/QCoroTask>
#include <QString>

// The in-app notifications (`notifications`) and the push requests for an outside sender
// (`notification_requests`): their record formats and the two writes.
namespace NotificationRecords {

inline constexpr const char *kNotifications = "notifications";
inline constexpr const char *kPushRequests = "notification_requests";

// A notification to `recipientUid` from `senderId` with the common fields (server time
// stamp included) and the extra fields of its type.
cloud::Map notification(const QString &recipientUid, const QString &senderId, const QString &type,
                        const QString &title, const QString &body, const cloud::Map &extra = {});

cloud::Map friendRequest(const QString &recipientUid, const QString &senderId, const QString &senderNickname);
cloud::Map friendAccepted(const QString &recipientUid, const QString &senderId, const QString &acceptorNickname);
cloud::Map friendRejected(const QString &recipientUid, const QString &senderId, const QString &rejecterNickname);

// The result of a duel for its challenger: result is the challenger's "win", "lose" or "draw".
cloud::Map pvpResult(const QString &challengerUid, const QString &opponentUid, const QString &challengeId,
                     const QString &result, int scoreSelf, int scoreOther, const QString &opponentName);
QString pvpResultTitle(const QString &result);
QString pvpResultBody(const QString &result, const QString &opponentName, int scoreSelf, int scoreOther);

// Push requests: the common fields, then those of the type in their order.
cloud::Map pushRequest(const QString &senderUid, const QString &targetUid, const QString &type,
                       const cloud::Map &extra = {});
cloud::Map friendAcceptedPush(const QString &senderUid, const QString &targetUid, const QString &acceptorNickname);
cloud::Map pvpChallengePush(const QString &senderUid, const QString &targetUid, const QString &challengerName,
                            const QString &challengeId);
cloud::Map pvpResultPush(const QString &senderUid, const QString &targetUid, const QString &challengeId,
                         const QString &result, int scoreSelf, int scoreOther, const QString &opponentName);

// The writes; each gives the new document's id.
QCoro::Task<QString> add(cloud::Map notification);
QCoro::Task<QString> addPush(cloud::Map request);

} // namespace NotificationRecords
