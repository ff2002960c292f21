#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QuizProvider;

// The state of a friend-list entry.
enum class FriendStatus {
    pending,   // the other person asked me; my answer is due
    sent,      // I asked; their answer is due
    accepted,  // we are friends
    rejected,  // only ever read from an old cache
};

// One entry of the signed-in user's friend list, made from one friend-request document.
struct Friend {
    QString id;                        // the request document it was made from
    QString nickname;                  // the other person's name as the request carries it
    std::optional<QString> localNote;  // the private alias of the other person
    FriendStatus status = FriendStatus::accepted;
    QString requesterId;
    QString targetId;

    // The alias is present and not blank.
    bool hasAlias() const { return localNote && !localNote->trimmed().isEmpty(); }
    // The trimmed alias, else the nickname.
    QString displayName() const { return hasAlias() ? localNote->trimmed() : nickname; }
    // "Alias (Nickname)" where an alias alone could be ambiguous, else the nickname.
    QString selectionLabel() const
    {
        return hasAlias() ? localNote->trimmed() + QStringLiteral(" (") + nickname + QLatin1Char(')') : nickname;
    }

    friend bool operator==(const Friend &, const Friend &) = default;
};

// The cloud half of QuizProvider's friend list and nickname, supplied by the accounts code
// through QuizProvider::setFriendsBackend. It owns the sign-in subscription, the two live
// friend-request queries, the remembered user and the local friend cache, and hands every
// rebuilt list to QuizProvider::setFriends. Without a backend the provider behaves as when
// nobody is signed in.
class QuizFriendsBackend {
public:
    virtual ~QuizFriendsBackend() = default;

    // QuizProvider::loadFriends and refreshFriendsForCurrentUser run these.
    virtual QCoro::Task<void> loadFriends(QuizProvider &provider) = 0;
    virtual QCoro::Task<void> refreshFriendsForCurrentUser(QuizProvider &provider) = 0;

    // The field "nickname" of the signed-in user's cloud document; none when nobody is signed
    // in, the cloud is not initialised or the field is absent. May throw on a failed read.
    virtual QCoro::Task<std::optional<QString>> readCloudNickname() = 0;

    // Cancels the sign-in subscription and both friend-request queries.
    virtual void dispose() = 0;
};
