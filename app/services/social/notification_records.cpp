/*
 * Builds the field maps for two kinds of cloud document and stores them. Each notification builder
 * goes through notification() and each push builder through pushRequest(), which set the common
 * fields and then lay the extra ones over them. The builders write nothing: a caller makes a map
 * and passes it to add() or addPush(), which choose the collection. Titles and bodies are finished
 * German texts, fixed when the map is built, while the push requests carry only raw values.
 */
#include "services/social/notification_records.h"

namespace NotificationRecords {

cloud::Map notification(const QString &recipientUid, const QString &senderId, const QString &type,
                        const QString &title, const QString &body, const cloud::Map &extra)
{
    // "uid" is the recipient and the field NotificationInbox::notificationsQuery() filters by;
    // under another name the entry would not be found for the inbox.
    cloud::Map m{{"uid", recipientUid},
                 {"senderId", senderId},
                 {"type", type},
                 {"title", title},
                 {"body", body},
                 {"timestamp", cloud::Value::serverTimestamp()}};
    // Assignment replaces a field already there, so an extra named "title" or "uid" would override
    // the common one.
    for (const auto &[k, v] : extra)
        m[k] = v;
    return m;
}

cloud::Map friendRequest(const QString &recipientUid, const QString &senderId, const QString &senderNickname)
{
    return notification(recipientUid, senderId, QStringLiteral("friend_request"), QStringLiteral("Neue Freundschaftsanfrage"),
                        senderNickname + QStringLiteral(" möchte dich als Freund hinzufügen"));
}

// The recipient is the person who asked and the sender the one who answered, the reverse of
// friendRequest().
cloud::Map friendAccepted(const QString &recipientUid, const QString &senderId, const QString &acceptorNickname)
{
    return notification(recipientUid, senderId, QStringLiteral("friend_accepted"),
                        QStringLiteral("Freundschaftsanfrage angenommen"),
                        acceptorNickname + QStringLiteral(" hat deine Freundschaftsanfrage angenommen"));
}

cloud::Map friendRejected(const QString &recipientUid, const QString &senderId, const QString &rejecterNickname)
{
    return notification(recipientUid, senderId, QStringLiteral("friend_rejected"),
                        QStringLiteral("Freundschaftsanfrage abgelehnt"),
                        rejecterNickname + QStringLiteral(" hat deine Freundschaftsanfrage abgelehnt"));
}

QString pvpResultTitle(const QString &result)
{
    if (result == QLatin1String("win"))
        return QStringLiteral("Gewonnen!");
    if (result == QLatin1String("lose"))
        return QStringLiteral("Verloren");
    // Every other value counts as a draw, "" and "pending" included; pvpResultBody() falls through
    // the same way, so title and body agree.
    return QStringLiteral("Unentschieden");
}

QString pvpResultBody(const QString &result, const QString &opponentName, int scoreSelf, int scoreOther)
{
    // The reader's own score comes first: "win", "Base#1234", 7 and 5 give "Du hast gegen
    // Base#1234 gewonnen! (7:5)".
    const QString score = QString::number(scoreSelf) + QLatin1Char(':') + QString::number(scoreOther);
    if (result == QLatin1String("win"))
        return QStringLiteral("Du hast gegen ") + opponentName + QStringLiteral(" gewonnen! (") + score + QLatin1Char(')');
    if (result == QLatin1String("lose"))
        return QStringLiteral("Du hast gegen ") + opponentName + QStringLiteral(" verloren. (") + score + QLatin1Char(')');
    return QStringLiteral("Unentschieden gegen ") + opponentName + QStringLiteral("! (") + score + QLatin1Char(')');
}

cloud::Map pvpResult(const QString &challengerUid, const QString &opponentUid, const QString &challengeId,
                     const QString &result, int scoreSelf, int scoreOther, const QString &opponentName)
{
    // The challenger receives this, so result and scoreSelf are seen from the challenger's side.
    // They are stored raw beside the finished text because NotificationInbox::isVisible() reads
    // "result" to decide whether the entry is shown.
    return notification(challengerUid, opponentUid, QStringLiteral("pvp_result"), pvpResultTitle(result),
                        pvpResultBody(result, opponentName, scoreSelf, scoreOther),
                        {{"challengeId", challengeId},
                         {"result", result},
                         {"scoreSelf", scoreSelf},
                         {"scoreOther", scoreOther},
                         {"opponentName", opponentName}});
}

cloud::Map pushRequest(const QString &senderUid, const QString &targetUid, const QString &type, const cloud::Map &extra)
{
    // No timestamp is set here, unlike in notification(); the two duel pushes pass one as an extra
    // field.
    cloud::Map m{{"senderUid", senderUid}, {"targetUid", targetUid}, {"type", type}};
    for (const auto &[k, v] : extra)
        m[k] = v;
    return m;
}

cloud::Map friendAcceptedPush(const QString &senderUid, const QString &targetUid, const QString &acceptorNickname)
{
    return pushRequest(senderUid, targetUid, QStringLiteral("friend_accepted"), {{"requesterName", acceptorNickname}});
}

cloud::Map pvpChallengePush(const QString &senderUid, const QString &targetUid, const QString &challengerName,
                            const QString &challengeId)
{
    return pushRequest(senderUid, targetUid, QStringLiteral("pvp_challenge"),
                       {{"challengerName", challengerName},
                        {"challengeId", challengeId},
                        {"timestamp", cloud::Value::serverTimestamp()}});
}

cloud::Map pvpResultPush(const QString &senderUid, const QString &targetUid, const QString &challengeId,
                         const QString &result, int scoreSelf, int scoreOther, const QString &opponentName)
{
    return pushRequest(senderUid, targetUid, QStringLiteral("pvp_result"),
                       {{"result", result},
                        {"opponentName", opponentName},
                        {"scoreSelf", scoreSelf},
                        {"scoreOther", scoreOther},
                        {"challengeId", challengeId},
                        {"timestamp", cloud::Value::serverTimestamp()}});
}

QCoro::Task<QString> add(cloud::Map notification)
{
    // The map is a by-value parameter, so the coroutine owns it and can move it into the store's
    // call. An exception from the store passes on to the awaiting caller.
    co_return co_await CloudStore::instance().add(QString::fromLatin1(kNotifications), std::move(notification));
}

QCoro::Task<QString> addPush(cloud::Map request)
{
    co_return co_await CloudStore::instance().add(QString::fromLatin1(kPushRequests), std::move(request));
}

} // namespace NotificationRecords
