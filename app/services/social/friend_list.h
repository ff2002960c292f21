#pragma once

#include "utils/app_singleton.h"

#include "services/cloud/cloud_store.h"
#include "services/friend.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <nlohmann/json_fwd.hpp>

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

class FriendList;

// Where the list's entries and the cloud nickname come from. The list's own cloud half is
// installed by attach(); tests plug in their own. Without one the list behaves as when nobody
// is signed in.
class FriendListBackend {
public:
    virtual ~FriendListBackend() = default;

    // FriendList::loadFriends and refreshFriendsForCurrentUser run these; they hand every
    // rebuilt list to FriendList::setFriends.
    virtual QCoro::Task<void> loadFriends(FriendList &list) = 0;
    virtual QCoro::Task<void> refreshFriendsForCurrentUser(FriendList &list) = 0;

    // The field "nickname" of the signed-in user's cloud document; none when nobody is signed
    // in, the cloud is not initialised or the field is absent. May throw on a failed read.
    virtual QCoro::Task<std::optional<QString>> readCloudNickname() = 0;

    // Cancels the sign-in subscription and both friend-request queries.
    virtual void dispose() = 0;
};

// The signed-in user's nickname and friend list: the friend-request documents of the user
// followed by two live queries, the per-user cache and the operations on requests and
// aliases. Every change is announced by changed(). Failures the user must see are
// social::SocialError.
class FriendList : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kNicknameKey = "nickname";

    // Reads the stored nickname; nothing else runs before attach().
    explicit FriendList(QObject *parent = nullptr);
    ~FriendList() override;

    // The application's instance, created on first use; lives until the process ends.
    static FriendList *instance();
    friend class AppSingleton<FriendList>;
    // Attaches the application's instance once.
    static void ensureInstalled();

    // Installs the cloud half and follows every sign-in change.
    void attach();

    // The pair key: both user ids sorted by code units, joined with "_".
    static QString friendshipDocId(const QString &a, const QString &b);

    // The nickname, accepted only in the current format ("Base#1234").
    std::optional<QString> nickname() const { return m_nickname; }
    // Stores the nickname in the list and the preference "nickname", then notifies.
    void setNickname(const QString &nickname);

    QList<Friend> friends() const { return m_friends; }
    QList<Friend> acceptedFriends() const;
    void setFriends(const QList<Friend> &friends);
    QCoro::Task<void> loadFriends();
    QCoro::Task<void> refreshFriendsForCurrentUser();

    // Reads the nickname again through the backend and starts loading the friend list. A null
    // backend removes it.
    void setBackend(std::shared_ptr<FriendListBackend> backend);
    // Stops the backend and drops every listener.
    void dispose();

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

Q_SIGNALS:
    void changed();

private:
    class CloudHalf;

    QCoro::Task<void> loadNickname();
    void clearFriends();
    // The cloud half behind CloudHalf.
    QCoro::Task<void> loadFromCloud();
    QCoro::Task<void> reloadFromCloud();
    QCoro::Task<std::optional<QString>> readCloudNickname();
    void stopCloud();
    void loadLocalFriends(const QString &uid);
    void startListeners(const QString &uid);
    void stopListeners();
    QCoro::Task<void> rebuild();
    QCoro::Task<std::vector<cloud::DocSnapshot>> findRequestsBetween(QString a, QString b);
    // An answered request leaves the inbox wherever it was answered (the friends page or the
    // inbox). A failure is logged: the answer stands without it.
    static QCoro::Task<void> dropRequestNotices(QString uid, QString requesterId);

    std::optional<QString> m_nickname;
    QList<Friend> m_friends;
    std::shared_ptr<FriendListBackend> m_backend;
    std::unique_ptr<cloud::Subscription> m_authSub;
    std::unique_ptr<cloud::Subscription> m_incomingSub;
    std::unique_ptr<cloud::Subscription> m_outgoingSub;
    std::optional<std::vector<cloud::DocSnapshot>> m_incoming;
    std::optional<std::vector<cloud::DocSnapshot>> m_outgoing;
    std::optional<QString> m_loadedUid;
    quint64 m_rebuildGeneration = 0;
};
