#pragma once

#include "utils/app_singleton.h"

#include "services/cloud/cloud_store.h"
#include "services/quiz_provider_friends.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

// The text form of a status: "FriendStatus." followed by its name.
QString friendStatusText(FriendStatus status);
QString friendStatusName(FriendStatus status);

// The cache form of one entry. Reading: missing texts give "", a missing "localNote" none, an
// unknown or missing "status" `accepted`; a present text field of another type throws
// std::invalid_argument.
nlohmann::ordered_json friendToJson(const Friend &f);
Friend friendFromJson(const nlohmann::ordered_json &json);

// The cloud half of QuizProvider's friend list: the friend-request documents of the signed-in
// user followed by two live queries, the per-user cache and the operations on requests and
// aliases. Failures the user must see are social::SocialError.
class FriendList : public QObject, public QuizFriendsBackend {
    Q_OBJECT
public:
    // Binds to the provider; nothing runs before attach().
    explicit FriendList(QuizProvider *provider);
    ~FriendList() override;

    // The application's instance, bound to QuizProvider::instance().
    static FriendList *instance();
    friend class AppSingleton<FriendList>;
    // Plugs the application's instance into QuizProvider once and follows the sign-in.
    static void ensureInstalled();

    // Plugs this list into its provider and follows every sign-in change.
    void attach();

    // The pair key: both user ids sorted by code units, joined with "_".
    static QString friendshipDocId(const QString &a, const QString &b);

    // QuizFriendsBackend
    QCoro::Task<void> loadFriends(QuizProvider &provider) override;
    QCoro::Task<void> refreshFriendsForCurrentUser(QuizProvider &provider) override;
    QCoro::Task<std::optional<QString>> readCloudNickname() override;
    void dispose() override;

    QList<Friend> friends() const;
    // Sends a request to the nickname, or accepts that person's open request.
    QCoro::Task<void> addFriend(QString nickname);
    QCoro::Task<void> acceptFriendRequest(QString requestId);
    QCoro::Task<void> rejectFriendRequest(QString requestId);
    QCoro::Task<void> cancelFriendRequest(QString requestId);
    QCoro::Task<void> removeFriend(QString entryId);
    QCoro::Task<void> updateFriendNote(QString entryId, QString note);
    void clearFriendsList();
    void saveFriends();

    // "Unknown" signed out; else users/{uid}.nickname, or "User_" and the first 8 characters
    // of the user id.
    QCoro::Task<QString> currentNickname();

    static QString prefsKey(const QString &uid);

private:
    // The application's instance (AppSingleton), bound to QuizProvider::instance().
    FriendList();
    void setList(const QList<Friend> &list);
    void loadLocalFriends(const QString &uid);
    void startListeners(const QString &uid);
    void stopListeners();
    QCoro::Task<void> rebuild();
    QCoro::Task<std::vector<cloud::DocSnapshot>> findRequestsBetween(QString a, QString b);

    QPointer<QuizProvider> m_provider;
    std::unique_ptr<cloud::Subscription> m_authSub;
    std::unique_ptr<cloud::Subscription> m_incomingSub;
    std::unique_ptr<cloud::Subscription> m_outgoingSub;
    std::optional<std::vector<cloud::DocSnapshot>> m_incoming;
    std::optional<std::vector<cloud::DocSnapshot>> m_outgoing;
    std::optional<QString> m_loadedUid;
    quint64 m_rebuildGeneration = 0;
    bool m_attached = false;
};
