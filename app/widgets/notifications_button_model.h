#pragma once

#include "services/cloud/cloud_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

// The app bar's notification bell: follows the sign-in, counts the visible notifications and
// the duels waiting for the user, and runs the inbox's actions.
class NotificationsButtonModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(int badgeCount READ badgeCount NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    explicit NotificationsButtonModel(QObject *parent = nullptr);
    ~NotificationsButtonModel() override;

    bool signedIn() const { return m_signedIn; }
    int badgeCount() const;
    bool busy() const { return m_busy; }

    // Imports the duel results, then asks for the inbox with the latest snapshots (openInbox).
    Q_INVOKABLE void press();

    Q_INVOKABLE void acceptFriend(const QString &notificationId, const QString &senderId);
    Q_INVOKABLE void rejectFriend(const QString &notificationId, const QString &senderId);
    Q_INVOKABLE void deleteNotification(const QString &notificationId);
    // The instructor cards: the notification goes, then the exam page opens (when there is one).
    Q_INVOKABLE void openExam(const QString &notificationId, const QString &testId, bool correction);
    Q_INVOKABLE void acceptChallenge(const QString &challengeId);
    Q_INVOKABLE void declineChallenge(const QString &challengeId);
    Q_INVOKABLE void clearAll();
    // The result dialog was closed.
    Q_INVOKABLE void finishDuel();
    // A card's three buttons: each runs the action of its card's actions (nothing when none).
    Q_INVOKABLE void accept(const QVariantMap &card);
    Q_INVOKABLE void reject(const QVariantMap &card);
    Q_INVOKABLE void open(const QVariantMap &card);

    enum class CardAction {
        none,
        acceptFriend,
        rejectFriend,
        deleteNotification,
        openExam,
        openCorrection,
        acceptChallenge,
        declineChallenge
    };
    // What a card's accept, reject and open buttons do, from its kind ("challenge" or
    // "notification") and its buttons; a button without an action is hidden.
    struct CardActions {
        CardAction accept = CardAction::none;
        CardAction reject = CardAction::none;
        CardAction open = CardAction::none;
        friend bool operator==(const CardActions &, const CardActions &) = default;
    };
    static CardActions cardActions(const QString &kind, const QString &buttons);

    // Cards of one snapshot: {id, kind, type, title, body, senderId, testId, icon, iconColor,
    // titleColor ("" = normal), buttons ("friend", "delete", "openExam", "openCorrection",
    // "challenge"), showsAccept, showsReject, showsOpen, openIcon}.
    static QVariantMap notificationCard(const cloud::DocSnapshot &doc, const QString &language);
    static QVariantMap challengeCard(const cloud::DocSnapshot &doc, const QString &language);

Q_SIGNALS:
    void changed();
    void openInbox(const QVariantList &cards);
    void closeInbox();
    // The opponent's result dialog after a duel.
    void duelResult(const QString &title, const QString &body);

private:
    void run(CardAction action, const QVariantMap &card);
    void follow(const std::optional<QString> &uid);
    QCoro::Task<void> runPress();
    QCoro::Task<void> runAction(QCoro::Task<void> op, QString success, bool closes, QString failurePrefix);
    QCoro::Task<void> runOpenExam(QString notificationId, QString testId, bool correction);
    QCoro::Task<void> runChallenge(QString challengeId);

    bool m_signedIn = false;
    bool m_busy = false;
    std::unique_ptr<cloud::Subscription> m_authSub;
    std::unique_ptr<cloud::Subscription> m_notificationsSub;
    std::unique_ptr<cloud::Subscription> m_challengesSub;
    std::vector<cloud::DocSnapshot> m_notifications;
    std::vector<cloud::DocSnapshot> m_challenges;
};
